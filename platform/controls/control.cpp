/*
 * Implements TControl's parent link, bounds, text and parent-following settings. Each setter
 * stores a value only when it changes and then tells the peer. SetColor, SetShowHint and
 * SetBiDiMode pass their value to the children through the Parent*Changed methods, which copy the
 * parent's value while a guard flag or a reset stops that copy from switching the child's Parent*
 * setting off. Action links go through RelinkAction plus a free notification, and HandleNeeded
 * makes the parents' peers before the control's own.
 */
#include "platform/controls/control.h"

#include "platform/controls/actions.h"
#include "platform/controls/form.h"
#include "platform/controls/menus.h"
#include "platform/controls/win_control.h"
#include "platform/rtl/exception.h"
#include "platform/typinfo/publish.h"

namespace plat {

namespace {

void DescribeSizeConstraints(TTypeBuilder& b) {
  Publish<TSizeConstraints>(b)
      .Property("MaxHeight", &TSizeConstraints::MaxHeight)
      .Default(0)
      .Property("MaxWidth", &TSizeConstraints::MaxWidth)
      .Default(0)
      .Property("MinHeight", &TSizeConstraints::MinHeight)
      .Default(0)
      .Property("MinWidth", &TSizeConstraints::MinWidth)
      .Default(0);
}

}  // namespace

TClass TSizeConstraints::StaticClass() {
  return DefineClass<TSizeConstraints>("TSizeConstraints", &DescribeSizeConstraints);
}
TClass TControl::StaticClass() {
  return DefineClass<TControl>("TControl");
}
TClass TGraphicControl::StaticClass() {
  return DefineClass<TGraphicControl>("TGraphicControl");
}

void TSizeConstraints::Assign(TPersistent* source) {
  // The four limits are copied only when source is a TSizeConstraints; any other source goes to
  // the inherited Assign.
  if (auto* c = As<TSizeConstraints>(source)) {
    MaxHeight = c->MaxHeight;
    MaxWidth = c->MaxWidth;
    MinHeight = c->MinHeight;
    MinWidth = c->MinWidth;
    return;
  }
  inherited::Assign(source);
}

TControl::TControl(TComponent* owner) : TComponent(owner) {
  // Every change to font_, including SetFont's Assign, reaches FontChanged; this is how setting
  // the control's own font switches ParentFont off.
  font_.OnChange() = [this](TObject*) { FontChanged(); };
}

TControl::~TControl() {
  // A plain delete skips BeforeDestruction; leave the parent and the action here too.
  if (action_ != nullptr) action_->UnRegisterClient(this);
  action_ = nullptr;
  if (parent_ != nullptr) parent_->RemoveControl(this);
  parent_ = nullptr;
  peer_.reset();
}

void TControl::BeforeDestruction() {
  // Unlinking the action here removes the client registration and the free notification before the
  // component base's teardown runs.
  SetAction(nullptr);
  inherited::BeforeDestruction();
  if (parent_ != nullptr) {
    parent_->RemoveControl(this);
    parent_ = nullptr;
  }
}

TComponent* TControl::GetParentComponent() {
  return parent_;
}

void TControl::SetParentComponent(TComponent* value) {
  if (auto* wc = As<TWinControl>(value)) SetParent(wc);
}

void TControl::SetParent(TWinControl* value) {
  if (value == parent_) return;
  // Walks from value up through its parents. Example: making a panel's child button the panel's
  // parent finds the panel on that chain and raises the error.
  for (TControl* p = value; p != nullptr; p = p->parent_) {
    if (p == this) throw EInvalidOperation("Control '" + Name() + "' has itself as parent");
  }
  if (parent_ != nullptr) parent_->RemoveControl(this);
  // Without a parent, the window has nowhere to live, so it is destroyed.
  if (peer_ && value == nullptr) DestroyHandle();
  parent_ = nullptr;
  if (value != nullptr) {
    value->InsertControl(this);
    // parent_ is set only after InsertControl, so the Parent*Changed calls below read the new
    // parent.
    parent_ = value;
    if (parent_font_) ParentFontChanged();
    if (parent_color_) ParentColorChanged();
    if (parent_show_hint_) ParentShowHintChanged();
    if (parent_bidi_mode_) ParentBiDiModeChanged();
    // The window moves into the new parent's window; without one it waits until one is made.
    if (peer_ && value->HandleAllocated()) {
      NotifyPeer(TPeerChange::Parent);
    } else if (peer_) {
      DestroyHandle();
    } else if (value->HandleAllocated()) {
      HandleNeeded();
    }
  }
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // Equal bounds return early, so BoundsChanged and the peer hear only of real moves or resizes.
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  BoundsChanged();
  NotifyPeer(TPeerChange::Bounds);
}

void TControl::SetText(const std::string& value) {
  if (value == text_) return;
  text_ = value;
  TextChanged();
  NotifyPeer(TPeerChange::Text);
}

void TControl::SetHint(const std::string& value) {
  if (value == hint_) return;
  hint_ = value;
  NotifyPeer(TPeerChange::Hint);
}

void TControl::SetShowHint(bool value) {
  // An explicit ShowHint always switches ParentShowHint off, even when the value is unchanged.
  parent_show_hint_ = false;
  if (value == show_hint_) return;
  show_hint_ = value;
  NotifyPeer(TPeerChange::Hint);
  if (auto* wc = As<TWinControl>(this)) {
    for (int i = 0; i < wc->ControlCount(); ++i) {
      // Only children that still follow the parent's hint setting take the new value.
      if (wc->Controls(i)->parent_show_hint_) wc->Controls(i)->ParentShowHintChanged();
    }
  }
}

void TControl::SetParentShowHint(bool value) {
  parent_show_hint_ = value;
  if (value) ParentShowHintChanged();
}

void TControl::ParentShowHintChanged() {
  if (parent_ == nullptr || !parent_show_hint_) return;
  if (show_hint_ != parent_->show_hint_) {
    show_hint_ = parent_->show_hint_;
    NotifyPeer(TPeerChange::Hint);
  }
}

void TControl::SetVisible(bool value) {
  if (value == visible_) return;
  visible_ = value;
  NotifyPeer(TPeerChange::Visible);
}

void TControl::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  NotifyPeer(TPeerChange::Enabled);
}

