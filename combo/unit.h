// Start-up of the language combo box's unit. Programs and test mains call it after the engine's.
#pragma once

namespace ql {

// Registers TqlLangCombo with the class registry, so that form streaming creates it by name.
// Calling it again is harmless.
void InitializeLangComboUnit();

}  // namespace ql
