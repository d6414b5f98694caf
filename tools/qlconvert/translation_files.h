// The files a translation set is read from and written to, told apart by their names: text forms
// (".form"), binary translation files (".qlb", any case), PO files (".po"), XLIFF files (".xlf",
// ".xliff") and text translation files (any other name).
#pragma once

#include <string>
#include <vector>

#include "tools/qlconvert/translation_set.h"

namespace qlconvert {

enum class TFileKind { kForm, kTextFile, kQlb, kPo, kXliff };

TFileKind FileKindOf(const std::string& file_name);
// Whether the kind holds windows' translations (a form, a text or a binary translation file).
bool HoldsWindows(TFileKind kind);

// Adds the windows of file_name (a form, a text or a binary translation file) to set. Errors
// name the file; warnings are appended to *warnings.
void ReadTranslations(const std::string& file_name, TTranslationSet& set,
                      std::vector<std::string>* warnings);

// The new content of file_name (a form, a text or a binary translation file) holding set: a form
// gets its language component replaced (the form must exist), a text translation file keeps the
// keys of other windows (delimiter: the file's own, or delimiter when not empty), a binary file
// holds exactly the set's windows. Nothing is written here.
std::string TranslationsFileBytes(const std::string& file_name, const TTranslationSet& set,
                                  const std::string& delimiter);

}  // namespace qlconvert
