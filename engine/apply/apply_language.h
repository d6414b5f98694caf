// The steps of applying the active language to a language component's owner, which
// TqlCustomLang::ApplyLanguage runs in its order (its caption and hint, the lists of the apply
// scope, its font, the extended translations).
#pragma once

#include "engine/lists/lang_types.h"

namespace plat {
class TStrings;
}  // namespace plat

namespace ql {

class TqlCustomLang;

// Prunes list, then writes the active language's value of each entry to what it names.
// Collections entries that do not resolve are deleted from the list. Nothing for a null list.
void ApplyList(TqlCustomLang& lang, plat::TStrings* list, TStringsType kind);
// Sets the component's active charset from the owner's CharSets entry for the active language
// (exact charset name); 1 (DEFAULT_CHARSET) when there is none, the name is unknown or the
// component has no owner.
void ComputeActiveCharset(TqlCustomLang& lang);
// The charset the last application found for the owner (1, DEFAULT_CHARSET, until then).
int ActiveCharsetOf(const TqlCustomLang& lang);
// The list kind that the next application refreshes; -1 for all.
int ApplyScopeOf(const TqlCustomLang& lang);

}  // namespace ql
