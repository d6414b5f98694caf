// The language tags of exchange files for the language names that windows use ("German" is
// "de"), as far as the names are the usual English ones.
#pragma once

#include <string>
#include <string_view>

namespace qlconvert {

// The tag of a well-known English language name (case ignored), "" for any other name.
std::string_view KnownLanguageTag(std::string_view name);

// A tag for XLIFF's source-language and target-language attributes: the known tag, else a private
// use tag "x-" followed by up to eight letters and digits of the name ("x-lang" when it has none).
std::string XliffLanguageTag(std::string_view name);

}  // namespace qlconvert
