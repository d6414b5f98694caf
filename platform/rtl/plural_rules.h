// Plural categories of numbers by language (the CLDR rules, through ICU's plural rules): which of
// the forms zero, one, two, few, many and other a language uses for a number, and the locale of a
// language named the way language components name theirs ("Russian", or a tag such as "ru").
// All functions are thread-safe; rules and name look-ups are made once per locale and name.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// In CLDR's order, which is also the order of the forms in exchange files.
enum class TPluralCategory : uint8_t { kZero, kOne, kTwo, kFew, kMany, kOther };
inline constexpr int kPluralCategoryCount = 6;
inline constexpr std::array<std::string_view, kPluralCategoryCount> kPluralCategoryNames = {
    "zero", "one", "two", "few", "many", "other"};

std::string_view PluralCategoryName(TPluralCategory category);
// The category of a name of kPluralCategoryNames (exact, lower case); nullopt for any other text.
std::optional<TPluralCategory> PluralCategoryOfName(std::string_view name);

// The locale (ICU's identifier, such as "ru" or "pt_BR") whose plural rules a language follows,
// by its name in UTF-8: a name that is a locale tag of a language ICU knows ("ru", "pt-BR",
// "de_AT") is that locale; otherwise the name compared, case ignored, with the names of ICU's
// locales in English and in their own language, the language alone ("Russian", "Русский") or with
// its region ("Portuguese (Brazil)"). "" for any other name: it follows the root rules, where
// every number is "other".
std::string PluralLocaleOfLanguage(std::string_view language_name);

// The category of n in locale (as PluralLocaleOfLanguage gives it; "" and a locale ICU does not
// have follow the root rules). Fractions
// count with the digits the shortest decimal form of n shows (1.5 has one); a negative number
// counts as its absolute value; NaN and the infinities are "other".
TPluralCategory PluralCategoryOf(std::string_view locale, double n);

// ICU's text of locale's rules, one "category: condition" per category joined by "; ", the last
// one "other: " (for instance "one: i  in 1..1 and v  in 0..0; other: ").
std::string PluralRulesText(std::string_view locale);

}  // namespace plat
