/*
 * Table tests of the string helpers. They cover identifier checks with and without dots, quoting
 * that writes control bytes as #codes, and trimming. They also cover one-based Pos, PosEx, Copy,
 * Delete and Insert with out-of-range arguments, StringReplace with its flags, quote extraction
 * and removal, and prefix and suffix tests with and without case. Each row carries a rule or value
 * that SCOPED_TRACE prints when an expectation fails.
 */
#include "platform/rtl/strutils.h"

#include <string>

#include "tests/platform/rtl/rtl_fixture.h"

namespace plat::test {
namespace {

using StrUtilsTest = RtlTest;

TEST_F(StrUtilsTest, IsValidIdent) {
  struct Row {
    const char* ident;
    bool plain, dotted;
  };
  // With the second argument, dots are allowed only between parts that are each valid. A leading,
  // trailing or doubled dot is refused, and so is a part starting with a digit, as in "a.1b". A
  // byte above 127, such as 0xE4, is refused in both modes.
  const Row rows[] = {
      {"Button1", true, true}, {"_x", true, true},      {"a_1_", true, true},
      {"", false, false},      {"1a", false, false},    {"a b", false, false},
      {"a-b", false, false},   {"\xE4x", false, false}, {"Form1.Button1", false, true},
      {"a.b.c", false, true},  {".a", false, false},    {"a.", false, false},
      {"a..b", false, false},  {"a.1b", false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.ident);
    EXPECT_EQ(IsValidIdent(r.ident), r.plain);
    EXPECT_EQ(IsValidIdent(r.ident, true), r.dotted);
  }
}

TEST_F(StrUtilsTest, QuotedTextShowsControlBytesAsCodes) {
  struct Row {
    const char* rule;
    std::string text;
    const char* quoted;
    const char* printable;
  };
  // QuotedText puts runs of printable bytes in single quotes and writes each control byte as #code
  // outside them. For example, "\t1" gives #9'1', so the digit cannot merge with the code.
  // PrintableText leaves text without control bytes unquoted, and an apostrophe inside is not
  // doubled.
  const Row rows[] = {
      {"printable text in quotes as it is", "Button1 #1 it's", "'Button1 #1 it's'",
       "Button1 #1 it's"},
      {"NUL and line break in the middle", std::string("if\n\0x", 5), "'if'#10#0'x'",
       "'if'#10#0'x'"},
      {"a digit after a code stays apart", "\t1", "#9'1'", "#9'1'"},
      {"DEL and the last control byte at the end", "a\x7F\x1F", "'a'#127#31", "'a'#127#31"},
      {"bytes of the code page above 127 are kept",
       "Gr\xF6\xDF"
       "e\xA0",
       "'Gr\xF6\xDF"
       "e\xA0'",
       "Gr\xF6\xDF"
       "e\xA0"},
      {"empty", "", "''", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    EXPECT_EQ(QuotedText(row.text), row.quoted);
    EXPECT_EQ(PrintableText(row.text), row.printable);
  }
}

TEST_F(StrUtilsTest, TrimRemovesControlBytesAndBlanks) {
  // The \x01 before the final blank is removed along with it, so control bytes count as trimmable,
  // not only whitespace.
  EXPECT_EQ(Trim(" \t\r\nab c\x01 "), "ab c");
  EXPECT_EQ(TrimLeft("  a "), "a ");
  EXPECT_EQ(TrimRight("  a \n"), "  a");
  EXPECT_EQ(Trim("\xA0x\xA0"), "\xA0x\xA0") << "bytes above blank stay";
  EXPECT_EQ(Trim("   "), "");
}

TEST_F(StrUtilsTest, PositionsAreOneBased) {
  EXPECT_EQ(Pos("b", "abcb"), 2u);
  EXPECT_EQ(Pos("x", "abc"), 0u);
  EXPECT_EQ(Pos("", "abc"), 0u);
  EXPECT_EQ(PosEx("b", "abcb", 3), 4u);
  EXPECT_EQ(PosEx("b", "abcb", 5), 0u);
  EXPECT_EQ(PosEx("b", "abcb", 0), 0u);
  struct Row {
    int64_t index, count;
    const char* expected;
  };
  // Copy clamps its arguments. An index below 1 starts at the first character (0 and -5 both give
  // 'a'). A count past the end stops at the end (2,100 gives "bcd"). An index past the length, or
  // a count of zero or less, gives empty.
  const Row rows[] = {{1, 2, "ab"}, {2, 100, "bcd"}, {0, 2, "ab"}, {-5, 1, "a"},
                      {4, 1, "d"},  {5, 1, ""},      {2, 0, ""},   {2, -1, ""}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.index) + "," + std::to_string(r.count));
    EXPECT_EQ(Copy("abcd", r.index, r.count), r.expected);
  }
  std::string s = "abcdef";
  Delete(s, 2, 2);
  EXPECT_EQ(s, "adef");
  // Delete with a start past the end or below 1 leaves the string unchanged, while a count past
  // the end removes up to the end.
  Delete(s, 10, 1);
  Delete(s, 0, 1);
  EXPECT_EQ(s, "adef");
  Delete(s, 3, 100);
  EXPECT_EQ(s, "ad");
  // Insert puts the text before the given one-based position, and a position past the end appends.
  Insert("XY", s, 2);
  EXPECT_EQ(s, "aXYd");
  Insert("!", s, 100);
  EXPECT_EQ(s, "aXYd!");
}

TEST_F(StrUtilsTest, StringReplace) {
  using F = TReplaceFlag;
  struct Row {
    const char* rule;
    const char *s, *from, *to;
    TReplaceFlags flags;
    const char* expected;
  };
  // Without rfReplaceAll only the first match changes. The search resumes after the inserted text,
  // so "aa" becomes "aaaa" and stops. An empty pattern changes nothing. With rfIgnoreCase, the
  // capital and small a-umlaut bytes match each other.
  const Row rows[] = {
      {"first only", "aXbXc", "X", "-", {}, "a-bXc"},
      {"all", "aXbXc", "X", "-", {F::rfReplaceAll}, "a-b-c"},
      {"case matters without the flag", "aXbxc", "x", "-", {F::rfReplaceAll}, "aXb-c"},
      {"ignore case with ANSI letters",
       "\xC4x\xE4",
       "\xE4",
       "a",
       {F::rfReplaceAll, F::rfIgnoreCase},
       "axa"},
      {"replacement containing the pattern does not loop",
       "aa",
       "a",
       "aa",
       {F::rfReplaceAll},
       "aaaa"},
      {"empty pattern", "abc", "", "x", {F::rfReplaceAll}, "abc"},
      {"removal", "a--b--", "--", "", {F::rfReplaceAll}, "ab"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.rule);
    EXPECT_EQ(StringReplace(r.s, r.from, r.to, r.flags), r.expected);
  }
}

TEST_F(StrUtilsTest, Quoting) {
  EXPECT_EQ(QuotedStr("it's"), "'it''s'");
  EXPECT_EQ(AnsiQuotedStr("say \"hi\"", '"'), "\"say \"\"hi\"\"\"");
  // AnsiExtractQuotedStr starts at pos and moves it past the closing quote: "'it''s'" is seven
  // bytes, so pos ends at 7. An unclosed quote takes the rest and stops at the end (5). A byte at
  // pos that is not the quote character gives empty and leaves pos unchanged.
  size_t pos = 0;
  EXPECT_EQ(AnsiExtractQuotedStr("'it''s' rest", pos, '\''), "it's");
  EXPECT_EQ(pos, 7u);
  pos = 0;
  EXPECT_EQ(AnsiExtractQuotedStr("'open", pos, '\''), "open");
  EXPECT_EQ(pos, 5u);
  pos = 1;
  EXPECT_EQ(AnsiExtractQuotedStr("x'y'", pos, '"'), "");
  EXPECT_EQ(pos, 1u);
  EXPECT_EQ(AnsiDequotedStr("'a''b'", '\''), "a'b");
  // AnsiDequotedStr returns its input unchanged unless the whole input is one quoted string.
  EXPECT_EQ(AnsiDequotedStr("'a'b", '\''), "'a'b");
  EXPECT_EQ(AnsiDequotedStr("ab", '\''), "ab");
  EXPECT_EQ(StringOfChar('x', 3), "xxx");
  EXPECT_EQ(StringOfChar('x', -1), "");
}

TEST_F(StrUtilsTest, StartsAndEnds) {
  // The first argument is the prefix or part sought. The Ansi forms ignore case for 8-bit letters
  // too, so capital a-umlaut plus B starts small a-umlaut plus bc. The Str forms compare exact
  // bytes.
  EXPECT_TRUE(
      AnsiStartsText("\xC4"
                     "B",
                     "\xE4"
                     "bc"));
  EXPECT_FALSE(AnsiStartsText("abcd", "abc"));
  EXPECT_TRUE(AnsiEndsText("C", "abc"));
  EXPECT_TRUE(AnsiContainsText("xx\xC4yy", "\xE4Y"));
  EXPECT_TRUE(StartsStr("ab", "abc"));
  EXPECT_FALSE(StartsStr("AB", "abc"));
  EXPECT_TRUE(EndsStr("bc", "abc"));
}

}  // namespace
}  // namespace plat::test
