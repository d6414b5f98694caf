// The manager a dispatcher keeps for its shared binary translation file: a component linked to a
// dispatcher that holds one reads the dispatcher's file through it, so that every window of the
// dispatcher shares one manager (and its fixed-language names).
#include "engine/component/lang_component.h"
#include "engine/component/lang_dispatcher.h"
#include "engine/files/qlb_file_manager.h"
#include "platform/rtl/text_compare.h"

namespace ql {

TQLBFileManager* DispatcherQLBFileManager(TqlCustomLang* lang, std::string_view file_name) {
  TqlLangDispatcher* dispatcher = lang != nullptr ? lang->LangDispatcher() : nullptr;
  if (dispatcher == nullptr || dispatcher->BinaryFileManager() == nullptr) return nullptr;
  if (!plat::AnsiSameText(dispatcher->FileName(), file_name)) return nullptr;
  return dynamic_cast<TQLBFileManager*>(dispatcher->BinaryFileManager());
}

}  // namespace ql
