// The language component's loads from binary translation files.
#include <memory>

#include "engine/component/lang_component.h"
#include "engine/files/qlb_file_manager.h"

namespace ql {

void TqlCustomLang::LoadFromQLBFile(const std::string& file_name) {
  // The block is found by the owner's class name, so without an owner nothing is read.
  if (Owner() == nullptr) return;
  plat::Owned<TQLBFileManager> own;
  // The dispatcher's shared manager is used when its file matches; otherwise a temporary manager
  // is made and freed on return.
  TQLBFileManager* manager = DispatcherQLBFileManager(this, file_name);
  if (manager == nullptr) {
    own.reset(new TQLBFileManager());
    manager = own.get();
  }
  manager->LoadComponentFromFile(this, Owner()->ClassName(), file_name);
  RebuildStringCollections();
  ApplyLanguage();
}

void TqlCustomLang::LoadKindFromQLBFile(TStringsType kind, const std::string& file_name) {
  if (Owner() == nullptr || GetTranslationList(kind) == nullptr) return;
  TQLBFileManager manager;
  manager.LoadKindIntoComponent(kind, file_name, Owner()->ClassName(), this);
  // Only the string kind rebuilds the collections here, and nothing is applied.
  if (kind == stStrings) RebuildStringCollections();
}

}  // namespace ql
