// Which column of an entry a language component reads: the language settings every walk over the
// lists shares (the active language, the number of languages, the delimiter between columns) and
// the fallbacks of an empty value (the default language, language 1).
#pragma once

#include "engine/component/lang_types.h"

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

}  // namespace ql