void TControl::FontChanged() {
  // taking_parent_font_ marks the Assign done by ParentFontChanged, so taking the parent's font
  // does not switch ParentFont off.
  if (!taking_parent_font_) parent_font_ = false;
  NotifyPeer(TPeerChange::Font);
}

void TControl::SetParentFont(bool value) {
  if (value == parent_font_) return;
  parent_font_ = value;
  if (value) ParentFontChanged();
}

void TControl::ParentFontChanged() {
  if (parent_ == nullptr || !parent_font_) return;
  taking_parent_font_ = true;
  try {
    font_.Assign(parent_->Font());
  } catch (...) {
    taking_parent_font_ = false;
    throw;
  }
  taking_parent_font_ = false;
}

void TControl::SetColor(TColor value) {
  // taking_parent_color_ is set only by ParentColorChanged, so only a colour taken from the parent
  // leaves ParentColor on.
  if (!taking_parent_color_) parent_color_ = false;
  if (value == color_) return;
  color_ = value;
  NotifyPeer(TPeerChange::Color);
  if (auto* wc = As<TWinControl>(this)) {
    for (int i = 0; i < wc->ControlCount(); ++i) wc->Controls(i)->ParentColorChanged();
  }
}

void TControl::SetParentColor(bool value) {
  parent_color_ = value;
  if (value) ParentColorChanged();
}

void TControl::ParentColorChanged() {
  if (parent_ == nullptr || !parent_color_) return;
  taking_parent_color_ = true;
  // SetColor also passes the colour on to this control's own children, so it travels down through
  // every level of followers.
  SetColor(parent_->Color());
  taking_parent_color_ = false;
}

