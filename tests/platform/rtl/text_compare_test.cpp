/*
 * Pins how the comparison families differ. CompareText folds ASCII case only and compares bytes.
 * The Ansi forms decode with the system code page and ask the locale collator, and the Str forms
 * keep case. Further tests cover sorting, switching code pages, wide strings, case mapping,
 * changing the collation locale and calls from several threads. The fixture sets en_US collation
 * only once per suite, so the test that changes it sets en_US back itself, while code page changes
 * are undone by the fixture's TearDown.
 */
#include "platform/rtl/text_compare.h"

#include <algorithm>
#include <thread>
#include <vector>

#include "tests/platform/rtl/rtl_fixture.h"

namespace plat::test {
namespace {

using TextCompareTest = RtlTest;

int Sign(int v) {
  // Reduces a comparison result to -1, 0 or 1, for functions whose result size is not fixed.
  return (v > 0) - (v < 0);
}

TEST_F(TextCompareTest, TheThreeKindsDisagreeWhereTheyShould) {
  struct Row {
    const char* rule;
    std::string a, b;
    int compare_text, ansi_compare_text, ansi_compare_str;
  };
  // Columns hold signs, except that 30 in the CompareText column marks a row where only a positive
  // result is required. In that row '_' is byte 0x5F and 'A' is 0x41. The Ansi columns are checked
  // for exactly -1, 0 or 1.
  const Row rows[] = {
      {"ASCII case only", "abc", "ABC", 0, 0, -1},
      {"a-umlaut against A-umlaut: only the locale-aware ignore case", "\xE4", "\xC4", 1, 0, -1},
      {"accents count in every kind", "\xE9", "e", 1, 1, 1},
      {"byte-wise puts _ after capitals, the collator before letters", "_", "A", 30, -1, -1},
      {"byte-wise and the collator differ on accented vs later letters", "\xE4", "b", 1, -1, -1},
      {"prefix is smaller", "ab", "abc", -1, -1, -1},
      {"equal", "same", "same", 0, 0, 0},
      {"empty", "", "", 0, 0, 0},
      {"digits before letters", "1", "a", -1, -1, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.rule);
    if (r.compare_text == 30)
      EXPECT_GT(CompareText(r.a, r.b), 0);
    else
      EXPECT_EQ(Sign(CompareText(r.a, r.b)), r.compare_text);
    EXPECT_EQ(AnsiCompareText(r.a, r.b), r.ansi_compare_text);
    EXPECT_EQ(AnsiCompareStr(r.a, r.b), r.ansi_compare_str);
    // Each comparison is antisymmetric.
    EXPECT_EQ(Sign(CompareText(r.b, r.a)), -Sign(CompareText(r.a, r.b)));
    EXPECT_EQ(AnsiCompareText(r.b, r.a), -r.ansi_compare_text);
    EXPECT_EQ(AnsiCompareStr(r.b, r.a), -r.ansi_compare_str);
    // Each Same function must agree with its Compare counterpart giving zero, so the three pairs
    // cannot drift apart.
    EXPECT_EQ(SameText(r.a, r.b), r.compare_text == 0);
    EXPECT_EQ(AnsiSameText(r.a, r.b), r.ansi_compare_text == 0);
    EXPECT_EQ(AnsiSameStr(r.a, r.b), r.ansi_compare_str == 0);
  }
}

TEST_F(TextCompareTest, CompareStrIsExactBytes) {
  EXPECT_LT(CompareStr("A", "a"), 0);
  EXPECT_GT(CompareStr("\xE4", "z"), 0) << "bytes compare unsigned";
  EXPECT_EQ(CompareStr("x", "x"), 0);
  EXPECT_TRUE(SameStr("x", "x"));
  EXPECT_FALSE(SameStr("x", "X"));
  EXPECT_LT(CompareText(std::string_view("a\0b", 3), std::string_view("a\0c", 3)), 0);
}

TEST_F(TextCompareTest, LocaleAwareSortingOfWords) {
  // In the expected order the collator puts '_' first, groups accented and plain forms by base
  // letter, and puts the small form before the capital where words differ only in case.
  std::vector<std::string> words = {"zebra", "\xC4pfel", "apfel", "_x", "Zebra", "\xE4rger", "b"};
  std::stable_sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
    return AnsiCompareStr(a, b) < 0;
  });
  const std::vector<std::string> expected = {"_x", "apfel", "\xC4pfel", "\xE4rger",
                                             "b",  "zebra", "Zebra"};
  EXPECT_EQ(words, expected);
}

