// The small value types that controls publish: bidirectional mode, anchors, cursors, shift state,
// drag and input-method settings, bevels, owner-draw state, and the event signatures built on them.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/classes/event.h"
#include "platform/graphics/geometry.h"
#include "platform/rtl/enum_names.h"
#include "platform/rtl/set.h"

namespace plat {

// Declared only so that TDrawItemEvent and TMeasureItemEvent can take a TWinControl pointer
// without including its header.
class TWinControl;

// Each enum has a one-byte underlying type and enumerators that count up from 0, and every names
// array below lists its names in that same order.
enum TBiDiMode : uint8_t {
  bdLeftToRight,
  bdRightToLeft,
  bdRightToLeftNoAlign,
  bdRightToLeftReadingOnly
};
// Each name sits at the position of its enumerator, so bdRightToLeft (1) is at index 1; a new
// enumerator needs its name added at the same place.
inline constexpr std::string_view kBiDiModeNames[] = {
    "bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign", "bdRightToLeftReadingOnly"};
// The parameter is unnamed and used only for its type: overloading on the enum selects this
// function, which pairs the published type name with the names array.
constexpr TEnumNames DescribeEnum(TBiDiMode) {
  return {"TBiDiMode", kBiDiModeNames};
}

enum TAnchorKind : uint8_t { akLeft, akTop, akRight, akBottom };
inline constexpr std::string_view kAnchorKindNames[] = {"akLeft", "akTop", "akRight", "akBottom"};
constexpr TEnumNames DescribeEnum(TAnchorKind) {
  // The third argument names the set type declared just below; enums with no TSet alias pass only
  // two.
  return {"TAnchorKind", kAnchorKindNames, "TAnchors"};
}
using TAnchors = TSet<TAnchorKind>;

enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
inline constexpr std::string_view kAlignmentNames[] = {"taLeftJustify", "taRightJustify",
                                                       "taCenter"};
constexpr TEnumNames DescribeEnum(TAlignment) {
  return {"TAlignment", kAlignmentNames};
}

enum TTextLayoutKind : uint8_t { tlTop, tlCenter, tlBottom };
inline constexpr std::string_view kTextLayoutNames[] = {"tlTop", "tlCenter", "tlBottom"};
constexpr TEnumNames DescribeEnum(TTextLayoutKind) {
  // The type is published as "TTextLayout", not as the C++ name TTextLayoutKind.
  return {"TTextLayout", kTextLayoutNames};
}

// Cursor numbers of the platform.
using TCursor = int16_t;
// crDefault is the only non-negative cursor; the named ones count down from -1.
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crHSplit = -14;
inline constexpr TCursor crVSplit = -15;
inline constexpr TCursor crMultiDrag = -16;
inline constexpr TCursor crSQLWait = -17;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crAppStart = -19;
inline constexpr TCursor crHelp = -20;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;
// crSize has the same value as crSizeAll (-22), so a stored or compared cursor cannot tell these
// two names apart.
inline constexpr TCursor crSize = -22;

// Three modifier keys, then three mouse buttons, then ssDouble; a TShiftState may hold any mix of
// them.
enum TShiftStateItem : uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
inline constexpr std::string_view kShiftStateNames[] = {"ssShift", "ssAlt",    "ssCtrl",  "ssLeft",
                                                        "ssRight", "ssMiddle", "ssDouble"};
constexpr TEnumNames DescribeEnum(TShiftStateItem) {
  return {"TShiftStateItem", kShiftStateNames, "TShiftState"};
}
using TShiftState = TSet<TShiftStateItem>;

enum TDragMode : uint8_t { dmManual, dmAutomatic };
inline constexpr std::string_view kDragModeNames[] = {"dmManual", "dmAutomatic"};
constexpr TEnumNames DescribeEnum(TDragMode) {
  return {"TDragMode", kDragModeNames};
}

enum TDragKind : uint8_t { dkDrag, dkDock };
inline constexpr std::string_view kDragKindNames[] = {"dkDrag", "dkDock"};
constexpr TEnumNames DescribeEnum(TDragKind) {
  return {"TDragKind", kDragKindNames};
}

enum TDragState : uint8_t { dsDragEnter, dsDragLeave, dsDragMove };
inline constexpr std::string_view kDragStateNames[] = {"dsDragEnter", "dsDragLeave", "dsDragMove"};
constexpr TEnumNames DescribeEnum(TDragState) {
  return {"TDragState", kDragStateNames};
}

enum TImeMode : uint8_t {
  imDisable,
  imClose,
  imOpen,
  imDontCare,
  imSAlpha,
  imAlpha,
  imHira,
  imSKata,
  imKata,
  imChinese,
  imSHanguel,
  imHanguel
};
// Twelve names for the twelve TImeMode enumerators, kept in the same order.
inline constexpr std::string_view kImeModeNames[] = {
    "imDisable", "imClose", "imOpen", "imDontCare", "imSAlpha",   "imAlpha",
    "imHira",    "imSKata", "imKata", "imChinese",  "imSHanguel", "imHanguel"};
constexpr TEnumNames DescribeEnum(TImeMode) {
  return {"TImeMode", kImeModeNames};
}

enum TBevelEdge : uint8_t { beLeft, beTop, beRight, beBottom };
inline constexpr std::string_view kBevelEdgeNames[] = {"beLeft", "beTop", "beRight", "beBottom"};
constexpr TEnumNames DescribeEnum(TBevelEdge) {
  return {"TBevelEdge", kBevelEdgeNames, "TBevelEdges"};
}
using TBevelEdges = TSet<TBevelEdge>;

enum TBevelCut : uint8_t { bvNone, bvLowered, bvRaised, bvSpace };
inline constexpr std::string_view kBevelCutNames[] = {"bvNone", "bvLowered", "bvRaised", "bvSpace"};
constexpr TEnumNames DescribeEnum(TBevelCut) {
  return {"TBevelCut", kBevelCutNames};
}

enum TBevelKind : uint8_t { bkNone, bkTile, bkSoft, bkFlat };
inline constexpr std::string_view kBevelKindNames[] = {"bkNone", "bkTile", "bkSoft", "bkFlat"};
constexpr TEnumNames DescribeEnum(TBevelKind) {
  return {"TBevelKind", kBevelKindNames};
}

enum TEditCharCase : uint8_t { ecNormal, ecUpperCase, ecLowerCase };
inline constexpr std::string_view kEditCharCaseNames[] = {"ecNormal", "ecUpperCase", "ecLowerCase"};
constexpr TEnumNames DescribeEnum(TEditCharCase) {
  return {"TEditCharCase", kEditCharCaseNames};
}

// odReserved1 and odReserved2 hold their positions so that odComboBoxEdit stays at 12; the names
// array lists them too, so the indexes line up.
enum TOwnerDrawStateItem : uint8_t {
  odSelected,
  odGrayed,
  odDisabled,
  odChecked,
  odFocused,
  odDefault,
  odHotLight,
  odInactive,
  odNoAccel,
  odNoFocusRect,
  odReserved1,
  odReserved2,
  odComboBoxEdit
};
// Thirteen names, one for each TOwnerDrawStateItem enumerator in order, reserved entries included.
inline constexpr std::string_view kOwnerDrawStateNames[] = {
    "odSelected",  "odGrayed",    "odDisabled",    "odChecked", "odFocused",
    "odDefault",   "odHotLight",  "odInactive",    "odNoAccel", "odNoFocusRect",
    "odReserved1", "odReserved2", "odComboBoxEdit"};
constexpr TEnumNames DescribeEnum(TOwnerDrawStateItem) {
  return {"TOwnerDrawStateItem", kOwnerDrawStateNames, "TOwnerDrawState"};
}
using TOwnerDrawState = TSet<TOwnerDrawStateItem>;

// Virtual key codes the platform's controls react to.
inline constexpr uint16_t VK_RETURN = 0x0D;
// These constants are compared with the uint16_t key of key events; TCustomForm::DialogKey acts on
// VK_RETURN and VK_ESCAPE.
inline constexpr uint16_t VK_ESCAPE = 0x1B;
inline constexpr uint16_t VK_TAB = 0x09;
inline constexpr uint16_t VK_F1 = 0x70;

using TKeyEvent = TEvent<TObject*, uint16_t&, TShiftState>;
using TKeyPressEvent = TEvent<TObject*, char&>;
using TContextPopupEvent = TEvent<TObject*, TPoint, bool&>;
using TDragDropEvent = TEvent<TObject*, TObject*, int, int>;
using TDragOverEvent = TEvent<TObject*, TObject*, int, int, TDragState, bool&>;
using TEndDragEvent = TEvent<TObject*, TObject*, int, int>;
using TStartDragEvent = TEvent<TObject*, TObject*&>;
using TDrawItemEvent = TEvent<TWinControl*, int, TRect, TOwnerDrawState>;
using TMeasureItemEvent = TEvent<TWinControl*, int, int&>;

}  // namespace plat