void TControl::SetBiDiMode(TBiDiMode value) {
  parent_bidi_mode_ = false;
  if (value == bidi_mode_) return;
  bidi_mode_ = value;
  NotifyPeer(TPeerChange::BiDiMode);
  if (auto* wc = As<TWinControl>(this)) {
    for (int i = 0; i < wc->ControlCount(); ++i) wc->Controls(i)->ParentBiDiModeChanged();
  }
}

void TControl::SetParentBiDiMode(bool value) {
  parent_bidi_mode_ = value;
  if (value) ParentBiDiModeChanged();
}

void TControl::ParentBiDiModeChanged() {
  if (parent_ == nullptr || !parent_bidi_mode_) return;
  SetBiDiMode(parent_->BiDiMode());
  // SetBiDiMode just cleared parent_bidi_mode_, so following is switched back on here.
  parent_bidi_mode_ = true;
}

void TControl::SetCursor(TCursor value) {
  if (value == cursor_) return;
  cursor_ = value;
  NotifyPeer(TPeerChange::Style);
}

void RelinkAction(TComponent& component, TActionClient& client, TBasicAction*& slot,
                  TBasicAction* value) {
  // Linking the same action again does nothing; its properties are not copied again.
  if (value == slot) return;
  if (slot != nullptr) {
    slot->UnRegisterClient(&client);
    slot->RemoveFreeNotification(&component);
  }
  slot = value;
  if (slot != nullptr) {
    slot->RegisterClient(&client);
    // The free notification lets Notification clear the link when the action is destroyed.
    slot->FreeNotification(&component);
    client.ActionChanged(*slot);
  }
}

void TControl::SetAction(TBasicAction* value) {
  RelinkAction(*this, *this, action_, value);
}

void TControl::ActionChanged(TBasicAction& action) {
  // Only a TCustomAction carries caption, hint and state; linking a plain TBasicAction leaves the
  // control's settings as they are.
  auto* a = As<TCustomAction>(&action);
  if (a == nullptr) return;
  // Each setter returns early on an equal value, so an action change reaches the peer only for
  // settings that really differ.
  SetCaption(a->Caption());
  SetHint(a->Hint());
  SetEnabled(a->Enabled());
  SetVisible(a->Visible());
  SetHelpContext(a->HelpContext());
}

void TControl::ActionFreed(TBasicAction& action) {
  if (action_ == &action) action_ = nullptr;
}

void TControl::SetPopupMenu(TPopupMenu* v) {
  if (popup_menu_ != nullptr) popup_menu_->RemoveFreeNotification(this);
  popup_menu_ = v;
  if (v != nullptr) v->FreeNotification(this);
}

void TControl::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == action_) {
    action_->UnRegisterClient(this);
    action_ = nullptr;
  }
  if (component == popup_menu_) popup_menu_ = nullptr;
}

void TControl::Click() {
  // Example: with an action linked and no OnClick, the click runs Execute; once OnClick is
  // assigned, the action is not executed.
  if (action_ != nullptr && !OnClick.Assigned()) {
    action_->Execute();
  } else {
    OnClick(this);
  }
}

void TControl::HandleNeeded() {
  if (peer_) return;
  // The parent's window is made first so this peer can be placed inside it; making the parent's
  // peer may already have made this one, hence the second check.
  if (parent_ != nullptr && !parent_->HandleAllocated()) {
    parent_->HandleNeeded();
    if (peer_) return;
  }
  peer_ = WindowSystem().CreatePeer(*this);
}

void TControl::DestroyHandle() {
  peer_.reset();
}

TCustomForm* TControl::GetParentForm() {
  TControl* c = this;
  while (c->parent_ != nullptr) c = c->parent_;
  return As<TCustomForm>(c);
}

}  // namespace plat
