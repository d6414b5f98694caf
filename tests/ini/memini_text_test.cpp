/*
 * Checks two text helpers against tables of cases. SearchSubstring gives the 1-based position of
 * the first exact byte match of a pattern in a text, or 0 when there is none.
 * ExtractDelimitedValue returns one column of a delimiter-separated entry. A second test compares
 * SearchSubstring with std::string::find on texts from a fixed-seed generator. Each row carries a
 * rule name that SCOPED_TRACE prints when a check fails.
 */
#include "ini/memini_text.h"

#include <gtest/gtest.h>

#include <string>

namespace ql {
namespace {

TEST(SearchSubstringTest, FindsFirstExactOccurrence) {
  struct Row {
    const char* rule;
    std::string pattern;
    std::string text;
    size_t expected;
  };
  // Expected values are 1-based, and 0 means no match; for example "bc" in "aaabc" starts at index
  // 3, so the expected value is 4. An empty pattern matches at 1, even in an empty text.
  const Row rows[] = {
      {"first of two occurrences", "ab", "xxabab", 3},
      {"empty pattern gives 1", "", "abc", 1},
      {"empty pattern on empty text gives 1", "", "", 1},
      {"pattern longer than text", "abcd", "abc", 0},
      {"match at the very start", "abc", "abcabc", 1},
      {"match at the very end", "bc", "aaabc", 4},
      {"case matters", "AB", "xxabab", 0},
      {"whole text", "abc", "abc", 1},
      {"absent", "zz", "abcabc", 0},
      {"single byte", "c", "abcabc", 3},
      {"repeated byte in pattern shifts correctly", "aab", "aaaab", 3},
      {"pattern ending in a byte that occurs inside it", "abab", "abaabab", 4},
      {"high bytes compared as bytes", "\xE4x", "a\xE4\xE4x", 3},
      {"NUL bytes are ordinary", std::string("\0b", 2), std::string("a\0b", 3), 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    EXPECT_EQ(SearchSubstring(row.pattern, row.text), row.expected);
  }
}

TEST(SearchSubstringTest, AgreesWithNaiveSearchOnGeneratedTexts) {
  // Small alphabet so that partial matches and shifts of every length occur.
  uint32_t seed = 12345;
  // A linear congruential step on uint32_t, wrapping modulo 2^32; the bits above 16 taken modulo 3
  // give an offset of 0 to 2, so every text uses only 'a' to 'c'.
  auto next = [&seed] {
    seed = seed * 1103515245 + 12345;
    return (seed >> 16) % 3;
  };
  for (int round = 0; round < 2000; ++round) {
    // The length is next()*5+next(), anywhere from 0 to 12, so empty texts are tested too.
    std::string text(next() * 5 + next(), ' ');
    for (char& c : text) c = static_cast<char>('a' + next());
    // The pattern length is 1 to 5, so the pattern is sometimes longer than the text.
    std::string pattern(1 + next() + next(), ' ');
    for (char& c : pattern) c = static_cast<char>('a' + next());
    size_t naive = text.find(pattern);
    // Turns find's 0-based index, or npos, into the 1-based convention where 0 means absent.
    size_t expected = naive == std::string::npos ? 0 : naive + 1;
    // ASSERT stops the loop at the first mismatch instead of reporting every later round.
    ASSERT_EQ(SearchSubstring(pattern, text), expected) << pattern << " in " << text;
  }
}

TEST(ExtractDelimitedValueTest, ReadsColumns) {
  struct Row {
    const char* rule;
    std::string text;
    // Column number counted from 0, where column 0 is the identifier; a negative index or one past
    // the last column gives an empty string.
    int index;
    std::string expected;
  };
  // '|' stands for the delimiter.
  const Row rows[] = {
      {"identifier", "TForm1|Form1||||", 0, "TForm1"},
      {"first language", "TForm1|Form1||||", 1, "Form1"},
      {"empty column between delimiters", "TForm1|Form1||||", 2, ""},
      {"last existing column", "TForm1|Form1||||", 5, ""},
      {"missing column", "TForm1|Form1||||", 6, ""},
      {"last column without trailing delimiter", "A|x", 1, "x"},
      {"column after the end", "A|x", 2, ""},
      {"second language", "A|x|y|", 2, "y"},
      {"empty first language", "A||y|", 1, ""},
      {"entry without delimiter is all identifier", "Alone", 0, "Alone"},
      {"entry without delimiter has no value", "Alone", 1, ""},
      {"leading delimiter belongs to column 0", "|abc|def", 0, "|abc"},
      {"leading delimiter still counts for column 1", "|abc|def", 1, "abc"},
      {"empty text", "", 0, ""},
      {"empty text, any column", "", 3, ""},
      {"negative index", "A|x|", -1, ""},
      {"NUL ends the text", std::string("A|x\0|y|", 7), 2, ""},
      {"NUL inside a column cuts it", std::string("A|x\0z|", 6), 1, "x"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    // The delimiter is translated in both the text and the expected value, so the comparison uses
    // the same byte on both sides.
    std::string text = row.text;
    for (char& c : text) {
      if (c == '|') c = '\x01';
    }
    std::string expected = row.expected;
    for (char& c : expected) {
      if (c == '|') c = '\x01';
    }
    EXPECT_EQ(ExtractDelimitedValue(text, '\x01', row.index), expected);
  }
}

}  // namespace
}  // namespace ql
