/*
 * Reads the fifteen locale items out of a format settings object as texts, in the order of
 * kLocaleItemNames.
 */
#include "engine/locale/locale_items.h"

namespace ql {

namespace {

template <size_t N>
std::string JoinNames(const std::array<std::string, N>& names) {
  std::string joined;
  for (size_t i = 0; i < N; ++i) {
    // Commas go only between names: seven day names give six commas.
    if (i > 0) joined += ',';
    joined += names[i];
  }
  return joined;
}

}  // namespace

TLocaleValues CaptureLocaleValues(const plat::TFormatSettings& s) {
  // Each position here must match the same position in kLocaleItemNames, since the result type is
  // indexed like that table.
  return {s.CurrencyString,
          std::string(1, s.ThousandSeparator),
          std::string(1, s.DecimalSeparator),
          std::string(1, s.DateSeparator),
          s.ShortDateFormat,
          s.LongDateFormat,
          std::string(1, s.TimeSeparator),
          s.TimeAMString,
          s.TimePMString,
          s.ShortTimeFormat,
          s.LongTimeFormat,
          JoinNames(s.ShortMonthNames),
          JoinNames(s.LongMonthNames),
          JoinNames(s.ShortDayNames),
          JoinNames(s.LongDayNames)};
}

}  // namespace ql
