/*
 * Writes one named locale item into format settings, parsing month and day lists from comma text.
 */
#include "engine/locale/locales.h"

#include <array>
#include <string>

#include "engine/locale/locale_items.h"
#include "platform/classes/strings.h"

namespace ql {

namespace {

template <size_t N>
void SetNames(std::array<std::string, N>& names, std::string_view value) {
  plat::TStringList items;
  items.SetCommaText(value);
  // Only the first min(Count, N) slots are written: five names for the twelve months replace
  // months 1 to 5 and leave 6 to 12 as they were.
  for (int i = 0; i < items.Count() && i < static_cast<int>(N); ++i) {
    names[static_cast<size_t>(i)] = items.Strings(i);
  }
}

}  // namespace

bool SetLocaleItem(plat::TFormatSettings& s, std::string_view item, std::string_view value) {
  // Checked first, which also makes value[0] valid for the separator cases below.
  if (value.empty()) return false;
  int index = -1;
  // Exact, case-sensitive match against the table; an unmatched name leaves index at -1, which the
  // default case turns into false.
  for (int i = 0; i < kLocaleItemCount; ++i) {
    if (kLocaleItemNames[static_cast<size_t>(i)] == item) {
      index = i;
      break;
    }
  }
  const std::string text(value);
  switch (index) {
    case 0:
      s.CurrencyString = text;
      break;
    case 1:
      s.ThousandSeparator = value[0];
      break;
    case 2:
      s.DecimalSeparator = value[0];
      break;
    case 3:
      s.DateSeparator = value[0];
      break;
    case 4:
      s.ShortDateFormat = text;
      break;
    case 5:
      s.LongDateFormat = text;
      break;
    case 6:
      s.TimeSeparator = value[0];
      break;
    case 7:
      s.TimeAMString = text;
      break;
    case 8:
      s.TimePMString = text;
      break;
    case 9:
      s.ShortTimeFormat = text;
      break;
    case 10:
      s.LongTimeFormat = text;
      break;
    case 11:
      SetNames(s.ShortMonthNames, value);
      break;
    case 12:
      SetNames(s.LongMonthNames, value);
      break;
    case 13:
      SetNames(s.ShortDayNames, value);
      break;
    case 14:
      SetNames(s.LongDayNames, value);
      break;
    default:
      return false;
  }
  return true;
}

}  // namespace ql
