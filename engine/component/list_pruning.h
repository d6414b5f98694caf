// Pruning a language component's lists: taking the entries of components that the owner no longer
// has out of a list before it is applied, captured or loaded, and the memo of what the last prune
// of a kind found, which the application that follows reads instead of looking names up again.
#pragma once

#include "engine/component/lang_component.h"
#include "engine/lists/prune_memo.h"

namespace plat {
class TComponent;
class TStrings;
}  // namespace plat

namespace ql {

// Whether component publishes a property "Font" holding an object of the declared type TFont.
bool PublishesFont(const plat::TComponent* component);
// PruneTranslationList of lang; for the kinds pruned entry by entry (all but
// 5, 6, 8 and 9) it gives the kind's memo of what it found, null for the others.
const TPruneMemo* PruneEntries(TqlCustomLang& lang, plat::TStrings* list, TStringsType kind);
// The Collections walk of a prune: entries whose component, collection or item index does not
// resolve go to the orphan list.
void PruneCollections(TqlCustomLang::TPrivate& d, plat::TStrings* list);
// The first skipped entry of a prune: 1 when the owner's own entry leads the list of the kind.
int PruneStart(const TqlCustomLang& lang, TStringsType kind);
// Entries moved out by pruning, in pruning order; null until the first pruning.
plat::TStrings* OrphanEntriesOf(const TqlCustomLang& lang);

}  // namespace ql
