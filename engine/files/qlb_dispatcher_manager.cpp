// The manager a dispatcher keeps for its shared binary translation file. The dispatcher provides
// it together with its file name; until a dispatcher does, every load uses a manager of its own.
#include "engine/files/qlb_file_manager.h"

namespace ql {

TQLBFileManager* DispatcherQLBFileManager(TqlCustomLang* /*lang*/, std::string_view /*file_name*/) {
  return nullptr;
}

}  // namespace ql
