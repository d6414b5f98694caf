#include "tools/qlconvert/component_merge.h"

#include <functional>
#include <memory>
#include <optional>

#include "engine/component/lang_component.h"
#include "engine/files/text_file_model.h"
#include "engine/files/text_file_model_loading.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/filenames.h"
#include "platform/rtl/replace_file.h"
#include "tools/common/file_windows.h"
#include "tools/qlconvert/lang_bridge.h"
#include "tools/qlconvert/progress.h"

namespace qlconvert {

namespace {

// Runs change on a component holding each window of set (batch loading held, so that nothing is
// pruned or applied) and replaces set by what the components hold afterwards.
void ChangeEachWindow(TTranslationSet& set, const std::string& file_name,
                      const std::function<void(ql::TqlCustomLang&)>& change,
                      std::vector<std::string>* warnings) {
  if (!plat::FileExists(file_name)) throw plat::Exception(file_name + ": the file does not exist");
  // A file that holds no window would change nothing: it is refused.
  const std::string bytes = plat::ReadFileContents(file_name);
  qltools::ListFileWindows(file_name, bytes);
  // A text file is read once for every window.
  std::shared_ptr<ql::TTextFileModel> file;
  if (!ql::TqlCustomLang::IsQLBFileName(file_name)) {
    file = std::make_shared<ql::TTextFileModel>(bytes);
  }
  TTranslationSet changed;
  changed.fixed_languages = set.fixed_languages;
  const int total = static_cast<int>(set.windows.size());
  for (int i = 0; i < total; ++i) {
    const TWindow& window = set.windows[static_cast<size_t>(i)];
    ReportProgress(file_name, i, total);
    TWindowHost host(window.class_name);
    PutWindowIntoComponent(window, set.languages, host.Lang());
    std::optional<ql::TTextFileReadOnce> read_once;
    if (file != nullptr) read_once.emplace(host.Lang(), file_name, file);
    change(host.Lang());
    std::vector<std::string> names;
    TWindow result = WindowFromComponent(host.Lang(), window.class_name, &names);
    std::string warning;
    AddWindow(changed, std::move(result), names, file_name, &warning);
    if (!warning.empty() && warnings != nullptr) warnings->push_back(warning);
  }
  ReportProgress(file_name, total, total);
  set = std::move(changed);
}

}  // namespace

void MergeFile(TTranslationSet& set, const std::string& file_name,
               std::vector<std::string>* warnings) {
  ChangeEachWindow(
      set, file_name,
      [&](ql::TqlCustomLang& lang) {
        for (int kind = 0; kind < ql::kStringsTypeCount; ++kind) {
          if (!lang.MergeKindFromFile(static_cast<ql::TStringsType>(kind), file_name)) {
            throw plat::Exception(file_name + ": the list " +
                                  std::string(ql::kStringsTypeNames[kind].substr(2)) + " of " +
                                  lang.Owner()->ClassName() + " cannot be merged");
          }
        }
      },
      warnings);
}

void ImportFileLanguage(TTranslationSet& set, const std::string& file_name,
                        const std::string& language_name, std::vector<std::string>* warnings) {
  ChangeEachWindow(
      set, file_name,
      [&](ql::TqlCustomLang& lang) {
        lang.SetDoRaiseExceptions(true);
        for (int kind = 0; kind < ql::kStringsTypeCount; ++kind) {
          lang.ImportLanguageKind(static_cast<ql::TStringsType>(kind), file_name, language_name);
        }
        lang.ImportLanguageExtended(file_name, language_name);
      },
      warnings);
}

}  // namespace qlconvert
