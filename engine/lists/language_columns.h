// Which column of an entry a language component reads: the language settings every walk over the
// lists shares (the active language, the number of languages, the delimiter between columns) and
// the fallbacks of an empty value (the default language, language 1).
#pragma once

#include <string_view>

#include "engine/lists/lang_types.h"

namespace plat {
class TStrings;
}  // namespace plat

namespace ql {

struct TLanguageColumns {
  int active_language = 1;
  int num_of_languages = 1;
  // The byte after the identifier and after each language's value.
  char delim = '\x01';
  TTranslateType translate_type = ttNoChange;
  // With it on, an empty value of a language other than default_language falls back to
  // default_language's value.
  bool use_default_language = false;
  int default_language = 1;
};

// Column lang of entry (columns split at delim); with use_default_language on, an empty value of
// a language other than default_language falls back to default_language's column. A view into
// entry.
std::string_view LanguageValueView(const TLanguageColumns& columns, std::string_view entry,
                                   char delim, int lang);
// Replaces every byte old_delim by new_delim in every entry of list, in one update of the list.
void ReplaceDelimiterBytes(plat::TStrings* list, char old_delim, char new_delim);
// Cuts every entry of list just before its column count + 1, so that it keeps the identifier and
// columns 1..count each with its delimiter; shorter entries stay.
void TruncateColumns(plat::TStrings* list, char delim, int count);
// Appends delimiters to every entry of list until it has at least num_of_languages + 1 of them.
void PadColumns(plat::TStrings* list, char delim, int num_of_languages);

}  // namespace ql
