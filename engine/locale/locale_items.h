// The fifteen locale items that a language can set: their names, as the identifiers of the Locales
// list's entries, and the platform format values they stand for.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/rtl/format_settings.h"

namespace ql {

inline constexpr int kLocaleItemCount = 15;

// In table order, the order in which new Locales entries are made.
inline constexpr std::array<std::string_view, kLocaleItemCount> kLocaleItemNames = {
    "Currency String",   "Thousand Separator", "Decimal Separator", "Date Separator",
    "Short Date Format", "Long Date Format",   "Time Separator",    "Time AM String",
    "Time PM String",    "Short Time Format",  "Long Time Format",  "Short Month Names",
    "Long Month Names",  "Short Day Names",    "Long Day Names"};

using TLocaleValues = std::array<std::string, kLocaleItemCount>;

// The values of the fifteen items in settings, in table order: separators as one-character texts,
// month and day names joined with "," (no blanks, no quotes, no trailing comma).
TLocaleValues CaptureLocaleValues(const plat::TFormatSettings& settings);

}  // namespace ql