TEST_F(TextCompareTest, TextIsDecodedWithTheSystemCodePage) {
  // 0xC4/0xE4 are Д/д in 1251: the same letter in two cases.
  SetSystemCodePage(1251);
  EXPECT_EQ(AnsiCompareText("\xC4", "\xE4"), 0);
  // AnsiCompareStr keeps case, and small sorts before capital, so the small letter against its
  // capital gives -1.
  EXPECT_EQ(AnsiCompareStr("\xE4", "\xC4"), -1);
  EXPECT_EQ(AnsiUpperCase("\xE4"), "\xC4");
  SetSystemCodePage(1252);
  // Back in 1252 the same two bytes are small and capital a-umlaut, still equal when case is
  // ignored.
  EXPECT_EQ(AnsiCompareText("\xC4", "\xE4"), 0);
}

TEST_F(TextCompareTest, LongTextsAndWideForms) {
  std::string a(1000, 'a'), b(1000, 'a');
  // The only difference is in the last of 1000 bytes, so the whole length must be compared.
  // Ignoring case, 'a' before 'B' gives -1.
  b.back() = 'B';
  EXPECT_EQ(AnsiCompareText(a, b), -1);
  EXPECT_EQ(WideCompareText(u"Ärger", u"ärger"), 0);
  EXPECT_EQ(WideCompareStr(u"ärger", u"Ärger"), -1);
  EXPECT_EQ(WideCompareStr(u"x", u"x"), 0);
}

TEST_F(TextCompareTest, CaseMapping) {
  struct Row {
    const char* rule;
    std::string in, ansi_upper, ansi_lower, upper, lower;
  };
  // UpperCase and LowerCase map ASCII letters only and leave every byte above 127. The Ansi forms
  // map 1252 letters, and the capital of 0xFF lies at 0x9F. Sharp s and the micro sign have no
  // single-byte capital and stay as they are.
  const Row rows[] = {
      {"ASCII letters", "aBc1", "ABC1", "abc1", "ABC1", "abc1"},
      {"1252 letters map in the ANSI forms only",
       "\xE4"
       "bc",
       "\xC4"
       "BC",
       "\xE4"
       "bc",
       "\xE4"
       "BC",
       "\xE4"
       "bc"},
      {"capital e-acute", "\xC9", "\xC9", "\xE9", "\xC9", "\xC9"},
      {"sharp s has no one-letter capital", "\xDF", "\xDF", "\xDF", "\xDF", "\xDF"},
      {"y-diaeresis maps to its capital at 0x9F", "\xFF", "\x9F", "\xFF", "\xFF", "\xFF"},
      {"micro sign stays", "\xB5", "\xB5", "\xB5", "\xB5", "\xB5"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.rule);
    EXPECT_EQ(AnsiUpperCase(r.in), r.ansi_upper);
    EXPECT_EQ(AnsiLowerCase(r.in), r.ansi_lower);
    EXPECT_EQ(UpperCase(r.in), r.upper);
    EXPECT_EQ(LowerCase(r.in), r.lower);
  }
}

TEST_F(TextCompareTest, CollationLocaleCanBeChanged) {
  // Swedish sorts a-umlaut after z; English sorts it with a.
  SetCollationLocale("sv_SE");
  EXPECT_EQ(AnsiCompareText("\xE4", "z"), 1);
  SetCollationLocale("en_US");
  EXPECT_EQ(AnsiCompareText("\xE4", "z"), -1);
}

TEST_F(TextCompareTest, ComparisonsRunOnManyThreads) {
  std::vector<std::thread> threads;
  // Each thread counts failures in its own slot, so no element is written by two threads. In all
  // there are 4 threads × 2000 rounds × 2 comparisons.
  std::vector<int> failures(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &failures] {
      for (int i = 0; i < 2000; ++i) {
        // One case-insensitive and one case-sensitive call per round, so both comparison paths run
        // at the same time.
        if (AnsiCompareText("\xE4pfel", "\xC4PFEL") != 0) ++failures[t];
        if (AnsiCompareStr("_", "a") != -1) ++failures[t];
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(failures, std::vector<int>(4, 0));
}

}  // namespace
}  // namespace plat::test
