// The code page of the values of a window's language column, and conversions between those bytes
// and the UTF-8 of exchange files.
//
// A window keeps 8-bit text in the code page of each language's charset: the charset named in the
// window's own CharSets entry (the entry whose identifier is the window's class) for that
// language, so that Russian values are Windows-1251 bytes where the language sets
// RUSSIAN_CHARSET; DEFAULT_CHARSET, a missing entry or an unknown name mean the system ANSI code
// page (Windows-1252 unless changed). A window whose lists are UTF-8 (IsUTF8) needs no conversion.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tools/qlconvert/translation_set.h"

namespace qlconvert {

// The code page of language's values in window: plat::CP_UTF8 for a UTF-8 window; forced when it
// is not 0; else the code page of the language's charset as described above.
int ValueCodePage(const TWindow& window, int language, int forced);

// The code page of the charset called name (exact charset name); nullopt for any other text.
std::optional<int> CharsetNameCodePage(std::string_view name);

// Value bytes in code_page as UTF-8.
std::string ToUtf8(std::string_view value, int code_page);
// UTF-8 text as bytes of code_page; nullopt when text is not well-formed UTF-8 or holds a
// character that code_page cannot represent (nothing is replaced by "?").
std::optional<std::string> FromUtf8(std::string_view text, int code_page);

}  // namespace qlconvert
