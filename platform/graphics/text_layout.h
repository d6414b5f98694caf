// Laying out text the way the platform's DrawText does: lines split at line breaks, words wrapped
// to a width, tabs expanded, "&" taken as the mnemonic prefix, the lines aligned in a rectangle.
// Measuring uses the process-wide graphics back end's widths of the font.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/font.h"
#include "platform/graphics/geometry.h"

namespace plat {

// Text format flags.
inline constexpr uint32_t DT_TOP = 0x0;
inline constexpr uint32_t DT_LEFT = 0x0;
inline constexpr uint32_t DT_CENTER = 0x1;
inline constexpr uint32_t DT_RIGHT = 0x2;
inline constexpr uint32_t DT_VCENTER = 0x4;
inline constexpr uint32_t DT_BOTTOM = 0x8;
inline constexpr uint32_t DT_WORDBREAK = 0x10;   // wrap at blanks to the rectangle's width
inline constexpr uint32_t DT_SINGLELINE = 0x20;  // line breaks do not break the line
inline constexpr uint32_t DT_EXPANDTABS = 0x40;  // tab stops every 8 average character widths
inline constexpr uint32_t DT_NOCLIP = 0x100;
inline constexpr uint32_t DT_CALCRECT = 0x400;  // measure only: the rectangle receives the extent
inline constexpr uint32_t DT_NOPREFIX = 0x800;  // "&" is an ordinary character
inline constexpr uint32_t DT_RTLREADING = 0x20000;

// A piece of a line between tabs, at its horizontal offset from the line's start.
struct TTextRun {
  int X = 0;
  std::u16string Text;
};

struct TTextLine {
  std::vector<TTextRun> Runs;
  int Width = 0;
  // Offset and width of the underlined mnemonic character on this line; -1 when none.
  int UnderlineX = -1;
  int UnderlineWidth = 0;
};

struct TTextLayout {
  std::vector<TTextLine> Lines;
  int LineHeight = 0;
  int Width = 0;  // of the widest line
  int Height() const noexcept { return LineHeight * static_cast<int>(Lines.size()); }
};

// Removes the mnemonic prefixes of text: a single "&" disappears and marks the next character,
// "&&" becomes "&"; a final lone "&" stays. mnemonic receives the index of the marked character in
// the result, or -1 (the last marked one when several are).
std::u16string StripMnemonics(std::u16string_view text, int* mnemonic);

// Lays out text in font under flags (DT_WORDBREAK, DT_SINGLELINE, DT_EXPANDTABS, DT_NOPREFIX;
// alignment is left to the caller). wrap_width is the width for DT_WORDBREAK; a word wider than it
// keeps a line of its own and is not broken. Empty text gives one empty line.
TTextLayout LayoutText(std::u16string_view text, const TFontData& font, uint32_t flags,
                       int wrap_width);

}  // namespace plat
