// Merging a text or binary translation file into a set's windows, and importing one language of a
// text translation file into them, through the language component's own MergeKindFromFile,
// ImportLanguageKind and ImportLanguageExtended.
#pragma once

#include <string>
#include <vector>

#include "tools/qlconvert/translation_set.h"

namespace qlconvert {

// set with, for every window, every list kind merged from file_name (a text translation file, or
// a binary one for a ".qlb" name): the file's entries of the window replace those with the same
// identifier (case ignored), the window's other entries stay after them; the extended
// translations stay as they are. The lists are not pruned: the set's windows have no live
// components. Raises plat::Exception naming the file when it does not exist or a kind cannot be
// merged; set is then unchanged.
// What a merge changed: entries whose values it changed (applied; emptied when it emptied a
// value that was not empty), entries it added, and those it left out because the target lacks
// their identifier (their contexts, window|list|identifier).
struct TMergeReport {
  int applied = 0;
  int added = 0;
  int emptied = 0;
  std::vector<std::string> not_in_target;
};

// With add_new false an entry whose identifier the window lacks is not added but named in the
// report's not_in_target.
TMergeReport MergeFile(TTranslationSet& set, const std::string& file_name,
                       std::vector<std::string>* warnings, bool add_new = true);

// set with language_name's column of the text translation file file_name taken into every window
// (a language the set lacks is appended): entries and extended translations of the window's keys
// only. Raises plat::Exception "<name> not found in <file>" when the file does not name the
// language, and naming the file when it does not exist; set is then unchanged.
void ImportFileLanguage(TTranslationSet& set, const std::string& file_name,
                        const std::string& language_name, std::vector<std::string>* warnings);

}  // namespace qlconvert
