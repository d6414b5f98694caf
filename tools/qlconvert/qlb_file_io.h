// Binary translation files: read into the model and written from it by the engine's
// TQLBFileManager.
#pragma once

#include <string>

#include "tools/qlconvert/translation_set.h"

namespace qlconvert {

// Every window of the binary file file_name, in directory order, with the file's fixed language
// names. Errors of the file (missing, not a binary translation file, damaged) raise
// plat::Exception naming it.
void ReadQlbFile(const std::string& file_name, TTranslationSet& set, std::string* warning);

// The bytes of a binary translation file holding every window of set (one stored language
// component per window, with its lists, language names, extended translations and IsUTF8) and
// the set's fixed language names.
std::string QlbFileBytes(const TTranslationSet& set);

}  // namespace qlconvert
