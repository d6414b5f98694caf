/*
 * Tests the process-wide class registry. Lookups by name ignore letter case: GetClass returns null
 * for an unknown name, and FindClass throws EClassNotFound. Registering a class also registers its
 * ancestors, and a second class under a name already taken is refused. Readers on other threads
 * see consistent entries while classes are added and removed. Five local component classes get
 * their TClass from DefineClass, and two of them share the name "TRegTwin". Because the registry
 * outlives each test, every test that registers classes unregisters them, ancestors included,
 * before it ends.
 */
#include "platform/classes/class_registry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/classes/component.h"
#include "platform/rtl/exception.h"

namespace plat {
namespace {

class TRegBase : public TComponent {
  QL_CLASS(TRegBase, TComponent)

 public:
  using TComponent::TComponent;
};
class TRegLeaf : public TRegBase {
  QL_CLASS(TRegLeaf, TRegBase)

 public:
  using TRegBase::TRegBase;
};
// Two different classes that both call themselves "TRegTwin".
class TRegTwinA : public TComponent {
  QL_CLASS(TRegTwinA, TComponent)

 public:
  using TComponent::TComponent;
};
class TRegTwinB : public TComponent {
  QL_CLASS(TRegTwinB, TComponent)

 public:
  using TComponent::TComponent;
};
// A class whose own name clashes with TRegTwin while its parent is not registered yet.
class TRegTwinChild : public TRegTwinB {
  QL_CLASS(TRegTwinChild, TRegTwinB)

