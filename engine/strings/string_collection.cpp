/*
 * Keeps translation entries in one of two forms and publishes them to readers. After FillFromStore
 * or FillFromStrings the entries sit in a shared entry store read through an order vector
 * (InStore), with no collection items; every item-level call first runs MakeItems, which turns
 * them into ordinary items and drops the store. Changes reach ItemChanged, and while dirty_ is
 * set, Refresh on the constructing thread builds a snapshot from either form and publishes it to
 * the slot that ValueOfIdent, TranslateText and Snapshot read. SortEntries sorts the order vector
 * or the items, then publishes.
 */
#include "engine/strings/string_collection.h"

#include <functional>

#include "ini/ini_key_order.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/text_compare.h"

namespace ql {
namespace {

// The most identifiers whose order is checked by the collator, one pair at a time.
constexpr int kMostIdentsCheckedByCollator = 64;

// Line index of an item's values; "" when the item has no such line.
std::string LineOrEmpty(const plat::TCollectionItem* item, int index) {
  const plat::TStrings* lines = static_cast<const TqlStringsCollectionItem*>(item)->LangValues();
  // A negative or too large index gives "" rather than raising, so a comparison of items with
  // fewer lines still works.
  return index >= 0 && index < lines->Count() ? lines->Strings(index) : std::string();
}

}  // namespace

// --- TqlStringsCollectionItem ---

plat::TClass TqlStringsCollectionItem::StaticClass() {
  return plat::DefineClass<TqlStringsCollectionItem>("TqlStringsCollectionItem");
}

TqlStringsCollectionItem::TqlStringsCollectionItem(plat::TCollection* collection)
    : TCollectionItem(collection), lang_values_(new plat::TStringList) {
  // Any change to the value lines reaches the owning collection, so editing a line through
  // LangValues marks the collection as changed.
  lang_values_->SetOnChange([this](plat::TObject*) { ItemsChanged(); });
}

TqlStringsCollectionItem::~TqlStringsCollectionItem() = default;

void TqlStringsCollectionItem::ItemsChanged() {
  // Only an owner of type TqlStringsCollection is told; in another collection a change reports
  // nothing.
  if (auto* owner = plat::As<TqlStringsCollection>(Collection())) owner->ItemChanged();
}

void TqlStringsCollectionItem::SetIdent(std::string value) {
  ident_ = std::move(value);
  ItemsChanged();
}

void TqlStringsCollectionItem::Assign(plat::TPersistent* source) {
  if (auto* other = plat::As<TqlStringsCollectionItem>(source)) {
    SetIdent(other->ident_);
    lang_values_->Assign(other->lang_values_.get());
    return;
  }
  inherited::Assign(source);
}

// --- TqlStringsCollection ---

plat::TClass TqlStringsCollection::StaticClass() {
  return plat::DefineClass<TqlStringsCollection>("TqlStringsCollection");
}

// The slot is shared so readers may outlive the collection; owner_thread_ is the only thread on
// which Refresh publishes.
TqlStringsCollection::TqlStringsCollection(plat::TPersistent* owner)
    : TqlSortCollection(TqlStringsCollectionItem::StaticClass()),
      owner_(owner),
      slot_(std::make_shared<TqlStringsSnapshotSlot>()),
      owner_thread_(std::this_thread::get_id()) {}

TqlStringsCollection::~TqlStringsCollection() {
  // Emptied again here as in BeforeDestruction; repeating both calls leaves the slot empty and
  // without a hook either way.
  slot_->Publish(nullptr);
  slot_->SetHook(nullptr);
}

void TqlStringsCollection::BeforeDestruction() {
  // Readers holding the slot find it empty from here on.
  slot_->Publish(nullptr);
  slot_->SetHook(nullptr);
  inherited::BeforeDestruction();
}

int TqlStringsCollection::Count() const noexcept {
  // FillFromStore clears the items before storing entries, so while InStore() holds the order's
  // length is the count.
  return InStore() ? static_cast<int>(order_->size()) : TCollection::Count();
}

TqlStringsCollectionItem* TqlStringsCollection::Add() {
  // Each item-level call below first turns stored entries into items, so the base collection sees
  // every entry.
  MakeItems();
  return static_cast<TqlStringsCollectionItem*>(TCollection::Add());
}

TqlStringsCollectionItem* TqlStringsCollection::Items(int index) const {
  MakeItems();
  return static_cast<TqlStringsCollectionItem*>(TCollection::Items(index));
}

TqlStringsCollectionItem* TqlStringsCollection::Insert(int index) {
  MakeItems();
  return static_cast<TqlStringsCollectionItem*>(TCollection::Insert(index));
}

void TqlStringsCollection::Delete(int index) {
  MakeItems();
  TCollection::Delete(index);
}

void TqlStringsCollection::Clear() {
  if (InStore()) {
    // The stored entries leave without any item notification, so the change is reported here.
    store_.reset();
    order_.reset();
    ItemChanged();
  }
  TCollection::Clear();
}

plat::TCollectionItem* TqlStringsCollection::FindItemID(int id) const {
  MakeItems();
  return TCollection::FindItemID(id);
}

void TqlStringsCollection::SetItem(int index, plat::TCollectionItem* value) {
  MakeItems();
  TCollection::SetItem(index, value);
}

void TqlStringsCollection::Assign(plat::TPersistent* source) {
  MakeItems();
  // Both sides are turned into items so the inherited Assign copies real items from the source.
  if (auto* other = plat::As<TqlStringsCollection>(source)) other->MakeItems();
  inherited::Assign(source);
}

void TqlStringsCollection::QuickSort(int l, int r, TqlSortCompare compare, plat::TObject* data) {
  MakeItems();
  inherited::QuickSort(l, r, compare, data);
}

void TqlStringsCollection::Sort(TqlSortCompare compare, plat::TObject* data) {
  MakeItems();
  inherited::Sort(compare, data);
}

void TqlStringsCollection::MakeItems() const {
  if (!InStore()) return;
  // store_ and order_ are emptied before the inserts, so InStore() is false from here: Notify does
  // not re-enter MakeItems and Count() counts items.
  const std::shared_ptr<const TqlEntryStore> store = std::move(store_);
  const std::shared_ptr<const TqlStringsSnapshot::Order> order = std::move(order_);
  store_.reset();
  order_.reset();
  auto* self = const_cast<TqlStringsCollection*>(this);
  // The items stand for what is published already.
  const bool was_dirty = dirty_.load(std::memory_order_relaxed);
  self->BeginUpdate();
  try {
    for (size_t i = 0; i < order->size(); ++i) {
      const uint32_t entry = (*order)[i];
      auto* item =
          static_cast<TqlStringsCollectionItem*>(self->TCollection::Insert(static_cast<int>(i)));
      item->SetIdent(std::string(store->Ident(entry)));
      plat::TStrings* lines = item->LangValues();
      lines->BeginUpdate();
      for (int k = 1; k <= store->ValueCount(entry); ++k) lines->Add(store->Value(entry, k));
      lines->EndUpdate();
    }
  } catch (...) {
    self->EndUpdate();
    throw;
  }
  self->EndUpdate();
  // With three stored entries and a clean flag, three new items mean the published snapshot still
  // matches, so the flag is cleared and no rebuild follows.
  if (!was_dirty && TCollection::Count() == static_cast<int>(order->size())) {
    dirty_.store(false, std::memory_order_relaxed);
  }
}

std::string_view TqlStringsCollection::IdentAt(int index) const {
  // Reading the store directly avoids turning the entries into items just to look at an
  // identifier.
  return InStore() ? store_->Ident((*order_)[static_cast<size_t>(index)])
                   : std::string_view(Items(index)->Ident());
}

void TqlStringsCollection::Notify(plat::TCollectionItem* item,
                                  plat::TCollectionNotification action) {
  // An item that joins from elsewhere comes after the entries held in the store.
  if (action == plat::cnAdded && InStore()) MakeItems();
  ItemChanged();
  inherited::Notify(item, action);
}

void TqlStringsCollection::Update(plat::TCollectionItem* item) {
  ItemChanged();
  inherited::Update(item);
}

void TqlStringsCollection::SetSortColumn(int value) {
  // Setting the same column reports no change, so no republish follows.
  if (value == sort_column_) return;
  sort_column_ = value;
  // Readers elsewhere keep the old order until SortEntries publishes the new one.
  ItemChanged();
}

int TqlStringsCollection::IndexOfIdent(std::string_view name) const {
  // A linear, case-insensitive scan returning the first match; it neither refreshes nor uses the
  // snapshot's index.
  for (int i = 0; i < Count(); ++i) {
    if (plat::AnsiCompareText(IdentAt(i), name) == 0) return i;
  }
  return -1;
}

void TqlStringsCollection::Refresh() const {
  // Only the constructing thread publishes; a reader on another thread gets the last published
  // snapshot, even when changes are pending.
  if (dirty_.load(std::memory_order_relaxed) && std::this_thread::get_id() == owner_thread_) {
    Publish();
  }
}

std::string TqlStringsCollection::ValueOfIdent(std::string_view name, int lang) const {
  Refresh();
  return slot_->ValueOfIdent(name, lang);
}

std::string TqlStringsCollection::TranslateText(std::string_view text, int lang) const {
  Refresh();
  return slot_->TranslateText(text, lang);
}

std::shared_ptr<const TqlStringsSnapshot> TqlStringsCollection::Snapshot() const {
  Refresh();
  return slot_->Load();
}

void TqlStringsCollection::Publish() const {
  dirty_.store(false, std::memory_order_relaxed);
  // An empty collection publishes null, so the slot answers "" for ValueOfIdent and the text
  // itself for TranslateText.
  if (Count() == 0) {
    slot_->Publish(nullptr);
    return;
  }
  if (InStore()) {
    // The snapshot shares the store and order with the collection; no text is copied.
    slot_->Publish(std::make_shared<const TqlStringsSnapshot>(store_, order_, sort_column_));
    return;
  }
  TqlStringsSnapshot::Entries entries;
  entries.idents.reserve(static_cast<size_t>(Count()));
  entries.first.reserve(static_cast<size_t>(Count()) + 1);
  // first gets an offset per item after the leading 0: items with 2 and 3 lines give first {0, 2,
  // 5} and five values.
  entries.first.push_back(0);
  for (int i = 0; i < Count(); ++i) {
    const TqlStringsCollectionItem* item = Items(i);
    entries.idents.push_back(item->Ident());
    const plat::TStrings* values = item->LangValues();
    for (int k = 0; k < values->Count(); ++k) entries.values.push_back(values->Strings(k));
    entries.first.push_back(static_cast<uint32_t>(entries.values.size()));
  }
  slot_->Publish(std::make_shared<const TqlStringsSnapshot>(std::move(entries), sort_column_));
}

int TqlStringsCollection::CompareIdents(plat::TObject* data, plat::TCollectionItem* a,
                                        plat::TCollectionItem* b) {
  // data is unused; identifiers compare without regard to case.
  return plat::AnsiCompareText(static_cast<TqlStringsCollectionItem*>(a)->Ident(),
                               static_cast<TqlStringsCollectionItem*>(b)->Ident());
}

int TqlStringsCollection::CompareColumn(plat::TObject* data, plat::TCollectionItem* a,
                                        plat::TCollectionItem* b) {
  const int column = static_cast<TqlStringsCollection*>(data)->SortColumn();
  // Column 0 would make every pair equal; SortEntries picks CompareIdents for it instead.
  if (column == 0) return 0;
  // Language column is line column - 1, compared with case; a missing line compares as "".
  return plat::AnsiCompareStr(LineOrEmpty(a, column - 1), LineOrEmpty(b, column - 1));
}

void TqlStringsCollection::SortEntries() {
  // Already strictly increasing identifiers are exactly what a sort by identifier would give, so
  // that sort is skipped; publishing happens either way.
  if (sort_column_ != 0 || !IdentsStrictlyIncreasing()) {
    if (InStore()) {
      SortStoredEntries();
    } else {
      Sort(sort_column_ == 0 ? &CompareIdents : &CompareColumn, this);
    }
  }
  Publish();
}

void TqlStringsCollection::SortStoredEntries() {
  if (Count() == 0) return;
  const TqlEntryStore& store = *store_;
  // A copy is sorted, so the order already shared with a published snapshot never changes under
  // its readers.
  auto order = std::make_shared<TqlStringsSnapshot::Order>(*order_);
  const int column = sort_column_;
  auto at = [&](int i) {
    if (i < 0 || i >= static_cast<int>(order->size())) {
      // As the items' sort meets a comparison that contradicts itself.
      throw plat::EListError("List index out of bounds (" + std::to_string(i) + ")");
    }
    return (*order)[static_cast<size_t>(i)];
  };
  auto compare = [&](uint32_t a, uint32_t b) {
    // store.Value takes the language number itself, the same text as the items' line column - 1.
    return column == 0 ? plat::AnsiCompareText(store.Ident(a), store.Ident(b))
                       : plat::AnsiCompareStr(store.Value(a, column), store.Value(b, column));
  };
  auto exchange = [&](int i, int j) {
    std::swap((*order)[static_cast<size_t>(i)], (*order)[static_cast<size_t>(j)]);
  };
  // A std::function lets the range sort call itself through PartitionSort for the left part.
  std::function<void(int, int)> sort_range = [&](int l, int r) {
    PartitionSort(l, r, at, compare, exchange, sort_range);
  };
  sort_range(0, Count() - 1);
  // order_ changes only after the sort finishes; a thrown EListError leaves the old order.
  order_ = std::move(order);
  ItemChanged();
}

bool TqlStringsCollection::IdentsStrictlyIncreasing() const {
  // Distinct identifiers in order are what any sort by identifier leaves them as; equal ones are
  // left to the sort, which decides their order.
  if (Count() < 2) return true;
  // A short collection is checked through the collator itself: the key order's rank table costs
  // as much to make as some ten thousand comparisons, which a window's own few strings at start-up
  // should not pay.
  if (Count() <= kMostIdentsCheckedByCollator) {
    for (int i = 1; i < Count(); ++i) {
      if (plat::AnsiCompareText(IdentAt(i - 1), IdentAt(i)) >= 0) return false;
    }
    return true;
  }
  // Each identifier's IsFast result is found once and passed again as previous in the next
  // comparison.
  const std::shared_ptr<const IniKeyOrder> order = IniKeyOrder::Current();
  std::string_view previous;
  bool previous_fast = false;
  for (int i = 0; i < Count(); ++i) {
    const std::string_view ident = IdentAt(i);
    const bool fast = order->IsFast(ident);
    if (i > 0 && order->Compare(previous, previous_fast, ident, fast) >= 0) return false;
    previous = ident;
    previous_fast = fast;
  }
  return true;
}

void TqlStringsCollection::FillFromStrings(const plat::TStrings& strings, int num_languages,
                                           char delim, int sort_column,
                                           const TqlStringsCollection* share_with) {
  // The other collection's store is reused when HoldsLines accepts these lines, so both
  // collections share one store.
  std::shared_ptr<const TqlEntryStore> store =
      share_with != nullptr ? share_with->Store() : nullptr;
  if (store == nullptr || !store->HoldsLines(strings, num_languages, delim)) {
    store = TqlEntryStore::FromLines(strings, num_languages, delim);
  }
  FillFromStore(std::move(store), sort_column);
}

void TqlStringsCollection::FillFromStore(std::shared_ptr<const TqlEntryStore> store,
                                         int sort_column) {
  Clear();
  // The identity order keeps the entries in the store's order until SortEntries sorts them.
  auto order = std::make_shared<TqlStringsSnapshot::Order>(store->Count());
  for (uint32_t i = 0; i < store->Count(); ++i) (*order)[i] = i;
  store_ = std::move(store);
  order_ = std::move(order);
  ItemChanged();
  // Set directly rather than through SetSortColumn; SortEntries then sorts by it and publishes.
  sort_column_ = sort_column;
  SortEntries();
}

bool TqlStringsCollection::SetTranslationValue(std::string_view name, int lang,
                                               std::string_view value) {
  if (InStore()) {
    for (int i = 0; i < Count(); ++i) {
      const uint32_t entry = (*order_)[static_cast<size_t>(i)];
      if (!plat::SameText(store_->Ident(entry), name)) continue;
      // The first identifier matching without case decides; a language it lacks gives false
      // without looking further.
      if (lang < 1 || lang > store_->ValueCount(entry)) return false;
      // The published snapshot matches the store unless something changed since: then an edited
      // copy of it keeps its index.
      std::shared_ptr<const TqlStringsSnapshot> current =
          dirty_.load(std::memory_order_relaxed) ? nullptr : slot_->Load();
      if (current != nullptr) {
        std::shared_ptr<const TqlStringsSnapshot> edited = current->WithValue(i, lang, value);
        // The collection takes the edited snapshot's store, so both share it; order_ stays the
        // same, matching the snapshot's items.
        store_ = edited->Store();
        slot_->Publish(std::move(edited));
      } else {
        // With changes pending the published snapshot may not match, so the store is edited and a
        // full snapshot is built.
        store_ = store_->WithValue(entry, lang, value);
        Publish();
      }
      return true;
    }
    return false;
  }
  for (int i = 0; i < Count(); ++i) {
    TqlStringsCollectionItem* item = Items(i);
    if (!plat::SameText(item->Ident(), name)) continue;
    plat::TStrings* lines = item->LangValues();
    if (lang < 1 || lang > lines->Count()) return false;
    // When the published snapshot still matches the items, edit a copy of it rather than
    // rebuilding: the copy keeps the index unless the edited value is a search key.
    const bool in_step = !dirty_.load(std::memory_order_relaxed);
    std::shared_ptr<const TqlStringsSnapshot> current = slot_->Load();
    lines->SetStrings(lang - 1, value);
    if (in_step && current != nullptr) {
      dirty_.store(false, std::memory_order_relaxed);
      slot_->Publish(current->WithValue(i, lang, value));
    } else {
      Publish();
    }
    return true;
  }
  return false;
}

void TqlStringsCollection::SetPseudoTranslateHook(TqlPseudoTranslateHook hook) {
  // An empty function stores no hook, so TranslateText then gives no pseudo-translation.
  slot_->SetHook(hook ? std::make_shared<const TqlPseudoTranslateHook>(std::move(hook)) : nullptr);
}

}  // namespace ql
