#include "engine/strings/sort_collection.h"

namespace ql {

plat::TClass TqlSortCollection::StaticClass() {
  return plat::DefineClass<TqlSortCollection>("TqlSortCollection");
}

void TqlSortCollection::QuickSort(int l, int r, TqlSortCompare compare, plat::TObject* data) {
  int i = 0;
  do {
    i = l;
    int j = r;
    plat::TCollectionItem* pivot = Items((l + r) / 2);
    do {
      while (compare(data, Items(i), pivot) < 0) ++i;
      while (compare(data, Items(j), pivot) > 0) --j;
      if (i <= j) {
        // Item i goes to index j and the item that was at j to index i: a swap.
        ExchangeItems(i, j);
        ++i;
        --j;
      }
    } while (i <= j);
    if (l < j) QuickSort(l, j, compare, data);
    l = i;
  } while (i < r);
}

void TqlSortCollection::Sort(TqlSortCompare compare, plat::TObject* data) {
  if (Count() == 0) return;
  BeginUpdate();
  try {
    QuickSort(0, Count() - 1, compare, data);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

}  // namespace ql
