// A collection that sorts its items in place with a caller's comparison.
#pragma once

#include "platform/classes/collection.h"

namespace ql {

// Compares two items for a sort; data is the object that sorts, passed through unchanged. Returns
// a negative number, 0 or a positive number.
using TqlSortCompare = int (*)(plat::TObject* data, plat::TCollectionItem* a,
                               plat::TCollectionItem* b);

// The quicksort of QuickSort over positions l..r of any sequence: at(i) gives the element at
// position i (raising for a position outside the sequence), compare(a, b) compares two elements,
// exchange(i, j) swaps the elements at two positions and sort_range(l, r) sorts a part. The pivot
// is the middle element itself, which moves with the swaps.
template <class At, class Compare, class Exchange, class SortRange>
void PartitionSort(int l, int r, const At& at, const Compare& compare, const Exchange& exchange,
                   const SortRange& sort_range) {
  int i = 0;
  do {
    i = l;
    int j = r;
    const auto pivot = at((l + r) / 2);
    do {
      while (compare(at(i), pivot) < 0) ++i;
      while (compare(at(j), pivot) > 0) --j;
      if (i <= j) {
        exchange(i, j);
        ++i;
        --j;
      }
    } while (i <= j);
    if (l < j) sort_range(l, j);
    l = i;
  } while (i < r);
}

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
