// TControl: a visual component inside a parent window. It holds its bounds (in the parent's
// client coordinates), its text (shown as Caption or Text by the classes that publish it), hint,
// visibility, enabled state, font, colour, bidirectional mode, cursor and an optional action.
//
// Parent-following settings: with ParentFont (ParentColor, ParentShowHint, ParentBiDiMode) on, the
// control takes its parent's font (colour, ...) when it gets a parent and whenever the parent's
// changes; changing the control's own font switches ParentFont off.
//
// Action link: a control linked to a TAction takes its Caption, Hint, Enabled, Visible and
// HelpContext from the action and follows later changes of the action; clicking it executes the
// action unless an OnClick handler is assigned. Freeing the action clears the link.
//
// Window: the control's peer (its real window) is made by the window system when needed
// (HandleNeeded; a form makes its tree's peers when shown) and told of every change.
#pragma once

#include <memory>
#include <string>

#include "platform/classes/component.h"
#include "platform/classes/event.h"
#include "platform/controls/control_types.h"
#include "platform/controls/peer.h"
#include "platform/graphics/color.h"
#include "platform/graphics/font.h"
#include "platform/graphics/geometry.h"

namespace plat {

class TWinControl;
class TCustomForm;
class TBasicAction;
class TPopupMenu;

// Receives the changes of a linked action (a control or a menu item).
class TActionClient {
 public:
  virtual ~TActionClient() = default;
  virtual void ActionChanged(TBasicAction& action) = 0;
  // The action is being destroyed: drop the link without touching the action again.
  virtual void ActionFreed(TBasicAction& action) = 0;
};

// Points a client's action link `slot` at value: the old action forgets the client, the new one
// registers it and tells it of its destruction, and the client takes over the new action's
// properties at once. Nothing happens when value is already linked.
void RelinkAction(TComponent& component, TActionClient& client, TBasicAction*& slot,
                  TBasicAction* value);

// Size limits of a control; zero means no limit. Stored only.
class TSizeConstraints : public TPersistent {
  QL_CLASS(TSizeConstraints, TPersistent)

 public:
  int MaxHeight = 0;
  int MaxWidth = 0;
  int MinHeight = 0;
  int MinWidth = 0;
  void Assign(TPersistent* source) override;
};

class TControl : public TComponent, public TActionClient {
  QL_CLASS(TControl, TComponent)

 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;
  void BeforeDestruction() override;

  // --- parent relation (also what the form reader and writer use)
  TWinControl* Parent() const noexcept { return parent_; }
  // Moves the control into value's children (null: out of any parent). Raises EInvalidOperation
  // "Control '<name>' has itself as parent" for itself (or one of its own children).
  virtual void SetParent(TWinControl* value);
  bool HasParent() override { return true; }
  TComponent* GetParentComponent() override;
  void SetParentComponent(TComponent* value) override;

  // --- bounds
  int Left() const noexcept { return left_; }
  int Top() const noexcept { return top_; }
  int Width() const noexcept { return width_; }
  int Height() const noexcept { return height_; }
  void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
  void SetTop(int v) { SetBounds(left_, v, width_, height_); }
  void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
  void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
  virtual void SetBounds(int left, int top, int width, int height);
  TRect BoundsRect() const noexcept { return Bounds(left_, top_, width_, height_); }
  virtual int ClientWidth() const { return width_; }
  virtual int ClientHeight() const { return height_; }
  TRect ClientRect() const { return Rect(0, 0, ClientWidth(), ClientHeight()); }
  virtual void SetClientWidth(int v) { SetWidth(v); }
  virtual void SetClientHeight(int v) { SetHeight(v); }

  // --- text: a control shows one text; Caption and Text are its two published names
  const std::string& Caption() const noexcept { return text_; }
  void SetCaption(const std::string& value) { SetText(value); }
  virtual std::string Text() const { return text_; }
  virtual void SetText(const std::string& value);

  const std::string& Hint() const noexcept { return hint_; }
  void SetHint(const std::string& value);
  bool ShowHint() const noexcept { return show_hint_; }
  void SetShowHint(bool value);
  bool ParentShowHint() const noexcept { return parent_show_hint_; }
  void SetParentShowHint(bool value);

