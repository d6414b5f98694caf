/*
 * Registers the graphics layer at start-up. Two converter pairs let the component streams read and
 * write TColor and TFontCharset values as identifiers as well as integers. The charset pair
 * searches one fixed table in both directions, and the colour pair passes through IdentToColor and
 * ColorToIdent. The six graphics classes go to the class registry, and TBitmap and TIcon are also
 * registered as graphic classes.
 */
#include "platform/graphics/unit.h"

#include <array>
#include <string_view>

#include "platform/classes/class_registry.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/color.h"
#include "platform/graphics/icon.h"
#include "platform/graphics/picture.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/text_compare.h"
#include "platform/streaming/integer_consts.h"

namespace plat {

namespace {

struct CharsetName {
  int value;
  std::string_view name;
};

// Both look-ups scan this table in order and stop at the first match, so if two entries shared a
// value, the earlier name would be the one written back.
constexpr std::array<CharsetName, 19> kCharsetNames = {{
    {ANSI_CHARSET, "ANSI_CHARSET"},
    {DEFAULT_CHARSET, "DEFAULT_CHARSET"},
    {SYMBOL_CHARSET, "SYMBOL_CHARSET"},
    {MAC_CHARSET, "MAC_CHARSET"},
    {SHIFTJIS_CHARSET, "SHIFTJIS_CHARSET"},
    {HANGEUL_CHARSET, "HANGEUL_CHARSET"},
    {JOHAB_CHARSET, "JOHAB_CHARSET"},
    {GB2312_CHARSET, "GB2312_CHARSET"},
    {CHINESEBIG5_CHARSET, "CHINESEBIG5_CHARSET"},
    {GREEK_CHARSET, "GREEK_CHARSET"},
    {TURKISH_CHARSET, "TURKISH_CHARSET"},
    {VIETNAMESE_CHARSET, "VIETNAMESE_CHARSET"},
    {HEBREW_CHARSET, "HEBREW_CHARSET"},
    {ARABIC_CHARSET, "ARABIC_CHARSET"},
    {BALTIC_CHARSET, "BALTIC_CHARSET"},
    {RUSSIAN_CHARSET, "RUSSIAN_CHARSET"},
    {THAI_CHARSET, "THAI_CHARSET"},
    {EASTEUROPE_CHARSET, "EASTEUROPE_CHARSET"},
    {OEM_CHARSET, "OEM_CHARSET"},
}};

// A linear scan comparing with SameText; an identifier not in the table gives std::nullopt.
std::optional<int64_t> CharsetIdentToInt(std::string_view ident) {
  for (const CharsetName& c : kCharsetNames) {
    if (SameText(c.name, ident)) return c.value;
  }
  return std::nullopt;
}

// The inverse scan: a value with no entry gives std::nullopt, and a found name is copied into a
// new std::string.
std::optional<std::string> CharsetIntToIdent(int64_t value) {
  for (const CharsetName& c : kCharsetNames) {
    if (c.value == value) return std::string(c.name);
  }
  return std::nullopt;
}

std::optional<int64_t> ColorIdentToInt(std::string_view ident) {
  if (auto c = IdentToColor(ident)) return *c;
  return std::nullopt;
}

// The int64_t is narrowed to TColor by a plain cast; the result of ColorToIdent is returned
// unchanged.
std::optional<std::string> ColorIntToIdent(int64_t value) {
  return ColorToIdent(static_cast<TColor>(value));
}

}  // namespace

void InitializeGraphicsUnit() {
  RegisterIntegerConsts("TColor", &ColorIdentToInt, &ColorIntToIdent);
  RegisterIntegerConsts("TFontCharset", &CharsetIdentToInt, &CharsetIntToIdent);
  RegisterClasses({TFont::StaticClass(), TBrush::StaticClass(), TPen::StaticClass(),
                   TBitmap::StaticClass(), TIcon::StaticClass(), TPicture::StaticClass()});
  RegisterGraphicClass(TBitmap::StaticClass());
  RegisterGraphicClass(TIcon::StaticClass());
}

}  // namespace plat
