// Finding the end of a line in the engine's stored texts, whose lines end in CR LF, CR or LF.
#pragma once

#include <cstring>
#include <string_view>

namespace ql {

// The position of the first CR or LF at or after pos, or the text's size. Both bytes occur only
// at line ends, so each is searched with memchr rather than testing every byte for both.
inline size_t LineEnd(std::string_view text, size_t pos) {
  const char* begin = text.data() + pos;
  const size_t rest = text.size() - pos;
  const void* lf = std::memchr(begin, '\n', rest);
  const size_t lf_at =
      lf != nullptr ? static_cast<size_t>(static_cast<const char*>(lf) - begin) : rest;
  const void* cr = std::memchr(begin, '\r', lf_at);
  return pos + (cr != nullptr ? static_cast<size_t>(static_cast<const char*>(cr) - begin) : lf_at);
}

}  // namespace ql
