// The sorted string collections of the language component: copies of its Strings list, one item
// per entry, sorted by identifier or by the text of one language, searched by binary search.
//
// Threads. A collection belongs to the thread that created it (the user-interface thread): only
// that thread fills, sorts, edits, changes SortColumn or destroys it. Any thread may call
// ValueOfIdent and TranslateText while the collection exists, and the same operations of Slot()
// at any time: they read an immutable snapshot of the entries that the owning thread publishes,
// whole, at the end of FillFromStrings, SortEntries and SetTranslationValue, so a reader sees the
// collection as it was before or after such a call, never in between. Other changes
// (SetSortColumn, Add, Delete, an edit of an item's Ident or LangValues) are published at the
// next lookup on the owning thread or by Publish. A reader that may outlive the collection keeps
// Slot(), which the collection empties when it is destroyed.
//
// Memory. Filled from a translation list, a collection holds its entries' text once, in a store
// it shares with the snapshots it publishes (and with the other collection of the same list), and
// only the order of its entries of its own; it makes item objects only when they are asked for
// (Items, Add, Insert, Delete and the other item operations), and from then on holds its entries
// as items, as a collection filled item by item does.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "engine/strings/internal/string_snapshot.h"
#include "engine/strings/sort_collection.h"
#include "platform/classes/strings.h"

namespace ql {

class TqlStringsCollectionItem : public plat::TCollectionItem {
  QL_CLASS(TqlStringsCollectionItem, plat::TCollectionItem)

 public:
  explicit TqlStringsCollectionItem(plat::TCollection* collection);
  ~TqlStringsCollectionItem() override;

  // The entry's values: line k - 1 holds language k. Owned by the item.
  plat::TStrings* LangValues() const noexcept { return lang_values_.get(); }
  const std::string& Ident() const noexcept { return ident_; }
  void SetIdent(std::string value);
  // Copies Ident and LangValues of another item of this class; others go to the base.
  void Assign(plat::TPersistent* source) override;

 private:
  void ItemsChanged();

  plat::Owned<plat::TStringList> lang_values_;
  std::string ident_;
};

class TqlStringsCollection : public TqlSortCollection {
  QL_CLASS(TqlStringsCollection, TqlSortCollection)

 public:
  // owner (the language component, not owned) is what GetOwner returns; may be null.
  explicit TqlStringsCollection(plat::TPersistent* owner);
  ~TqlStringsCollection() override;
  void BeforeDestruction() override;
  plat::TPersistent* GetOwner() override { return owner_; }

  // The item operations: before the first of them the entries become items.
  int Count() const noexcept;
  TqlStringsCollectionItem* Add();
  // Raises EListError "List index out of bounds (<index>)" for a bad index.
  TqlStringsCollectionItem* Items(int index) const;
  TqlStringsCollectionItem* Insert(int index);
  void Delete(int index);
  void Clear();
  plat::TCollectionItem* FindItemID(int id) const;
  void SetItem(int index, plat::TCollectionItem* value);
  void Assign(plat::TPersistent* source) override;
  void QuickSort(int l, int r, TqlSortCompare compare, plat::TObject* data) override;
  void Sort(TqlSortCompare compare, plat::TObject* data);

  // 0: sorted by identifier; N >= 1: sorted by the value of language N. Setting it does not
  // re-sort (SortEntries does).
  int SortColumn() const noexcept { return sort_column_; }
  void SetSortColumn(int value);

  // The first item (from index 0) whose Ident equals name by AnsiCompareText; -1 when none.
  // Owning thread only.
  int IndexOfIdent(std::string_view name) const;
  // Binary search by identifier (AnsiCompareText; the collection must be sorted with SortColumn
  // 0): line lang - 1 of the found item's values, "" when nothing is found or the item has no such
  // line. Any thread.
  std::string ValueOfIdent(std::string_view name, int lang) const;
  // Binary search by the text of language SortColumn (AnsiCompareStr, exact and case-sensitive;
  // the collection must be sorted with the same SortColumn): line lang - 1 of the found item's
  // values, which may be empty (then, for lang > 1, the pseudo-translate hook's text when one is
  // set); text itself when nothing is found or the collection is empty. Any thread.
  std::string TranslateText(std::string_view text, int lang) const;

