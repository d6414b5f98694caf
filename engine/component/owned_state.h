// The state objects a language component owns, one per concern, for the modules that act on
// them: applying keeps its state here, capture its exclusions, the file operations their loading
// state, and the language columns and lists are read (and brought in step by loaders and capture)
// through these functions. No module above the component reaches its private part.
#pragma once

#include "engine/component/apply_state.h"
#include "engine/component/design_state.h"
#include "engine/component/file_loading_state.h"
#include "engine/lists/language_columns.h"
#include "engine/lists/list_state.h"

namespace plat {
class TStrings;
}

namespace ql {

class TqlCustomLang;

const TLanguageColumns& LanguageColumnsOf(const TqlCustomLang& lang);
TLanguageColumns& LanguageColumnsOf(TqlCustomLang& lang);
const TListState& ListStateOf(const TqlCustomLang& lang);
TListState& ListStateOf(TqlCustomLang& lang);
// The list of orphaned entries, made when there is none yet.
plat::TStrings* OrphanListOf(TqlCustomLang& lang);
const TApplyState& ApplyStateOf(const TqlCustomLang& lang);
TApplyState& ApplyStateOf(TqlCustomLang& lang);
const TCaptureExclusions& CaptureExclusionsOf(const TqlCustomLang& lang);
TCaptureExclusions& CaptureExclusionsOf(TqlCustomLang& lang);
const TFileLoadingState& FileLoadingStateOf(const TqlCustomLang& lang);
TFileLoadingState& FileLoadingStateOf(TqlCustomLang& lang);

}  // namespace ql
