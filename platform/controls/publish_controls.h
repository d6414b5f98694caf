// Publishing the properties controls share, for the describers of control classes (this layer's
// and those of higher layers that re-publish a control's properties):
//
//   void DescribeMyCombo(TTypeBuilder& b) {
//     PublishComboBoxBase<TMyCombo>(b);
//     Publish<TMyCombo>(b).Property(...);
//   }
//
// Each function publishes one group with the platform's names, types, defaults and stored rules.
#pragma once

#include "platform/controls/actions.h"
#include "platform/controls/control.h"
#include "platform/controls/list_controls.h"
#include "platform/controls/menus.h"
#include "platform/controls/win_control.h"
#include "platform/typinfo/publish.h"

namespace plat {

namespace internal {
// These predicates write a property only when the control does not take it from its parent; for
// example, with ParentColor true, Color is left out of the stream.
inline bool ColorStored(TControl& c) {
  return !c.ParentColor();
}
inline bool FontStored(TControl& c) {
  return !c.ParentFont();
}
inline bool ShowHintStored(TControl& c) {
  return !c.ParentShowHint();
}
inline bool BiDiModeStored(TControl& c) {
  return !c.ParentBiDiMode();
}
inline bool Ctl3DStored(TWinControl& c) {
  return !c.ParentCtl3D();
}
}  // namespace internal

// Left, Top, Width, Height: always stored.
template <class T>
void PublishBounds(TTypeBuilder& b) {
  // NoDefault makes each of the four bounds properties be written every time.
  Publish<T>(b)
      .Property("Left", &TControl::Left, &TControl::SetLeft)
      .NoDefault()
      .Property("Top", &TControl::Top, &TControl::SetTop)
      .NoDefault()
      .Property("Width", &TControl::Width, &TControl::SetWidth)
      .NoDefault()
      .Property("Height", &TControl::Height, &TControl::SetHeight)
      .NoDefault();
}

template <class T>
void PublishCaption(TTypeBuilder& b) {
  // This publishes TControl's Caption under the TCaption type name, for the classes that show a
  // caption.
  Publish<T>(b).Property("Caption", &TControl::Caption, &TControl::SetCaption).TypeName("TCaption");
}

// Hint, HelpContext, Cursor, visibility, font, colour, bidi mode, anchors and their Parent...
// switches, with the click and drag events.
template <class T>
void PublishControlCommon(TTypeBuilder& b) {
  using namespace internal;
  // Color, Font, ShowHint and BiDiMode use the Stored predicates above instead of a Default, so
  // their Parent... switch decides whether they are written.
  Publish<T>(b)
      .Property("Anchors", &TControl::Anchors, &TControl::SetAnchors)
      .Default(TAnchors{akLeft, akTop})
      .Property("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode)
      .Stored(&BiDiModeStored)
      .Property("Color", &TControl::Color, &TControl::SetColor)
      .TypeName("TColor")
      .Stored(&ColorStored)
      .Property("Constraints", &TControl::Constraints, &TControl::SetConstraints)
      .Property("Cursor", &TControl::Cursor, &TControl::SetCursor)
      .TypeName("TCursor")
      .Default(crDefault)
      .Property("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor)
      .TypeName("TCursor")
      .Default(crDrag)
      .Property("DragKind", &TControl::DragKind, &TControl::SetDragKind)
      .Default(dkDrag)
      .Property("DragMode", &TControl::DragMode, &TControl::SetDragMode)
      .Default(dmManual)
      .Property("Enabled", &TControl::Enabled, &TControl::SetEnabled)
      .Default(true)
      .Property("Font", &TControl::Font, &TControl::SetFont)
      .Stored(&FontStored)
      .Property("HelpContext", &TControl::HelpContext, &TControl::SetHelpContext)
      .TypeName("THelpContext")
      .Default(0)
      .Property("Hint", &TControl::Hint, &TControl::SetHint)
      .Property("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode)
      .Default(true)
      .Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor)
      .Default(true)
      .Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont)
      .Default(true)
      .Property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint)
      .Default(true)
      .Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
      .Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .Stored(&ShowHintStored)
      .Property("Visible", &TControl::Visible, &TControl::SetVisible)
      .Default(true)
      .Property("OnClick", &TControl::OnClick)
      .Property("OnContextPopup", &TControl::OnContextPopup)
      .Property("OnDblClick", &TControl::OnDblClick)
      .Property("OnDragDrop", &TControl::OnDragDrop)
      .Property("OnDragOver", &TControl::OnDragOver)
      .Property("OnEndDock", &TControl::OnEndDock)
      .Property("OnEndDrag", &TControl::OnEndDrag)
      .Property("OnStartDock", &TControl::OnStartDock)
      .Property("OnStartDrag", &TControl::OnStartDrag);
}

// Action: published by the controls that can be linked to one.
template <class T>
void PublishAction(TTypeBuilder& b) {
  // This publishes TControl's Action property for the class T passed in.
  Publish<T>(b).Property("Action", &TControl::Action, &TControl::SetAction);
}

// Keyboard order and focus events, 3D look, input method and bevels of windowed controls.
template <class T>
void PublishWinControlCommon(TTypeBuilder& b) {
  using namespace internal;
  // TabOrder is an int on the control but is published as an int16_t under TTabOrder, with a
  // default of -1. Ctl3D is stored only when ParentCtl3D is false.
  Publish<T>(b)
      .Property("BevelEdges", &TWinControl::BevelEdges, &TWinControl::SetBevelEdges)
      .Default(TBevelEdges{beLeft, beTop, beRight, beBottom})
      .Property("BevelInner", &TWinControl::BevelInner, &TWinControl::SetBevelInner)
      .Default(bvRaised)
      .Property("BevelKind", &TWinControl::BevelKind, &TWinControl::SetBevelKind)
      .Default(bkNone)
      .Property("BevelOuter", &TWinControl::BevelOuter, &TWinControl::SetBevelOuter)
      .Default(bvLowered)
      .Property("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D)
      .Stored(&Ctl3DStored)
      .Property("ImeMode", &TWinControl::ImeMode, &TWinControl::SetImeMode)
      .Default(imDontCare)
      .Property("ImeName", &TWinControl::ImeName, &TWinControl::SetImeName)
      .TypeName("TImeName")
      .Property("ParentCtl3D", &TWinControl::ParentCtl3D, &TWinControl::SetParentCtl3D)
      .Default(true)
      .Property(
          "TabOrder", [](TWinControl& c) { return static_cast<int16_t>(c.TabOrder()); },
          [](TWinControl& c, int16_t v) { c.SetTabOrder(v); })
      .TypeName("TTabOrder")
      .Default(-1)
      .Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop)
      .Default(false)
      .Property("OnEnter", &TWinControl::OnEnter)
      .Property("OnExit", &TWinControl::OnExit)
      .Property("OnKeyDown", &TWinControl::OnKeyDown)
      .Property("OnKeyPress", &TWinControl::OnKeyPress)
      .Property("OnKeyUp", &TWinControl::OnKeyUp);
}

// What a combo box publishes besides its style, items, item index, sorting and text: the
// properties and events the platform's combo box classes publish, for classes derived from
// TCustomComboBox that show it under their own rules.
template <class T>
void PublishComboBoxBase(TTypeBuilder& b) {
  // The shared groups come first, then the combo-specific ones. ItemHeight has no default, so it
  // is always written.
  PublishBounds<T>(b);
  PublishControlCommon<T>(b);
  PublishWinControlCommon<T>(b);
  Publish<T>(b)
      .Property("AutoComplete", &TCustomComboBox::AutoComplete, &TCustomComboBox::SetAutoComplete)
      .Default(true)
      .Property("AutoDropDown", &TCustomComboBox::AutoDropDown, &TCustomComboBox::SetAutoDropDown)
      .Default(false)
      .Property("CharCase", &TCustomComboBox::CharCase, &TCustomComboBox::SetCharCase)
      .Default(ecNormal)
      .Property("DropDownCount", &TCustomComboBox::DropDownCount,
                &TCustomComboBox::SetDropDownCount)
      .Default(8)
      .Property("ItemHeight", &TCustomComboBox::ItemHeight, &TCustomComboBox::SetItemHeight)
      .NoDefault()
      .Property("MaxLength", &TCustomComboBox::MaxLength, &TCustomComboBox::SetMaxLength)
      .Default(0)
      .Property("OnChange", &TCustomComboBox::OnChange)
      .Property("OnCloseUp", &TCustomComboBox::OnCloseUp)
      .Property("OnDrawItem", &TCustomComboBox::OnDrawItem)
      .Property("OnDropDown", &TCustomComboBox::OnDropDown)
      .Property("OnMeasureItem", &TCustomComboBox::OnMeasureItem)
      .Property("OnSelect", &TCustomComboBox::OnSelect);
}

}  // namespace plat
