// A collection that sorts its items in place with a caller's comparison.
#pragma once

#include "platform/classes/collection.h"

namespace ql {

// Compares two items for a sort; data is the object that sorts, passed through unchanged. Returns
// a negative number, 0 or a positive number.
using TqlSortCompare = int (*)(plat::TObject* data, plat::TCollectionItem* a,
                               plat::TCollectionItem* b);

class TqlSortCollection : public plat::TCollection {
  QL_CLASS(TqlSortCollection, plat::TCollection)

 public:
  using TCollection::TCollection;

  // Quicksort of the items at l..r with Hoare partitioning around the middle item (the item object
  // itself, which moves with the swaps). Equal items may change their order. A comparison that
  // contradicts itself can run past the range; then EListError reaches the caller.
  virtual void QuickSort(int l, int r, TqlSortCompare compare, plat::TObject* data);
  // Sorts all items as one update: nothing for an empty collection, otherwise BeginUpdate,
  // QuickSort over 0..Count-1 and EndUpdate, also when the sort fails.
  void Sort(TqlSortCompare compare, plat::TObject* data);
};

}  // namespace ql
