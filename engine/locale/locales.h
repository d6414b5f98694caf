// Setting one of the fifteen locale items in the platform's format settings.
#pragma once

#include <string_view>

#include "platform/rtl/format_settings.h"

namespace ql {

// Sets the setting of the locale item called item (exact name) from value: texts as they are,
// separators as value's first character, month and day names from value's comma text in order
// (at most 12 or 7; missing items keep their names). An unknown item or an empty value changes
// nothing and gives false.
bool SetLocaleItem(plat::TFormatSettings& settings, std::string_view item, std::string_view value);

}  // namespace ql