  bool Visible() const noexcept { return visible_; }
  virtual void SetVisible(bool value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const noexcept { return enabled_; }
  virtual void SetEnabled(bool value);

  TFont* Font() noexcept { return &font_; }
  // Copies value's settings (the font object stays the control's own).
  void SetFont(TFont* value) { font_.Assign(value); }
  bool ParentFont() const noexcept { return parent_font_; }
  void SetParentFont(bool value);
  TColor Color() const noexcept { return color_; }
  void SetColor(TColor value);
  bool ParentColor() const noexcept { return parent_color_; }
  void SetParentColor(bool value);
  TBiDiMode BiDiMode() const noexcept { return bidi_mode_; }
  void SetBiDiMode(TBiDiMode value);
  bool ParentBiDiMode() const noexcept { return parent_bidi_mode_; }
  void SetParentBiDiMode(bool value);
  // Whether text reads right to left (any mode but bdLeftToRight).
  bool UseRightToLeftReading() const noexcept { return bidi_mode_ != bdLeftToRight; }
  TCursor Cursor() const noexcept { return cursor_; }
  void SetCursor(TCursor value);
  int HelpContext() const noexcept { return help_context_; }
  void SetHelpContext(int value) noexcept { help_context_ = value; }

  // --- action
  TBasicAction* Action() const noexcept { return action_; }
  void SetAction(TBasicAction* value);
  void ActionChanged(TBasicAction& action) override;
  void ActionFreed(TBasicAction& action) override;

  // --- stored settings without behaviour of their own here
  TAnchors Anchors() const noexcept { return anchors_; }
  void SetAnchors(TAnchors v) noexcept { anchors_ = v; }
  TSizeConstraints* Constraints() noexcept { return &constraints_; }
  void SetConstraints(TSizeConstraints* v) { constraints_.Assign(v); }
  TDragMode DragMode() const noexcept { return drag_mode_; }
  void SetDragMode(TDragMode v) noexcept { drag_mode_ = v; }
  TDragKind DragKind() const noexcept { return drag_kind_; }
  void SetDragKind(TDragKind v) noexcept { drag_kind_ = v; }
  TCursor DragCursor() const noexcept { return drag_cursor_; }
  void SetDragCursor(TCursor v) noexcept { drag_cursor_ = v; }
  TPopupMenu* PopupMenu() const noexcept { return popup_menu_; }
  void SetPopupMenu(TPopupMenu* v);

  // --- events. Drag, dock and context-menu events are stored and bound like any event; this
  // platform has no drag and drop, so it never raises them.
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TContextPopupEvent OnContextPopup;
  TDragDropEvent OnDragDrop;
  TDragOverEvent OnDragOver;
  TEndDragEvent OnEndDrag;
  TEndDragEvent OnEndDock;
  TStartDragEvent OnStartDrag;
  TStartDragEvent OnStartDock;

  // Raises the click: the action's Execute when linked and OnClick is unassigned, else OnClick.
  virtual void Click();

  // --- window
  TControlPeer* Peer() const noexcept { return peer_.get(); }
  bool HandleAllocated() const noexcept { return peer_ != nullptr; }
  // Makes the peer (and the parent's first) when the window system has one for this control.
  virtual void HandleNeeded();
  // Drops the peer and those of the children.
  virtual void DestroyHandle();
  void Invalidate() { NotifyPeer(TPeerChange::Repaint); }
  void Repaint() { Invalidate(); }
  void Refresh() { Invalidate(); }

  // The form the control sits on (itself for a form); null when none.
  TCustomForm* GetParentForm();

  // Called when the parent's font (colour, hint setting, bidi mode) changed.
  virtual void ParentFontChanged();
  virtual void ParentColorChanged();
  virtual void ParentShowHintChanged();
  virtual void ParentBiDiModeChanged();

  void Notification(TComponent* component, TOperation operation) override;

 protected:
  void NotifyPeer(TPeerChange what) {
    if (peer_) peer_->Changed(what);
  }
  // Font changes reach here; the base turns ParentFont off (unless the parent's font is being
  // taken) and tells the peer and the children.
  virtual void FontChanged();
  virtual void TextChanged() {}
  virtual void BoundsChanged() {}
  bool IsLoading() const noexcept { return ComponentState().Contains(csLoading); }

  std::unique_ptr<TControlPeer> peer_;

 private:
  friend class TWinControl;

  TWinControl* parent_ = nullptr;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::string text_;
  std::string hint_;
  bool show_hint_ = false;
  bool parent_show_hint_ = true;
  bool visible_ = true;
  bool enabled_ = true;
  TFont font_;
  bool parent_font_ = true;
  bool taking_parent_font_ = false;
  TColor color_ = clBtnFace;
  bool parent_color_ = true;
  bool taking_parent_color_ = false;
  TBiDiMode bidi_mode_ = bdLeftToRight;
  bool parent_bidi_mode_ = true;
  TCursor cursor_ = crDefault;
  int help_context_ = 0;
  TBasicAction* action_ = nullptr;
  TAnchors anchors_{akLeft, akTop};
  TSizeConstraints constraints_;
  TDragMode drag_mode_ = dmManual;
  TDragKind drag_kind_ = dkDrag;
  TCursor drag_cursor_ = crDrag;
  TPopupMenu* popup_menu_ = nullptr;
};

// A control without a window of its own in the platform's sense (a label, an image). Here every
// control may still get a peer; the class exists for the platform's class tree.
class TGraphicControl : public TControl {
  QL_CLASS(TGraphicControl, TControl)

 public:
  explicit TGraphicControl(TComponent* owner) : TControl(owner) {}
};

}  // namespace plat
