/*
 * Each component keeps a raw-pointer list of owned components, a name index (by_name_) over them,
 * a back-pointer to its owner, and a two-way list of free-notification partners. Insert and Remove
 * keep the list, the index and NamesVersion consistent silently. InsertComponent and
 * RemoveComponent wrap them with name validation, published-field updates through the installed
 * setter hook and Notification broadcast down the tree. RunDestruction is reached from
 * BeforeDestruction or the destructor and guarded by destruction_done_. It marks the tree
 * destroying, notifies partners, frees owned components last first, then leaves the owner.
 */
#include "platform/classes/component.h"

#include <algorithm>
#include <atomic>

#include "platform/rtl/exception.h"
#include "platform/rtl/strutils.h"
#include "platform/rtl/text_compare.h"

namespace plat {

namespace {

// These are atomic because the hook may be installed from one thread while components are used on
// others; exchange and load pair as release and acquire.
std::atomic<TPublishedFieldSetter> g_published_field_setter{nullptr};
// A single global counter means each names change draws a value no other component has had.
std::atomic<uint64_t> g_names_versions{0};

[[noreturn]] void RaiseIndexError(int index) {
  throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

[[noreturn]] void RaiseDuplicateName(std::string_view name) {
  throw EComponentError("A component named " + std::string(name) + " already exists");
}

}  // namespace

TPublishedFieldSetter SetPublishedFieldSetter(TPublishedFieldSetter setter) {
  return g_published_field_setter.exchange(setter, std::memory_order_acq_rel);
}

TClass TComponent::StaticClass() {
  return DefineClass<TComponent>("TComponent");
}

TComponent::TComponent(TComponent* owner) {
  if (owner == nullptr) return;
  try {
    owner->InsertComponent(this);
  } catch (...) {
    // An opInsert receiver raised: this object never comes to life, so it must not stay listed.
    if (owner_ != nullptr) owner_->Remove(this);
    throw;
  }
}

TComponent::~TComponent() {
  RunDestruction();
}

void TComponent::BeforeDestruction() {
  inherited::BeforeDestruction();
  RunDestruction();
}

void TComponent::RunDestruction() {
  // After BeforeDestruction has run, the destructor's call ends here.
  if (destruction_done_) return;
  destruction_done_ = true;
  Destroying();

  // Each partner's Notification normally drops its link (and so shrinks this list); one that does
  // not is skipped past, and every link left over is cut below so no partner keeps a stale pointer.
  size_t i = free_notifies_.size();
  while (i > 0) {
    // One Notification may remove several links. For example, with 3 links, if the partner at 2
    // drops itself and the one at 1, i is clamped from 2 to 1, and partner 0 is told next.
    if (i > free_notifies_.size()) i = free_notifies_.size();
    if (i == 0) break;
    --i;
    free_notifies_[i]->Notification(this, opRemove);
  }
  // Only the partners' side needs cutting; this list is cleared next.
  for (TComponent* partner : free_notifies_) partner->RemoveNotification(this);
  free_notifies_.clear();

  DestroyComponents();
  if (owner_ != nullptr) owner_->RemoveComponent(this);
}

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount()) RaiseIndexError(index);
  return components_[static_cast<size_t>(index)];
}

