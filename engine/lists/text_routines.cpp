#include "engine/lists/text_routines.h"

#include <optional>

#include "ini/memini_text.h"

namespace ql {

namespace {

// 0-based index at which word n begins, or nothing when text has fewer than n words.
std::optional<size_t> WordStartIndex(int n, std::string_view text, const TByteSet& delims) {
  if (n < 1 || text.empty()) return std::nullopt;
  size_t start = delims.Contains(text[0]) ? 1 : 0;
  if (start >= text.size()) return std::nullopt;  // the text is one delimiter
  for (int word = 1; word < n; ++word) {
    size_t i = start;
    while (i < text.size() && !delims.Contains(text[i])) ++i;
    // No delimiter after this word, or one at the very end: no further word.
    if (i + 1 >= text.size()) return std::nullopt;
    start = i + 1;
  }
  return start;
}

}  // namespace

int NthWordStart(int n, std::string_view text, const TByteSet& delims) {
  std::optional<size_t> start = WordStartIndex(n, text, delims);
  return start ? static_cast<int>(*start) + 1 : static_cast<int>(text.size());
}

std::string NthWord(int n, std::string_view text, const TByteSet& delims) {
  std::optional<size_t> start = WordStartIndex(n, text, delims);
  if (!start) return {};
  size_t end = *start;
  while (end < text.size() && !delims.Contains(text[end])) ++end;
  return std::string(text.substr(*start, end - *start));
}

int CountSetChars(std::string_view text, const TByteSet& delims) {
  int count = 0;
  for (char c : text) count += delims.Contains(c) ? 1 : 0;
  return count;
}

std::string ReplaceSubstring(std::string_view text, std::string_view pattern,
                             std::string_view replacement, bool all) {
  if (pattern.empty()) return std::string(text);
  std::string result;
  result.reserve(text.size());
  std::string_view rest = text;
  while (!rest.empty()) {
    size_t pos = SearchSubstring(pattern, rest);
    if (pos == 0) break;
    result.append(rest.substr(0, pos - 1));
    result.append(replacement);
    rest.remove_prefix(pos - 1 + pattern.size());
    if (!all) break;
  }
  result.append(rest);
  return result;
}

}  // namespace ql
