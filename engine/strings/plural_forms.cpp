/*
 * Builds and splits plural-form identifiers: PluralFormIdentifier joins base, separator and
 * category name, and ParsePluralFormIdentifier takes such an identifier apart again.
 */
#include "engine/strings/plural_forms.h"

namespace ql {

std::string PluralFormIdentifier(std::string_view base, plat::TPluralCategory category) {
  std::string identifier(base);
  identifier += kPluralSeparator;
  identifier += plat::PluralCategoryName(category);
  return identifier;
}

std::optional<TPluralFormIdentifier> ParsePluralFormIdentifier(std::string_view identifier) {
  // Splitting at the last separator lets the base itself contain "#": "a#b#few" gives base "a#b"
  // and category few.
  const size_t separator = identifier.rfind(kPluralSeparator);
  if (separator == std::string_view::npos || separator == 0) return std::nullopt;
  const std::optional<plat::TPluralCategory> category =
      plat::PluralCategoryOfName(identifier.substr(separator + 1));
  if (!category) return std::nullopt;
  return TPluralFormIdentifier{identifier.substr(0, separator), *category};
}

}  // namespace ql
