/*
 * Finds a byte-exact substring using Horspool's bad-character shifts, and extracts one column of a
 * delimited text, either as a copy or as a view into it.
 */
#include "ini/memini_text.h"

#include <array>

namespace ql {

size_t SearchSubstring(std::string_view pattern, std::string_view text) {
  const size_t m = pattern.size();
  if (m == 0) return 1;
  const size_t n = text.size();
  if (m > n) return 0;

  // A byte's shift is its distance from its last place among the first m-1 pattern bytes to the
  // pattern's end; for "abc", 'a' gives 2, 'b' gives 1 and all others 3.
  std::array<size_t, 256> shift;
  shift.fill(m);
  for (size_t i = 0; i + 1 < m; ++i) {
    shift[static_cast<unsigned char>(pattern[i])] = m - 1 - i;
  }

  // `last` is the 0-based text index under the window's last byte.
  size_t last = m - 1;
  while (last < n) {
    size_t k = 0;
    while (k < m && text[last - k] == pattern[m - 1 - k]) ++k;
    // For text "xabc" and pattern "abc" the match is at last 3, giving 3 - 3 + 2 = 2.
    if (k == m) return last - m + 2;
    last += shift[static_cast<unsigned char>(text[last])];
  }
  return 0;
}

std::string ExtractDelimitedValue(std::string_view text, char delim, int index) {
  return std::string(DelimitedValueView(text, delim, index));
}

std::string_view DelimitedValueView(std::string_view text, char delim, int index) {
  // The text ends at its first NUL byte.
  if (size_t nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
  if (text.empty() || index < 0) return {};

  if (index == 0) {
    // Searching from 1 keeps a delim in byte 0 inside column 0: ",a,b" gives ",a".
    size_t end = text.find(delim, 1);
    return text.substr(0, end);
  }

  size_t pos = 0;
  for (int seen = 0; seen < index; ++seen) {
    size_t found = text.find(delim, pos);
    if (found == std::string_view::npos) return {};
    pos = found + 1;
  }
  size_t end = text.find(delim, pos);
  return text.substr(pos, end == std::string_view::npos ? end : end - pos);
}

}  // namespace ql
