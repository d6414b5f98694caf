// An immutable copy of a string collection's entries, with an index that answers the collection's
// two binary searches without running them, and the slot through which a collection publishes its
// current copy to readers on any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace ql {

// Stands in for an empty translation found by TranslateText when the language is not language 1:
// receives language 1's text of the found entry and returns its pseudo-translation, or "" when
// pseudo-translation is not active. Called on the thread that translates.
using TqlPseudoTranslateHook = std::function<std::string(std::string_view first_language_text)>;

// Entries in collection order, never changed after construction, so any number of threads may
// read one at once. The two searches give exactly the results of the binary searches over the
// entries: by identifier with AnsiCompareText, and by the text of language SortColumn with
// AnsiCompareStr. When the entries are in the search's order and the collation is still the one
// they were sorted with, a hash index answers; otherwise the binary search itself runs.
class TqlStringsSnapshot {
 public:
  // Entry i has identifier idents[i] and the values values[first[i]] .. values[first[i + 1] - 1]
  // (line k - 1 holds language k); first has one more element than idents.
  struct Entries {
    std::vector<std::string> idents;
    std::vector<std::string> values;
    std::vector<uint32_t> first;
  };

  // sort_column 0 indexes the identifiers; 1 or more indexes the values of that language.
  TqlStringsSnapshot(Entries entries, int sort_column);
  ~TqlStringsSnapshot();

  int Count() const noexcept { return count_; }
  // Items are 0 .. Count() - 1; another item number is not checked.
  int SortColumn() const noexcept { return sort_column_; }
  std::string_view Ident(int item) const { return (*idents_)[static_cast<size_t>(item)]; }
  // Line lang - 1 of the item's values; "" when the item has no such line (lang < 1 included).
  std::string_view Value(int item, int lang) const;
  // The number of value lines of the item.
  int ValueCount(int item) const;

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

  // A copy with line lang - 1 of the item replaced by value; the copy shares the identifiers and
  // keeps the searches' answers unless the edited line is the text search's key. An item without
  // that line gives an unchanged copy.
  std::shared_ptr<const TqlStringsSnapshot> WithValue(int item, int lang,
                                                      std::string_view value) const;

 private:
  struct Values;
  struct HashIndex;
  struct IdentIndex;
  struct TextIndex;
  TqlStringsSnapshot(const TqlStringsSnapshot&) = default;
  std::string_view Key(int item) const;
  void BuildIdentIndex();
  void BuildTextIndex();
  // Fills the table of an index whose classes are known, with the current values.
  void FillIdentTable(IdentIndex& ix) const;
  void FillTextTable(TextIndex& ix) const;
  // The found item, and the record of its values (null when found without the index).
  int FindIdent(std::string_view name, const char** record) const;
  int FindText(std::string_view text, const char** record) const;
  std::string_view ValueOf(int item, const char* record, int lang) const;

  int count_ = 0;
  int sort_column_ = 0;
  std::shared_ptr<const std::vector<std::string>> idents_;
  std::shared_ptr<const Values> values_;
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
