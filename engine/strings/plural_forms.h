// How a text with plural forms is kept in a translation list: one ordinary entry per plural
// category, its identifier the base identifier, kPluralSeparator and the category's name
// ("FilesFound#few"). Nothing else marks such entries, so every list format, merge and import
// carries them as it carries any entry.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/rtl/plural_rules.h"

namespace ql {

inline constexpr char kPluralSeparator = '#';

// base, "#" and the category's name.
std::string PluralFormIdentifier(std::string_view base, plat::TPluralCategory category);

struct TPluralFormIdentifier {
  std::string_view base;
  plat::TPluralCategory category;
};
// The parts of an identifier that PluralFormIdentifier makes: the text before the last "#" (not
// empty) and the category named after it (exact, lower case); nullopt for any other identifier.
std::optional<TPluralFormIdentifier> ParsePluralFormIdentifier(std::string_view identifier);

}  // namespace ql
