/*
 * Implements the child list, tab order, focus and key routing of windowed controls. Children live
 * in controls_ in insertion order, and TControl adds and removes them through InsertControl and
 * RemoveControl. Tab order is not stored. It is a child's position among the windowed entries of
 * controls_, so SetTabOrder and SetChildOrder both work by moving entries in that one list. Focus
 * is the form's ActiveControl, which SetFocus and FocusFromPeer update.
 */
#include "platform/controls/win_control.h"

#include <algorithm>

#include "platform/controls/form.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/format.h"

namespace plat {

TClass TWinControl::StaticClass() {
  return DefineClass<TWinControl>("TWinControl");
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  // Children are not freed here; clearing their parent_ keeps them from reaching back into the
  // destroyed parent.
  for (TControl* c : controls_) c->parent_ = nullptr;
  controls_.clear();
}

TControl* TWinControl::Controls(int index) const {
  if (index < 0 || index >= ControlCount()) {
    throw EListError(Format("List index out of bounds (%d)", {index}));
  }
  return controls_[static_cast<size_t>(index)];
}

bool TWinControl::ContainsControl(const TControl* control) const {
  for (const TControl* c = control; c != nullptr; c = c->Parent()) {
    if (c == this) return true;
  }
  return false;
}

void TWinControl::InsertControl(TControl* control) {
  controls_.push_back(control);
}

void TWinControl::RemoveControl(TControl* control) {
  std::erase(controls_, control);
  if (TCustomForm* form = GetParentForm()) {
    // If the removed windowed control's subtree holds the active control, the form's ActiveControl
    // is cleared so it does not point into the removed subtree.
    if (auto* wc = As<TWinControl>(control); wc != nullptr && form->ActiveControl() != nullptr &&
                                             wc->ContainsControl(form->ActiveControl())) {
      form->SetActiveControl(nullptr);
    }
  }
}

std::vector<TWinControl*> TWinControl::TabList() const {
  std::vector<TWinControl*> list;
  for (TControl* c : controls_) {
    if (auto* wc = As<TWinControl>(c)) list.push_back(wc);
  }
  return list;
}

// Every windowed child counts, whether or not it has TabStop; the result is -1 when this control
// is not found.
int TWinControl::TabOrder() const {
  if (Parent() == nullptr) return -1;
  std::vector<TWinControl*> list = Parent()->TabList();
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int value) {
  TWinControl* parent = Parent();
  if (parent == nullptr) return;
  std::vector<TWinControl*> list = parent->TabList();
  int count = static_cast<int>(list.size());
  // Out-of-range values, negative ones included, move the control to the end. Example: windowed A,
  // B and C with a label L give controls_ [A, L, B, C]. C.SetTabOrder(0) erases C, finds others
  // [A, B] and inserts C before A, giving [C, A, L, B].
  if (value < 0 || value >= count) value = count - 1;
  // Windowed children keep their relative order in controls_; move this one among them.
  std::vector<TControl*>& all = parent->controls_;
  std::erase(all, static_cast<TControl*>(this));
  std::vector<TWinControl*> others;
  for (TControl* c : all) {
    if (auto* wc = As<TWinControl>(c)) others.push_back(wc);
  }
  if (value >= static_cast<int>(others.size())) {
    all.push_back(this);
  } else {
    auto pos = std::find(all.begin(), all.end(), static_cast<TControl*>(others[value]));
    all.insert(pos, this);
  }
}

bool TWinControl::CanFocus() const {
  // The top-level window's own visibility does not count: a form's control can be focused before
  // the form is shown.
  for (const TControl* c = this; c != nullptr && c->Parent() != nullptr; c = c->Parent()) {
    if (!c->Visible() || !c->Enabled()) return false;
  }
  return true;
}

bool TWinControl::Focused() const {
  TCustomForm* form = const_cast<TWinControl*>(this)->GetParentForm();
  return form != nullptr && form->ActiveControl() == this;
}

void TWinControl::EndUpdate() {
  if (update_count_ == 0) return;
  // An EndUpdate without a matching BeginUpdate is ignored, so the count never goes below zero.
  if (--update_count_ == 0) Invalidate();
}

void TWinControl::SetFocus() {
  if (TCustomForm* form = GetParentForm(); form != nullptr && form != this) {
    form->SetActiveControl(this);
  }
  NotifyPeer(TPeerChange::Focus);
}

void TWinControl::FocusFromPeer() {
  TCustomForm* form = GetParentForm();
  // ActiveControl changes before OnExit fires on the old control, so both handlers already see the
  // new focus. Focusing the control that is already active raises neither event.
  if (form == nullptr || form == this || form->ActiveControl() == this) return;
  TWinControl* old = form->ActiveControl();
  form->SetActiveControl(this);
  if (old != nullptr) old->OnExit(old);
  OnEnter(this);
}

bool TWinControl::KeyDownFromPeer(uint16_t key, TShiftState shift) {
  TCustomForm* form = GetParentForm();
  if (form != nullptr && form != this && form->KeyPreview()) {
    form->OnKeyDown(form, key, shift);
    // With KeyPreview the form's handler runs first. A key that is 0 after a handler counts as
    // handled and goes no further; Enter and Escape then go to the form's DialogKey.
    if (key == 0) return true;
  }
  OnKeyDown(this, key, shift);
  if (key == 0) return true;
  if (form != nullptr && (key == VK_RETURN || key == VK_ESCAPE)) return form->DialogKey(key);
  return false;
}

void TWinControl::HandleNeeded() {
  if (!peer_) {
    TControl::HandleNeeded();
    // Children get handles only when this control got one. The loop runs over a copy of controls_,
    // so it stays valid if a child's HandleNeeded changes the list.
    if (!peer_) return;
  }
  for (TControl* c : std::vector<TControl*>(controls_)) c->HandleNeeded();
}

void TWinControl::DestroyHandle() {
  // Children's handles are destroyed before this control's own.
  for (TControl* c : controls_) c->DestroyHandle();
  TControl::DestroyHandle();
}

void TWinControl::GetChildren(const TGetChildProc& proc, TComponent* root) {
  for (TControl* c : std::vector<TControl*>(controls_)) {
    if (c->Owner() == root) proc(c);
  }
}

void TWinControl::SetChildOrder(TComponent* child, int order) {
  auto* control = As<TControl>(child);
  if (control == nullptr || control->Parent() != this) {
    TComponent::SetChildOrder(child, order);
    return;
  }
  std::erase(controls_, control);
  int count = static_cast<int>(controls_.size());
  // Example: with four other children, order 9 is clamped to 4 and puts the child last. A child
  // that is not a control parented here goes to the base class instead.
  order = std::clamp(order, 0, count);
  controls_.insert(controls_.begin() + order, control);
}

void TWinControl::FontChanged() {
  TControl::FontChanged();
  for (TControl* c : std::vector<TControl*>(controls_)) c->ParentFontChanged();
}

void TWinControl::ParentFontChanged() {
  TControl::ParentFontChanged();
}
void TWinControl::ParentColorChanged() {
  TControl::ParentColorChanged();
}
void TWinControl::ParentShowHintChanged() {
  TControl::ParentShowHintChanged();
  // Unlike the font, colour and bidi-mode handlers, this one passes the change on to every child.
  for (TControl* c : std::vector<TControl*>(controls_)) c->ParentShowHintChanged();
}
void TWinControl::ParentBiDiModeChanged() {
  TControl::ParentBiDiModeChanged();
}

}  // namespace plat
