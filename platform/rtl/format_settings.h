// The process-wide locale format settings used by every number, currency, date and time conversion
// of the platform. Texts are 8-bit in the system ANSI code page. The settings are written on the
// user-interface thread only and read without locking.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace plat {

struct TFormatSettings {
  std::string CurrencyString;
  // Position of the currency string for positive amounts: 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $".
  uint8_t CurrencyFormat = 0;
  // Form of negative amounts, 0..15: ($1) -$1 $-1 $1- (1$) -1$ 1-$ 1$- -1 $ -$ 1 1 $- $ 1- $ -1
  // 1- $ ($ 1) (1 $).
  uint8_t NegCurrFormat = 0;
  char ThousandSeparator = ',';
  char DecimalSeparator = '.';
  uint8_t CurrencyDecimals = 2;
  char DateSeparator = '/';
  char TimeSeparator = ':';
  char ListSeparator = ',';
  std::string ShortDateFormat;
  std::string LongDateFormat;
  std::string TimeAMString;
  std::string TimePMString;
  std::string ShortTimeFormat;
  std::string LongTimeFormat;
  std::array<std::string, 12> ShortMonthNames;  // January first
  std::array<std::string, 12> LongMonthNames;
  std::array<std::string, 7> ShortDayNames;  // Sunday first
  std::array<std::string, 7> LongDayNames;
  // Two-digit years are read as the year within this many years before the current one and
  // (100 - window) years after it; 0 puts them in the current century.
  uint16_t TwoDigitYearCenturyWindow = 50;
};

// The one process-wide instance.
TFormatSettings& FormatSettings();

// The settings of English (United States), the platform's defaults without a usable user locale.
TFormatSettings EnglishUSFormatSettings();

// Replaces the process-wide settings by EnglishUSFormatSettings().
void ResetFormatSettings();

// Settings for the named ICU locale ("de_DE", "fr_FR"): separators, names, AM/PM strings, currency,
// and date and time patterns converted to the platform's format letters. "C", "POSIX", "" and
// names of no known language give EnglishUSFormatSettings().
TFormatSettings LocaleFormatSettings(const std::string& locale_name);

// The user's locale name from LC_ALL, LC_TIME or LANG (first set wins), without encoding or
// modifier ("de_DE.UTF-8@euro" gives "de_DE"); "" when none is set or it is "C" or "POSIX".
std::string UserLocaleName();

}  // namespace plat
