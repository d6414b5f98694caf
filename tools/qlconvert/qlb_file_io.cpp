#include "tools/qlconvert/qlb_file_io.h"

#include <vector>

#include "engine/files/qlb_file_manager.h"
#include "engine/files/qlb_file_model.h"
#include "platform/classes/file_stream.h"
#include "platform/classes/streams.h"
#include "platform/rtl/exception.h"
#include "tools/common/file_windows.h"
#include "tools/qlconvert/lang_bridge.h"
#include "tools/qlconvert/progress.h"

namespace qlconvert {

void ReadQlbFile(const std::string& file_name, TTranslationSet& set, std::string* warning) {
  ql::TQLBFileManager manager;
  try {
    // The file is opened and its directory read once; each window's block is read on its own.
    plat::TFileStream stream(file_name, plat::fmOpenRead | plat::fmShareDenyNone);
    const ql::TQLBFileModel file(stream, file_name);
    const std::vector<ql::TQLBDirectoryEntry>& directory = file.Directory();
    if (directory.empty()) {
      qltools::RefuseWindowlessInput(file_name, qltools::TInputKind::kBinaryFile,
                                     "its directory is empty");
    }
    const int total = static_cast<int>(directory.size());
    for (int i = 0; i < total; ++i) {
      const std::string& class_name = directory[static_cast<size_t>(i)].class_name;
      ReportProgress("reading " + file_name, i, total);
      TWindowHost host(class_name);
      // A class met twice reads its first block, as a load by class name does.
      manager.LoadComponentFromModel(&host.Lang(), file,
                                     static_cast<size_t>(file.FindWindow(class_name)));
      std::vector<std::string> names;
      AddWindow(set, WindowFromComponent(host.Lang(), class_name, &names), names, file_name,
                warning);
    }
    ReportProgress("reading " + file_name, total, total);
  } catch (const plat::Exception& e) {
    if (e.Message().find(file_name) != std::string::npos) throw;
    throw plat::Exception(file_name + ": " + e.Message());
  }
  for (int i = 0; i < manager.FixedLanguageNames()->Count(); ++i) {
    set.fixed_languages.push_back(manager.FixedLanguageNames()->Strings(i));
  }
}

std::string QlbFileBytes(const TTranslationSet& set) {
  ql::TQLBFileManager manager;
  for (const std::string& name : set.fixed_languages) manager.FixedLanguageNames()->Add(name);
  for (const TWindow& window : set.windows) {
    // A component without an owner: the manager holds it and frees it.
    auto* lang = new ql::TqlLang(nullptr);
    manager.AddStoredComponent(window.class_name, lang);
    PutWindowIntoComponent(window, set.languages, *lang);
  }
  plat::TStringStream bytes;
  manager.SaveToStream(bytes);
  return bytes.DataString();
}

}  // namespace qlconvert
