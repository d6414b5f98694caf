/*
 * Tests TCollection and TOwnedCollection. It covers items of the collection's item class, IDs that
 * grow per collection and are never reused, index errors, and the Notify and Update calls around
 * each change. It also covers BeginUpdate/EndUpdate nesting, moving items between collections,
 * Assign and name paths. TLoggedCollection writes each Notify and Update call as a string into a
 * caller's Log, so tests compare exact call sequences. A collection owns its items: freeing an
 * item removes it from its collection, and freeing a collection frees its remaining items.
 */
#include "platform/classes/collection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/classes/component.h"
#include "platform/rtl/exception.h"

namespace plat {
namespace {

using Log = std::vector<std::string>;

class TTextItem : public TCollectionItem {
  QL_CLASS(TTextItem, TCollectionItem)

 public:
  using TCollectionItem::TCollectionItem;
  // Copies the text only from another TTextItem; any other source goes to the inherited Assign.
  void Assign(TPersistent* source) override {
    if (auto* other = As<TTextItem>(source)) {
      text = other->text;
      return;
    }
    inherited::Assign(source);
  }
  // Changed(false) reports a change of this item alone, which reaches Update with the item and is
  // logged as "update <id>".
  void Touch() { Changed(false); }
  std::string text;
};

class TOtherItem : public TCollectionItem {
  QL_CLASS(TOtherItem, TCollectionItem)

 public:
  using TCollectionItem::TCollectionItem;
};

// Logs Notify ("added <id>", "extracting <id>", "deleting <id>") and Update ("update all",
// "update <id>") calls.
class TLoggedCollection : public TOwnedCollection {
  QL_CLASS(TLoggedCollection, TOwnedCollection)

 public:
  TLoggedCollection(TPersistent* owner, Log* log)
      : TOwnedCollection(owner, TTextItem::StaticClass()), log_(log) {}
  void Update(TCollectionItem* item) override {
    log_->push_back(item == nullptr ? "update all" : "update " + std::to_string(item->ID()));
  }

 protected:
  void Notify(TCollectionItem* item, TCollectionNotification action) override {
    // Indexed by the enum's integer value, so this relies on the notifications being numbered 0,
    // 1, 2 in the order added, extracting, deleting.
    static const char* const kNames[] = {"added", "extracting", "deleting"};
    log_->push_back(std::string(kNames[static_cast<int>(action)]) + " " +
                    std::to_string(item->ID()));
  }

