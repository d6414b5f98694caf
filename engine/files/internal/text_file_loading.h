// What the text translation file operations of the language component share: the owner check
// and the work after one kind was read.
#pragma once

#include "engine/component/lang_types.h"

namespace plat {
class TComponent;
class TStrings;
}  // namespace plat

namespace ql {

class TqlCustomLang;

// The owner of lang, or ELanguageError "A language component without an owner cannot read or
// write translation files!" without one.
plat::TComponent* FileOwner(const TqlCustomLang& lang);
// Pruning, the string collections (Strings) and applying, after a single kind was read.
void FinishKindLoad(TqlCustomLang& lang, TStringsType kind, plat::TStrings* list);

}  // namespace ql
