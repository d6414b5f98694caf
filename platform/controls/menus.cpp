/*
 * Registers the published properties of TMenuItem and the class records of the four menu classes,
 * and builds the menu item tree. Each item keeps a list of child pointers and a pointer to its
 * parent. A TMenu creates a hidden root item whose menu_ points back to the menu. The caption,
 * enabled, visible and checked setters climb to that root and call the menu's MenuChanged, which
 * TMainMenu overrides to tell its form's peer. A linked action pushes its state into the item
 * through ActionChanged, and the link is dropped on destruction, freeing or removal. The streaming
 * hooks present the tree as component parent and child links.
 */
#include "platform/controls/menus.h"

#include <algorithm>

#include "platform/controls/actions.h"
#include "platform/controls/form.h"
#include "platform/rtl/format.h"
#include "platform/typinfo/publish.h"

namespace plat {

namespace {

// Each Default and TypeName applies to the property named just before it. GroupIndex is held as an
// int but is published as an 8-bit value through the two lambdas.
void DescribeMenuItem(TTypeBuilder& b) {
  Publish<TMenuItem>(b)
      .Property("Action", &TMenuItem::Action, &TMenuItem::SetAction)
      .Property("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption)
      .TypeName("TCaption")
      .Property("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked)
      .Default(false)
      .Property("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled)
      .Default(true)
      .Property(
          "GroupIndex", [](TMenuItem& m) { return static_cast<uint8_t>(m.GroupIndex()); },
          [](TMenuItem& m, uint8_t v) { m.SetGroupIndex(v); })
      .Default(0)
      .Property("HelpContext", &TMenuItem::HelpContext, &TMenuItem::SetHelpContext)
      .TypeName("THelpContext")
      .Default(0)
      .Property("Hint", &TMenuItem::Hint, &TMenuItem::SetHint)
      .Property("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem)
      .Default(false)
      .Property("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut)
      .TypeName("TShortCut")
      .Default(0)
      .Property("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible)
      .Default(true)
      .Property("OnClick", &TMenuItem::OnClick);
}

}  // namespace

// Only TMenuItem gets a describer, so the three menu classes publish no properties of their own
// here.
TClass TMenuItem::StaticClass() {
  return DefineClass<TMenuItem>("TMenuItem", &DescribeMenuItem);
}
TClass TMenu::StaticClass() {
  return DefineClass<TMenu>("TMenu");
}
TClass TMainMenu::StaticClass() {
  return DefineClass<TMainMenu>("TMainMenu");
}
TClass TPopupMenu::StaticClass() {
  return DefineClass<TPopupMenu>("TPopupMenu");
}

// A new item has no parent; it joins a tree only through Insert, Add or SetParentComponent.
TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

// Children are not destroyed here; their parent_ is cleared so they never reach back into this
// object. The item leaves its parent's list directly, without a MenuChanged call.
TMenuItem::~TMenuItem() {
  if (action_ != nullptr) action_->UnRegisterClient(this);
  for (TMenuItem* item : items_) item->parent_ = nullptr;
  if (parent_ != nullptr) std::erase(parent_->items_, this);
}

// Leaving the parent through Remove, rather than in the destructor, lets the menu hear of the
// removal; the destructor then finds parent_ null.
void TMenuItem::BeforeDestruction() {
  SetAction(nullptr);
  inherited::BeforeDestruction();
  if (parent_ != nullptr) parent_->Remove(this);
}

// An item in a tree that hangs under no menu notifies nobody.
void TMenuItem::MenuChanged() {
  if (TMenu* menu = GetParentMenu()) menu->MenuChanged();
}

// The early return avoids a notification when nothing changed. Hint, HelpContext and ShortCut are
// set in the header without notifying.
void TMenuItem::SetCaption(const std::string& v) {
  if (v == caption_) return;
  caption_ = v;
  MenuChanged();
}
void TMenuItem::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  MenuChanged();
}
void TMenuItem::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  MenuChanged();
}
void TMenuItem::SetChecked(bool v) {
  if (v == checked_) return;
  checked_ = v;
  MenuChanged();
}

void TMenuItem::SetAction(TBasicAction* value) {
  RelinkAction(*this, *this, action_, value);
}

// Only TCustomAction carries this state; other actions change nothing. Each of the four notifying
// setters may call MenuChanged, so one action change can cause up to four notifications.
void TMenuItem::ActionChanged(TBasicAction& action) {
  auto* a = As<TCustomAction>(&action);
  if (a == nullptr) return;
  SetCaption(a->Caption());
  SetHint(a->Hint());
  SetEnabled(a->Enabled());
  SetVisible(a->Visible());
  SetChecked(a->Checked());
  SetHelpContext(a->HelpContext());
  SetShortCut(a->ShortCut());
}

// Only the pointer is cleared; there is no unregister call here.
void TMenuItem::ActionFreed(TBasicAction& action) {
  if (action_ == &action) action_ = nullptr;
}

// Covers an action component removed without going through SetAction: the link is undone on both
// sides.
void TMenuItem::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation == opRemove && component == action_) {
    action_->UnRegisterClient(this);
    action_ = nullptr;
  }
}

// An assigned OnClick takes priority, so the action runs only when OnClick is empty.
void TMenuItem::Click() {
  if (action_ != nullptr && !OnClick.Assigned()) {
    action_->Execute();
  } else {
    OnClick(this);
  }
}

// With three items, index 3 raises "List index out of bounds (3)".
TMenuItem* TMenuItem::Items(int index) const {
  if (index < 0 || index >= Count()) {
    throw EListError(Format("List index out of bounds (%d)", {index}));
  }
  return items_[static_cast<size_t>(index)];
}

void TMenuItem::Add(TMenuItem* item) {
  Insert(Count(), item);
}

// A null item is ignored. An item with another parent is first removed there, which notifies that
// parent's menu. The index is clamped: with two items, 10 appends at 2 and -5 inserts at 0.
void TMenuItem::Insert(int index, TMenuItem* item) {
  if (item == nullptr) return;
  if (item->parent_ == this) throw EMenuError("Menu inserted twice");
  if (item->parent_ != nullptr) item->parent_->Remove(item);
  index = std::clamp(index, 0, Count());
  items_.insert(items_.begin() + index, item);
  item->parent_ = this;
  MenuChanged();
}

// A null item, or one that belongs to a different parent, leaves the list untouched.
void TMenuItem::Remove(TMenuItem* item) {
  if (item == nullptr || item->parent_ != this) return;
  std::erase(items_, item);
  item->parent_ = nullptr;
  MenuChanged();
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

// Only the root created by TMenu has menu_ set, so a subtree that is detached from any menu yields
// null.
TMenu* TMenuItem::GetParentMenu() const {
  const TMenuItem* m = this;
  while (m->parent_ != nullptr) m = m->parent_;
  return m->menu_;
}

// Top-level items report the menu itself rather than its hidden root, so a stream records them as
// the menu's children.
TComponent* TMenuItem::GetParentComponent() {
  if (parent_ != nullptr && parent_->menu_ != nullptr) return parent_->menu_;
  return parent_;
}

// The item is always detached first; a value that is neither a menu nor an item leaves it with no
// parent.
void TMenuItem::SetParentComponent(TComponent* value) {
  if (parent_ != nullptr) parent_->Remove(this);
  if (auto* menu = As<TMenu>(value)) {
    menu->Items()->Add(this);
  } else if (auto* item = As<TMenuItem>(value)) {
    item->Add(this);
  }
}

// A copy is iterated so proc may change items_. Only the items owned by root are reported.
void TMenuItem::GetChildren(const TGetChildProc& proc, TComponent* root) {
  for (TMenuItem* item : std::vector<TMenuItem*>(items_)) {
    if (item->Owner() == root) proc(item);
  }
}

// The item is erased, then reinserted at the clamped position. For example, with [A,B,C], moving A
// to 2 erases it to give [B,C], then inserts at 2 to give [B,C,A]. No MenuChanged follows.
void TMenuItem::SetChildOrder(TComponent* child, int order) {
  auto* item = As<TMenuItem>(child);
  if (item == nullptr || item->parent_ != this) return;
  std::erase(items_, item);
  order = std::clamp(order, 0, Count());
  items_.insert(items_.begin() + order, item);
}

// The root item has no owner, so the menu frees it in its destructor. Setting menu_ marks it as
// the root that GetParentMenu looks for.
TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(new TMenuItem(nullptr)) {
  items_->menu_ = this;
}

TMenu::~TMenu() {
  TObject::Free(items_);
}

void TMenu::GetChildren(const TGetChildProc& proc, TComponent* root) {
  items_->GetChildren(proc, root);
}

void TMenu::SetChildOrder(TComponent* child, int order) {
  items_->SetChildOrder(child, order);
}

// Nothing happens unless the owner is a form, this menu is that form's Menu, and the form already
// has a peer.
void TMainMenu::MenuChanged() {
  // The form whose Menu this is shows the change.
  if (auto* form = As<TCustomForm>(Owner())) {
    if (form->Menu() == this && form->Peer() != nullptr) form->Peer()->Changed(TPeerChange::Menu);
  }
}

}  // namespace plat
