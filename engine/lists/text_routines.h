// Word and substring routines on 8-bit text, with 1-based positions as the platform's text API.
#pragma once

#include <bitset>
#include <initializer_list>
#include <string>
#include <string_view>

namespace ql {

// A set of byte values used as word delimiters.
class TByteSet {
 public:
  TByteSet() = default;
  TByteSet(std::initializer_list<char> bytes) {
    for (char c : bytes) Include(c);
  }
  void Include(char c) { bits_.set(static_cast<unsigned char>(c)); }
  bool Contains(char c) const { return bits_.test(static_cast<unsigned char>(c)); }

 private:
  std::bitset<256> bits_;
};

// 1-based start of word n of text. Words are separated by single delimiter bytes, so two adjacent
// delimiters enclose an empty word; one delimiter at the very start is skipped before word 1 and a
// delimiter at the very end begins no further word. When text has fewer than n words (or n < 1)
// the result is the length of text (0 for an empty text).
int NthWordStart(int n, std::string_view text, const TByteSet& delims);

// The text of word n (see NthWordStart) up to the next delimiter or the end; "" when text has fewer
// than n words.
std::string NthWord(int n, std::string_view text, const TByteSet& delims);

// The number of bytes of text that are in delims.
int CountSetChars(std::string_view text, const TByteSet& delims);

// text with the first occurrence of pattern (or every one, with all) replaced by replacement,
// matched byte for byte; the text after the last occurrence is copied unchanged. An empty pattern
// leaves text unchanged.
std::string ReplaceSubstring(std::string_view text, std::string_view pattern,
                             std::string_view replacement, bool all);

}  // namespace ql
