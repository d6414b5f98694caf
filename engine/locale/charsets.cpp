/*
 * Maps charset names to their numeric values by a linear scan of a fixed table, and converts text
 * through the code page the platform assigns to a charset.
 */
#include "engine/locale/charsets.h"

#include "platform/rtl/codepage.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/text_compare.h"

namespace ql {

const TCharsetName kCharsetNames[19] = {
    {"ANSI_CHARSET", 0},      {"DEFAULT_CHARSET", 1},    {"SYMBOL_CHARSET", 2},
    {"MAC_CHARSET", 77},      {"SHIFTJIS_CHARSET", 128}, {"HANGEUL_CHARSET", 129},
    {"JOHAB_CHARSET", 130},   {"GB2312_CHARSET", 134},   {"CHINESEBIG5_CHARSET", 136},
    {"GREEK_CHARSET", 161},   {"TURKISH_CHARSET", 162},  {"VIETNAMESE_CHARSET", 163},
    {"HEBREW_CHARSET", 177},  {"ARABIC_CHARSET", 178},   {"BALTIC_CHARSET", 186},
    {"RUSSIAN_CHARSET", 204}, {"THAI_CHARSET", 222},     {"EASTEUROPE_CHARSET", 238},
    {"OEM_CHARSET", 255}};

std::optional<uint8_t> CharsetByName(std::string_view name) {
  for (const TCharsetName& entry : kCharsetNames) {
    if (entry.name == name) return entry.value;
  }
  return std::nullopt;
}

std::optional<uint8_t> CharsetByNameIgnoreCase(std::string_view name) {
  for (const TCharsetName& entry : kCharsetNames) {
    if (plat::SameText(entry.name, name)) return entry.value;
  }
  return std::nullopt;
}

int CharsetCodePage(int charset) {
  int code_page = plat::CharsetToCodePage(charset);
  // A 0 from the platform means the charset has no code page of its own, so the system ANSI code
  // page stands in.
  return code_page != 0 ? code_page : plat::CP_ACP;
}

std::u16string AnsiToWideWithCharset(std::string_view text, int charset) {
  // Empty text returns before any conversion, so it can never raise.
  if (text.empty()) return {};
  try {
    return plat::AnsiToWide(text, CharsetCodePage(charset));
  } catch (const plat::Exception&) {
    // Any platform exception from the conversion is replaced, so callers see only EAbort and the
    // original message is dropped.
    throw plat::EAbort("Operation aborted");
  }
}

std::string WideToAnsiWithCharset(std::u16string_view text, int charset) {
  if (text.empty()) return {};
  try {
    return plat::WideToAnsi(text, CharsetCodePage(charset));
  } catch (const plat::Exception&) {
    throw plat::EAbort("Operation aborted");
  }
}

}  // namespace ql
