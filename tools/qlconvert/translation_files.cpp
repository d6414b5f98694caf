/*
 * Picks the reader or writer of a translation file from its name and routes the file to it. Only
 * forms, text and binary translation files are handled; PO and XLIFF names reach the default
 * branches and raise.
 */
#include "tools/qlconvert/translation_files.h"

#include "engine/component/lang_component.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/filenames.h"
#include "platform/rtl/replace_file.h"
#include "platform/rtl/text_compare.h"
#include "tools/qlconvert/form_file_io.h"
#include "tools/qlconvert/qlb_file_io.h"
#include "tools/qlconvert/text_file_io.h"

namespace qlconvert {

TFileKind FileKindOf(const std::string& file_name) {
  const std::string ext = plat::ExtractFileExt(file_name);
  // Order matters: ".form" is tested before the binary-name test, and a name that matches no test,
  // such as "app.lng", is a text translation file.
  if (plat::SameText(ext, ".form")) return TFileKind::kForm;
  if (ql::TqlCustomLang::IsQLBFileName(file_name)) return TFileKind::kQlb;
  if (plat::SameText(ext, ".po")) return TFileKind::kPo;
  if (plat::SameText(ext, ".xlf") || plat::SameText(ext, ".xliff")) return TFileKind::kXliff;
  return TFileKind::kTextFile;
}

bool HoldsWindows(TFileKind kind) {
  return kind == TFileKind::kForm || kind == TFileKind::kTextFile || kind == TFileKind::kQlb;
}

void ReadTranslations(const std::string& file_name, TTranslationSet& set,
                      std::vector<std::string>* warnings) {
  std::string warning;
  switch (FileKindOf(file_name)) {
    case TFileKind::kForm:
      ReadFormFile(file_name, plat::ReadFileContents(file_name), set, &warning);
      break;
    case TFileKind::kTextFile:
      ReadTextFile(file_name, plat::ReadFileContents(file_name), set, &warning);
      break;
    case TFileKind::kQlb:
      // The binary reader takes the name rather than the content, so existence is checked here to
      // give an error that names the file.
      if (!plat::FileExists(file_name)) {
        throw plat::Exception(file_name + ": the file does not exist");
      }
      ReadQlbFile(file_name, set, &warning);
      break;
    default:
      throw plat::Exception(file_name + ": not a form, text or binary translation file");
  }
  // At most one warning per file is passed on, and only when the caller gave a list.
  if (!warning.empty() && warnings != nullptr) warnings->push_back(warning);
}

std::string TranslationsFileBytes(const std::string& file_name, const TTranslationSet& set,
                                  const std::string& delimiter) {
  switch (FileKindOf(file_name)) {
    case TFileKind::kForm:
      return WriteFormFile(file_name, plat::ReadFileContents(file_name), set);
    case TFileKind::kTextFile: {
      // A text file that does not exist yet starts from "", so its windows are written into an
      // empty text.
      const std::string old = plat::FileExists(file_name) ? plat::ReadFileContents(file_name) : "";
      // A non-empty delimiter argument wins; otherwise the old file's declared delimiter is kept,
      // or the default that TextFileDelimiter gives for "".
      const std::string used = !delimiter.empty() ? delimiter : TextFileDelimiter(old);
      return WriteTextFile(old, set, used);
    }
    case TFileKind::kQlb:
      return QlbFileBytes(set);
    default:
      throw plat::Exception(file_name + ": not a form, text or binary translation file");
  }
}

}  // namespace qlconvert
