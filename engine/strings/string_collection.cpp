#include "engine/strings/string_collection.h"

#include "engine/lists/translation_entry.h"
#include "ini/ini_key_order.h"
#include "platform/rtl/text_compare.h"

namespace ql {
namespace {

// The most identifiers whose order is checked by the collator, one pair at a time.
constexpr int kMostIdentsCheckedByCollator = 64;

// Line index of an item's values; "" when the item has no such line.
std::string LineOrEmpty(const plat::TCollectionItem* item, int index) {
  const plat::TStrings* lines = static_cast<const TqlStringsCollectionItem*>(item)->LangValues();
  return index >= 0 && index < lines->Count() ? lines->Strings(index) : std::string();
}

}  // namespace

// --- TqlStringsCollectionItem ---

plat::TClass TqlStringsCollectionItem::StaticClass() {
  return plat::DefineClass<TqlStringsCollectionItem>("TqlStringsCollectionItem");
}

TqlStringsCollectionItem::TqlStringsCollectionItem(plat::TCollection* collection)
    : TCollectionItem(collection), lang_values_(new plat::TStringList) {
  lang_values_->SetOnChange([this](plat::TObject*) { ItemsChanged(); });
}

TqlStringsCollectionItem::~TqlStringsCollectionItem() = default;

void TqlStringsCollectionItem::ItemsChanged() {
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

TqlStringsCollection::TqlStringsCollection(plat::TPersistent* owner)
    : TqlSortCollection(TqlStringsCollectionItem::StaticClass()),
      owner_(owner),
      slot_(std::make_shared<TqlStringsSnapshotSlot>()),
      owner_thread_(std::this_thread::get_id()) {}

TqlStringsCollection::~TqlStringsCollection() {
  slot_->Publish(nullptr);
  slot_->SetHook(nullptr);
}

void TqlStringsCollection::BeforeDestruction() {
  // Readers holding the slot find it empty from here on.
  slot_->Publish(nullptr);
  slot_->SetHook(nullptr);
  inherited::BeforeDestruction();
}

TqlStringsCollectionItem* TqlStringsCollection::Add() {
  return static_cast<TqlStringsCollectionItem*>(TCollection::Add());
}

TqlStringsCollectionItem* TqlStringsCollection::Items(int index) const {
  return static_cast<TqlStringsCollectionItem*>(TCollection::Items(index));
}

void TqlStringsCollection::Notify(plat::TCollectionItem* item,
                                  plat::TCollectionNotification action) {
  ItemChanged();
  inherited::Notify(item, action);
}

void TqlStringsCollection::Update(plat::TCollectionItem* item) {
  ItemChanged();
  inherited::Update(item);
}

void TqlStringsCollection::SetSortColumn(int value) {
  if (value == sort_column_) return;
  sort_column_ = value;
  // Readers elsewhere keep the old order until SortEntries publishes the new one.
  ItemChanged();
}

int TqlStringsCollection::IndexOfIdent(std::string_view name) const {
  for (int i = 0; i < Count(); ++i) {
    if (plat::AnsiCompareText(Items(i)->Ident(), name) == 0) return i;
  }
  return -1;
}

void TqlStringsCollection::Refresh() const {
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
  if (Count() == 0) {
    slot_->Publish(nullptr);
    return;
  }
  TqlStringsSnapshot::Entries entries;
  entries.idents.reserve(static_cast<size_t>(Count()));
  entries.first.reserve(static_cast<size_t>(Count()) + 1);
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
  return plat::AnsiCompareText(static_cast<TqlStringsCollectionItem*>(a)->Ident(),
                               static_cast<TqlStringsCollectionItem*>(b)->Ident());
}

int TqlStringsCollection::CompareColumn(plat::TObject* data, plat::TCollectionItem* a,
                                        plat::TCollectionItem* b) {
  const int column = static_cast<TqlStringsCollection*>(data)->SortColumn();
  if (column == 0) return 0;
  return plat::AnsiCompareStr(LineOrEmpty(a, column - 1), LineOrEmpty(b, column - 1));
}

void TqlStringsCollection::SortEntries() {
  if (sort_column_ != 0 || !IdentsStrictlyIncreasing()) {
    Sort(sort_column_ == 0 ? &CompareIdents : &CompareColumn, this);
  }
  Publish();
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
      if (plat::AnsiCompareText(Items(i - 1)->Ident(), Items(i)->Ident()) >= 0) return false;
    }
    return true;
  }
  const std::shared_ptr<const IniKeyOrder> order = IniKeyOrder::Current();
  std::string_view previous;
  bool previous_fast = false;
  for (int i = 0; i < Count(); ++i) {
    const std::string_view ident = Items(i)->Ident();
    const bool fast = order->IsFast(ident);
    if (i > 0 && order->Compare(previous, previous_fast, ident, fast) >= 0) return false;
    previous = ident;
    previous_fast = fast;
  }
  return true;
}

void TqlStringsCollection::FillFromStrings(const plat::TStrings& strings, int num_languages,
                                           char delim, int sort_column) {
  BeginUpdate();
  try {
    Clear();
    std::string ident;
    std::vector<std::string> values;
    for (int i = 0; i < strings.Count(); ++i) {
      values.clear();
      SplitEntryValues(strings.Strings(i), delim, num_languages, ident, values);
      TqlStringsCollectionItem* item = Add();
      item->SetIdent(ident);
      plat::TStrings* lines = item->LangValues();
      lines->BeginUpdate();
      for (const std::string& v : values) lines->Add(v);
      lines->EndUpdate();
    }
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
  sort_column_ = sort_column;
  SortEntries();
}

bool TqlStringsCollection::SetTranslationValue(std::string_view name, int lang,
                                               std::string_view value) {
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
  slot_->SetHook(hook ? std::make_shared<const TqlPseudoTranslateHook>(std::move(hook)) : nullptr);
}

}  // namespace ql
