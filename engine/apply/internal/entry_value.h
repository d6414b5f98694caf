// The value an application writes for one entry, shared by the walks of applying.
#pragma once

#include <string>
#include <string_view>

#include "engine/component/owned_state.h"

namespace plat {
class TStrings;
}  // namespace plat

namespace ql {

class TqlCustomLang;

// What applying reads of the language component, taken once per application step.
struct TApplyTarget {
  explicit TApplyTarget(TqlCustomLang& lang);

  TqlCustomLang& self;
  const TLanguageColumns& columns;
  const TListState& lists;
  TApplyState& apply;
  TCaptureExclusions& design;
  plat::TStrings* do_not_translate;
};

// The value of entry index of list for the active language: in test mode an empty value becomes
// the pseudo-translation of language 1's (never for Fonts, Locales and CharSets); then, with
// ttGetDefault, an empty value takes language 1's.
std::string EntryValue(const TApplyTarget& d, plat::TStrings* list, int index,
                       std::string_view entry);
// The same into value, reusing its storage.
void ReadEntryValue(const TApplyTarget& d, plat::TStrings* list, int index, std::string_view entry,
                    std::string& value);

}  // namespace ql
