// An immutable view of a string collection's entries in the collection's order, with an index that
// answers the collection's two binary searches without running them, and the slot through which a
// collection publishes its current view to readers on any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/strings/internal/entry_store.h"

namespace ql {

// Stands in for an empty translation found by TranslateText when the language is not language 1:
// receives language 1's text of the found entry and returns its pseudo-translation, or "" when
// pseudo-translation is not active. Called on the thread that translates.
using TqlPseudoTranslateHook = std::function<std::string(std::string_view first_language_text)>;

// Entries in collection order, never changed after construction, so any number of threads may
// read one at once. The entries' text is not copied: item i is entry Order()[i] of a shared store.
// The two searches give exactly the results of the binary searches over the entries: by identifier
// with AnsiCompareText, and by the text of language SortColumn with AnsiCompareStr. When the
// entries are in the search's order and the collation is still the one they were sorted with, a
// hash index answers; otherwise the binary search itself runs.
class TqlStringsSnapshot {
 public:
  // Entry i has identifier idents[i] and the values values[first[i]] .. values[first[i + 1] - 1]
  // (line k - 1 holds language k); first has one more element than idents.
  struct Entries {
    std::vector<std::string> idents;
    std::vector<std::string> values;
    std::vector<uint32_t> first;
  };

  using Order = std::vector<uint32_t>;

  // sort_column 0 indexes the identifiers; 1 or more indexes the values of that language.
  TqlStringsSnapshot(Entries entries, int sort_column);
  // Item i is entry (*order)[i] of store; every number in order must be an entry of store.
  TqlStringsSnapshot(std::shared_ptr<const TqlEntryStore> store, std::shared_ptr<const Order> order,
                     int sort_column);
  ~TqlStringsSnapshot();

  int Count() const noexcept { return count_; }
  // Items are 0 .. Count() - 1; another item number is not checked.
  int SortColumn() const noexcept { return sort_column_; }
  std::string_view Ident(int item) const { return store_->Ident(Entry(item)); }
  // Line lang - 1 of the item's values; "" when the item has no such line (lang < 1 included).
  std::string_view Value(int item, int lang) const { return store_->Value(Entry(item), lang); }
  // The number of value lines of the item.
  int ValueCount(int item) const { return store_->ValueCount(Entry(item)); }
  // The store the items' text is read from, and the entry of each item.
  const std::shared_ptr<const TqlEntryStore>& Store() const noexcept { return store_; }
  const std::shared_ptr<const Order>& EntryOrder() const noexcept { return order_; }

  // The item whose value the binary search by identifier returns, or -1.
  int SearchIdent(std::string_view name) const;
  // The item whose value the binary search by the text of language SortColumn returns, or -1.
  int SearchText(std::string_view text) const;
  // The binary searches themselves, without the index.
  int BinarySearchIdent(std::string_view name) const;
  int BinarySearchText(std::string_view text) const;
  // Whether the index serves SearchIdent / SearchText (for tests and diagnostics). A snapshot of
  // at most 64 items has no index by identifier: the binary search serves it.
  bool IdentIndexed() const noexcept;
  bool TextIndexed() const noexcept;

  // For TranslateText: false when no item is found; otherwise the found item's line lang - 1 and
  // its line 0.
  bool FindTranslation(std::string_view text, int lang, std::string_view& value,
                       std::string_view& first_language) const;
  // Line lang - 1 of the found item, "" when none is found.
  std::string ValueOfIdent(std::string_view name, int lang) const;
  // The found item's line lang - 1 (or, when that is empty, lang > 1 and a hook is given, the
  // hook's text for line 0); text itself when no item is found.
  std::string TranslateText(std::string_view text, int lang,
                            const TqlPseudoTranslateHook* hook) const;

  // A copy with line lang - 1 of the item replaced by value; the copy shares the store's other
  // records and keeps the searches' answers unless the edited line is the text search's key. An
  // item without that line gives an unchanged copy.
  std::shared_ptr<const TqlStringsSnapshot> WithValue(int item, int lang,
                                                      std::string_view value) const;

 private:
  struct HashIndex;
  struct IdentIndex;
  struct TextIndex;
  TqlStringsSnapshot(const TqlStringsSnapshot&) = default;
  uint32_t Entry(int item) const { return (*order_)[static_cast<size_t>(item)]; }
  std::string_view Key(int item) const { return Value(item, sort_column_); }
  void BuildIndex();
  void BuildIdentIndex();
  void BuildTextIndex();

  int count_ = 0;
  int sort_column_ = 0;
  std::shared_ptr<const TqlEntryStore> store_;
  std::shared_ptr<const Order> order_;
  std::shared_ptr<const IdentIndex> ident_index_;
  std::shared_ptr<const TextIndex> text_index_;
};

// Holds the snapshot that a collection publishes. It is shared: a reader on another thread keeps
// the slot alive after the collection is gone, and finds it empty then. A snapshot is published
// whole, after it is built, so a reader never sees one that is being built. Each thread keeps the
// last snapshots it read from a few slots, checked against the slot's publication count: while
// nothing new is published, a read takes no lock and no atomic read-modify-write. After a
// publication, a thread's first read copies the new pointer under a lock that is only ever held
// for that copy or for the swap in Publish. A thread keeps a replaced snapshot alive until its next
// read through that slot (or its end).
class TqlStringsSnapshotSlot {
 public:
  TqlStringsSnapshotSlot();
  TqlStringsSnapshotSlot(const TqlStringsSnapshotSlot&) = delete;
  TqlStringsSnapshotSlot& operator=(const TqlStringsSnapshotSlot&) = delete;

  // Null when nothing is published (an empty collection) or the collection is gone.
  std::shared_ptr<const TqlStringsSnapshot> Load() const;
  void Publish(std::shared_ptr<const TqlStringsSnapshot> snapshot);
  std::shared_ptr<const TqlPseudoTranslateHook> Hook() const;
  void SetHook(std::shared_ptr<const TqlPseudoTranslateHook> hook);

  // The published snapshot's ValueOfIdent; "" when nothing is published.
  std::string ValueOfIdent(std::string_view name, int lang) const;
  // The published snapshot's TranslateText with the slot's hook; text when nothing is published.
  std::string TranslateText(std::string_view text, int lang) const;

 private:
  // The published snapshot as this thread's cache holds it; the entry stays until this thread's
  // next read through a slot.
  const std::shared_ptr<const TqlStringsSnapshot>& Current() const;

  const uint64_t id_;
  mutable std::mutex mutex_;  // guards the two pointers below
  std::shared_ptr<const TqlStringsSnapshot> snapshot_;
  std::shared_ptr<const TqlPseudoTranslateHook> hook_;
  std::atomic<uint64_t> publications_{0};
};

}  // namespace ql
