/*
 * Tests for the owned-component tree. An owner keeps its components in order and frees them last
 * first. It finds them by name with case ignored. Each insertion and removal is announced to the
 * owner's whole tree and to components linked by FreeNotification. The probe classes write their
 * notifications and destructor calls into a shared Log, so each test can compare the exact order
 * of events. Further tests check name validation, index moves, state flags that spread down the
 * tree, the published-field hook and creation through a class record.
 */
#include "platform/classes/component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/exception.h"

namespace plat {
namespace {

using Log = std::vector<std::string>;

// Records the notifications it receives ("<self>:ins:<name>" / "<self>:rem:<name>") and its own
// destruction ("~<self>"), and holds one reference that it clears when told of its removal.
class TProbe : public TComponent {
  QL_CLASS(TProbe, TComponent)

 public:
  // A null log records nothing; the probe then only keeps track of its peer.
  explicit TProbe(TComponent* owner, Log* log = nullptr) : TComponent(owner), log_(log) {}
  // Name() is read here, in the derived destructor, so the "~<self>" entry still carries the
  // probe's name.
  ~TProbe() override {
    // Touching a peer that was freed without telling us would be a use after free.
    if (peer_ != nullptr) last_peer_name_seen = peer_->Name();
    if (log_ != nullptr) log_->push_back("~" + Name());
  }

  void Notification(TComponent* component, TOperation operation) override {
    // Calling inherited first lets the base class forward the notification to owned components
    // before this probe logs. That is why an owner's entry comes after its components' entries in
    // every log below.
    inherited::Notification(component, operation);
    if (log_ != nullptr) {
      log_->push_back(Name() + (operation == opInsert ? ":ins:" : ":rem:") + component->Name());
    }
    // Dropping the peer on its removal is what lets the destructor read peer_ without touching a
    // freed component.
    if (operation == opRemove && component == peer_) peer_ = nullptr;
  }

  // FreeNotification(this) asks the peer to tell this probe of its removal. A peer under another
  // owner would otherwise go unannounced, since only the owner's own tree hears of it.
  void SetPeer(TComponent* peer) {
    peer_ = peer;
    if (peer != nullptr) peer->FreeNotification(this);
  }
  TComponent* Peer() const { return peer_; }

  // Filled only by the destructor, with the name of a peer that was still alive at that point.
  std::string last_peer_name_seen;

 private:
  Log* log_;
  TComponent* peer_ = nullptr;
};

// A further class, to see which class a removal notification shows.
class TDerivedProbe : public TProbe {
  QL_CLASS(TDerivedProbe, TProbe)

 public:
  using TProbe::TProbe;
};

// Notes whether each removed component was still a TDerivedProbe when its removal was announced.
class TClassWatcher : public TComponent {
  QL_CLASS(TClassWatcher, TComponent)

