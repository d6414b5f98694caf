#include "platform/rtl/unit.h"

#include "platform/rtl/format_settings.h"

namespace plat {

void InitializeRtlUnit() {
  // The user's locale decides the format settings; the collator follows it on first use.
  FormatSettings() = LocaleFormatSettings(UserLocaleName());
}

}  // namespace plat
