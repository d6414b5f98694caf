// The owner's index of its components by name, and the version that tells holders of look-up
// results when the names changed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/classes/component.h"

namespace plat {
namespace {

// Gives each creation index its own distinct name.
std::string NameOf(int i) {
  return "Item" + std::to_string(i);
}

TEST(ComponentNamesTest, EveryNameIsFoundWhileComponentsLeaveInAnyOrder) {
  constexpr int kCount = 300;
  const struct {
    const char* rule;
    std::function<int(int)> nth_freed;  // the index (by creation) of the n-th component freed
  } rows[] = {
      {"first created first", [](int n) { return n; }},
      {"last created first", [](int n) { return kCount - 1 - n; }},
      // 7 is prime to kCount, so this visits every index once, jumping around the table.
      {"scattered", [](int n) { return n * 7 % kCount; }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.rule);
    Owned<TComponent> owner(new TComponent(nullptr));
    std::vector<TComponent*> items;
    for (int i = 0; i < kCount; ++i) {
      items.push_back(new TComponent(owner.get()));
      items.back()->SetName(NameOf(i));
    }
    std::vector<bool> freed(kCount, false);
    // The full check runs only on every 37th free (starting with the first) and after the last,
    // which keeps the 300-by-300 lookups down.
    for (int n = 0; n < kCount; ++n) {
      const int index = row.nth_freed(n);
      // Freeing a component takes it out of its owner, so its name must no longer be found.
      TObject::Free(items[static_cast<size_t>(index)]);
      freed[static_cast<size_t>(index)] = true;
      if (n % 37 != 0 && n != kCount - 1) continue;
      for (int i = 0; i < kCount; ++i) {
        TComponent* found = owner->FindComponent(NameOf(i));
        if (freed[static_cast<size_t>(i)]) {
          ASSERT_EQ(found, nullptr) << NameOf(i) << " after " << n + 1 << " freed";
        } else {
          ASSERT_EQ(found, items[static_cast<size_t>(i)]) << NameOf(i);
        }
      }
    }
    EXPECT_EQ(owner->ComponentCount(), 0);
  }
}

TEST(ComponentNamesTest, NamesVersionChangesExactlyWhenTheNamesDo) {
  Owned<TComponent> owner(new TComponent(nullptr));
  Owned<TComponent> other(new TComponent(nullptr));
  // A fresh owner starts at version 0.
  EXPECT_EQ(owner->NamesVersion(), 0u);
  auto* a = new TComponent(owner.get());
  a->SetName("Alpha");
  auto* b = new TComponent(owner.get());
  // The rows run in order on the same components. A rename that only changes letter case counts as
  // a change, but setting exactly the same name again does not. Moving within the list, setting a
  // tag, and adding to another owner leave this owner's version alone.
  const struct {
    const char* rule;
    std::function<void()> op;
    bool changes;
  } rows[] = {
      {"a rename", [&] { a->SetName("Gamma"); }, true},
      {"a rename in other letter case", [&] { a->SetName("GAMMA"); }, true},
      {"the same name again", [&] { a->SetName("GAMMA"); }, false},
      {"naming an unnamed component", [&] { b->SetName("Beta"); }, true},
      {"a new component", [&] { new TComponent(owner.get()); }, true},
      {"moving a component within the list", [&] { a->SetComponentIndex(1); }, false},
      {"a tag", [&] { a->SetTag(7); }, false},
      {"a component of another owner", [&] { new TComponent(other.get()); }, false},
      {"moving a component to another owner", [&] { other->InsertComponent(b); }, true},
      {"freeing a component", [&] { TObject::Free(a); }, true},
  };
  // Holds every version observed on this owner, starting with the initial one.
  std::vector<uint64_t> seen{owner->NamesVersion()};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.rule);
    const uint64_t before = owner->NamesVersion();
    row.op();
    const uint64_t after = owner->NamesVersion();
    EXPECT_EQ(after != before, row.changes);
    if (after != before) {
      // A value is never taken twice, by this owner or any other.
      for (uint64_t old : seen) EXPECT_NE(after, old);
      EXPECT_NE(after, other->NamesVersion());
      seen.push_back(after);
    }
  }
}

}  // namespace
}  // namespace plat
