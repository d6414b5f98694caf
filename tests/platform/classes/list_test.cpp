/*
 * Tests for TList, a list of untyped pointers. They cover editing and reordering, stable sorting
 * with a comparison that returns negative, zero or positive, and the EListError messages that
 * carry the offending index or count. The Notify hook is called for non-null items. Items are the
 * addresses of the file-scope ints a to d, so lists compare by pointer and TLoggedList can print
 * the value pointed to.
 */
#include "platform/classes/list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/exception.h"

namespace plat {
namespace {

// The values 1 to 4 are what TLoggedList writes for each item.
int a = 1, b = 2, c = 3, d = 4;

std::vector<void*> ItemsOf(const TList& list) {
  std::vector<void*> items;
  for (int i = 0; i < list.Count(); ++i) items.push_back(list.Items(i));
  return items;
}

// Logs what the list reports about its items.
class TLoggedList : public TList {
 public:
  std::vector<std::string> log;

 protected:
  // kNames is indexed by the action, so it must follow the order of TListNotification. The item is
  // read as an int, which works because only non-null items reach Notify here.
  void Notify(void* item, TListNotification action) override {
    static const char* const kNames[] = {"added ", "extracted ", "deleted "};
    log.push_back(kNames[action] + std::to_string(*static_cast<int*>(item)));
  }
};

TEST(ListTest, EditingOperations) {
  TList list;
  EXPECT_EQ(list.Add(&a), 0);
  EXPECT_EQ(list.Add(&c), 1);
  // Inserting at 1 shifts c to index 2.
  list.Insert(1, &b);
  list.Add(nullptr);
  list.Add(&d);
  EXPECT_EQ(ItemsOf(list), (std::vector<void*>{&a, &b, &c, nullptr, &d}));
  EXPECT_EQ(list.First(), &a);
  EXPECT_EQ(list.Last(), &d);
  EXPECT_EQ(list.IndexOf(&c), 2);
  // A null item is an ordinary entry and can be searched for.
  EXPECT_EQ(list.IndexOf(nullptr), 3);

  // Pack drops every null and keeps the order of the rest.
  list.Pack();
  EXPECT_EQ(ItemsOf(list), (std::vector<void*>{&a, &b, &c, &d}));
  list.Exchange(0, 3);
  EXPECT_EQ(ItemsOf(list), (std::vector<void*>{&d, &b, &c, &a}));
  // Move takes the item out and reinserts it: d,b,c,a minus d is b,c,a, and d put back at index 2
  // gives b,c,d,a.
  list.Move(0, 2);
  EXPECT_EQ(ItemsOf(list), (std::vector<void*>{&b, &c, &d, &a}));
  // Remove gives the index the item had, or -1 when it is absent. Extract gives the item, or null
  // when it is absent.
  EXPECT_EQ(list.Remove(&d), 2);
  EXPECT_EQ(list.Remove(&d), -1);
  EXPECT_EQ(list.Extract(&b), &b);
  EXPECT_EQ(list.Extract(&b), nullptr);
  EXPECT_EQ(ItemsOf(list), (std::vector<void*>{&c, &a}));
  // Replaces a with b at index 1 (c,b); deleting index 0 then leaves b alone.
  list.SetItems(1, &b);
  list.Delete(0);
  EXPECT_EQ(ItemsOf(list), (std::vector<void*>{&b}));

  list.SetCount(3);
  EXPECT_EQ(ItemsOf(list), (std::vector<void*>{&b, nullptr, nullptr})) << "grows with nulls";
  // Capacity can be raised without changing Count.
  list.SetCapacity(100);
  EXPECT_EQ(list.Capacity(), 100);
  EXPECT_EQ(list.Count(), 3);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(ListTest, SortIsStable) {
  struct Pair {
    int key, tag;
  } p1{2, 1}, p2{1, 2}, p3{2, 3}, p4{1, 4};
  TList list;
  for (Pair* p : {&p1, &p2, &p3, &p4}) list.Add(p);
  list.Sort(
      [](void* x, void* y) { return static_cast<Pair*>(x)->key - static_cast<Pair*>(y)->key; });
  EXPECT_EQ(ItemsOf(list), (std::vector<void*>{&p2, &p4, &p1, &p3}));
}

TEST(ListTest, BadIndexesRaiseListError) {
  const struct {
    const char* rule;
    std::function<void(TList&)> op;
    std::string message;
  } rows[] = {
      {"read past the end", [](TList& l) { l.Items(2); }, "List index out of bounds (2)"},
      {"negative read", [](TList& l) { l.Items(-1); }, "List index out of bounds (-1)"},
      {"write past the end", [](TList& l) { l.SetItems(2, &a); }, "List index out of bounds (2)"},
      {"insert beyond the end", [](TList& l) { l.Insert(3, &a); }, "List index out of bounds (3)"},
      {"delete past the end", [](TList& l) { l.Delete(2); }, "List index out of bounds (2)"},
      {"exchange", [](TList& l) { l.Exchange(0, 5); }, "List index out of bounds (5)"},
      {"move to a bad index", [](TList& l) { l.Move(0, 2); }, "List index out of bounds (2)"},
      {"last of an empty list",
       [](TList& l) {
         l.Clear();
         // Last on an empty list reports index -1, that is Count - 1.
         l.Last();
       },
       "List index out of bounds (-1)"},
      {"first of an empty list",
       [](TList& l) {
         l.Clear();
         // First reports index 0.
         l.First();
       },
       "List index out of bounds (0)"},
      {"capacity below count", [](TList& l) { l.SetCapacity(1); },
       "List capacity out of bounds (1)"},
      {"negative count", [](TList& l) { l.SetCount(-1); }, "List count out of bounds (-1)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.rule);
    TList list;
    // Each row starts from its own two-item list, so the rows cannot affect each other.
    list.Add(&a);
    list.Add(&b);
    try {
      row.op(list);
      ADD_FAILURE() << "no error";
    } catch (const EListError& e) {
      EXPECT_EQ(e.Message(), row.message);
    }
  }
}

TEST(ListTest, NotificationsForNonNullItems) {
  TLoggedList list;
  list.Add(&a);
  list.Add(nullptr);
  list.Insert(0, &b);
  list.SetItems(0, &c);
  list.Extract(&a);
  list.Delete(0);
  list.Add(&d);
  list.Clear();
  // The null item gives no entries. SetItems on b reports "deleted 2" then "added 3". Extract
  // reports "extracted", not "deleted". Clear reports only the remaining non-null item, d.
  EXPECT_EQ(list.log,
            (std::vector<std::string>{"added 1", "added 2", "deleted 2", "added 3", "extracted 1",
                                      "deleted 3", "added 4", "deleted 4"}));
}

}  // namespace
}  // namespace plat
