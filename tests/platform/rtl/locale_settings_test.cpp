/*
 * Tests how the locale name is picked from LC_ALL, LC_TIME and LANG, and how LocaleFormatSettings
 * fills TFormatSettings from a name. SetVar changes environment variables, and TearDown puts them
 * back.
 */
#include <cstdlib>

#include "platform/rtl/datetime.h"
#include "platform/rtl/numconv.h"
#include "platform/rtl/unit.h"
#include "tests/platform/rtl/rtl_fixture.h"

namespace plat::test {
namespace {

// Sets environment variables for one test and puts the old values back afterwards.
class LocaleSettingsTest : public RtlTest {
 protected:
  void SetVar(const char* name, const char* value) {
    const char* old = std::getenv(name);
    // was_set keeps an unset variable apart from one set to the empty string.
    saved_.push_back({name, old != nullptr, old != nullptr ? old : ""});
    if (value != nullptr)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  void TearDown() override {
    // Restoring in reverse means a variable saved several times ends at its oldest value, the one
    // from before the test.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->was_set)
        setenv(it->name.c_str(), it->value.c_str(), 1);
      else
        unsetenv(it->name.c_str());
    }
    RtlTest::TearDown();
  }

 private:
  struct Saved {
    std::string name;
    bool was_set;
    std::string value;
  };
  std::vector<Saved> saved_;
};

TEST_F(LocaleSettingsTest, UserLocaleNameFromTheEnvironment) {
  struct Row {
    const char *lc_all, *lc_time, *lang, *expected;
  };
  // LC_ALL wins over LC_TIME, which wins over LANG, and an empty LC_ALL is skipped. The codeset
  // and @ suffix are cut, and C, POSIX and no setting give an empty name.
  const Row rows[] = {
      {nullptr, nullptr, "de_DE.UTF-8", "de_DE"},
      {nullptr, "fr_FR@euro", "de_DE", "fr_FR"},
      {"ru_RU.UTF-8", "fr_FR", "de_DE", "ru_RU"},
      {"", nullptr, "de_DE", "de_DE"},
      {nullptr, nullptr, "C.UTF-8", ""},
      {nullptr, nullptr, "POSIX", ""},
      {nullptr, nullptr, nullptr, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.expected));
    SetVar("LC_ALL", r.lc_all);
    SetVar("LC_TIME", r.lc_time);
    SetVar("LANG", r.lang);
    EXPECT_EQ(UserLocaleName(), r.expected);
  }
}

TEST_F(LocaleSettingsTest, EnglishWithoutAUsableLocale) {
  const TFormatSettings us = EnglishUSFormatSettings();
  // Unknown names such as xx_YY fall back to US English as well.
  for (const char* name : {"", "C", "POSIX", "en_US", "xx_YY"}) {
    SCOPED_TRACE(name);
    TFormatSettings fs = LocaleFormatSettings(name);
    EXPECT_EQ(fs.ShortDateFormat, us.ShortDateFormat);
    EXPECT_EQ(fs.LongTimeFormat, us.LongTimeFormat);
    EXPECT_EQ(fs.CurrencyString, "$");
    EXPECT_EQ(fs.DecimalSeparator, '.');
    EXPECT_EQ(fs.LongMonthNames[0], "January");
    EXPECT_EQ(fs.ShortDayNames[0], "Sun");
  }
}

TEST_F(LocaleSettingsTest, GermanFromLocaleData) {
  const TFormatSettings fs = LocaleFormatSettings("de_DE");
  EXPECT_EQ(fs.DecimalSeparator, ',');
  EXPECT_EQ(fs.ThousandSeparator, '.');
  EXPECT_EQ(fs.DateSeparator, '.');
  EXPECT_EQ(fs.TimeSeparator, ':');
  // '/' in the format stands for DateSeparator, which is why DateTimeToStr prints dots below.
  EXPECT_EQ(fs.ShortDateFormat, "dd/MM/yyyy");
  EXPECT_EQ(fs.LongDateFormat, "dddd, d. MMMM yyyy");
  EXPECT_EQ(fs.LongTimeFormat, "hh:mm:ss");
  EXPECT_EQ(fs.CurrencyString, "\x80");
  EXPECT_EQ(fs.CurrencyFormat, 3);
  EXPECT_EQ(fs.LongMonthNames[2], "M\xE4rz") << "names are in the ANSI code page";
  EXPECT_EQ(fs.LongDayNames[0], "Sonntag");
  EXPECT_EQ(fs.LongDayNames[6], "Samstag");

  // The start-up takes the user's locale; conversions then follow it.
  SetVar("LC_ALL", "de_DE.UTF-8");
  // InitializeRtlUnit reads the LC_ALL value just set and installs the German settings globally.
  InitializeRtlUnit();
  EXPECT_EQ(FormatSettings().DecimalSeparator, ',');
  const TDateTime t = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0);
  EXPECT_EQ(DateTimeToStr(t), "05.03.2024 14:07:09");
  EXPECT_EQ(FormatDateTime("dddddd", t), "Dienstag, 5. M\xE4rz 2024");
  EXPECT_EQ(StrToDateTime(DateTimeToStr(t)), t);
  EXPECT_EQ(FloatToStr(1.5), "1,5");
}

TEST_F(LocaleSettingsTest, OtherLocalesReadBackWhatTheyWrite) {
  // Day-first, year-first, 12-hour and non-Latin locales.
  for (const char* name : {"en_GB", "fr_FR", "ru_RU", "ja_JP", "en_IN"}) {
    SCOPED_TRACE(name);
    // Replaces the whole global settings for each locale.
    FormatSettings() = LocaleFormatSettings(name);
    const TDateTime t = EncodeDate(2024, 11, 5) + EncodeTime(15, 4, 5, 0);
    EXPECT_EQ(StrToDateTime(DateTimeToStr(t)), t) << DateTimeToStr(t);
  }
}

}  // namespace
}  // namespace plat::test
