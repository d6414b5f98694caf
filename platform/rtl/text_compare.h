// The platform's three kinds of text comparison, one function each. Every operation of the system
// says which kind it uses; nothing else compares text.
//  - byte-wise with only ASCII letters folded: CompareText, SameText (and CompareStr for exact
//  bytes);
//  - locale-aware ignoring case: AnsiCompareText, AnsiSameText;
//  - locale-aware case-sensitive: AnsiCompareStr, AnsiSameStr.
// 8-bit arguments are text in the system ANSI code page. The locale-aware comparisons go through
// one ICU collator for the user's locale, shared by sorting, searching and matching.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

// The byte with an ASCII letter folded to upper (lower) case; every other byte unchanged. The one
// case fold of the byte-wise comparisons and of everything that must agree with them.
constexpr unsigned char AsciiUpper(unsigned char c) noexcept {
  return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c;
}
constexpr unsigned char AsciiLower(unsigned char c) noexcept {
  return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c;
}

// Byte-wise, ASCII letters folded to one case; result <0, 0, >0 (the difference of the first
// differing folded bytes, or of the lengths).
int CompareText(std::string_view a, std::string_view b) noexcept;
bool SameText(std::string_view a, std::string_view b) noexcept;
// Byte-wise exact; result <0, 0, >0.
int CompareStr(std::string_view a, std::string_view b) noexcept;
bool SameStr(std::string_view a, std::string_view b) noexcept;

// Locale-aware, ignoring case; result -1, 0 or 1.
int AnsiCompareText(std::string_view a, std::string_view b);
bool AnsiSameText(std::string_view a, std::string_view b);
// Locale-aware, case-sensitive; result -1, 0 or 1. Texts that differ only in case are not equal.
int AnsiCompareStr(std::string_view a, std::string_view b);
bool AnsiSameStr(std::string_view a, std::string_view b);
// Wide-string forms of the locale-aware comparisons.
int WideCompareText(std::u16string_view a, std::u16string_view b);
int WideCompareStr(std::u16string_view a, std::u16string_view b);

// Sort key of AnsiCompareText: two texts compare equal exactly when their keys are equal, and
// keys compared byte-wise (CompareStr) order texts as AnsiCompareText does, under the collation
// and code page in use when the key was made.
std::string AnsiCompareTextKey(std::string_view s);
// Changes whenever SetCollationLocale installs another collation. Anything derived from
// comparisons (a sorted order, sort keys) holds only while this value and GetACP stay the same.
uint64_t CollationGeneration() noexcept;
// True when, under the collation and system code page in use, AnsiCompareText of two texts made
// only of printable ASCII bytes (0x20..0x7E) is 0 exactly when the texts are equal with ASCII
// letters folded to one case: no contraction or expansion is made only of such characters, none
// of them is ignorable, and two of them are equal only when they fold to the same.
bool AnsiCompareTextFoldsPrintableAscii();

// ASCII-only case mapping; other bytes are unchanged.
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
// Case mapping of the letters of the ANSI code page (so "ä" becomes "Ä" in code page 1252).
std::string AnsiUpperCase(std::string_view s);
std::string AnsiLowerCase(std::string_view s);

// Uses the collation of the named ICU locale ("de_DE", "en_US") for all locale-aware comparisons
// from now on; an empty name selects the user's locale. Meant for start-up and tests.
void SetCollationLocale(const std::string& locale_name);

}  // namespace plat
