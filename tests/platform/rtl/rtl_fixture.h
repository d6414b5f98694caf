// Common fixture of the run-time library tests: English (United States) format settings, code page
// 1252 and the en_US collation, whatever the machine's locale is.
#pragma once

#include <gtest/gtest.h>

#include "platform/rtl/codepage.h"
#include "platform/rtl/format_settings.h"
#include "platform/rtl/text_compare.h"

namespace plat::test {

class RtlTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { SetCollationLocale("en_US"); }
  void SetUp() override { Restore(); }
  void TearDown() override { Restore(); }

  static void Restore() {
    ResetFormatSettings();
    SetSystemCodePage(1252);
  }

  // German-style settings: "," decimal separator, "." thousand and date separator, day-first
  // dates, 24-hour times.
  static void UseGermanSettings() {
    TFormatSettings& fs = FormatSettings();
    fs.DecimalSeparator = ',';
    fs.ThousandSeparator = '.';
    fs.DateSeparator = '.';
    fs.ShortDateFormat = "dd/mm/yyyy";
    fs.LongTimeFormat = "hh:nn:ss";
    fs.ShortTimeFormat = "hh:nn";
    fs.CurrencyString = "\x80";  // the euro sign in 1252
    fs.CurrencyFormat = 3;
    fs.NegCurrFormat = 8;
  }
};

}  // namespace plat::test