 public:
  using TRegTwinB::TRegTwinB;
};

// Each StaticClass returns the TClass that DefineClass builds for the type under the given name;
// the tests compare these values directly with lookup results.
TClass TRegBase::StaticClass() {
  return DefineClass<TRegBase>("TRegBase");
}
TClass TRegLeaf::StaticClass() {
  return DefineClass<TRegLeaf>("TRegLeaf");
}
// Both twins register as "TRegTwin", so the registry must tell them apart by class rather than by
// name.
TClass TRegTwinA::StaticClass() {
  return DefineClass<TRegTwinA>("TRegTwin");
}
TClass TRegTwinB::StaticClass() {
  return DefineClass<TRegTwinB>("TRegTwin");
}
TClass TRegTwinChild::StaticClass() {
  return DefineClass<TRegTwinChild>("TRegTwinChild");
}

// These classes are found without any registration in this test, while TObject is not registered
// at all.
TEST(ClassRegistryTest, StartUpRegistersTheComponentBase) {
  EXPECT_EQ(FindClass("TComponent"), TComponent::StaticClass());
  EXPECT_EQ(GetClass("tpersistent"), TPersistent::StaticClass());
  EXPECT_EQ(GetClass("TObject"), nullptr);
}

TEST(ClassRegistryTest, LookupsIgnoreCaseAndRegisterAncestors) {
  // Registering the leaf also registers TRegBase, which stays behind when the leaf is unregistered
  // and has to be removed on its own.
  RegisterClass(TRegLeaf::StaticClass());
  RegisterClass(TRegLeaf::StaticClass());  // again: harmless
  struct Row {
    const char* rule;
    const char* name;
    TClass expected;
  };
  const Row rows[] = {
      {"exact name", "TRegLeaf", TRegLeaf::StaticClass()},
      {"other case", "TREGLEAF", TRegLeaf::StaticClass()},
      {"ancestor registered with it", "tregbase", TRegBase::StaticClass()},
      {"unknown name", "TRegNothing", nullptr},
      {"empty name", "", nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    EXPECT_EQ(GetClass(row.name), row.expected);
    // FindClass is called only for names that exist, because it throws for the others.
    if (row.expected != nullptr) {
      EXPECT_EQ(FindClass(row.name), row.expected);
    }
  }
  try {
    FindClass("TRegNothing");
    ADD_FAILURE() << "no exception";
  } catch (const EClassNotFound& e) {
    EXPECT_EQ(e.Message(), "Class TRegNothing not found");
  }

  UnRegisterClass(TRegLeaf::StaticClass());
  EXPECT_EQ(GetClass("TRegLeaf"), nullptr);
  EXPECT_EQ(GetClass("TRegBase"), TRegBase::StaticClass());  // only the class itself goes
  UnRegisterClass(TRegLeaf::StaticClass());                  // not registered: nothing happens
  UnRegisterClass(TRegBase::StaticClass());
}

TEST(ClassRegistryTest, ANameBelongsToOneClass) {
  RegisterClasses({TRegTwinA::StaticClass()});
  try {
    // TRegTwinA already holds the name, so TRegTwinB is refused with EFilerError and the name
    // stays with TRegTwinA.
    RegisterClass(TRegTwinB::StaticClass());
    ADD_FAILURE() << "no exception";
  } catch (const EFilerError& e) {
    EXPECT_EQ(e.Message(), "A class named TRegTwin already exists");
  }
  EXPECT_EQ(GetClass("TRegTwin"), TRegTwinA::StaticClass());
  // A clash on an ancestor leaves the class itself unregistered too.
  EXPECT_THROW(RegisterClass(TRegTwinChild::StaticClass()), EFilerError);
  EXPECT_EQ(GetClass("TRegTwinChild"), nullptr);
  // Unregistering the other class of that name does not remove the registered one.
  UnRegisterClass(TRegTwinB::StaticClass());
  EXPECT_EQ(GetClass("TRegTwin"), TRegTwinA::StaticClass());
  UnRegisterClass(TRegTwinA::StaticClass());
  // With TRegTwinA gone, registering the child also registers its parent TRegTwinB under
  // "TRegTwin", so both must be removed afterwards.
  RegisterClass(TRegTwinChild::StaticClass());
  EXPECT_EQ(FindClass("TRegTwin"), TRegTwinB::StaticClass());
  UnRegisterClass(TRegTwinChild::StaticClass());
  UnRegisterClass(TRegTwinB::StaticClass());
}

TEST(ClassRegistryTest, FoundClassCreatesComponents) {
  RegisterClass(TRegLeaf::StaticClass());
  Owned<TComponent> owner(new TComponent(nullptr));
  // Create receives the owner, and the owner then lists the new object as its component 0.
  TObject* made = FindClass("tregleaf")->Create(owner.get());
  EXPECT_TRUE(made->Is<TRegLeaf>());
  EXPECT_EQ(owner->Components(0), made);
  UnRegisterClass(TRegLeaf::StaticClass());
  UnRegisterClass(TRegBase::StaticClass());
}

// Readers on several threads while one thread keeps registering and unregistering (meaningful
// under ThreadSanitizer; without it, it shows readers always see a whole entry).
TEST(ClassRegistryTest, ConcurrentReads) {
  std::atomic<bool> stop{false};
  // Counts every lookup that returned a wrong class on any reader thread.
  std::atomic<int> bad{0};
  std::vector<std::thread> readers;
  for (int t = 0; t < 3; ++t) {
    readers.emplace_back([&] {
      while (!stop.load()) {
        // TComponent is registered from start-up and never removed here, so every read must return
        // it.
        if (GetClass("TComponent") != TComponent::StaticClass()) ++bad;
        TClass leaf = GetClass("TRegLeaf");
        // TRegLeaf may be present or absent at any moment; only a non-null value other than the
        // leaf class counts as bad.
        if (leaf != nullptr && leaf != TRegLeaf::StaticClass()) ++bad;
      }
    });
  }
  for (int i = 0; i < 2000; ++i) {
    RegisterClass(TRegLeaf::StaticClass());
    UnRegisterClass(TRegLeaf::StaticClass());
  }
  stop = true;
  // The readers are joined before the count is checked and TRegBase is removed, so no thread reads
  // during that cleanup.
  for (auto& r : readers) r.join();
  EXPECT_EQ(bad.load(), 0);
  UnRegisterClass(TRegBase::StaticClass());
}

}  // namespace
}  // namespace plat
