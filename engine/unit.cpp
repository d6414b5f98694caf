/*
 * Starts the translation engine: it registers the engine's resource string and its component
 * classes, and installs the callbacks a dispatcher uses to read shared translation files.
 * InitializeEngineUnit calls its steps in a fixed order, reading the dialog captions first and
 * connecting resource redirection last. StartEngineUnits runs platform start-up and then
 * InitializeEngineUnit inside a function-local static, so only the first call in a process does
 * any work.
 */
#include "engine/unit.h"

#include "engine/component/dialog_captions.h"
#include "engine/component/engine_strings.h"
#include "engine/component/lang_component.h"
#include "engine/component/lang_dispatcher.h"
#include "engine/component/shared_file_readers.h"
#include "engine/dialogs/translated_dialog.h"
#include "engine/files/qlb_file_manager.h"
#include "engine/placement/form_storage.h"
#include "engine/resources/resource_redirect.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/resstrings.h"
#include "platform/controls/unit.h"

namespace ql {

// Registers against the main instance, so a lookup of SStringIdentNotFound gets this default text,
// with %s taking the identifier that was not found.
void RegisterEngineStrings() {
  plat::RegisterResStrings(plat::MainInstance(),
                           {{SStringIdentNotFound, "String identifier \"%s\" not found!"}});
}

// A dispatcher's shared file is read by the language component's own loaders.
void InstallSharedFileReaders() {
  TqlSharedFileReaders readers;
  readers.load_text = [](TqlCustomLang* component, const std::string& file_name) {
    component->LoadAllFromFile(file_name, true);
  };
  readers.load_binary = [](TqlCustomLang* component, const std::string& file_name) {
    component->LoadFromQLBFile(file_name);
  };
  // The dispatcher argument is ignored, and each call returns a new TQLBFileManager as a raw
  // pointer, so the caller holds the only pointer to it.
  readers.create_binary_manager = [](TqlLangDispatcher*) -> plat::TObject* {
    return new TQLBFileManager();
  };
  SetSharedFileReaders(readers);
}

void InitializeEngineUnit() {
  LoadBaseDialogCaptionValues();
  RegisterEngineStrings();
  // Checking the registry first keeps a second InitializeEngineUnit call from registering the same
  // class twice.
  if (plat::GetClass(TqlLang::StaticClass()->Name()) == nullptr) {
    plat::RegisterClass(TqlLang::StaticClass());
  }
  if (plat::GetClass(TqlLangDispatcher::StaticClass()->Name()) == nullptr) {
    plat::RegisterClass(TqlLangDispatcher::StaticClass());
  }
  RegisterTranslatedDialogClasses();
  RegisterFormStorageClass();
  InstallSharedFileReaders();
  ConnectResourceRedirection();
}

void StartEngineUnits(const std::function<void()>& start_back_end) {
  // The lambda runs only on the first call, and later calls ignore their start_back_end. If it
  // throws, the static stays uninitialised and the next call runs it again.
  static const bool started = [&] {
    plat::StartPlatformUnits(start_back_end);
    InitializeEngineUnit();
    return true;
  }();
  (void)started;
}

}  // namespace ql
