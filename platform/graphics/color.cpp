/*
 * Resolves colour values to plain RGB and ARGB, and maps colours to and from their identifier
 * names. A colour with the top bit set is looked up in kSystemColors by its low byte. Other
 * colours keep their low 24 bits. clNone and clDefault are caught first and give black. The name
 * table is searched in order in both directions.
 */
#include "platform/graphics/color.h"

#include <array>

#include "platform/rtl/text_compare.h"

namespace plat {

namespace {

// The system colour table: a light desktop theme.
constexpr std::array<TColor, 25> kSystemColors = {
    RGB(0xC8, 0xC8, 0xC8),  // scroll bar
    RGB(0x00, 0x4E, 0x98),  // background
    RGB(0x99, 0xB4, 0xD1),  // active caption
    RGB(0xBF, 0xCD, 0xDB),  // inactive caption
    RGB(0xF0, 0xF0, 0xF0),  // menu
    RGB(0xFF, 0xFF, 0xFF),  // window
    RGB(0x64, 0x64, 0x64),  // window frame
    RGB(0x00, 0x00, 0x00),  // menu text
    RGB(0x00, 0x00, 0x00),  // window text
    RGB(0x00, 0x00, 0x00),  // caption text
    RGB(0xB4, 0xB4, 0xB4),  // active border
    RGB(0xF4, 0xF7, 0xFC),  // inactive border
    RGB(0xAB, 0xAB, 0xAB),  // application workspace
    RGB(0x33, 0x99, 0xFF),  // highlight
    RGB(0xFF, 0xFF, 0xFF),  // highlight text
    RGB(0xF0, 0xF0, 0xF0),  // button face
    RGB(0xA0, 0xA0, 0xA0),  // button shadow
    RGB(0x6D, 0x6D, 0x6D),  // grey text
    RGB(0x00, 0x00, 0x00),  // button text
    RGB(0x43, 0x4E, 0x54),  // inactive caption text
    RGB(0xFF, 0xFF, 0xFF),  // button highlight
    RGB(0x69, 0x69, 0x69),  // 3D dark shadow
    RGB(0xE3, 0xE3, 0xE3),  // 3D light
    RGB(0x00, 0x00, 0x00),  // info text
    RGB(0xFF, 0xFF, 0xE1),  // info background
};

struct ColorName {
  TColor value;
  std::string_view name;
};

// Each entry pairs an exact TColor value with its identifier. The lookups take the first match, so
// the order only matters if two entries share a value or a name.
constexpr ColorName kColorNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
};

}  // namespace

TColor ColorToRGB(TColor c) {
  // These markers must be tested first. Otherwise clNone (0x1FFFFFFF) would fall through to the
  // mask below and come out as white (0xFFFFFF).
  if (c == clNone || c == clDefault) return clBlack;
  if ((static_cast<uint32_t>(c) & 0x80000000u) != 0) {
    uint32_t index = static_cast<uint32_t>(c) & 0xFFu;
    // Any bit set between the flag and the index byte is rejected, as is an index of 25 or more.
    // For example, clBtnFace is 0x8000000F, which gives index 15 and resolves to RGB(0xF0, 0xF0,
    // 0xF0).
    if ((static_cast<uint32_t>(c) & 0x7FFFFF00u) != 0 || index >= kSystemColors.size()) {
      return clBlack;
    }
    return kSystemColors[index];
  }
  return c & 0x00FFFFFF;
}

uint32_t ColorToArgb(TColor c) {
  TColor rgb = ColorToRGB(c);
  // The 0x00BBGGRR order is swapped into 0xAARRGGBB with alpha 0xFF. For example, clRed
  // (0x000000FF) becomes 0xFFFF0000.
  return 0xFF000000u | (static_cast<uint32_t>(GetRValue(rgb)) << 16) |
         (static_cast<uint32_t>(GetGValue(rgb)) << 8) | static_cast<uint32_t>(GetBValue(rgb));
}

std::optional<std::string> ColorToIdent(TColor c) {
  for (const ColorName& n : kColorNames) {
    // Only exact values match, so a colour that is not in the table has no identifier and the
    // caller gets nullopt.
    if (n.value == c) return std::string(n.name);
  }
  return std::nullopt;
}

std::optional<TColor> IdentToColor(std::string_view ident) {
  for (const ColorName& n : kColorNames) {
    // The match uses SameText, so "CLBTNFACE" finds clBtnFace.
    if (SameText(n.name, ident)) return n.value;
  }
  return std::nullopt;
}

}  // namespace plat
