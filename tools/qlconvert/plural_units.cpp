/*
 * Reads a plural text's "one" and "other" forms from a window's Strings units, and maps a language
 * name to its gettext plurals through its locale.
 */
#include "tools/qlconvert/plural_units.h"

#include "engine/strings/plural_forms.h"

namespace qlconvert {

TPluralSources PluralSources(const TWindow& window, std::string_view base) {
  auto form = [&](plat::TPluralCategory category) -> std::string {
    const TUnit* unit = window.FindUnit(ql::stStrings, ql::PluralFormIdentifier(base, category));
    return unit != nullptr ? unit->Value(1) : std::string();
  };
  TPluralSources sources{form(plat::TPluralCategory::kOne), form(plat::TPluralCategory::kOther)};
  // Each empty form takes the other's text, so both are empty only when neither unit holds any
  // text.
  if (sources.msgid.empty()) sources.msgid = sources.msgid_plural;
  if (sources.msgid_plural.empty()) sources.msgid_plural = sources.msgid;
  return sources;
}

TGettextPlurals PluralsOfLanguage(std::string_view name) {
  return GettextPluralsOf(plat::PluralLocaleOfLanguage(name));
}

}  // namespace qlconvert
