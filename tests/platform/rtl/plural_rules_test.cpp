/*
 * Checks the plural-category lookup in four tests. The categories it gives for six languages are
 * compared with a hand-written table and with ICU asked directly. It also checks how language
 * names and tags map to locales, and how unknown locales and negative, NaN and infinite numbers
 * are handled. Last, it checks the round trip between categories and their names. Every test runs
 * under the RtlTest fixture, so format settings and the code page are reset around it.
 */
#include "platform/rtl/plural_rules.h"

#include <unicode/locid.h>
#include <unicode/plurrule.h>

#include <limits>
#include <memory>

#include "tests/platform/rtl/rtl_fixture.h"

namespace plat::test {
namespace {

using PluralRulesTest = RtlTest;
using C = TPluralCategory;

// The category ICU's own rules give, asked without our cache or our handling of the number.
std::string IcuCategory(const char* locale, double n) {
  UErrorCode status = U_ZERO_ERROR;
  // forLocale hands over a new rules object, so the unique_ptr frees it when the helper returns.
  std::unique_ptr<icu::PluralRules> rules(icu::PluralRules::forLocale(icu::Locale(locale), status));
  EXPECT_TRUE(U_SUCCESS(status));
  std::string keyword;
  rules->select(n).toUTF8String(keyword);
  return keyword;
}

// The CLDR categories of the six languages for the numbers that tell their rules apart, written
// out by hand and checked against ICU asked directly.
TEST_F(PluralRulesTest, CategoriesOfSixLanguages) {
  // The eleven numbers line up with the eleven entries of each row's expected array. For example,
  // 21 and 101 split Russian (one) from Polish (many), and 1.5 gives other in all six languages.
  const double numbers[] = {0, 1, 2, 3, 5, 11, 21, 22, 25, 101, 1.5};
  struct Row {
    const char* language;  // as a language component names it
    const char* locale;
    C expected[11];
  };
  const C O = C::kOther, I = C::kOne, F = C::kFew, M = C::kMany, Z = C::kZero, T = C::kTwo;
  const Row rows[] = {
      {"English", "en", {O, I, O, O, O, O, O, O, O, O, O}},
      {"German", "de", {O, I, O, O, O, O, O, O, O, O, O}},
      {"Russian", "ru", {M, I, F, F, M, M, I, F, M, I, O}},
      {"Polish", "pl", {M, I, F, F, M, M, M, F, M, M, O}},
      {"Arabic", "ar", {Z, I, T, F, F, M, M, M, M, O, O}},
      {"Japanese", "ja", {O, O, O, O, O, O, O, O, O, O, O}},
  };
  for (const Row& row : rows) {
    // The language name goes through the name lookup first, so each row also proves its name maps
    // to its locale before any category is asked.
    const std::string locale = PluralLocaleOfLanguage(row.language);
    EXPECT_EQ(locale, row.locale);
    for (size_t i = 0; i < std::size(numbers); ++i) {
      SCOPED_TRACE(std::string(row.language) + " " + std::to_string(numbers[i]));
      EXPECT_EQ(PluralCategoryOf(locale, numbers[i]), row.expected[i]);
      // Names are compared rather than enums, so the hand-written table must agree with ICU's
      // keyword for the same number, not only with the code under test.
      EXPECT_EQ(PluralCategoryName(row.expected[i]), IcuCategory(row.locale, numbers[i]));
    }
  }
}

TEST_F(PluralRulesTest, LanguageNamesAndTags) {
  struct Row {
    const char* name;
    const char* locale;
  };
  const Row rows[] = {
      {"russian", "ru"},   {"RUSSIAN", "ru"},
      {"ru", "ru"},        {"pt-BR", "pt_BR"},
      {"de_AT", "de_AT"},  {"Portuguese (Brazil)", "pt_BR"},
      {"Language N3", ""}, {"", ""},
      {"xx", ""},          {"English\x01", ""},
      {"Русский", "ru"},   {"DEUTSCH", "de"},
      {"polski", "pl"},    {"\xd0\xf3\xf1", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(PluralLocaleOfLanguage(row.name), row.locale);
  }
}

TEST_F(PluralRulesTest, UnknownLocalesAndOddNumbers) {
  EXPECT_EQ(PluralCategoryOf("", 1), C::kOther) << "the root rules know only other";
  EXPECT_EQ(PluralCategoryOf("no_such_locale", 1), C::kOther);
  EXPECT_EQ(PluralCategoryOf("ru", -1), C::kOne) << "a negative number counts as its size";
  EXPECT_EQ(PluralCategoryOf("ru", -22), C::kFew);
  // NaN and infinity have no category of their own in these rules and fall to other.
  EXPECT_EQ(PluralCategoryOf("ru", std::numeric_limits<double>::quiet_NaN()), C::kOther);
  EXPECT_EQ(PluralCategoryOf("ru", std::numeric_limits<double>::infinity()), C::kOther);
  EXPECT_EQ(PluralCategoryOf("en", 1.0), C::kOne) << "1.0 shows no fraction digit";
}

TEST_F(PluralRulesTest, CategoryNames) {
  // Casting each index below kPluralCategoryCount to a category assumes the enum's values run from
  // 0 without gaps.
  for (int i = 0; i < kPluralCategoryCount; ++i) {
    const auto category = static_cast<C>(i);
    EXPECT_EQ(PluralCategoryOfName(PluralCategoryName(category)), category);
  }
  EXPECT_EQ(PluralCategoryOfName("One"), std::nullopt) << "names are exact";
  EXPECT_EQ(PluralCategoryOfName(""), std::nullopt);
  // The rule text is compared exactly, so even the doubled spaces must match.
  EXPECT_EQ(PluralRulesText("en"), "one: i  in 1..1 and v  in 0..0; other: ");
}

}  // namespace
}  // namespace plat::test
