/*
 * Picks the translation-file options out of the command line, then saves or loads through TForm1's
 * language component. Platform exceptions become a message on err and a false result.
 */
#include "demo/translation_file_options.h"

#include <ostream>
#include <string_view>

#include "demo/Unit1.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/filenames.h"

TranslationFileOptions ParseTranslationFileOptions(int argc, char** argv) {
  TranslationFileOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // The next argument is the option's file name; a repeated option keeps its last name.
    std::string* target = arg == "--save-translations"   ? &options.save_file
                          : arg == "--load-translations" ? &options.load_file
                                                         : nullptr;
    if (target == nullptr) continue;
    // An option given last sets error and ends the scan; names already read stay set.
    if (i + 1 >= argc) {
      options.error = std::string(arg) + " needs a file name";
      break;
    }
    *target = argv[++i];
  }
  return options;
}

bool SaveWindowTranslations(TForm1* form, const std::string& file, std::ostream& err) {
  try {
    form->qlLang1->SaveAllToFile(file, "~!@#");
    return true;
  } catch (const plat::Exception& e) {
    err << "cannot save the translations: " << e.Message() << std::endl;
    return false;
  }
}

bool LoadWindowTranslations(TForm1* form, const std::string& file, std::ostream& err) {
  // Checked first, so a missing file gets its own message instead of an exception's text.
  if (!plat::FileExists(file)) {
    err << "translation file \"" << file << "\" not found" << std::endl;
    return false;
  }
  try {
    form->qlLang1->LoadAllFromFile(file, true);
    return true;
  } catch (const plat::Exception& e) {
    err << "cannot load the translations: " << e.Message() << std::endl;
    return false;
  }
}