  // Sorts with CompareIdents when SortColumn is 0, else with CompareColumn, and publishes.
  void SortEntries();
  // AnsiCompareText of the items' identifiers.
  static int CompareIdents(plat::TObject* data, plat::TCollectionItem* a, plat::TCollectionItem* b);
  // AnsiCompareStr of the items' values of language SortColumn of data, which must be the
  // TqlStringsCollection that sorts (a missing line is ""); 0 when SortColumn is 0.
  static int CompareColumn(plat::TObject* data, plat::TCollectionItem* a, plat::TCollectionItem* b);

  // Refills from a translation list: clears, adds one item per line of strings in order, with
  // field 0 of the line as Ident and fields 1..num_languages as LangValues (a missing field is
  // ""), fields split at the delimiter byte delim as ExtractDelimitedValue reads them; then sets
  // SortColumn to sort_column, sorts and publishes.
  // When share_with holds exactly the entries of strings in its store, that store is shared
  // instead of made again.
  void FillFromStrings(const plat::TStrings& strings, int num_languages, char delim,
                       int sort_column, const TqlStringsCollection* share_with = nullptr);
  // The same with the entries of a store made from the list (TqlEntryStore::FromLines), which
  // the collection shares instead of copying.
  void FillFromStore(std::shared_ptr<const TqlEntryStore> store, int sort_column);
  // The store the entries are held in; null once they are items.
  const std::shared_ptr<const TqlEntryStore>& Store() const noexcept { return store_; }
  // The first item (linear scan) whose Ident equals name by CompareText gets line lang - 1 of its
  // values replaced by value, without re-sorting; an item with fewer lines stays unchanged.
  // Returns whether an item changed.
  bool SetTranslationValue(std::string_view name, int lang, std::string_view value);

  // Set by the language component: replaces an empty translation found by TranslateText for a
  // language other than 1 (test mode's pseudo-translation). Null removes it. The hook runs on the
  // translating thread and must stay safe to call while the hook is in place.
  void SetPseudoTranslateHook(TqlPseudoTranslateHook hook);

  // The slot through which the current snapshot is published; shared with readers.
  std::shared_ptr<const TqlStringsSnapshotSlot> Slot() const { return slot_; }
  // The current snapshot (published first when the items changed); owning thread only.
  std::shared_ptr<const TqlStringsSnapshot> Snapshot() const;
  // Publishes a snapshot of the items as they are now. Owning thread only.
  void Publish() const;

  // Told by the items when their identifier or values change.
  void ItemChanged() noexcept { dirty_.store(true, std::memory_order_relaxed); }

 protected:
  void Notify(plat::TCollectionItem* item, plat::TCollectionNotification action) override;
  void Update(plat::TCollectionItem* item) override;

 private:
  // Publishes when the items changed since the last publication and this is the owning thread.
  void Refresh() const;
  // Whether the entries are held in the store, not as items.
  bool InStore() const noexcept { return store_ != nullptr; }
  // The identifier of the item at index, in either form.
  std::string_view IdentAt(int index) const;
  // Turns the entries held in the store into items, in their order, ahead of any item already
  // there.
  void MakeItems() const;
  // Sorts the order of the entries held in the store as SortEntries sorts items.
  void SortStoredEntries();
  // Whether every identifier is below the next by AnsiCompareText (then no sort by identifier
  // changes the order).
  bool IdentsStrictlyIncreasing() const;

  plat::TPersistent* owner_;
  int sort_column_ = 0;
  // The entries while they are not items: entry (*order_)[i] of store_ is item i. Shared with
  // published snapshots; replaced, never changed.
  mutable std::shared_ptr<const TqlEntryStore> store_;
  mutable std::shared_ptr<const TqlStringsSnapshot::Order> order_;
  std::shared_ptr<TqlStringsSnapshotSlot> slot_;
  std::thread::id owner_thread_;
  mutable std::atomic<bool> dirty_{false};
};

}  // namespace ql
