// TComponent: an object that lives in an ownership tree. An owner frees what it owns; components
// have names unique among their owner's components (ignoring ASCII case); removals are announced
// to the owner's tree and to components linked across owners by FreeNotification, so that holders
// of references can clear them.
//
// Destroying a component: call Free (or let its owner free it). Free runs BeforeDestruction while
// the object is still of its full class, so every removal notification sees the whole object.
// A plain `delete` still runs the same protocol from ~TComponent, but by then the object's class is
// only TComponent: receivers see a TComponent and the object's own overrides are not called.
// Either way the owned components are freed before the derived destructors run, so a destructor
// must not reach them; a class that must act while its tree is still alive overrides
// BeforeDestruction and calls the base at its end.
//
// Siblings are told of each other's removal through their owner. When an owner is freed, only the
// components that someone asked to hear about (FreeNotification, even from a sibling) have their
// removal announced; the rest are freed quietly. A holder of a reference therefore calls
// FreeNotification on what it refers to.
//
// Insertion is announced from the TComponent constructor (owner's Notification with opInsert),
// before the derived constructors have run: the inserted component's class is TComponent at that
// moment, so an opInsert receiver must not rely on the new component's class or overrides.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/internal/component_names.h"
#include "platform/classes/persistent.h"
#include "platform/rtl/set.h"

namespace plat {

enum class TComponentStateItem : uint8_t {
  csLoading,
  csReading,
  csWriting,
  csDestroying,
  csDesigning,
  csAncestor,
  csUpdating,
  csFixups,
  csFreeNotification,
  csInline,
  csDesignInstance,
};
using TComponentState = TSet<TComponentStateItem>;
using enum TComponentStateItem;

enum class TOperation : uint8_t { opInsert, opRemove };
using enum TOperation;

class TComponent;

// Called once per child the writer should store.
using TGetChildProc = std::function<void(TComponent* child)>;

// Installed by the reflection layer's start-up: stores value in owner's published field named
// name (value null clears it); returns false when the class has no such field.
using TPublishedFieldSetter = bool (*)(TObject* owner, std::string_view name, TComponent* value);
// Installs the hook (null removes it) and returns the one it replaces. Without a hook, naming,
// inserting and removing components touch no fields of the owner.
TPublishedFieldSetter SetPublishedFieldSetter(TPublishedFieldSetter setter);

class TComponent : public TPersistent {
  QL_CLASS(TComponent, TPersistent)

 public:
  // Inserts the new component into owner (when not null); owner's Notification(this, opInsert)
  // runs here, when this object is only a TComponent (see the file comment).
  explicit TComponent(TComponent* owner);
  // Runs the destruction protocol if Free has not (see the file comment).
  ~TComponent() override;

  // The destruction protocol: Destroying (this and the owned tree), opRemove to every
  // free-notification link, DestroyComponents, then removal from the owner.
  void BeforeDestruction() override;

  TComponent* Owner() const noexcept { return owner_; }
  // The owned component at index; raises EListError "List index out of bounds (<index>)".
  TComponent* Components(int index) const;
  int ComponentCount() const noexcept { return static_cast<int>(components_.size()); }
  // Position among the owner's components; -1 without an owner.
  int ComponentIndex() const noexcept;
  // Moves this component within its owner's list; the value is clamped to the list. Nothing
  // happens without an owner.
  void SetComponentIndex(int value);

  const std::string& Name() const noexcept { return name_; }
  // Renames the component. An empty name is always allowed. Raises EComponentError
  // "'<name>' is not a valid component name" for a non-identifier and "A component named <name>
  // already exists" when a sibling has that name (ASCII case ignored; this component's own name in
  // other case is fine). On error nothing changes.
  virtual void SetName(const std::string& new_name);

  // Where the designer shows a component that has no bounds of its own (a non-visual one): the
  // left edge in the low 16 bits, the top edge in the high 16 bits. Streamed as "Left" and "Top".
  int32_t DesignInfo() const noexcept { return design_info_; }
  void SetDesignInfo(int32_t value) noexcept { design_info_ = value; }

  intptr_t Tag() const noexcept { return tag_; }
  void SetTag(intptr_t tag) noexcept { tag_ = tag; }

  TComponentState ComponentState() const noexcept { return state_; }

  // State changes used by streaming and the designer. Each sets or clears one state item on this
  // component only, unless stated otherwise.
  void SetLoading(bool value) { SetStateItem(csLoading, value); }
  void SetReading(bool value) { SetStateItem(csReading, value); }
  void SetWriting(bool value) { SetStateItem(csWriting, value); }
  void SetFixups(bool value) { SetStateItem(csFixups, value); }
  void SetInline(bool value) { SetStateItem(csInline, value); }
  void SetDesignInstance(bool value) { SetStateItem(csDesignInstance, value); }
  // csDesigning on this component and, when children is true, on its whole owned tree.
  void SetDesigning(bool value, bool children = true);
  // csAncestor on this component and its whole owned tree.
  void SetAncestor(bool value);
  // Enter and leave csUpdating.
  virtual void Updating() { SetStateItem(csUpdating, true); }
  virtual void Updated() { SetStateItem(csUpdating, false); }

