/*
 * Registers the combo class only when no class of that name is registered yet.
 */
#include "combo/unit.h"

#include "combo/lang_combo.h"
#include "platform/classes/class_registry.h"

namespace ql {

void InitializeLangComboUnit() {
  if (plat::GetClass(TqlLangCombo::StaticClass()->Name()) == nullptr) {
    plat::RegisterClass(TqlLangCombo::StaticClass());
  }
}

}  // namespace ql