 private:
  // Not owned; the log must outlive the collection, because freeing the collection still logs.
  Log* log_;
};

TClass TTextItem::StaticClass() {
  return DefineClass<TTextItem>("TTextItem");
}
TClass TOtherItem::StaticClass() {
  return DefineClass<TOtherItem>("TOtherItem");
}
TClass TLoggedCollection::StaticClass() {
  return DefineClass<TLoggedCollection>("TLoggedCollection");
}

// Lists the items' IDs in index order, so a whole layout can be compared at once.
std::vector<int> Ids(const TCollection& c) {
  std::vector<int> ids;
  for (int i = 0; i < c.Count(); ++i) ids.push_back(c.Items(i)->ID());
  return ids;
}

TEST(CollectionTest, AddInsertDeleteAndMoveKeepIdsUnique) {
  Owned<TCollection> c(new TCollection(TTextItem::StaticClass()));
  TCollectionItem* first = c->Add();
  EXPECT_TRUE(first->Is<TTextItem>());
  EXPECT_EQ(first->Collection(), c.get());
  c->Add();
  c->Add();
  EXPECT_EQ(Ids(*c), (std::vector<int>{0, 1, 2}));

  c->Delete(1);
  EXPECT_EQ(Ids(*c), (std::vector<int>{0, 2}));
  // After ID 1 was deleted, Add takes ID 3 and the Insert at the front takes ID 4, which gives {4,
  // 0, 2, 3}.
  c->Add();  // IDs are never reused
  TCollectionItem* inserted = c->Insert(0);
  EXPECT_EQ(Ids(*c), (std::vector<int>{4, 0, 2, 3}));
  EXPECT_EQ(inserted->Index(), 0);
  // Inserting at index Count is allowed and appends the item.
  c->Insert(4);  // at the end
  EXPECT_EQ(Ids(*c), (std::vector<int>{4, 0, 2, 3, 5}));

  // SetIndex moves the item, and the items after its old place shift down: {4, 0, 2, 3, 5} becomes
  // {4, 2, 3, 5, 0}.
  first->SetIndex(4);
  EXPECT_EQ(Ids(*c), (std::vector<int>{4, 2, 3, 5, 0}));
  first->SetIndex(0);
  EXPECT_EQ(Ids(*c), (std::vector<int>{0, 4, 2, 3, 5}));

  // FindItemID searches by ID, not by index; ID 1 was deleted, so nothing is found.
  EXPECT_EQ(c->FindItemID(3), c->Items(3));
  EXPECT_EQ(c->FindItemID(1), nullptr);

  TObject::Free(first);  // an item frees itself out of its collection
  EXPECT_EQ(Ids(*c), (std::vector<int>{4, 2, 3, 5}));
  c->Clear();
  EXPECT_EQ(c->Count(), 0);
}

TEST(CollectionTest, BadIndexesRaiseListError) {
  Owned<TCollection> c(new TCollection(TTextItem::StaticClass()));
  c->Add();
  c->Add();
  struct Row {
    const char* rule;
    int index;
    std::function<void(TCollection&, int)> op;
  };
  const Row rows[] = {
      {"Items below zero", -1, [](TCollection& c, int i) { c.Items(i); }},
      {"Items at Count", 2, [](TCollection& c, int i) { c.Items(i); }},
      {"Delete past the end", 5, [](TCollection& c, int i) { c.Delete(i); }},
      {"Insert past Count", 3, [](TCollection& c, int i) { c.Insert(i); }},
      {"Insert below zero", -1, [](TCollection& c, int i) { c.Insert(i); }},
      {"Index set to Count", 2, [](TCollection& c, int i) { c.Items(0)->SetIndex(i); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    try {
      row.op(*c, row.index);
      ADD_FAILURE() << "no exception";
    } catch (const EListError& e) {
      // The message includes the rejected index, for example "List index out of bounds (-1)".
      EXPECT_EQ(e.Message(), "List index out of bounds (" + std::to_string(row.index) + ")");
    }
    // Checked after every row, so a rejected call must not add, remove or reorder any item.
    EXPECT_EQ(Ids(*c), (std::vector<int>{0, 1}));
  }
}

TEST(CollectionTest, NotificationsAndUpdates) {
  Log log;
  Owned<TLoggedCollection> c(new TLoggedCollection(nullptr, &log));
  struct Row {
    const char* rule;
    std::function<void(TLoggedCollection&)> op;
    Log expected;
  };
  // The rows run in order on one collection. Add gives [0], and Insert(0) gives [1, 0], so
  // Items(1) is ID 0 and Delete(0) removes ID 1. Clear then frees [0, 2, 3] from the last index to
  // the first, logging deleting before extracting for each item.
  const Row rows[] = {
      {"Add", [](TLoggedCollection& c) { c.Add(); }, {"added 0", "update all"}},
      {"Insert moves the new item: one more update",
       [](TLoggedCollection& c) { c.Insert(0); },
       {"added 1", "update all", "update all"}},
      {"an item's own change",
       [](TLoggedCollection& c) { static_cast<TTextItem*>(c.Items(1))->Touch(); },
       {"update 0"}},
      {"Delete",
       [](TLoggedCollection& c) { c.Delete(0); },
       {"deleting 1", "extracting 1", "update all"}},
      {"changes inside an update block are reported once at the end",
       [](TLoggedCollection& c) {
         // Updates nest, so only the outer EndUpdate reports. Adds inside the block still notify
         // "added" at once, but the item's Touch produces no log entry.
         c.BeginUpdate();
         c.BeginUpdate();
         c.Add();
         static_cast<TTextItem*>(c.Items(0))->Touch();
         c.EndUpdate();
         c.Add();
         c.EndUpdate();
       },
       {"added 2", "added 3", "update all"}},
      {"Clear is one update",
       [](TLoggedCollection& c) { c.Clear(); },
       {"deleting 3", "extracting 3", "deleting 2", "extracting 2", "deleting 0", "extracting 0",
        "update all"}},
      {"EndUpdate without BeginUpdate only reports",
       [](TLoggedCollection& c) {
         // At an update count of zero, EndUpdate only reports. The BeginUpdate that follows leaves
         // the count at 1, so this Add gets no update.
         c.EndUpdate();
         c.BeginUpdate();
         c.Add();
       },
       {"update all", "added 4"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    log.clear();
    row.op(*c);
    EXPECT_EQ(log, row.expected);
  }
  // Closes the block the last row left open; a count of 0 here shows that the unmatched EndUpdate
  // did not take the count below zero.
  c->EndUpdate();
  EXPECT_EQ(c->UpdateCount(), 0);

  // Freeing the collection frees its items with their notifications, without updates.
  log.clear();
  c.reset();
  EXPECT_EQ(log, (Log{"deleting 4", "extracting 4"}));
}

TEST(CollectionTest, ItemMovesBetweenCollections) {
  Log log_a, log_b;
  Owned<TLoggedCollection> a(new TLoggedCollection(nullptr, &log_a));
  Owned<TLoggedCollection> b(new TLoggedCollection(nullptr, &log_b));
  a->Add();
  TCollectionItem* item = a->Add();
  b->Add();
  b->Add();
  log_a.clear();
  log_b.clear();

  // IDs are per collection: b already used 0 and 1, so the moved item becomes ID 2. Each side logs
  // its notification followed by one update.
  item->SetCollection(b.get());
  EXPECT_EQ(a->Count(), 1);
  EXPECT_EQ(b->Count(), 3);
  EXPECT_EQ(item->Collection(), b.get());
  EXPECT_EQ(item->Index(), 2);
  EXPECT_EQ(item->ID(), 2);  // b's next ID
  EXPECT_EQ(log_a, (Log{"extracting 1", "update all"}));
  EXPECT_EQ(log_b, (Log{"added 2", "update all"}));

  // Out of any collection, then back; the caller owns it meanwhile.
  item->SetCollection(nullptr);
  // Outside any collection the index is -1, and the name path falls back to the class name.
  EXPECT_EQ(item->Index(), -1);
  EXPECT_EQ(item->GetNamePath(), "TTextItem");
  item->SetCollection(a.get());
  EXPECT_EQ(a->Count(), 2);

  // An item of another class is refused.
  Owned<TCollection> others(new TCollection(TOtherItem::StaticClass()));
  try {
    // The item's class does not match the collection's item class, so EListError is raised and the
    // item stays in a.
    item->SetCollection(others.get());
    ADD_FAILURE() << "no exception";
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), "Invalid property value");
  }
  EXPECT_EQ(item->Collection(), a.get());
  EXPECT_EQ(others->Count(), 0);

  // A class that does not descend from TCollectionItem is refused when the collection is
  // constructed.
  EXPECT_THROW(TCollection bad(TComponent::StaticClass()), EInvalidCast);
}

TEST(CollectionTest, AssignCopiesItemsAsOneUpdate) {
  Log log;
  Owned<TCollection> source(new TCollection(TTextItem::StaticClass()));
  for (const char* text : {"one", "two"}) static_cast<TTextItem*>(source->Add())->text = text;
  Owned<TLoggedCollection> dest(new TLoggedCollection(nullptr, &log));
  dest->Add();
  dest->Add();
  dest->Add();
  log.clear();

  // dest already used IDs 0 to 2, so the copies get 3 and 4. A single "update all" at the end
  // shows that Assign runs as one update block.
  dest->Assign(source.get());
  ASSERT_EQ(dest->Count(), 2);
  EXPECT_EQ(static_cast<TTextItem*>(dest->Items(0))->text, "one");
  EXPECT_EQ(static_cast<TTextItem*>(dest->Items(1))->text, "two");
  EXPECT_NE(dest->Items(0), source->Items(0));
  EXPECT_EQ(std::count(log.begin(), log.end(), "update all"), 1);
  EXPECT_EQ(log.back(), "update all");
  EXPECT_EQ(Ids(*dest), (std::vector<int>{3, 4}));

  // Item-wise assignment through SetItem.
  static_cast<TTextItem*>(source->Items(1))->text = "changed";
  // Copies the source item's content into dest's item 0 through the items' Assign.
  dest->SetItem(0, source->Items(1));
  EXPECT_EQ(static_cast<TTextItem*>(dest->Items(0))->text, "changed");

  // Only collections can be assigned.
  TComponent not_a_collection(nullptr);
  try {
    dest->Assign(&not_a_collection);
    ADD_FAILURE() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Cannot assign a TComponent to a TLoggedCollection");
  }
  EXPECT_EQ(dest->Count(), 2);
}

TEST(CollectionTest, NamePaths) {
  Log log;
  TComponent form(nullptr);
  form.SetName("Form1");
  Owned<TLoggedCollection> owned(new TLoggedCollection(&form, &log));
  owned->Add();
  TCollectionItem* second = owned->Add();
  Owned<TCollection> loose(new TCollection(TTextItem::StaticClass()));
  TCollectionItem* loose_item = loose->Add();
  TComponent unnamed(nullptr);
  Owned<TLoggedCollection> under_unnamed(new TLoggedCollection(&unnamed, &log));
  under_unnamed->SetPropName("Items");

  EXPECT_EQ(owned->Owner(), &form);
  EXPECT_EQ(second->GetOwner(), owned.get());
  EXPECT_EQ(second->DisplayName(), "TTextItem");
  struct Row {
    const char* rule;
    TPersistent* object;
    const char* expected;
  };
  // Without a property name, a collection's path is its class name even under a named owner, and
  // an item adds "[index]". An owner without a name also gives the class name, even with "Items"
  // set.
  const Row rows[] = {
      {"property name unknown: class name", owned.get(), "TLoggedCollection"},
      {"item path uses the index", second, "TLoggedCollection[1]"},
      {"no owner", loose.get(), "TCollection"},
      {"item of unowned collection", loose_item, "TCollection[0]"},
      {"owner without a name", under_unnamed.get(), "TLoggedCollection"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    EXPECT_EQ(row.object->GetNamePath(), row.expected);
  }
  // With a named owner and a property name, the path is "Form1.Columns"; an item's path follows
  // its current index, so it changes after SetIndex.
  owned->SetPropName("Columns");
  EXPECT_EQ(owned->GetNamePath(), "Form1.Columns");
  EXPECT_EQ(second->GetNamePath(), "Form1.Columns[1]");
  second->SetIndex(0);
  EXPECT_EQ(second->GetNamePath(), "Form1.Columns[0]");
}

}  // namespace
}  // namespace plat
