// Word and substring routines on 8-bit text.
#include "engine/lists/text_routines.h"

#include <gtest/gtest.h>

#include <string>

namespace ql {
namespace {

// Words and positions are both counted from 1, positions in bytes. Two delimiters in a row enclose
// an empty word, so in "a..b" word 2 is empty at position 3 and word 3 is "b" at 4, while in ".x"
// the leading delimiter leaves "x" as word 1 at position 2.
TEST(TextRoutinesTest, WordsAreSeparatedBySingleDelimiters) {
  const TByteSet dot{'.'};
  struct Row {
    const char* text;
    int n;
    int start;
    std::string word;
  };
  const Row rows[] = {
      {"a.b", 1, 1, "a"},  {"a.b", 2, 3, "b"},       {"a.b", 3, 3, ""}, {"a..b", 2, 3, ""},
      {"a..b", 3, 4, "b"}, {".x", 1, 2, "x"},        {"a.", 2, 2, ""},  {"a..", 2, 3, ""},
      {"a..", 3, 3, ""},   {"", 1, 0, ""},           {".", 1, 1, ""},   {"abc", 1, 1, "abc"},
      {"abc", 0, 3, ""},   {"ab.cd.ef", 3, 7, "ef"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.text) + " word " + std::to_string(row.n));
    EXPECT_EQ(NthWordStart(row.n, row.text, dot), row.start);
    EXPECT_EQ(NthWord(row.n, row.text, dot), row.word);
  }
  // Any byte in the set separates words, so ',' and ';' both split.
  EXPECT_EQ(NthWord(2, "a,b;c", TByteSet{',', ';'}), "b");
  EXPECT_EQ(NthWord(3, "a,b;c", TByteSet{',', ';'}), "c");
}

TEST(TextRoutinesTest, CountSetCharsAndReplaceSubstring) {
  // Each byte that is in the set counts, the trailing one included.
  EXPECT_EQ(CountSetChars("A\x01x\x01y\x01", TByteSet{'\x01'}), 3);
  EXPECT_EQ(CountSetChars("", TByteSet{'\x01'}), 0);
  EXPECT_EQ(CountSetChars("a.b,c", TByteSet{'.', ','}), 2);

  struct Row {
    const char* rule;
    std::string text, pattern, replacement;
    bool all;
    std::string expected;
  };
  // Matching is case-sensitive, and scanning goes on after the inserted text, so replacing "a"
  // with "aa" in "aa" gives "aaaa" rather than looping.
  const Row rows[] = {
      {"first only", "abab", "ab", "X", false, "Xab"},
      {"every one", "abab", "ab", "X", true, "XX"},
      {"case matters", "AbAb", "ab", "X", true, "AbAb"},
      {"absent", "hello", "z", "X", true, "hello"},
      {"replacement containing the pattern is not rescanned", "aa", "a", "aa", true, "aaaa"},
      {"text after the last occurrence stays", "x--y--z", "--", "+", true, "x+y+z"},
      {"removal", "a--b", "--", "", true, "ab"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    EXPECT_EQ(ReplaceSubstring(row.text, row.pattern, row.replacement, row.all), row.expected);
  }
}

}  // namespace
}  // namespace ql
