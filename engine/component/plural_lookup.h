// Plural forms by identifier and number. A text whose wording follows a number is kept in Strings
// as one entry per plural category (plural_forms.h: FilesFound#one, FilesFound#few,
// FilesFound#many, FilesFound#other), and each language picks the category of the number by its
// own plural rules (the CLDR rules of the language's locale, PluralLocale).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ql {

class TqlCustomLang;

// The form for n: for each language tried, the value of the entry of the category that n has in
// that language's rules, or the language's "other" value when that one is empty or missing. The
// languages are tried as LookupStringWithFallback tries them (the active language; with
// UseDefaultLanguage the default language; language 1), and test mode replaces an empty form of a
// language above 1 by the pseudo-translation of language 1's form for n. "" when no language has a
// form. With DoRaiseExceptions, ELanguageError "String identifier "<name>" not found!" when the
// list has neither the entry of the active language's category nor the "other" entry. The list
// read is the one FindTranslation reads for Strings (another component's with loUseExtUDStrings).
std::string GetPluralString(TqlCustomLang& lang, std::string_view name, double n);

// GetPluralString's form with n put in by plat::Format as its one integer argument ("%d"). Under
// test mode language 1's form is formatted first and the result pseudo-translated, so that
// padding never lands inside a format specifier. A form whose specifiers do not take one integer
// raises Format's EConvertError.
std::string FormatPluralString(TqlCustomLang& lang, std::string_view name, int64_t n);

// The locale whose plural rules language (1-based) follows: plat::PluralLocaleOfLanguage of its
// name in LangNames, read in the code page of the language's charset (the owner's CharSets entry)
// or as UTF-8 with IsUTF8; "" (every number is "other") for a language without a known name.
std::string PluralLocale(const TqlCustomLang& lang, int language);

}  // namespace ql
