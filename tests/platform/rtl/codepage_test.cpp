/*
 * Tests the code page conversions: the charset-to-code-page table, the fallback of other charsets
 * to the system code page, round trips between 16-bit text and single- and multi-byte code pages,
 * UTF-8 handling of ill-formed input, and conversions run concurrently. SetSystemCodePage changes
 * which code page the calls without an explicit one use.
 */
#include "platform/rtl/codepage.h"

#include <thread>
#include <vector>

#include "tests/platform/rtl/rtl_fixture.h"

namespace plat::test {
namespace {

using CodePageTest = RtlTest;

TEST_F(CodePageTest, CharsetsMapToTheirCodePages) {
  struct Row {
    int charset;
    int code_page;
  };
  const Row rows[] = {
      {ANSI_CHARSET, 1252},       {MAC_CHARSET, 10000},    {SHIFTJIS_CHARSET, 932},
      {HANGEUL_CHARSET, 949},     {JOHAB_CHARSET, 1361},   {GB2312_CHARSET, 936},
      {CHINESEBIG5_CHARSET, 950}, {GREEK_CHARSET, 1253},   {TURKISH_CHARSET, 1254},
      {VIETNAMESE_CHARSET, 1258}, {HEBREW_CHARSET, 1255},  {ARABIC_CHARSET, 1256},
      {BALTIC_CHARSET, 1257},     {RUSSIAN_CHARSET, 1251}, {THAI_CHARSET, 874},
      {EASTEUROPE_CHARSET, 1250}, {OEM_CHARSET, 437},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.charset);
    EXPECT_EQ(CharsetToCodePage(r.charset), r.code_page);
  }
  // Charsets without a code page of their own follow the system code page.
  SetSystemCodePage(1251);
  EXPECT_EQ(GetACP(), 1251);
  // DEFAULT_CHARSET, SYMBOL_CHARSET and the unlisted values 3 and 200 all take the fallback.
  for (int charset : {int{DEFAULT_CHARSET}, int{SYMBOL_CHARSET}, 3, 200}) {
    SCOPED_TRACE(charset);
    EXPECT_EQ(CharsetToCodePage(charset), 1251);
  }
}

TEST_F(CodePageTest, CyrillicRoundTripThroughTheRussianCharset) {
  const int cp = CharsetToCodePage(RUSSIAN_CHARSET);
  std::string bytes = WideToAnsi(u"Привет", cp);
  EXPECT_EQ(bytes, "\xCF\xF0\xE8\xE2\xE5\xF2");
  EXPECT_EQ(AnsiToWide(bytes, cp), u"Привет");
  // The same bytes in the Western code page are Latin letters.
  EXPECT_EQ(AnsiToWide(bytes, 1252), u"Ïðèâåò");
  // Characters the code page lacks become the default character.
  EXPECT_EQ(WideToAnsi(u"Привет €", 1251), "\xCF\xF0\xE8\xE2\xE5\xF2 \x88");
  // None of these six letters exist in 1252, so each becomes one '?'.
  EXPECT_EQ(WideToAnsi(u"Привет", 1252), "??????");
  EXPECT_EQ(WideToAnsi(u"a😀b", 1252), "a?b") << "a surrogate pair is one character";
}

TEST_F(CodePageTest, SystemCodePageDecidesAnsiConversions) {
  EXPECT_EQ(AnsiToWide("\xE4\x80"), u"ä€");
  EXPECT_EQ(AnsiToUtf8("\xE4\x80"), "ä€");
  // 'ж' has no byte in the starting system code page, so it becomes '?'.
  EXPECT_EQ(Utf8ToAnsi("ä€ж"), "\xE4\x80?");
  SetSystemCodePage(1251);
  EXPECT_EQ(AnsiToWide("\xE4"), u"д");
  EXPECT_EQ(AnsiToUtf8("\xE4"), "д");
  // After the switch the roles reverse: 'ä' is now the character that cannot be encoded.
  EXPECT_EQ(Utf8ToAnsi("дä"), "\xE4?");
}

TEST_F(CodePageTest, EveryByteOfASingleByteCodePageSurvivesARoundTrip) {
  for (int cp : {1250, 1251, 1252, 1253, 1257, 437, 10000, 874}) {
    SCOPED_TRACE(cp);
    std::string all;
    // Starts at 1 so the string holds no NUL byte.
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(WideToAnsi(AnsiToWide(all, cp), cp), all);
  }
}

TEST_F(CodePageTest, MultiByteCodePages) {
  std::string sjis = WideToAnsi(u"日本語abc", 932);
  // Each of the three ideographs takes two bytes and each ASCII letter one, so the result is nine
  // bytes.
  EXPECT_EQ(sjis,
            "\x93\xFA\x96\x7B\x8C\xEA"
            "abc");
  EXPECT_EQ(AnsiToWide(sjis, 932), u"日本語abc");
  EXPECT_EQ(WideToAnsi(u"€", 932), "?");
  EXPECT_EQ(AnsiToWide(WideToAnsi(u"한국어", 949), 949), u"한국어");
}

TEST_F(CodePageTest, Utf8) {
  EXPECT_EQ(WideToUtf8(u"aä€😀"), "aä€😀");
  EXPECT_EQ(Utf8ToWide("aä€😀"), u"aä€😀");
  // Text that is not well-formed UTF-8 converts to nothing.
  EXPECT_EQ(Utf8ToWide("a\xE4"
                       "b"),
            u"");
  // Like Utf8ToWide, Utf8ToAnsi gives an empty result for the truncated sequence rather than
  // converting the "a" before it.
  EXPECT_EQ(Utf8ToAnsi("a\xC3"), "");
  // An unpaired surrogate is replaced, not rejected the way ill-formed UTF-8 input is.
  EXPECT_EQ(WideToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
  // Converting through CP_UTF8 by number replaces the bad byte with U+FFFD instead of returning
  // empty text as Utf8ToWide does.
  EXPECT_EQ(AnsiToWide("a\xE4", CP_UTF8), u"a\uFFFD");
  EXPECT_EQ(ConvertCodePage("\xCF", 1251, CP_UTF8), "П");
  EXPECT_EQ(AnsiToUtf8(""), "");
}

TEST_F(CodePageTest, ConversionsRunOnManyThreads) {
  std::vector<std::thread> threads;
  std::vector<int> failures(4, 0);
  for (int t = 0; t < 4; ++t) {
    // Each thread counts into its own slot of failures, so no two threads write the same element;
    // the vector is read only after every join.
    threads.emplace_back([t, &failures] {
      for (int i = 0; i < 300; ++i) {
        if (AnsiToWide(WideToAnsi(u"Привет", 1251), 1251) != u"Привет") ++failures[t];
        if (AnsiToWide(WideToAnsi(u"日本", 932), 932) != u"日本") ++failures[t];
        if (AnsiToWide("\xE4") != u"ä") ++failures[t];
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(failures, std::vector<int>(4, 0));
}

}  // namespace
}  // namespace plat::test
