// The codes of languages in exchange files (PO's "Language" header, XLIFF's source-language and
// target-language, the names of the files of several languages), and the way back from a code or
// a name to a set's language. One table serves both ways: the locales whose names, in English or
// in their own language, plat::PluralLocaleOfLanguage knows ("German", "Deutsch" and "de" all
// stand for the locale "de").
#pragma once

#include <string>
#include <string_view>

namespace qlconvert {

// The BCP 47 tag of the language called name (UTF-8; a name or a tag), such as "de" or "pt-BR";
// "" when the name names no locale.
std::string LanguageCode(std::string_view name);

// The same as gettext writes it in a PO file's "Language" header ("pt_BR"); "" as above.
std::string PoLanguageCode(std::string_view name);

// A tag for XLIFF's source-language and target-language attributes: the language's code, else a
// private use tag "x-" followed by up to eight letters and digits of the name ("x-lang" when it
// has none).
std::string XliffLanguageTag(std::string_view name);

// Whether a and b (names in UTF-8 or codes) stand for one language: the same text, or the same
// locale ("de" and "German", "Русский" and "ru"). Names of no locale match only themselves.
bool SameLanguage(std::string_view a, std::string_view b);

}  // namespace qlconvert
