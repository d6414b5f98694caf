// The storage behind TStringList: a sequence of (string, object) items kept in blocks of a few
// hundred items with the index of each block's first item. An insert or a delete moves the items of
// one block and adjusts the block starts, so a sorted list of 10^5 lines built in random order
// costs no whole-array shift per line; an index lookup is a binary search over the block starts.
// Internal to the string list; callers use TStringList.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace plat {
class TObject;
}

namespace plat::internal {

struct StringItem {
  std::string text;
  TObject* object = nullptr;
};

class StringBlocks {
 public:
  int Size() const noexcept { return size_; }

  // The item at index; index must lie in 0..Size()-1 (the list checks its indexes first).
  const StringItem& At(int index) const {
    const std::size_t b = BlockOf(index);
    return blocks_[b][static_cast<std::size_t>(index - starts_[b])];
  }
  StringItem& At(int index) {
    const std::size_t b = BlockOf(index);
    return blocks_[b][static_cast<std::size_t>(index - starts_[b])];
  }

  // Inserts before index (0..Size(); Size() appends).
  void Insert(int index, StringItem item);
  // Removes the item at index (0..Size()-1).
  void Erase(int index);
  void Clear() noexcept;

  // The first index whose item is not before the key, for items ordered by `item_before_key`
  // (a predicate on an item's text that is true for a prefix of the sequence); Size() when every
  // item is before the key. Looks at O(log n) items.
  template <class ItemBeforeKey>
  int LowerBound(ItemBeforeKey item_before_key) const {
    // First block whose last item is not before the key.
    std::size_t lo = 0, hi = blocks_.size();
    while (lo < hi) {
      const std::size_t mid = lo + (hi - lo) / 2;
      if (item_before_key(blocks_[mid].back().text)) {
        lo = mid + 1;
      } else {
        hi = mid;
      }
    }
    if (lo == blocks_.size()) return size_;
    const std::vector<StringItem>& block = blocks_[lo];
    std::size_t first = 0, last = block.size() - 1;  // the last item is known not to be before
    while (first < last) {
      const std::size_t mid = first + (last - first) / 2;
      if (item_before_key(block[mid].text)) {
        first = mid + 1;
      } else {
        last = mid;
      }
    }
    return starts_[lo] + static_cast<int>(first);
  }

  // Moves all items out in order, leaving the storage empty.
  std::vector<StringItem> TakeAll();
  // Replaces the content with items, in order.
  void Assign(std::vector<StringItem> items);
  // Replaces the content with texts (moved in, without objects), in order.
  void AssignTexts(std::vector<std::string> texts);

 private:
  // A block splits when it grows past kMaxBlock items; neighbours merge when both are small.
  static constexpr std::size_t kMaxBlock = 512;

  std::size_t BlockOf(int index) const;
  void ShiftStarts(std::size_t from_block, int delta);
  void MergeIfSmall(std::size_t block);

  std::vector<std::vector<StringItem>> blocks_;  // never holds an empty block
  std::vector<int> starts_;                      // starts_[b]: index of the first item of block b
  int size_ = 0;
};

}  // namespace plat::internal