  // Called by the reader once the component and its tree are read and references are resolved;
  // the base clears csLoading.
  virtual void Loaded();

  // Told that component is inserted into or removed from this component's tree, or (opRemove) that
  // a free-notification partner is being destroyed. The base drops a free-notification link to a
  // removed component and forwards the notification to every owned component (last first).
  // Overrides call the base.
  virtual void Notification(TComponent* component, TOperation operation);

  // Links this component and component both ways so that each is told opRemove when the other is
  // destroyed. Components with the same owner are not linked (the owner forwards their removals).
  // Either way this component gets csFreeNotification, which makes its owner announce its removal
  // when the owner is destroyed. Null does nothing.
  void FreeNotification(TComponent* component);
  // Drops a link made by FreeNotification, both ways. Null or an unlinked component does nothing.
  void RemoveFreeNotification(TComponent* component);

  // Makes this component the owner of component, taking it from its current owner first (with the
  // removal notifications there). Raises EComponentError when component's name is taken here, or
  // when component is this one or one of its owners; then nothing changes. Null does nothing.
  void InsertComponent(TComponent* component);
  // Takes component out of this component's list, after telling the tree (Notification opRemove).
  // Nothing happens when component is not owned by this component.
  void RemoveComponent(TComponent* component);
  // The owned component with that name, ASCII case ignored; null when none or name is empty.
  TComponent* FindComponent(std::string_view name) const;
  // Takes a new value whenever a component is inserted into or removed from this component's
  // owned components or one of them is renamed; 0 until the first such change. Values are drawn
  // from one process-wide sequence, so no two components and no two states share one. While it
  // keeps its value, FindComponent gives for every name what it gave before, so a caller may keep
  // its results instead of looking up again.
  uint64_t NamesVersion() const noexcept { return names_version_; }

  // Frees every owned component, last first.
  void DestroyComponents();
  // Marks this component and its owned tree csDestroying.
  void Destroying();

  // Writer hooks: GetChildren calls proc for each child to store (by default the owned components
  // in order whose Owner is root); GetChildOwner is the owner of children read into this component
  // (null: the root), GetChildParent their parent (this component).
  virtual void GetChildren(const TGetChildProc& proc, TComponent* root);
  virtual TComponent* GetChildOwner() { return nullptr; }
  virtual TComponent* GetChildParent() { return this; }
  // Parent hooks of the reader: a component that lives inside a parent (a control inside a window)
  // answers HasParent true; the reader then hands it the parent it is read under through
  // SetParentComponent before its properties are read. The base has no parent and ignores it.
  virtual bool HasParent() { return false; }
  virtual TComponent* GetParentComponent() { return nullptr; }
  virtual void SetParentComponent(TComponent* value) {}
  // Moves child, read under this component with a stored position, to position order among the
  // children. The base moves child within this component's owned components when it owns it
  // (the order GetChildren stores them in), the value clamped; other children are left alone.
  virtual void SetChildOrder(TComponent* child, int order);

  std::string GetNamePath() override { return name_; }
  TPersistent* GetOwner() override { return owner_; }

 protected:
  // Checks that component (owned by this component) may change its name from current_name to
  // new_name; raises EComponentError "A component named <name> already exists" on a clash.
  // component may be null (an unowned component's rename: nothing to check).
  virtual void ValidateRename(TComponent* component, std::string_view current_name,
                              std::string_view new_name);

 private:
  void SetStateItem(TComponentStateItem item, bool value) {
    if (value) {
      state_.Include(item);
    } else {
      state_.Exclude(item);
    }
  }
  void RunDestruction();
  // Stores this component in (or clears it from) the owner's published field of its name.
  void SetReference(bool enable);
  // List and index maintenance without notifications.
  void Insert(TComponent* component);
  void Remove(TComponent* component);
  void RemoveNotification(TComponent* component);
  void NamesChanged() noexcept;

  TComponent* owner_ = nullptr;
  std::string name_;
  intptr_t tag_ = 0;
  int32_t design_info_ = 0;
  TComponentState state_;
  std::vector<TComponent*> components_;
  internal::ComponentNames by_name_;
  uint64_t names_version_ = 0;
  std::vector<TComponent*> free_notifies_;
  bool destruction_done_ = false;
};

}  // namespace plat
