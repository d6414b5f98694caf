/*
 * Holds one process-wide TFormatSettings, filled on first use with the English (United States)
 * values, which ResetFormatSettings can put back by assignment, and reads the user's locale name
 * from the environment.
 */
#include "platform/rtl/format_settings.h"

#include <cstdlib>

namespace plat {

TFormatSettings& FormatSettings() {
  // A function-local static is set up once, on the first call; every later caller gets the same
  // object and sees whatever was written through the returned reference.
  static TFormatSettings settings = EnglishUSFormatSettings();
  return settings;
}

TFormatSettings EnglishUSFormatSettings() {
  TFormatSettings s;
  s.CurrencyString = "$";
  s.CurrencyFormat = 0;
  s.NegCurrFormat = 0;
  s.ThousandSeparator = ',';
  s.DecimalSeparator = '.';
  s.CurrencyDecimals = 2;
  s.DateSeparator = '/';
  s.TimeSeparator = ':';
  s.ListSeparator = ',';
  s.ShortDateFormat = "M/d/yyyy";
  s.LongDateFormat = "dddd, MMMM d, yyyy";
  s.TimeAMString = "AM";
  s.TimePMString = "PM";
  s.ShortTimeFormat = "h:mm AMPM";
  s.LongTimeFormat = "h:mm:ss AMPM";
  s.ShortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  s.LongMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                      "July",    "August",   "September", "October", "November", "December"};
  s.ShortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  s.LongDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  s.TwoDigitYearCenturyWindow = 50;
  return s;
}

void ResetFormatSettings() {
  FormatSettings() = EnglishUSFormatSettings();
}

std::string UserLocaleName() {
  std::string name;
  // LC_ALL is checked before LC_TIME and LANG; a variable that is set but empty is skipped as if
  // it were unset.
  for (const char* var : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* value = std::getenv(var);
    if (value != nullptr && *value != '\0') {
      name = value;
      break;
    }
  }
  // Cuts at the first "." or "@", so "de_DE.UTF-8@euro" gives "de_DE"; with neither present,
  // find_first_of gives npos and substr keeps the whole name.
  name = name.substr(0, name.find_first_of(".@"));
  if (name == "C" || name == "POSIX") return {};
  return name;
}

}  // namespace plat