int TComponent::ComponentIndex() const noexcept {
  if (owner_ == nullptr) return -1;
  const auto& list = owner_->components_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TComponent::SetComponentIndex(int value) {
  const int current = ComponentIndex();
  if (current < 0) return;
  auto& list = owner_->components_;
  const int count = static_cast<int>(list.size());
  // For 3 components, 10 becomes 2 and -1 becomes 0.
  value = std::clamp(value, 0, count - 1);
  if (value == current) return;
  list.erase(list.begin() + current);
  list.insert(list.begin() + value, this);
}

void TComponent::SetName(const std::string& new_name) {
  if (name_ == new_name) return;
  if (!new_name.empty() && !IsValidIdent(new_name)) {
    throw EComponentError(QuotedText(new_name) + " is not a valid component name");
  }
  if (owner_ != nullptr) {
    // An unowned component passes null, which the base accepts at once.
    owner_->ValidateRename(this, name_, new_name);
  } else {
    ValidateRename(nullptr, name_, new_name);
  }
  // The owner's field under the old name is cleared before the index changes, and the new name's
  // field is set after.
  SetReference(false);
  if (owner_ != nullptr) {
    owner_->by_name_.Remove(name_, this);
    name_ = new_name;
    owner_->by_name_.Add(this);
    owner_->NamesChanged();
  } else {
    name_ = new_name;
  }
  SetReference(true);
}

void TComponent::ValidateRename(TComponent* component, std::string_view current_name,
                                std::string_view new_name) {
  // A case-only rename, such as "button1" to "Button1", passes because SameText ignores case.
  if (component == nullptr || SameText(current_name, new_name)) return;
  TComponent* holder = FindComponent(new_name);
  if (holder != nullptr && holder != component) RaiseDuplicateName(new_name);
}

void TComponent::SetDesigning(bool value, bool children) {
  SetStateItem(csDesigning, value);
  if (!children) return;
  for (TComponent* c : components_) c->SetDesigning(value, true);
}

void TComponent::SetAncestor(bool value) {
  SetStateItem(csAncestor, value);
  for (TComponent* c : components_) c->SetAncestor(value);
}

void TComponent::Loaded() {
  SetStateItem(csLoading, false);
}

void TComponent::Notification(TComponent* component, TOperation operation) {
  // Both directions of the link are dropped before the notification is forwarded down the tree.
  if (operation == opRemove && component != nullptr) RemoveFreeNotification(component);
  // A receiver may remove components from this list; walk from the end and re-clamp the position.
  size_t i = components_.size();
  while (i > 0) {
    if (i > components_.size()) i = components_.size();
    if (i == 0) break;
    --i;
    components_[i]->Notification(component, operation);
  }
}

void TComponent::FreeNotification(TComponent* component) {
  if (component == nullptr) return;
  if (component != this && (owner_ == nullptr || component->owner_ != owner_)) {
    if (std::find(free_notifies_.begin(), free_notifies_.end(), component) ==
        free_notifies_.end()) {
      free_notifies_.push_back(component);
      // The recursive call finds this already listed on its way back, so it stops after one extra
      // level.
      component->FreeNotification(this);
    }
  }
  SetStateItem(csFreeNotification, true);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  if (component == nullptr) return;
  RemoveNotification(component);
  component->RemoveNotification(this);
}

void TComponent::RemoveNotification(TComponent* component) {
  auto it = std::find(free_notifies_.begin(), free_notifies_.end(), component);
  if (it != free_notifies_.end()) free_notifies_.erase(it);
}

void TComponent::InsertComponent(TComponent* component) {
  if (component == nullptr) return;
  // Walks this component's owner chain. If A owns B, B->InsertComponent(A) finds A in the chain
  // and raises.
  for (TComponent* c = this; c != nullptr; c = c->owner_) {
    if (c == component) {
      throw EComponentError("Cannot insert a component into itself or into a component it owns");
    }
  }
  if (component->owner_ == this) return;
  // Validation runs before the old owner lets go, so a name clash leaves everything as it was.
  ValidateRename(component, "", component->name_);
  if (component->owner_ != nullptr) component->owner_->RemoveComponent(component);
  Insert(component);
  component->SetReference(true);
  if (state_.Contains(csDesigning)) component->SetDesigning(true);
  Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  if (component == nullptr || component->owner_ != this) return;
  // In the base this never raises, since FindComponent of an empty name gives null; an override
  // may still refuse.
  ValidateRename(component, component->name_, "");
  Notification(component, opRemove);
  component->SetReference(false);
  Remove(component);
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  return by_name_.Find(name);
}

void TComponent::Insert(TComponent* component) {
  components_.push_back(component);
  component->owner_ = this;
  by_name_.Add(component);
  NamesChanged();
}

void TComponent::Remove(TComponent* component) {
  // Searched from the end: owners free their components last first.
  auto it = std::find(components_.rbegin(), components_.rend(), component);
  if (it == components_.rend()) return;
  // std::next(it).base() gives the forward iterator to the same element that it points at.
  components_.erase(std::next(it).base());
  by_name_.Remove(component->name_, component);
  NamesChanged();
  component->owner_ = nullptr;
}

void TComponent::NamesChanged() noexcept {
  // fetch_add returns the previous value, so the first change yields 1 and 0 keeps meaning
  // unchanged.
  names_version_ = g_names_versions.fetch_add(1, std::memory_order_relaxed) + 1;
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    TComponent* instance = components_.back();
    // A component others asked to hear about (csFreeNotification) is removed with notifications,
    // so that siblings holding it clear their references; the others leave quietly.
    const bool announce = instance->state_.Contains(csFreeNotification) ||
                          (state_.Contains(csDesigning) && state_.Contains(csInline));
    if (announce) {
      RemoveComponent(instance);
    } else {
      Remove(instance);
    }
    // Removal comes first, so the instance's own RunDestruction finds owner_ null and does not
    // remove itself again.
    TObject::Free(instance);
  }
}

void TComponent::Destroying() {
  // A subtree already marked is not walked again.
  if (state_.Contains(csDestroying)) return;
  state_.Include(csDestroying);
  for (TComponent* c : components_) c->Destroying();
}

void TComponent::GetChildren(const TGetChildProc& proc, TComponent* root) {
  for (size_t i = 0; i < components_.size(); ++i) {
    TComponent* c = components_[i];
    // Components owned by a different root are skipped.
    if (c->owner_ == root) proc(c);
  }
}

void TComponent::SetChildOrder(TComponent* child, int order) {
  if (child != nullptr && child->owner_ == this) child->SetComponentIndex(order);
}

void TComponent::SetReference(bool enable) {
  // A component that is unowned or unnamed has no field in an owner to update.
  if (owner_ == nullptr || name_.empty()) return;
  if (TPublishedFieldSetter setter = g_published_field_setter.load(std::memory_order_acquire)) {
    setter(owner_, name_, enable ? this : nullptr);
  }
}

}  // namespace plat
