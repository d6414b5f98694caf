/*
 * Keeps items in blocks whose first indexes are listed in starts_. Insert and Erase edit one
 * block, shift the later starts, then split a block grown past kMaxBlock or drop or merge small
 * ones. Assign, AssignTexts and TakeAll rebuild or empty the whole layout at once.
 */
#include "platform/classes/internal/string_blocks.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace plat::internal {

std::size_t StringBlocks::BlockOf(int index) const {
  // The last block whose first index is not above index.
  const auto it = std::upper_bound(starts_.begin(), starts_.end(), index);
  // With starts {0, 512, 700}, index 600 finds 700 at position 2, so block 1. Needs a non-empty
  // starts_ and index >= 0.
  return static_cast<std::size_t>(std::distance(starts_.begin(), it)) - 1;
}

void StringBlocks::ShiftStarts(std::size_t from_block, int delta) {
  for (std::size_t b = from_block; b < starts_.size(); ++b) starts_[b] += delta;
}

void StringBlocks::Insert(int index, StringItem item) {
  if (blocks_.empty()) {
    blocks_.emplace_back();
    starts_.push_back(0);
  }
  // Appending goes to the last block; any other index to the block that holds it now.
  const std::size_t b = index == size_ ? blocks_.size() - 1 : BlockOf(index);
  std::vector<StringItem>& block = blocks_[b];
  // An index equal to a block's start goes to the front of that block: index 512 above becomes
  // position 0 of block 1.
  block.insert(block.begin() + (index - starts_[b]), std::move(item));
  ++size_;
  // Only later blocks move; block b's own start stays, since the item went into it.
  ShiftStarts(b + 1, 1);

  if (block.size() > kMaxBlock) {
    // A 513-item block keeps 256 items and hands 257 to a new block starting at starts_[b] + 256.
    const std::size_t half = block.size() / 2;
    std::vector<StringItem> tail;
    tail.reserve(kMaxBlock);
    tail.insert(tail.end(), std::make_move_iterator(block.begin() + static_cast<long>(half)),
                std::make_move_iterator(block.end()));
    block.erase(block.begin() + static_cast<long>(half), block.end());
    const int tail_start = starts_[b] + static_cast<int>(half);
    blocks_.insert(blocks_.begin() + static_cast<long>(b) + 1, std::move(tail));
    starts_.insert(starts_.begin() + static_cast<long>(b) + 1, tail_start);
  }
}

void StringBlocks::Erase(int index) {
  const std::size_t b = BlockOf(index);
  std::vector<StringItem>& block = blocks_[b];
  block.erase(block.begin() + (index - starts_[b]));
  --size_;
  ShiftStarts(b + 1, -1);
  // An empty block is dropped rather than kept, since LowerBound reads back() of every block.
  if (block.empty()) {
    blocks_.erase(blocks_.begin() + static_cast<long>(b));
    starts_.erase(starts_.begin() + static_cast<long>(b));
    return;
  }
  MergeIfSmall(b);
}

void StringBlocks::MergeIfSmall(std::size_t b) {
  // Keeps the number of blocks proportional to the number of items after many deletes.
  if (blocks_[b].size() >= kMaxBlock / 4) return;
  // Merges with the right neighbour, or with the left one when b is the last block; a lone block
  // stays.
  std::size_t left = b, right = b + 1;
  if (right == blocks_.size()) {
    if (b == 0) return;
    left = b - 1;
    right = b;
  }
  // Merges only when the result holds at most 256 items, leaving room for 256 inserts before the
  // next split. The left block's start stays valid for the merged block.
  if (blocks_[left].size() + blocks_[right].size() > kMaxBlock / 2) return;
  std::vector<StringItem>& dest = blocks_[left];
  std::vector<StringItem>& src = blocks_[right];
  dest.insert(dest.end(), std::make_move_iterator(src.begin()), std::make_move_iterator(src.end()));
  blocks_.erase(blocks_.begin() + static_cast<long>(right));
  starts_.erase(starts_.begin() + static_cast<long>(right));
}

void StringBlocks::Clear() noexcept {
  blocks_.clear();
  starts_.clear();
  size_ = 0;
}

std::vector<StringItem> StringBlocks::TakeAll() {
  std::vector<StringItem> all;
  all.reserve(static_cast<std::size_t>(size_));
  for (std::vector<StringItem>& block : blocks_) {
    all.insert(all.end(), std::make_move_iterator(block.begin()),
               std::make_move_iterator(block.end()));
  }
  Clear();
  return all;
}

void StringBlocks::Assign(std::vector<StringItem> items) {
  Clear();
  // Blocks start half full: 600 items become blocks of 256, 256 and 88 starting at 0, 256 and 512.
  const std::size_t chunk = kMaxBlock / 2;
  for (std::size_t first = 0; first < items.size(); first += chunk) {
    const std::size_t last = std::min(items.size(), first + chunk);
    starts_.push_back(static_cast<int>(first));
    blocks_.emplace_back(std::make_move_iterator(items.begin() + static_cast<long>(first)),
                         std::make_move_iterator(items.begin() + static_cast<long>(last)));
  }
  size_ = static_cast<int>(items.size());
}

void StringBlocks::AssignTexts(std::vector<std::string> texts) {
  Clear();
  const std::size_t chunk = kMaxBlock / 2;
  for (std::size_t first = 0; first < texts.size(); first += chunk) {
    const std::size_t last = std::min(texts.size(), first + chunk);
    starts_.push_back(static_cast<int>(first));
    std::vector<StringItem>& block = blocks_.emplace_back();
    block.reserve(last - first);
    for (std::size_t i = first; i < last; ++i) block.push_back(StringItem{std::move(texts[i])});
  }
  size_ = static_cast<int>(texts.size());
}

}  // namespace plat::internal
