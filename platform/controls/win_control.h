// TWinControl: a control that can hold other controls and take the keyboard focus. It keeps its
// children in insertion order, passes its font, colour, hint setting and bidi mode to the children
// that follow their parent, numbers them by TabOrder, and hands the form writer the children its
// root owns (GetChildren).
#pragma once

#include <string>
#include <vector>

#include "platform/controls/control.h"

namespace plat {

class TWinControl : public TControl {
  QL_CLASS(TWinControl, TControl)

 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  int ControlCount() const noexcept { return static_cast<int>(controls_.size()); }
  // The child at index; raises EListError "List index out of bounds (<index>)".
  TControl* Controls(int index) const;
  bool ContainsControl(const TControl* control) const;

  // Position among the parent's windowed children in keyboard order; -1 without a parent.
  // Setting it moves the control there (clamped) and renumbers its siblings.
  int TabOrder() const;
  void SetTabOrder(int value);
  bool TabStop() const noexcept { return tab_stop_; }
  void SetTabStop(bool value) noexcept { tab_stop_ = value; }

  bool Focused() const;
  bool CanFocus() const;
  // Gives the control the keyboard focus: it becomes its form's ActiveControl.
  virtual void SetFocus();

  // Stored settings without behaviour here.
  bool Ctl3D() const noexcept { return ctl3d_; }
  void SetCtl3D(bool v) noexcept { ctl3d_ = v; }
  bool ParentCtl3D() const noexcept { return parent_ctl3d_; }
  void SetParentCtl3D(bool v) noexcept { parent_ctl3d_ = v; }
  TImeMode ImeMode() const noexcept { return ime_mode_; }
  void SetImeMode(TImeMode v) noexcept { ime_mode_ = v; }
  const std::string& ImeName() const noexcept { return ime_name_; }
  void SetImeName(const std::string& v) { ime_name_ = v; }
  TBevelEdges BevelEdges() const noexcept { return bevel_edges_; }
  void SetBevelEdges(TBevelEdges v) noexcept { bevel_edges_ = v; }
  TBevelCut BevelInner() const noexcept { return bevel_inner_; }
  void SetBevelInner(TBevelCut v) noexcept { bevel_inner_ = v; }
  TBevelCut BevelOuter() const noexcept { return bevel_outer_; }
  void SetBevelOuter(TBevelCut v) noexcept { bevel_outer_ = v; }
  TBevelKind BevelKind() const noexcept { return bevel_kind_; }
  void SetBevelKind(TBevelKind v) noexcept { bevel_kind_ = v; }

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;

  void HandleNeeded() override;
  void DestroyHandle() override;
  void GetChildren(const TGetChildProc& proc, TComponent* root) override;
  void SetChildOrder(TComponent* child, int order) override;

  void ParentFontChanged() override;
  void ParentColorChanged() override;
  void ParentShowHintChanged() override;
  void ParentBiDiModeChanged() override;

  // Many changes to the children at once. Between BeginUpdate and the matching EndUpdate the
  // children that repaint with this control need not repaint one by one (the window system may
  // leave their own repaints out); the last EndUpdate repaints the control as a whole, once.
  // Pairs nest.
  void BeginUpdate() noexcept { ++update_count_; }
  void EndUpdate();
  bool InUpdate() const noexcept { return update_count_ > 0; }

  // A key the user pressed in the control's window; returns true when the form handled it as a
  // dialog key (see TCustomForm::DialogKey).
  bool KeyDownFromPeer(uint16_t key, TShiftState shift);
  // The control's window got the focus.
  void FocusFromPeer();

 protected:
  void FontChanged() override;

 private:
  friend class TControl;
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  std::vector<TWinControl*> TabList() const;

  std::vector<TControl*> controls_;
  int update_count_ = 0;
  bool tab_stop_ = false;
  bool ctl3d_ = true;
  bool parent_ctl3d_ = true;
  TImeMode ime_mode_ = imDontCare;
  std::string ime_name_;
  TBevelEdges bevel_edges_{beLeft, beTop, beRight, beBottom};
  TBevelCut bevel_inner_ = bvRaised;
  TBevelCut bevel_outer_ = bvLowered;
  TBevelKind bevel_kind_ = bkNone;
};

}  // namespace plat
