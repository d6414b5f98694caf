// The state of applying a language: which list kind the next application refreshes, the charset
// the language's texts are converted with, and whether empty values become pseudo-translations.
#pragma once

namespace ql {

struct TApplyState {
  // The list kind the next application refreshes; -1 for all.
  int scope = -1;
  int active_charset = 1;
  // Whether the application under way replaces empty values by pseudo-translations.
  bool test_mode = false;
};

}  // namespace ql
