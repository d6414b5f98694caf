/*
 * Derives the codes of languages from the locale that plat::PluralLocaleOfLanguage gives for a
 * name or code. That locale, such as "pt_BR", serves PO directly; LanguageCode swaps "_" for "-".
 * XliffLanguageTag falls back to a private-use tag, and SameLanguage compares locales.
 */
#include "tools/qlconvert/language_codes.h"

#include "platform/rtl/plural_rules.h"

namespace qlconvert {

namespace {

bool IsAsciiAlnum(unsigned char c) {
  // ASCII only: any byte of a multi-byte UTF-8 character fails.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string LanguageCode(std::string_view name) {
  std::string code = plat::PluralLocaleOfLanguage(name);
  for (char& c : code) {
    if (c == '_') c = '-';
  }
  return code;
}

std::string PoLanguageCode(std::string_view name) {
  return plat::PluralLocaleOfLanguage(name);
}

std::string XliffLanguageTag(std::string_view name) {
  if (std::string code = LanguageCode(name); !code.empty()) return code;
  std::string tag = "x-";
  for (unsigned char c : name) {
    // The check tag.size() < 10 caps the tag at "x-" plus eight characters.
    if (IsAsciiAlnum(c) && tag.size() < 10) tag += static_cast<char>(c);
  }
  // A size of 2 means no letter or digit was found, so the result is "x-lang".
  if (tag.size() == 2) tag += "lang";
  return tag;
}

bool SameLanguage(std::string_view a, std::string_view b) {
  if (a == b) return true;
  const std::string locale = plat::PluralLocaleOfLanguage(a);
  // The empty check stops two unknown names from matching through their shared "" locale.
  return !locale.empty() && locale == plat::PluralLocaleOfLanguage(b);
}

}  // namespace qlconvert
