/*
 * Holds items by raw pointer in the collection's vector. Each item keeps a back-pointer and an ID,
 * and the collection's private InsertItem and RemoveItem keep the vector, the back-pointer and the
 * ID consistent while sending Notify and Changed. The item-side paths (constructor, SetCollection,
 * destruction) all go through these two methods. update_count_ gates Update: Clear and Assign are
 * bracketed by BeginUpdate and EndUpdate, so they report a single Update(null) at the end.
 * Teardown runs from BeforeDestruction when Free is used, or from the destructor otherwise, and
 * destruction_done_ prevents a second pass.
 */
#include "platform/classes/collection.h"

#include <algorithm>

#include "platform/rtl/exception.h"

namespace plat {

namespace {

[[noreturn]] void RaiseIndexError(int index) {
  throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

}  // namespace

// --- TCollectionItem ---

TClass TCollectionItem::StaticClass() {
  return DefineClass<TCollectionItem>("TCollectionItem");
}

TCollectionItem::TCollectionItem(TCollection* collection) {
  // No class check here: while this constructor runs the item is only a TCollectionItem.
  if (collection != nullptr) collection->InsertItem(this);
}

TCollectionItem::~TCollectionItem() {
  // With Free, BeforeDestruction has already detached the item; a plain delete reaches here
  // without it.
  if (!destruction_done_) Detach();
}

void TCollectionItem::BeforeDestruction() {
  inherited::BeforeDestruction();
  destruction_done_ = true;
  Detach();
}

void TCollectionItem::Detach() {
  if (collection_ != nullptr) collection_->RemoveItem(this);
}

void TCollectionItem::SetCollection(TCollection* value) {
  if (value == collection_) return;
  if (value != nullptr && !InheritsFrom(value->ItemClass())) {
    throw EListError("Invalid property value");
  }
  // RemoveItem clears collection_ and InsertItem assigns a fresh ID, so a moved item never keeps
  // its old ID. For example, an item with ID 0 moved into a collection whose next_id_ is 3 gets ID
  // 3.
  if (collection_ != nullptr) collection_->RemoveItem(this);
  if (value != nullptr) value->InsertItem(this);
}

int TCollectionItem::Index() const noexcept {
  if (collection_ == nullptr) return -1;
  const auto& items = collection_->items_;
  // This is a linear search, so GetNamePath and SetIndex each cost O(Count).
  auto it = std::find(items.begin(), items.end(), this);
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

void TCollectionItem::SetIndex(int value) {
  const int current = Index();
  // A detached item returns here before the range check, so any value is accepted without effect.
  if (current < 0 || current == value) return;
  auto& items = collection_->items_;
  if (value < 0 || value >= static_cast<int>(items.size())) RaiseIndexError(value);
  // The vector's size is restored by the insert, so value stays valid. For example, A B C with A
  // moved to 2: after the erase B C remains, and the insert gives B C A.
  items.erase(items.begin() + current);
  items.insert(items.begin() + value, this);
  Changed(true);
}

void TCollectionItem::Changed(bool all_items) {
  // Inside an update the change is dropped rather than queued; EndUpdate reports Update(null) for
  // the whole collection instead.
  if (collection_ != nullptr && collection_->update_count_ == 0) {
    collection_->Update(all_items ? nullptr : this);
  }
}

std::string TCollectionItem::GetNamePath() {
  if (collection_ == nullptr) return ClassName();
  return collection_->GetNamePath() + "[" + std::to_string(Index()) + "]";
}

TPersistent* TCollectionItem::GetOwner() {
  return collection_;
}

// --- TCollection ---

TClass TCollection::StaticClass() {
  return DefineClass<TCollection>("TCollection");
}
TClass TOwnedCollection::StaticClass() {
  return DefineClass<TOwnedCollection>("TOwnedCollection");
}

TCollection::TCollection(TClass item_class) : item_class_(item_class) {
  if (item_class == nullptr || !item_class->InheritsFrom(TCollectionItem::StaticClass())) {
    RaiseInvalidCast();
  }
}

TCollection::~TCollection() {
  if (destruction_done_) return;
  // Reached by a plain delete: items are told they leave, but this collection is no longer of its
  // derived class, so its overrides are not called.
  update_count_ = 1;
  Clear();
}

void TCollection::BeforeDestruction() {
  inherited::BeforeDestruction();
  destruction_done_ = true;
  update_count_ = 1;
  Clear();
}

TCollectionItem* TCollection::Items(int index) const {
  if (index < 0 || index >= Count()) RaiseIndexError(index);
  return items_[static_cast<size_t>(index)];
}

void TCollection::SetItem(int index, TCollectionItem* value) {
  Items(index)->Assign(value);
}

TCollectionItem* TCollection::Add() {
  TObject* obj = item_class_->Create(this);
  if (obj == nullptr) {
    throw EInvalidOperation("Cannot create an instance of class " + item_class_->Name());
  }
  // The item class descends from TCollectionItem (checked on construction). Its (TCollection*)
  // constructor has added it here; an item class made without one is added now.
  auto* item = static_cast<TCollectionItem*>(obj);
  if (item->collection_ != this) item->SetCollection(this);
  return item;
}

TCollectionItem* TCollection::Insert(int index) {
  // The index is checked before Add, so a bad index creates nothing. Count itself is valid: for
  // Count 2, Insert(2) adds at index 2 and SetIndex returns at once.
  if (index < 0 || index > Count()) RaiseIndexError(index);
  TCollectionItem* item = Add();
  item->SetIndex(index);
  return item;
}

void TCollection::Delete(int index) {
  TCollectionItem* item = Items(index);
  // Freeing runs the item's BeforeDestruction, which detaches it (cnExtracting, removal from
  // items_). This shrinking is what ends Clear's loop.
  Notify(item, cnDeleting);
  TObject::Free(item);
}

void TCollection::Clear() {
  if (items_.empty()) return;
  BeginUpdate();
  try {
    while (!items_.empty()) Delete(Count() - 1);
  } catch (...) {
    // EndUpdate runs on failure as well, so update_count_ stays balanced.
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TCollection::ExchangeItems(int index1, int index2) {
  TCollectionItem* first = Items(index1);
  TCollectionItem* second = Items(index2);
  if (first == second) return;
  // Swapping pointers keeps both items' IDs. Outside an update, the two Changed calls give two
  // Update(null) calls.
  std::swap(items_[static_cast<size_t>(index1)], items_[static_cast<size_t>(index2)]);
  first->Changed(true);
  second->Changed(true);
}

void TCollection::EndUpdate() {
  // The guard keeps an unmatched EndUpdate from driving the count below zero.
  if (update_count_ > 0) --update_count_;
  Changed();
}

void TCollection::Changed() {
  if (update_count_ == 0) Update(nullptr);
}

TCollectionItem* TCollection::FindItemID(int id) const {
  for (TCollectionItem* item : items_) {
    // IDs are unique within a collection because next_id_ only grows and is never reused.
    if (item->id_ == id) return item;
  }
  return nullptr;
}

void TCollection::Assign(TPersistent* source) {
  auto* other = As<TCollection>(source);
  if (other == nullptr) {
    inherited::Assign(source);
    return;
  }
  // Without this return, Clear would free the source's items before they were copied.
  if (other == this) return;
  BeginUpdate();
  try {
    Clear();
    // New items take this collection's IDs from next_id_ in source order.
    for (int i = 0; i < other->Count(); ++i) Add()->Assign(other->Items(i));
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

std::string TCollection::GetNamePath() {
  TPersistent* owner = GetOwner();
  if (owner == nullptr || prop_name_.empty()) return ClassName();
  const std::string owner_path = owner->GetNamePath();
  // An owner with no path yields the class name rather than a path that starts with a dot.
  if (owner_path.empty()) return ClassName();
  return owner_path + "." + prop_name_;
}

void TCollection::InsertItem(TCollectionItem* item) {
  items_.push_back(item);
  item->collection_ = this;
  item->id_ = next_id_++;
  Notify(item, cnAdded);
  Changed();
}

void TCollection::RemoveItem(TCollectionItem* item) {
  Notify(item, cnExtracting);
  // Removing from the end avoids a search.
  if (!items_.empty() && items_.back() == item) {
    items_.pop_back();
  } else {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it != items_.end()) items_.erase(it);
  }
  // This is cleared only after Notify, so cnExtracting receivers still see the item listed and
  // linked.
  item->collection_ = nullptr;
  Changed();
}

}  // namespace plat
