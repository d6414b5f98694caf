// TList: an ordered list of untyped pointers, nulls allowed. Every operation that takes an index
// raises EListError "List index out of bounds (<index>)" for an index outside the list.
#pragma once

#include <functional>
#include <vector>

#include "platform/classes/object.h"

namespace plat {

enum TListNotification { lnAdded, lnExtracted, lnDeleted };

// Compares two items: <0, 0 or >0.
using TListSortCompare = std::function<int(void* item1, void* item2)>;

class TList : public TObject {
  QL_CLASS(TList, TObject)

 public:
  TList() = default;
  ~TList() override;

  int Count() const noexcept { return static_cast<int>(items_.size()); }
  // Grows the list with nulls or cuts it; a negative count raises EListError "List count out of
  // bounds (<count>)".
  void SetCount(int count);
  int Capacity() const noexcept { return static_cast<int>(items_.capacity()); }
  // Reserves room; a capacity below Count raises EListError "List capacity out of bounds (<n>)".
  void SetCapacity(int capacity);

  void* Items(int index) const;
  void SetItems(int index, void* item);
  void* First() const { return Items(0); }
  void* Last() const { return Items(Count() - 1); }

  int Add(void* item);
  // Inserts before index (0..Count).
  void Insert(int index, void* item);
  void Delete(int index);
  // Deletes the first occurrence of item; returns its former index, or -1.
  int Remove(void* item);
  // Removes the first occurrence of item and returns it; null when it is not there.
  void* Extract(void* item);
  void Clear();
  int IndexOf(const void* item) const;
  void Exchange(int index1, int index2);
  // Moves the item at cur_index so that it ends up at new_index.
  void Move(int cur_index, int new_index);
  // Removes all null items.
  void Pack();
  // Sorts with compare; equal items keep their order.
  void Sort(const TListSortCompare& compare);

 protected:
  // Called after a non-null item was added to, extracted from or deleted from the list.
  virtual void Notify(void* item, TListNotification action) {}

 private:
  void CheckIndex(int index) const;

  std::vector<void*> items_;
};

}  // namespace plat
