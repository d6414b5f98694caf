/*
 * Keeps the pointers in one vector. Non-null items added or removed through Insert, Delete,
 * SetItems, SetCount or Extract are reported to the virtual Notify. Exchange, Move, Sort and Pack
 * reorder entries or drop nulls without notifying.
 */
#include "platform/classes/list.h"

#include <algorithm>
#include <string>

#include "platform/rtl/exception.h"

namespace plat {

TClass TList::StaticClass() {
  return DefineClass<TList>("TList");
}

TList::~TList() {
  // Clear reports each remaining non-null item as deleted before the storage is freed.
  Clear();
}

void TList::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  }
}

void TList::SetCount(int count) {
  if (count < 0) throw EListError("List count out of bounds (" + std::to_string(count) + ")");
  // Shrinking deletes from the end one item at a time, so each non-null item gets its lnDeleted.
  // Growing pads with nulls, which are never notified.
  if (count > Count()) {
    items_.resize(static_cast<std::size_t>(count), nullptr);
  } else {
    while (Count() > count) Delete(Count() - 1);
  }
}

void TList::SetCapacity(int capacity) {
  if (capacity < Count()) {
    throw EListError("List capacity out of bounds (" + std::to_string(capacity) + ")");
  }
  if (capacity == Capacity()) return;
  // A fresh vector reserved to capacity also lets the capacity shrink, which reserve on items_
  // cannot do.
  std::vector<void*> items;
  items.reserve(static_cast<std::size_t>(capacity));
  items.assign(items_.begin(), items_.end());
  items_.swap(items);
}

void* TList::Items(int index) const {
  CheckIndex(index);
  return items_[static_cast<std::size_t>(index)];
}

void TList::SetItems(int index, void* item) {
  CheckIndex(index);
  void* old = items_[static_cast<std::size_t>(index)];
  // Storing the same pointer again notifies nothing. Otherwise the old item is reported deleted
  // before the new one is reported added.
  if (item == old) return;
  items_[static_cast<std::size_t>(index)] = item;
  if (old != nullptr) Notify(old, lnDeleted);
  if (item != nullptr) Notify(item, lnAdded);
}

int TList::Add(void* item) {
  const int index = Count();
  Insert(index, item);
  return index;
}

void TList::Insert(int index, void* item) {
  if (index < 0 || index > Count()) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  }
  items_.insert(items_.begin() + index, item);
  if (item != nullptr) Notify(item, lnAdded);
}

void TList::Delete(int index) {
  CheckIndex(index);
  void* item = items_[static_cast<std::size_t>(index)];
  items_.erase(items_.begin() + index);
  if (item != nullptr) Notify(item, lnDeleted);
}

int TList::Remove(void* item) {
  const int index = IndexOf(item);
  if (index >= 0) Delete(index);
  return index;
}

void* TList::Extract(void* item) {
  const int index = IndexOf(item);
  if (index < 0) return nullptr;
  items_.erase(items_.begin() + index);
  Notify(item, lnExtracted);
  return item;
}

void TList::Clear() {
  SetCount(0);
  // Swapping with an empty vector releases the capacity that SetCount(0) leaves in place.
  std::vector<void*>().swap(items_);
}

int TList::IndexOf(const void* item) const {
  const auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TList::Exchange(int index1, int index2) {
  CheckIndex(index1);
  CheckIndex(index2);
  std::swap(items_[static_cast<std::size_t>(index1)], items_[static_cast<std::size_t>(index2)]);
}

void TList::Move(int cur_index, int new_index) {
  if (cur_index == new_index) return;
  CheckIndex(cur_index);
  CheckIndex(new_index);
  // With A B C D, Move(0, 2) erases A to give B C D, then inserts it at 2, giving B C A D.
  void* item = items_[static_cast<std::size_t>(cur_index)];
  items_.erase(items_.begin() + cur_index);
  items_.insert(items_.begin() + new_index, item);
}

void TList::Pack() {
  items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end());
}

void TList::Sort(const TListSortCompare& compare) {
  // A negative compare result serves as the less-than that stable_sort needs.
  std::stable_sort(items_.begin(), items_.end(),
                   [&compare](void* a, void* b) { return compare(a, b) < 0; });
}

}  // namespace plat
