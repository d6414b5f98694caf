#include "engine/strings/sort_collection.h"

namespace ql {

plat::TClass TqlSortCollection::StaticClass() {
  return plat::DefineClass<TqlSortCollection>("TqlSortCollection");
}

void TqlSortCollection::QuickSort(int l, int r, TqlSortCompare compare, plat::TObject* data) {
  PartitionSort(
      l, r, [&](int i) { return Items(i); },
      [&](plat::TCollectionItem* a, plat::TCollectionItem* b) { return compare(data, a, b); },
      // Item i goes to index j and the item that was at j to index i: a swap.
      [&](int i, int j) { ExchangeItems(i, j); },
      [&](int from, int to) { QuickSort(from, to, compare, data); });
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
