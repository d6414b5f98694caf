// TColor: a colour as the platform stores it. A plain colour is 0x00BBGGRR; a system colour is
// 0x80000000 | index of the system's colour table (clBtnFace, clWindowText, ...), resolved to a
// plain colour by ColorToRGB. clNone and clDefault are markers, not colours.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

using TColor = int32_t;

constexpr TColor RGB(int r, int g, int b) {
  return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(TColor c) {
  return c & 0xFF;
}
constexpr int GetGValue(TColor c) {
  return (c >> 8) & 0xFF;
}
constexpr int GetBValue(TColor c) {
  return (c >> 16) & 0xFF;
}

constexpr TColor SystemColor(int index) {
  return static_cast<TColor>(0x80000000u | static_cast<uint32_t>(index));
}

inline constexpr TColor clScrollBar = SystemColor(0);
inline constexpr TColor clBackground = SystemColor(1);
inline constexpr TColor clActiveCaption = SystemColor(2);
inline constexpr TColor clInactiveCaption = SystemColor(3);
inline constexpr TColor clMenu = SystemColor(4);
inline constexpr TColor clWindow = SystemColor(5);
inline constexpr TColor clWindowFrame = SystemColor(6);
inline constexpr TColor clMenuText = SystemColor(7);
inline constexpr TColor clWindowText = SystemColor(8);
inline constexpr TColor clCaptionText = SystemColor(9);
inline constexpr TColor clActiveBorder = SystemColor(10);
inline constexpr TColor clInactiveBorder = SystemColor(11);
inline constexpr TColor clAppWorkSpace = SystemColor(12);
inline constexpr TColor clHighlight = SystemColor(13);
inline constexpr TColor clHighlightText = SystemColor(14);
inline constexpr TColor clBtnFace = SystemColor(15);
inline constexpr TColor clBtnShadow = SystemColor(16);
inline constexpr TColor clGrayText = SystemColor(17);
inline constexpr TColor clBtnText = SystemColor(18);
inline constexpr TColor clInactiveCaptionText = SystemColor(19);
inline constexpr TColor clBtnHighlight = SystemColor(20);
inline constexpr TColor cl3DDkShadow = SystemColor(21);
inline constexpr TColor cl3DLight = SystemColor(22);
inline constexpr TColor clInfoText = SystemColor(23);
inline constexpr TColor clInfoBk = SystemColor(24);

inline constexpr TColor clBlack = RGB(0, 0, 0);
inline constexpr TColor clMaroon = RGB(0x80, 0, 0);
inline constexpr TColor clGreen = RGB(0, 0x80, 0);
inline constexpr TColor clOlive = RGB(0x80, 0x80, 0);
inline constexpr TColor clNavy = RGB(0, 0, 0x80);
inline constexpr TColor clPurple = RGB(0x80, 0, 0x80);
inline constexpr TColor clTeal = RGB(0, 0x80, 0x80);
inline constexpr TColor clGray = RGB(0x80, 0x80, 0x80);
inline constexpr TColor clSilver = RGB(0xC0, 0xC0, 0xC0);
inline constexpr TColor clRed = RGB(0xFF, 0, 0);
inline constexpr TColor clLime = RGB(0, 0xFF, 0);
inline constexpr TColor clYellow = RGB(0xFF, 0xFF, 0);
inline constexpr TColor clBlue = RGB(0, 0, 0xFF);
inline constexpr TColor clFuchsia = RGB(0xFF, 0, 0xFF);
inline constexpr TColor clAqua = RGB(0, 0xFF, 0xFF);
inline constexpr TColor clWhite = RGB(0xFF, 0xFF, 0xFF);
inline constexpr TColor clMoneyGreen = RGB(0xC0, 0xDC, 0xC0);
inline constexpr TColor clSkyBlue = RGB(0xA6, 0xCA, 0xF0);
inline constexpr TColor clCream = RGB(0xFF, 0xFB, 0xF0);
inline constexpr TColor clMedGray = RGB(0xA0, 0xA0, 0xA4);
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

// The plain 0x00BBGGRR colour of c: system colours through the system colour table (an index
// outside the table gives black); plain colours unchanged; clNone and clDefault give black.
TColor ColorToRGB(TColor c);
// 0xAARRGGBB with full alpha, for drawing back ends.
uint32_t ColorToArgb(TColor c);

// The colour's identifier ("clBtnFace") or nothing; and back, ASCII case ignored.
std::optional<std::string> ColorToIdent(TColor c);
std::optional<TColor> IdentToColor(std::string_view ident);

}  // namespace plat
