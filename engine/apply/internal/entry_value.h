// The value an application writes for one entry, shared by the walks of applying.
#pragma once

#include <string>
#include <string_view>

#include "engine/component/lang_component.h"

namespace plat {
class TStrings;
}  // namespace plat

namespace ql {

// The value of entry index of list for the active language: in test mode an empty value becomes
// the pseudo-translation of language 1's (never for Fonts, Locales and CharSets); then, with
// ttGetDefault, an empty value takes language 1's.
std::string EntryValue(TqlCustomLang::TPrivate& d, plat::TStrings* list, int index,
                       std::string_view entry);
// The same into value, reusing its storage.
void ReadEntryValue(TqlCustomLang::TPrivate& d, plat::TStrings* list, int index,
                    std::string_view entry, std::string& value);

}  // namespace ql
