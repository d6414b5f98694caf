#include "engine/unit.h"

#include "engine/component/engine_strings.h"
#include "engine/component/lang_component.h"
#include "engine/dialogs/dialog_captions.h"
#include "engine/dialogs/translated_dialog.h"
#include "engine/dispatcher/lang_dispatcher.h"
#include "engine/placement/form_storage.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/resstrings.h"

namespace ql {

void RegisterEngineStrings() {
  plat::RegisterResStrings(plat::MainInstance(),
                           {{SStringIdentNotFound, "String identifier \"%s\" not found!"}});
}

void InitializeEngineUnit() {
  LoadBaseDialogCaptionValues();
  RegisterEngineStrings();
  if (plat::GetClass(TqlLang::StaticClass()->Name()) == nullptr) {
    plat::RegisterClass(TqlLang::StaticClass());
  }
  if (plat::GetClass(TqlLangDispatcher::StaticClass()->Name()) == nullptr) {
    plat::RegisterClass(TqlLangDispatcher::StaticClass());
  }
  RegisterTranslatedDialogClasses();
  RegisterFormStorageClass();
}

}  // namespace ql
