// Text routines of the memory INI unit that the translation engine shares: the byte-exact substring
// search and the reader of one column of a delimited entry.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ql {

// 1-based position of the first occurrence of pattern in text, compared byte for byte (case
// matters); 0 when there is none, 1 for an empty pattern. Horspool's search with a 256-entry shift
// table, so long texts are scanned in sub-linear steps.
size_t SearchSubstring(std::string_view pattern, std::string_view text);

// Column index of a delimited entry: column 0 runs up to the first delim found at position 2 or
// later (a delim in the first byte belongs to column 0); column k (k >= 1) is the text after the
// k-th delim up to the next delim or the end. A missing column, an empty text or a negative index
// give "". A NUL byte ends the text.
std::string ExtractDelimitedValue(std::string_view text, char delim, int index);
// The same column as a view into text.
std::string_view DelimitedValueView(std::string_view text, char delim, int index);

}  // namespace ql
