// Charset names and code pages, the active charset, and the locale items of a language.
#include <gtest/gtest.h>

#include "engine/apply/apply_language.h"
#include "engine/locale/charsets.h"
#include "engine/locale/locales.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/format_settings.h"
#include "tests/engine/apply_fixture.h"
#include "tests/support/scoped_settings.h"

namespace ql::engine_test {
namespace {

// CharsetByName needs the exact spelling, so "ansi_charset" has no value there but maps to 0
// through CharsetByNameIgnoreCase; unknown and empty names give std::nullopt.
TEST(CharsetTable, NamesMapToValuesExactlyOrIgnoringCase) {
  EXPECT_EQ(CharsetByName("ANSI_CHARSET"), 0);
  EXPECT_EQ(CharsetByName("DEFAULT_CHARSET"), 1);
  EXPECT_EQ(CharsetByName("RUSSIAN_CHARSET"), 204);
  EXPECT_EQ(CharsetByName("OEM_CHARSET"), 255);
  EXPECT_EQ(CharsetByName("ansi_charset"), std::nullopt);
  EXPECT_EQ(CharsetByNameIgnoreCase("ansi_charset"), 0);
  EXPECT_EQ(CharsetByName("KLINGON_CHARSET"), std::nullopt);
  EXPECT_EQ(CharsetByNameIgnoreCase(""), std::nullopt);
  // Each name in kCharsetNames must map back to its own value.
  for (const TCharsetName& entry : kCharsetNames) {
    SCOPED_TRACE(entry.name);
    EXPECT_EQ(CharsetByName(entry.name), entry.value);
  }
}

// The charset picks the code page for the conversion, so the same kind of byte text reads
// differently under the Russian, Greek and default charsets.
TEST(CharsetTable, ConversionsFollowTheCharsetsCodePage) {
  const std::string cyrillic = "\xCF\xF0\xE8\xE2\xE5\xF2";
  EXPECT_EQ(AnsiToWideWithCharset(cyrillic, plat::RUSSIAN_CHARSET), u"Привет");
  EXPECT_EQ(WideToAnsiWithCharset(u"Привет", plat::RUSSIAN_CHARSET), cyrillic);
  EXPECT_EQ(AnsiToWideWithCharset("\xE4", plat::DEFAULT_CHARSET), u"ä");  // system code page
  EXPECT_EQ(AnsiToWideWithCharset("\xE1", plat::GREEK_CHARSET), u"α");
  // Each character the ANSI charset's code page can't hold becomes one '?'.
  EXPECT_EQ(WideToAnsiWithCharset(u"Привет", plat::ANSI_CHARSET), "??????");
  EXPECT_EQ(AnsiToWideWithCharset("", plat::RUSSIAN_CHARSET), u"");
}

using ActiveCharsetTest = ApplyTest;

TEST_F(ActiveCharsetTest, OwnerEntryWithAnExactNameSetsIt) {
  struct Row {
    const char* rule;
    const char* entry;
    int expected;
  };
  // Rows are read for language 2, which is column 2 of the owner's class-name entry. Only an exact
  // charset name there sets the charset; otherwise it stays 1, the DEFAULT_CHARSET value.
  const Row rows[] = {
      {"exact name", "TApplyWindow|DEFAULT_CHARSET|ANSI_CHARSET|GREEK_CHARSET|", 0},
      {"another component's entry is not the owner's", "Label1|x|GREEK_CHARSET|", 1},
      {"other letter case is no charset here", "TApplyWindow|x|ansi_charset|", 1},
      {"unknown name", "TApplyWindow|x|WHATEVER|", 1},
      {"empty column", "TApplyWindow|x||", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    SetLines(lang->CharSets(), {row.entry});
    // Switching to language 1 first means that setting language 2 is a change of language for
    // every row.
    lang->SetActiveLanguage(1);
    lang->SetActiveLanguage(2);
    EXPECT_EQ(ActiveCharsetOf(*lang), row.expected);
  }
}

// Setup puts the process-wide format settings back to English US, so every test starts from values
// such as the DateSeparator '/' and the short month name "Mar".
class LocalesTest : public ApplyTest {
 protected:
  void SetUp() override {
    ApplyTest::SetUp();
    plat::FormatSettings() = plat::EnglishUSFormatSettings();
  }
  plat::test::ScopedFormatSettings restore_format_settings_;
};

TEST_F(LocalesTest, ItemsSetTheProcessWideSettings) {
  plat::TFormatSettings s = plat::EnglishUSFormatSettings();
  EXPECT_TRUE(SetLocaleItem(s, "Short Month Names", "Jan.,Feb."));
  EXPECT_EQ(s.ShortMonthNames[0], "Jan.");
  EXPECT_EQ(s.ShortMonthNames[1], "Feb.");
  EXPECT_EQ(s.ShortMonthNames[2], "Mar");  // the other ten stay
  // The eighth value has no slot among the seven day names, yet the call still returns true.
  EXPECT_TRUE(SetLocaleItem(s, "Long Day Names",
                            "Sonntag,Montag,Dienstag,Mittwoch,Donnerstag,"
                            "Freitag,Samstag,Extra"));
  EXPECT_EQ(s.LongDayNames[0], "Sonntag");
  EXPECT_EQ(s.LongDayNames[6], "Samstag");
  EXPECT_TRUE(SetLocaleItem(s, "Thousand Separator", " "));
  EXPECT_EQ(s.ThousandSeparator, ' ');
  EXPECT_TRUE(SetLocaleItem(s, "Decimal Separator", ",x"));  // the first character
  EXPECT_EQ(s.DecimalSeparator, ',');
  EXPECT_TRUE(SetLocaleItem(s, "Currency String", "EUR"));
  EXPECT_EQ(s.CurrencyString, "EUR");
  EXPECT_TRUE(SetLocaleItem(s, "Long Time Format", "hh:nn:ss"));
  EXPECT_EQ(s.LongTimeFormat, "hh:nn:ss");
  // An empty value sets nothing, returns false and leaves the '/' in place.
  EXPECT_FALSE(SetLocaleItem(s, "Date Separator", ""));
  EXPECT_EQ(s.DateSeparator, '/');
  EXPECT_FALSE(SetLocaleItem(s, "date separator", "."));  // names compare exactly
  EXPECT_EQ(s.DateSeparator, '/');
}

TEST_F(LocalesTest, ApplyingALanguageSetsItsLocalesAndRestoresNothing) {
  lang->SetNumOfLanguages(2);
  lang->SetChangeLocales(true);
  // The component starts with 15 locale items before SetLines replaces them with these four.
  ASSERT_EQ(lang->Locales()->Count(), 15);
  SetLines(lang->Locales(), {"Thousand Separator|,| |", "Decimal Separator|.|,|",
                             "Short Month Names|Jan,Feb|J\xE4n,Feb|", "Currency String|$||"});
  // Language 2's columns go into the process-wide settings. The empty currency column leaves "$"
  // in place, and month names after the second keep their English values.
  lang->SetActiveLanguage(2);
  EXPECT_EQ(plat::FormatSettings().ThousandSeparator, ' ');
  EXPECT_EQ(plat::FormatSettings().DecimalSeparator, ',');
  EXPECT_EQ(plat::FormatSettings().ShortMonthNames[0], "J\xE4n");
  EXPECT_EQ(plat::FormatSettings().ShortMonthNames[11], "Dec");
  EXPECT_EQ(plat::FormatSettings().CurrencyString, "$");

  // The currency is changed by hand; switching back to language 1 then writes "$" from column 1
  // again instead of restoring any saved value.
  plat::FormatSettings().CurrencyString = "EUR";
  lang->SetActiveLanguage(1);
  EXPECT_EQ(plat::FormatSettings().ThousandSeparator, ',');
  EXPECT_EQ(plat::FormatSettings().CurrencyString, "$");

  // Without ChangeLocales the list is not applied.
  lang->SetChangeLocales(false);
  lang->SetActiveLanguage(2);
  EXPECT_EQ(plat::FormatSettings().ThousandSeparator, ',');
}

TEST_F(LocalesTest, GetDefaultFallsBackToLanguageOne) {
  lang->SetNumOfLanguages(2);
  lang->SetChangeLocales(true);
  // With ttGetDefault, the empty column 2 of the currency entry is taken from language 1.
  lang->SetTranslateType(ttGetDefault);
  SetLines(lang->Locales(), {"Currency String|GBP||"});
  lang->SetActiveLanguage(2);
  EXPECT_EQ(plat::FormatSettings().CurrencyString, "GBP");
}

}  // namespace
}  // namespace ql::engine_test
