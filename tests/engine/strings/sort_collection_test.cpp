// Sorting a collection in place with a caller's comparison.
#include "engine/strings/sort_collection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/rtl/exception.h"

namespace ql {
namespace {

// Item with a sort key and a tag that records its insertion position, so the tests can see where
// each item ended up after sorting.
class TKeyItem : public plat::TCollectionItem {
  QL_CLASS(TKeyItem, plat::TCollectionItem)

 public:
  using TCollectionItem::TCollectionItem;
  int key = 0;
  char tag = ' ';
};

plat::TClass TKeyItem::StaticClass() {
  return plat::DefineClass<TKeyItem>("TKeyItem");
}

// Counts calls to Update, so the tests can check how many updates one sort issues.
class TCountingSortCollection : public TqlSortCollection {
  QL_CLASS(TCountingSortCollection, TqlSortCollection)

 public:
  TCountingSortCollection() : TqlSortCollection(TKeyItem::StaticClass()) {}
  void Update(plat::TCollectionItem*) override { ++updates; }
  int updates = 0;
};

plat::TClass TCountingSortCollection::StaticClass() {
  return plat::DefineClass<TCountingSortCollection>("TCountingSortCollection");
}

// Gives -1, 0 or 1 as (ka > kb) - (ka < kb); for example, ka = 3 and kb = 5 give 0 - 1 = -1.
// Unlike ka - kb, this cannot overflow on extreme keys.
int CompareKeys(plat::TObject*, plat::TCollectionItem* a, plat::TCollectionItem* b) {
  const int ka = static_cast<TKeyItem*>(a)->key, kb = static_cast<TKeyItem*>(b)->key;
  return (ka > kb) - (ka < kb);
}

// Tags run 'A', 'B', 'C' and so on in the order the keys were added.
plat::Owned<TCountingSortCollection> KeyCollection(const std::vector<int>& keys) {
  plat::Owned<TCountingSortCollection> c(new TCountingSortCollection);
  char tag = 'A';
  for (int k : keys) {
    auto* item = static_cast<TKeyItem*>(c->Add());
    item->key = k;
    item->tag = tag++;
  }
  // Zeroed after filling so that later checks count only the updates made by Sort.
  c->updates = 0;
  return c;
}

std::string Tags(TqlSortCollection& c) {
  std::string s;
  for (int i = 0; i < c.Count(); ++i) s += static_cast<TKeyItem*>(c.Items(i))->tag;
  return s;
}

TEST(SortCollectionTest, SortsRandomAndAdversarialInputs) {
  // A fixed seed makes every generated case the same on every run.
  std::mt19937 rng(7);
  struct Case {
    const char* rule;
    std::vector<int> keys;
  };
  std::vector<Case> cases = {{"single item", {5}}, {"two reversed", {2, 1}}};
  auto add = [&](const char* rule, int n, auto gen) {
    std::vector<int> keys;
    for (int i = 0; i < n; ++i) keys.push_back(gen(i, n));
    cases.push_back({rule, keys});
  };
  add("random", 2000, [&](int, int) { return static_cast<int>(rng() % 100000); });
  add("few distinct keys", 2000, [&](int, int) { return static_cast<int>(rng() % 3); });
  add("all equal", 1000, [](int, int) { return 4; });
  add("ascending", 1000, [](int i, int) { return i; });
  add("descending", 1000, [](int i, int n) { return n - i; });
  // Keys rise and then fall: with n = 1001 they run 0, 1, …, 500, 500, …, 1.
  add("organ pipe", 1001, [](int i, int n) { return std::min(i, n - i); });
  add("saw tooth", 1000, [](int i, int) { return i % 17; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    auto coll = KeyCollection(c.keys);
    coll->Sort(&CompareKeys, coll.get());
    std::vector<int> got, ids;
    for (int i = 0; i < coll->Count(); ++i) {
      got.push_back(static_cast<TKeyItem*>(coll->Items(i))->key);
      ids.push_back(coll->Items(i)->ID());
    }
    std::vector<int> want = c.keys;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
    // Items moved, none was copied or lost: every ID is still there once.
    std::sort(ids.begin(), ids.end());
    // After sorting, the IDs must be exactly 0 to n-1, each appearing once.
    for (int i = 0; i < static_cast<int>(ids.size()); ++i)
      ASSERT_EQ(ids[static_cast<size_t>(i)], i);
    // One update for the whole sort, at its end.
    EXPECT_EQ(coll->updates, 1);
    // A count of 0 means the sort left no update open.
    EXPECT_EQ(coll->UpdateCount(), 0);
  }
}

TEST(SortCollectionTest, PartitionsAroundTheMiddleItemAsHoareDoes) {
  // A(1) B(0) C(1) D(0): the pivot B meets A and D first, which swap; equal keys do not keep their
  // order.
  auto coll = KeyCollection({1, 0, 1, 0});
  coll->Sort(&CompareKeys, coll.get());
  EXPECT_EQ(Tags(*coll), "DBAC");
}

TEST(SortCollectionTest, EmptyCollectionIsNotTouchedAndAFailingSortStillEndsTheUpdate) {
  auto empty = KeyCollection({});
  // The comparison throws if it is ever called, so this shows that Sort with no items never
  // compares.
  empty->Sort([](plat::TObject*, plat::TCollectionItem*,
                 plat::TCollectionItem*) -> int { throw plat::Exception("never called"); },
              nullptr);
  // Zero means an empty sort issues no update at all.
  EXPECT_EQ(empty->updates, 0);

  auto coll = KeyCollection({3, 1, 2});
  // The comparison throws on its first call, partway through the sort.
  EXPECT_THROW(coll->Sort([](plat::TObject*, plat::TCollectionItem*,
                             plat::TCollectionItem*) -> int { throw plat::Exception("boom"); },
                          nullptr),
               plat::Exception);
  // Even though the sort failed, the update it opened was closed, and exactly one Update ran.
  EXPECT_EQ(coll->UpdateCount(), 0);
  EXPECT_EQ(coll->updates, 1);
}

}  // namespace
}  // namespace ql
