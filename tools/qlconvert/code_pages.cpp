/*
 * Picks the code page that a window's language values are stored in, and converts between those
 * bytes and UTF-8. Conversions toward the window refuse any text that would not survive a round
 * trip.
 */
#include "tools/qlconvert/code_pages.h"

#include "engine/locale/charsets.h"
#include "platform/rtl/codepage.h"

namespace qlconvert {

// The first rule that applies wins. A UTF-8 window wins even over a forced page. Next comes the
// forced page, then the charset named in the window's own CharSets entry for that language.
// Otherwise the system ANSI page is used.
int ValueCodePage(const TWindow& window, int language, int forced) {
  if (window.is_utf8) return plat::CP_UTF8;
  if (forced != 0) return forced;
  const TUnit* own = window.FindUnit(ql::stCharSets, window.class_name);
  if (own != nullptr) {
    if (std::optional<int> code_page = CharsetNameCodePage(own->Value(language))) return *code_page;
  }
  return plat::GetACP();
}

std::optional<int> CharsetNameCodePage(std::string_view name) {
  if (std::optional<uint8_t> charset = ql::CharsetByName(name)) {
    return ql::CharsetCodePage(*charset);
  }
  return std::nullopt;
}

std::string ToUtf8(std::string_view value, int code_page) {
  if (code_page == plat::CP_UTF8) return std::string(value);
  return plat::WideToUtf8(plat::AnsiToWide(value, code_page));
}

std::optional<std::string> FromUtf8(std::string_view text, int code_page) {
  // An empty text is answered at once. An empty wide result further down then always means that
  // decoding failed.
  if (text.empty()) return std::string();
  const std::u16string wide = plat::Utf8ToWide(text);
  // Re-encoding the decoded text must give back the same bytes. Malformed UTF-8 therefore fails
  // here instead of being silently replaced.
  if (wide.empty() || plat::WideToUtf8(wide) != text) return std::nullopt;
  if (code_page == plat::CP_UTF8) return std::string(text);
  std::string bytes = plat::WideToAnsi(wide, code_page);
  // Decoding the bytes again must give the same wide text. A character that the code page replaced
  // (for example by "?") makes the conversion fail.
  if (plat::AnsiToWide(bytes, code_page) != wide) return std::nullopt;
  return bytes;
}

}  // namespace qlconvert