 public:
  using TComponent::TComponent;
  void Notification(TComponent* component, TOperation operation) override {
    inherited::Notification(component, operation);
    // Every component hears of its own removal (see "Moved:rem:Moved" below), so the watcher skips
    // itself and keeps only the others.
    if (operation == opRemove && component != this) {
      // A false entry means the derived part of the removed object was already destroyed when its
      // removal was announced.
      removed_was_derived.push_back(component->Is<TDerivedProbe>());
    }
  }
  std::vector<bool> removed_was_derived;
};

TClass TProbe::StaticClass() {
  return DefineClass<TProbe>("TProbe");
}
TClass TDerivedProbe::StaticClass() {
  return DefineClass<TDerivedProbe>("TDerivedProbe");
}
TClass TClassWatcher::StaticClass() {
  return DefineClass<TClassWatcher>("TClassWatcher");
}

// The constructor puts the probe into owner's list, and only then is it named. SetName therefore
// checks the name against siblings that already exist, and a clashing name throws EComponentError
// from here.
TProbe* NewProbe(TComponent* owner, const std::string& name, Log* log = nullptr) {
  auto* p = new TProbe(owner, log);
  p->SetName(name);
  return p;
}

// Names come back in the owner's list order, which is insertion order unless SetComponentIndex or
// a removal changed it.
std::vector<std::string> ChildNames(TComponent* owner) {
  std::vector<std::string> names;
  for (int i = 0; i < owner->ComponentCount(); ++i) names.push_back(owner->Components(i)->Name());
  return names;
}

TEST(ComponentTest, OwnerFreesOwnedTreeLastFirst) {
  Log log;
  auto* root = NewProbe(nullptr, "Root", &log);
  auto* a = NewProbe(root, "A", &log);
  NewProbe(root, "B", &log);
  NewProbe(root, "C", &log);
  NewProbe(a, "A1", &log);
  NewProbe(a, "A2", &log);
  EXPECT_EQ(a->Owner(), root);
  EXPECT_EQ(a->GetOwner(), root);
  // Components keep insertion order, and each owner lists only its direct components, so A1 and A2
  // are not here.
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(a->ComponentIndex(), 0);
  // ComponentIndex is the position in the owner's list, or -1 for a component without owner.
  EXPECT_EQ(root->ComponentIndex(), -1);

  // Cleared so that the insert notifications from building the tree do not show in the check.
  log.clear();
  TObject::Free(root);
  // Every owned component is destroyed before the owner's own destructor body logs. C and B go
  // first, then A's subtree (A2, A1) before A itself. No removal entries appear, because nothing
  // here is linked by FreeNotification.
  EXPECT_EQ(log, (std::vector<std::string>{"~C", "~B", "~A2", "~A1", "~A", "~Root"}));
}

TEST(ComponentTest, ComponentsIndexOutOfRange) {
  TComponent owner(nullptr);
  new TComponent(&owner);
  // With one component only index 0 is valid, so -1 and 1 are the nearest bad indexes on each
  // side; the message repeats the index given.
  for (int index : {-1, 1}) {
    SCOPED_TRACE(index);
    try {
      owner.Components(index);
      ADD_FAILURE() << "no exception";
    } catch (const EListError& e) {
      EXPECT_EQ(e.Message(), "List index out of bounds (" + std::to_string(index) + ")");
    }
  }
}

TEST(ComponentTest, SetComponentIndexMovesAndClamps) {
  Owned<TComponent> owner(new TComponent(nullptr));
  NewProbe(owner.get(), "A");
  NewProbe(owner.get(), "B");
  auto* c = NewProbe(owner.get(), "C");
  struct Row {
    const char* rule;
    int value;
    std::vector<std::string> expected;
  };
  // Each row starts from the order the previous row left. From A,B,C: to 0 gives C,A,B. To 1 takes
  // C out (A,B) and reinserts it at 1 (A,C,B). 99 clamps to the last index 2 (A,B,C). -5 clamps to
  // 0 (C,A,B).
  const Row rows[] = {
      {"move to front", 0, {"C", "A", "B"}},
      {"move to middle", 1, {"A", "C", "B"}},
      {"above the end clamps to last", 99, {"A", "B", "C"}},
      {"below zero clamps to first", -5, {"C", "A", "B"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    c->SetComponentIndex(row.value);
    EXPECT_EQ(ChildNames(owner.get()), row.expected);
    // Moving a component keeps name lookup working, and the lookup ignores case ("c" finds C).
    EXPECT_EQ(owner->FindComponent("c"), c);
  }
  TComponent orphan(nullptr);
  orphan.SetComponentIndex(3);  // no owner: nothing to move
  EXPECT_EQ(orphan.ComponentIndex(), -1);
}

TEST(ComponentTest, NamingRules) {
  struct Row {
    const char* rule;
    const char* name;
    const char* error;  // null: accepted
  };
  // An empty name is allowed. Renaming to one's own name in another case is not a clash with
  // oneself. A sibling clash is found regardless of case, and the error quotes the name as
  // requested ("oTHER").
  const Row rows[] = {
      {"identifier", "Button1", nullptr},
      {"leading underscore", "_x", nullptr},
      {"empty name", "", nullptr},
      {"own name in other case", "MINE", nullptr},
      {"leading digit", "1abc", "'1abc' is not a valid component name"},
      {"blank inside", "a b", "'a b' is not a valid component name"},
      {"dot inside", "a.b", "'a.b' is not a valid component name"},
      {"sibling's name, same case", "Other", "A component named Other already exists"},
      {"sibling's name, other case", "oTHER", "A component named oTHER already exists"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    // A fresh owner for every row, so an accepted rename in one row cannot cause a clash in the
    // next.
    TComponent owner(nullptr);
    NewProbe(&owner, "Other");
    auto* mine = NewProbe(&owner, "Mine");
    if (row.error == nullptr) {
      mine->SetName(row.name);
      EXPECT_EQ(mine->Name(), row.name);
      // For these rows GetNamePath returns just the name, since the owner here is unnamed.
      EXPECT_EQ(mine->GetNamePath(), row.name);
    } else {
      try {
        mine->SetName(row.name);
        ADD_FAILURE() << "no exception";
      } catch (const EComponentError& e) {
        EXPECT_EQ(e.Message(), row.error);
      }
      // A refused name leaves the old name in place and keeps it findable in the owner.
      EXPECT_EQ(mine->Name(), "Mine");
      EXPECT_EQ(owner.FindComponent("mine"), mine);
    }
  }
}

TEST(ComponentTest, NamesAreUniqueOnlyAmongSiblings) {
  TComponent owner(nullptr);
  // Any number of unnamed components.
  for (int i = 0; i < 3; ++i) new TComponent(&owner);
  // An empty lookup finds nothing, even with three unnamed components in the owner.
  EXPECT_EQ(owner.FindComponent(""), nullptr);
  // The same name under two owners, and on an unowned component.
  TComponent other_owner(nullptr);
  NewProbe(&owner, "Edit1");
  NewProbe(&other_owner, "Edit1");
  TComponent loose(nullptr);
  loose.SetName("Edit1");
  EXPECT_EQ(loose.Name(), "Edit1");
}

TEST(ComponentTest, FindComponentFollowsRenamesMovesAndRemovals) {
  Owned<TComponent> owner(new TComponent(nullptr));
  Owned<TComponent> other(new TComponent(nullptr));
  auto* a = NewProbe(owner.get(), "Alpha");
  auto* b = NewProbe(owner.get(), "Beta");
  EXPECT_EQ(owner->FindComponent("ALPHA"), a);
  EXPECT_EQ(owner->FindComponent("beta"), b);
  EXPECT_EQ(owner->FindComponent("Gamma"), nullptr);

  a->SetName("Gamma");
  EXPECT_EQ(owner->FindComponent("alpha"), nullptr);
  EXPECT_EQ(owner->FindComponent("GAMMA"), a);
  // A rename that only changes case must still keep the component findable under any case.
  a->SetName("gamma");  // case change only
  EXPECT_EQ(owner->FindComponent("Gamma"), a);
  // An empty name takes the component out of name lookup, though it stays owned.
  a->SetName("");
  EXPECT_EQ(owner->FindComponent("gamma"), nullptr);
  a->SetName("Alpha");

  // InsertComponent into another owner first takes b out of its current owner.
  other->InsertComponent(b);  // moves b
  EXPECT_EQ(owner->FindComponent("beta"), nullptr);
  EXPECT_EQ(other->FindComponent("BETA"), b);
  // The freed name can be taken again.
  auto* b2 = NewProbe(owner.get(), "Beta");
  EXPECT_EQ(owner->FindComponent("beta"), b2);

  TObject::Free(a);
  EXPECT_EQ(owner->FindComponent("alpha"), nullptr);
  EXPECT_EQ(owner->ComponentCount(), 1);

  // Many siblings: every one is found by its own name after a round of renames.
  for (int i = 0; i < 1000; ++i) NewProbe(owner.get(), "Item" + std::to_string(i));
  for (int i = 0; i < 1000; i += 2) {
    // Even i renames the component at i+1, which is Item<i>: Item4 at index 5 becomes Renamed4,
    // while Item5 at index 6 keeps its name.
    owner->Components(i + 1)->SetName("Renamed" + std::to_string(i));
  }
  for (int i = 0; i < 1000; ++i) {
    const std::string expected =
        i % 2 == 0 ? "RENAMED" + std::to_string(i) : "ITEM" + std::to_string(i);
    TComponent* found = owner->FindComponent(expected);
    ASSERT_NE(found, nullptr) << expected;
    // Every component must be found under its current name, uppercased here, at its unchanged
    // index i+1.
    EXPECT_EQ(found->ComponentIndex(), i + 1);
  }
}

TEST(ComponentTest, InsertAndRemoveAreAnnouncedToTheOwnersTree) {
  Log log;
  Owned<TProbe> owner(NewProbe(nullptr, "Owner", &log));
  NewProbe(owner.get(), "Sib", &log);
  auto* sub = NewProbe(owner.get(), "Sub", &log);
  NewProbe(sub, "Deep", &log);
  // Created without owner, so its construction notifies no tree.
  auto* moved = NewProbe(nullptr, "Moved", &log);

  log.clear();
  owner->InsertComponent(moved);
  // The owner forwards to its components last first, each forwarding to its own.
  EXPECT_EQ(log, (std::vector<std::string>{"Moved:ins:Moved", "Deep:ins:Moved", "Sub:ins:Moved",
                                           "Sib:ins:Moved", "Owner:ins:Moved"}));
  EXPECT_EQ(moved->Owner(), owner.get());

  log.clear();
  owner->RemoveComponent(moved);
  EXPECT_EQ(log, (std::vector<std::string>{"Moved:rem:Moved", "Deep:rem:Moved", "Sub:rem:Moved",
                                           "Sib:rem:Moved", "Owner:rem:Moved"}));
  EXPECT_EQ(moved->Owner(), nullptr);
  // Only Sib and Sub remain; Deep is owned by Sub, not by owner.
  EXPECT_EQ(owner->ComponentCount(), 2);

  // Removing a component that is not owned here changes nothing.
  log.clear();
  owner->RemoveComponent(moved);
  EXPECT_TRUE(log.empty());

  // Freeing an owned component announces its removal too.
  owner->InsertComponent(moved);
  log.clear();
  TObject::Free(moved);
  EXPECT_EQ(log, (std::vector<std::string>{"Moved:rem:Moved", "Deep:rem:Moved", "Sub:rem:Moved",
                                           "Sib:rem:Moved", "Owner:rem:Moved", "~Moved"}));
}

TEST(ComponentTest, InsertComponentMovesBetweenOwnersOrRaisesLeavingThingsUnchanged) {
  Log log;
  Owned<TProbe> first(NewProbe(nullptr, "First", &log));
  Owned<TProbe> second(NewProbe(nullptr, "Second", &log));
  auto* c = NewProbe(first.get(), "Label1", &log);
  // The name differs from c's only in case, which is enough to clash.
  auto* clash = NewProbe(second.get(), "LABEL1", &log);

  log.clear();
  try {
    // The name check in the new owner comes before c leaves its first owner. The empty log and the
    // unchanged owner, lookup and count show the failed move left nothing half done.
    second->InsertComponent(c);
    ADD_FAILURE() << "no exception";
  } catch (const EComponentError& e) {
    EXPECT_EQ(e.Message(), "A component named Label1 already exists");
  }
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(c->Owner(), first.get());
  EXPECT_EQ(first->FindComponent("label1"), c);
  EXPECT_EQ(second->ComponentCount(), 1);

  // Renaming the sibling frees the name, so the same move now succeeds.
  clash->SetName("Other");
  second->InsertComponent(c);
  // The removal is announced in the first owner's tree (c, then First), then the insertion in the
  // second's. c, as the new last component, hears it before Other, and Second hears it last.
  EXPECT_EQ(log,
            (std::vector<std::string>{"Label1:rem:Label1", "First:rem:Label1", "Label1:ins:Label1",
                                      "Other:ins:Label1", "Second:ins:Label1"}));
  EXPECT_EQ(c->Owner(), second.get());
  EXPECT_EQ(first->ComponentCount(), 0);
  // The moved component is appended after the existing ones.
  EXPECT_EQ(ChildNames(second.get()), (std::vector<std::string>{"Other", "Label1"}));

  // An ownership cycle is refused.
  auto* inner = NewProbe(c, "Inner");
  EXPECT_THROW(inner->InsertComponent(second.get()), EComponentError);
  // A component may not own itself either.
  EXPECT_THROW(c->InsertComponent(c), EComponentError);
  EXPECT_EQ(second->Owner(), nullptr);
  // Both refusals leave every owner as it was.
  EXPECT_EQ(inner->Owner(), c);
}

TEST(ComponentTest, FreeNotificationLinksAcrossOwnersBothWays) {
  Log log;
  Owned<TComponent> form1(new TComponent(nullptr));
  Owned<TComponent> form2(new TComponent(nullptr));
  auto* holder = NewProbe(form1.get(), "Holder", &log);
  auto* target = NewProbe(form2.get(), "Target", &log);

  holder->SetPeer(target);
  // Asking for a free notification marks the watched component with csFreeNotification.
  EXPECT_TRUE(target->ComponentState().Contains(csFreeNotification));
  log.clear();
  TObject::Free(target);
  EXPECT_EQ(holder->Peer(), nullptr);
  // The holder is under form1, so it hears of Target only through the link. form1 and form2 are
  // plain components and log nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"Holder:rem:Target", "Target:rem:Target", "~Target"}));

  // The other way round: the holder's death is told to the component it watched.
  auto* watched = NewProbe(form2.get(), "Watched", &log);
  holder->SetPeer(watched);
  log.clear();
  TObject::Free(holder);
  // The link works both ways: freeing the holder tells Watched, the component it was watching.
  EXPECT_EQ(log, (std::vector<std::string>{"Watched:rem:Holder", "Holder:rem:Holder", "~Holder"}));

  // After RemoveFreeNotification neither side hears of the other.
  auto* h2 = NewProbe(form1.get(), "H2", &log);
  auto* w2 = NewProbe(form2.get(), "W2", &log);
  w2->FreeNotification(h2);
  // Set up from one side and removed from the other: H2 gets no entry below, which shows the link
  // is gone in both directions.
  h2->RemoveFreeNotification(w2);
  log.clear();
  TObject::Free(w2);
  // Watched still hears of W2 as its sibling under form2.
  EXPECT_EQ(log, (std::vector<std::string>{"W2:rem:W2", "Watched:rem:W2", "~W2"}));
}

TEST(ComponentTest, SiblingReferencesAreClearedWhenTheOwnerIsFreed) {
  // Both creation orders: the referenced sibling is freed before or after its holder.
  for (bool holder_first : {true, false}) {
    SCOPED_TRACE(holder_first ? "holder created first" : "target created first");
    Log log;
    auto* owner = NewProbe(nullptr, "Owner", &log);
    TProbe* holder = nullptr;
    TProbe* target = nullptr;
    if (holder_first) {
      holder = NewProbe(owner, "Holder", &log);
      target = NewProbe(owner, "Target", &log);
    } else {
      target = NewProbe(owner, "Target", &log);
      holder = NewProbe(owner, "Holder", &log);
    }
    holder->SetPeer(target);
    log.clear();
    TObject::Free(owner);
    // The holder was created first, so Target is freed first. Target is the only one with a
    // free-notification link, and its removal is announced; the holder hears of it and clears its
    // peer before its own destruction.
    if (holder_first) {
      // Target goes first; the holder hears of it (through the owner) and drops the reference.
      EXPECT_EQ(log,
                (std::vector<std::string>{"Target:rem:Target", "Holder:rem:Target",
                                          "Owner:rem:Target", "~Target", "~Holder", "~Owner"}));
    } else {
      // The holder goes first, its reference still valid; the target is announced all the same.
      EXPECT_EQ(log, (std::vector<std::string>{"~Holder", "Target:rem:Target", "Owner:rem:Target",
                                               "~Target", "~Owner"}));
    }
  }
}

TEST(ComponentTest, RemovalNotificationSeesTheWholeObject) {
  Owned<TComponent> owner(new TComponent(nullptr));
  auto* watcher = new TClassWatcher(owner.get());
  Owned<TComponent> elsewhere(new TComponent(nullptr));
  auto* linked_watcher = new TClassWatcher(elsewhere.get());

  auto* freed = new TDerivedProbe(owner.get());
  // The second watcher sits under another owner and hears only through this link.
  freed->FreeNotification(linked_watcher);
  TObject::Free(freed);
  // Both watchers saw a TDerivedProbe, so Free announces the removal while the whole object still
  // exists.
  EXPECT_EQ(watcher->removed_was_derived, std::vector<bool>{true});
  EXPECT_EQ(linked_watcher->removed_was_derived, std::vector<bool>{true});

  // A plain delete still takes the component out of its owner and tells the tree, but only as a
  // TComponent: this is why Free is the way to destroy.
  auto* deleted = new TDerivedProbe(owner.get());
  delete deleted;
  // The same removal, when caused by delete, is announced only after the derived part is gone, so
  // Is<TDerivedProbe>() gives false.
  EXPECT_EQ(watcher->removed_was_derived, (std::vector<bool>{true, false}));
  // Only the watcher is left; the deleted probe took itself out of the owner.
  EXPECT_EQ(owner->ComponentCount(), 1);
}

// Notes, when its own destruction starts, which of the tree is already marked csDestroying.
class TStateProbe : public TComponent {
  QL_CLASS(TStateProbe, TComponent)

 public:
  TStateProbe(TComponent* owner, std::vector<bool>* seen) : TComponent(owner), seen_(seen) {}
  // Runs when destruction starts, before anything is freed. It records whether this component and
  // its first owned component already carry csDestroying.
  void BeforeDestruction() override {
    seen_->push_back(ComponentState().Contains(csDestroying));
    // Reads Components(0), so this probe must own at least one component; the test below gives it
    // exactly one.
    seen_->push_back(Components(0)->ComponentState().Contains(csDestroying));
    inherited::BeforeDestruction();
  }

 private:
  std::vector<bool>* seen_;
};
TClass TStateProbe::StaticClass() {
  return DefineClass<TStateProbe>("TStateProbe");
}

TEST(ComponentTest, OwnerMarksItsTreeDestroyingBeforeFreeingAny) {
  std::vector<bool> seen;
  auto* owner = new TComponent(nullptr);
  auto* child = new TStateProbe(owner, &seen);
  new TComponent(child);
  TObject::Free(owner);
  // Both true: freeing the top owner marks its whole tree, down to the grandchild, before any
  // member of it is destroyed.
  EXPECT_EQ(seen, (std::vector<bool>{true, true}));
}

TEST(ComponentTest, DesignStatePropagates) {
  Owned<TComponent> form(new TComponent(nullptr));
  auto* panel = new TComponent(form.get());
  auto* button = new TComponent(panel);
  auto designing = [](TComponent* c) { return c->ComponentState().Contains(csDesigning); };

  // With false as second argument only the form itself changes; its components keep their state.
  form->SetDesigning(true, false);
  EXPECT_TRUE(designing(form.get()));
  EXPECT_FALSE(designing(panel));

  // The default spreads the flag down the whole tree, to the grandchild as well.
  form->SetDesigning(true);
  EXPECT_TRUE(designing(panel));
  EXPECT_TRUE(designing(button));

  // A component inserted into a designed owner is designed with its tree.
  Owned<TComponent> loose(new TComponent(nullptr));
  auto* loose_child = new TComponent(loose.get());
  // The component and its own child join the designed tree and take on csDesigning.
  form->InsertComponent(loose.release());
  EXPECT_TRUE(designing(loose_child));
  // And one created on it.
  EXPECT_TRUE(designing(new TComponent(panel)));

  // Turning designing off spreads the same way, also to the inserted subtree.
  form->SetDesigning(false);
  EXPECT_FALSE(designing(button));
  EXPECT_FALSE(designing(loose_child));
}

TEST(ComponentTest, StreamingStatesAndLoaded) {
  TComponent c(nullptr);
  c.SetLoading(true);
  c.SetReading(true);
  // Loading and reading are separate flags, each set on its own.
  EXPECT_EQ(c.ComponentState(), (TComponentState{csLoading, csReading}));
  c.SetReading(false);
  // Loaded clears csLoading, and csReading was already cleared above, so no state flag is left.
  c.Loaded();
  EXPECT_TRUE(c.ComponentState().Empty());

  TComponent child(&c);
  // SetAncestor spreads to the owned child, like designing.
  c.SetAncestor(true);
  EXPECT_TRUE(child.ComponentState().Contains(csAncestor));
  // Updating and Updated set and clear csUpdating, one call each.
  child.Updating();
  EXPECT_TRUE(child.ComponentState().Contains(csUpdating));
  child.Updated();
  EXPECT_FALSE(child.ComponentState().Contains(csUpdating));
  child.SetTag(-7);
  EXPECT_EQ(child.Tag(), -7);
}

TEST(ComponentTest, GetChildrenListsOwnedComponentsOfTheRoot) {
  Owned<TComponent> form(new TComponent(nullptr));
  auto* a = NewProbe(form.get(), "A");
  NewProbe(form.get(), "B");
  NewProbe(a, "A1");
  std::vector<std::string> seen;
  auto collect = [&seen](TComponent* child) { seen.push_back(child->Name()); };
  // With the form as root, only components whose owner is the root are reported, in list order; A1
  // is left out.
  form->GetChildren(collect, form.get());
  EXPECT_EQ(seen, (std::vector<std::string>{"A", "B"}));
  seen.clear();
  // a's component A1 is owned by a, not by the root, so nothing is reported.
  a->GetChildren(collect, form.get());  // a's components are not owned by the root
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(form->GetChildParent(), form.get());
  EXPECT_EQ(form->GetChildOwner(), nullptr);
}

// Records the calls of the published-field hook.
std::vector<std::string> g_field_calls;
// Logs "<owner>.<field>=<component or null>", where a null value means the field is being cleared.
bool RecordFieldCall(TObject* owner, std::string_view name, TComponent* value) {
  g_field_calls.push_back(As<TComponent>(owner)->Name() + "." + std::string(name) + "=" +
                          (value ? value->Name() : "null"));
  return true;
}

TEST(ComponentTest, PublishedFieldFollowsNameAndOwner) {
  g_field_calls.clear();
  // Installs the recording hook for the test and puts the previous one back when the test ends,
  // also if an exception leaves the test.
  struct Restore {
    TPublishedFieldSetter previous = SetPublishedFieldSetter(&RecordFieldCall);
    ~Restore() { SetPublishedFieldSetter(previous); }
  } restore;

  Owned<TComponent> form(new TComponent(nullptr));
  Owned<TComponent> other(new TComponent(nullptr));
  form->SetName("Form");
  other->SetName("Other");
  // An unnamed component has no field, so constructing it calls nothing.
  auto* c = new TComponent(form.get());  // unnamed: no field to set
  EXPECT_TRUE(g_field_calls.empty());
  c->SetName("Button1");
  c->SetName("OK");
  other->InsertComponent(c);
  TObject::Free(c);
  // Naming sets a field (Button1). Renaming clears the old field, then sets the new one. Moving
  // clears the field in the old owner and sets it in the new one. Freeing clears the last field.
  EXPECT_EQ(g_field_calls,
            (std::vector<std::string>{"Form.Button1=Button1", "Form.Button1=null", "Form.OK=OK",
                                      "Form.OK=null", "Other.OK=OK", "Other.OK=null"}));

  TComponent loose(nullptr);
  g_field_calls.clear();
  // Without owner there is no field to set, so the hook is not called.
  loose.SetName("NoOwner");  // no owner: no field
  EXPECT_TRUE(g_field_calls.empty());
}

TEST(ComponentTest, CreatedByClassReference) {
  Owned<TComponent> owner(new TComponent(nullptr));
  // Creating through the class record passes the owner on, so the new probe joins the owner's list
  // like a directly built one.
  TObject* made = TProbe::StaticClass()->Create(owner.get());
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->Is<TProbe>());
  EXPECT_EQ(owner->ComponentCount(), 1);
  EXPECT_EQ(owner->Components(0), made);
  Owned<TObject> unowned(TProbe::StaticClass()->Create(nullptr));
  EXPECT_EQ(As<TComponent>(unowned.get())->Owner(), nullptr);
  // The owner argument must be a component.
  TObject plain;
  // Any owner object has to be a component; a plain TObject raises EInvalidCast.
  EXPECT_THROW(TProbe::StaticClass()->Create(&plain), EInvalidCast);
}

}  // namespace
}  // namespace plat
