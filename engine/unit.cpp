#include "engine/unit.h"

#include "engine/dialog_captions.h"
#include "engine/lang_component.h"
#include "platform/classes/class_registry.h"

namespace ql {

void InitializeEngineUnit() {
  LoadBaseDialogCaptionValues();
  if (plat::GetClass(TqlLang::StaticClass()->Name()) == nullptr) {
    plat::RegisterClass(TqlLang::StaticClass());
  }
}

}  // namespace ql
