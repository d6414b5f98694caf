/*
 * Classifies a translation input by its file name and lists the window classes it holds. It reads
 * a form, a binary file's directory or a text file model, as the kind requires. An input with no
 * window ends in RefuseWindowlessInput, which throws a plat::Exception naming the file and, for
 * designer form names, adds FormFileHint.
 */
#include "tools/common/file_windows.h"

#include "engine/component/lang_component.h"
#include "engine/files/qlb_file_manager.h"
#include "engine/files/text_file_model.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/filenames.h"
#include "platform/rtl/text_compare.h"
#include "tools/common/form_language_component.h"

namespace qltools {

TInputKind InputKindOf(const std::string& file_name) {
  // ".form" is tested first, so a name ending in ".form" is a form whatever IsQLBFileName would
  // say.
  if (plat::SameText(plat::ExtractFileExt(file_name), ".form")) return TInputKind::kForm;
  if (ql::TqlCustomLang::IsQLBFileName(file_name)) return TInputKind::kBinaryFile;
  return TInputKind::kTextFile;
}

std::string FormFileHint(const std::string& file_name) {
  const std::string ext = plat::ExtractFileExt(file_name);
  // Any other extension yields "", so callers can append the hint without checking.
  if (!plat::SameText(ext, ".dfm") && !plat::SameText(ext, ".lfm")) return {};
  return "; forms are read from .form text forms: save this form as the text form " +
         plat::ChangeFileExt(file_name, ".form");
}

void RefuseWindowlessInput(const std::string& file_name, TInputKind kind, std::string_view detail) {
  std::string message =
      file_name + ": the " +
      (kind == TInputKind::kBinaryFile ? "binary translation file" : "text translation file") +
      " holds no window's translations";
  if (!detail.empty()) message += " (" + std::string(detail) + ")";
  throw plat::Exception(message + FormFileHint(file_name));
}

std::vector<std::string> ListFileWindows(const std::string& file_name, std::string_view bytes) {
  std::vector<std::string> windows;
  switch (InputKindOf(file_name)) {
    case TInputKind::kForm:
      // A form gives exactly one window, since FindFormLanguageComponent throws when the form has
      // no language component or more than one.
      windows.push_back(FindFormLanguageComponent(file_name, bytes).window_class);
      break;
    case TInputKind::kBinaryFile: {
      ql::TQLBFileManager manager;
      try {
        // A binary file is read by its name through the manager; bytes are not used for this kind.
        windows = manager.ReadWindowClasses(file_name);
      } catch (const plat::Exception& e) {
        // A message that already names the file is passed on unchanged, so the name never appears
        // twice.
        if (e.Message().find(file_name) != std::string::npos) throw;
        throw plat::Exception(file_name + ": " + e.Message());
      }
      if (windows.empty())
        RefuseWindowlessInput(file_name, TInputKind::kBinaryFile, "its directory is empty");
      break;
    }
    case TInputKind::kTextFile:
      windows = ql::TTextFileModel(bytes).Windows();
      if (windows.empty()) RefuseWindowlessInput(file_name, TInputKind::kTextFile);
      break;
  }
  return windows;
}

}  // namespace qltools
