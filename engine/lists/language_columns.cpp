// Reading one language's column of an entry and keeping a list's entries in step with the
// delimiter and the number of languages.
#include "engine/lists/language_columns.h"

#include <string>

#include "engine/lists/list_update.h"
#include "engine/lists/text_routines.h"
#include "ini/memini_text.h"
#include "platform/classes/strings.h"

namespace ql {

std::string_view LanguageValueView(const TLanguageColumns& columns, std::string_view entry,
                                   char delim, int lang) {
  std::string_view value = DelimitedValueView(entry, delim, lang);
  // For example, with default language 1 on, an empty column 2 reads column 1 instead; asking for
  // column 1 never falls back.
  if (columns.use_default_language && value.empty() && lang != columns.default_language) {
    value = DelimitedValueView(entry, delim, columns.default_language);
  }
  return value;
}

void ReplaceDelimiterBytes(plat::TStrings* list, char old_delim, char new_delim) {
  TListUpdate update(list);
  for (int i = 0; i < list->Count(); ++i) {
    std::string entry = list->Strings(i);
    if (entry.find(old_delim) == std::string::npos) continue;
    for (char& c : entry) {
      if (c == old_delim) c = new_delim;
    }
    list->SetStrings(i, entry);
  }
}

void TruncateColumns(plat::TStrings* list, char delim, int count) {
  TListUpdate update(list);
  for (int i = 0; i < list->Count(); ++i) {
    std::string entry = list->Strings(i);
    // Column count + 1 starts after delimiter count + 1: keep everything up to that delimiter.
    size_t pos = std::string::npos;
    int seen = 0;
    for (size_t at = 0; at < entry.size(); ++at) {
      // For example, count 1 cuts "Id|a|b|" at its second "|" to "Id|a|".
      if (entry[at] == delim && ++seen == count + 1) {
        pos = at;
        break;
      }
    }
    // An entry whose cut point is its last byte already ends there and is not rewritten.
    if (pos != std::string::npos && pos + 1 < entry.size()) {
      list->SetStrings(i, std::string_view(entry).substr(0, pos + 1));
    }
  }
}

void PadColumns(plat::TStrings* list, char delim, int num_of_languages) {
  const TByteSet delims{delim};
  TListUpdate update(list);
  for (int i = 0; i < list->Count(); ++i) {
    std::string entry = list->Strings(i);
    int count = CountSetChars(entry, delims);
    // For example, with 2 languages "Id|x" has 1 delimiter and gets 2 more, "Id|x||"; an entry
    // with more delimiters than languages is left as it is.
    if (num_of_languages >= count) {
      entry.append(static_cast<size_t>(num_of_languages - count + 1), delim);
      list->SetStrings(i, entry);
    }
  }
}

}  // namespace ql
