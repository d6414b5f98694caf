// Keeping a designed window's translations in step with the names of its components: every rename
// made in the designer moves the renamed component's entries to its new name.
#pragma once

#include "platform/controls/design_form.h"

namespace ql {

// From now on each rename of form or of one of its components calls RenameComponentEntries of
// the language component form owns (while it is in the designer), before the new name takes
// effect.
void FollowRenamesInDesigner(plat::TDesignForm* form);

}  // namespace ql
