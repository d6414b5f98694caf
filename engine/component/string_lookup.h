// Look-ups by identifier for callers other than the program: they take the component's own path
// (its sorted copy of Strings, the delegation to a dispatcher's other components, test mode's
// pseudo-translation) but choose how a missing identifier is answered.
#pragma once

#include <string>
#include <string_view>

namespace plat {
class TStrings;
}

namespace ql {

class TqlCustomLang;

// lang's FindTranslation of name in list, except that a missing identifier gives "" even when
// DoRaiseExceptions is on. User-interface thread.
std::string FindTranslationQuietly(TqlCustomLang& lang, plat::TStrings* list, std::string_view name,
                                   bool get_default);

}  // namespace ql
