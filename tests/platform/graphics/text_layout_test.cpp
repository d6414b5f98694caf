// Text measurement and layout on the headless back end, whose figures are fixed: a font of
// height -11 has lines 13 pixels high and every character 5 pixels wide.
#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/canvas.h"
#include "platform/graphics/graphics_backend.h"
#include "platform/graphics/text_layout.h"

namespace plat {
namespace {

// The tests below build TFontData and TCanvas without setting a height and still expect these
// figures. They therefore rely on the default font measuring as height -11 does.
constexpr int kCharW = 5;
constexpr int kLineH = 13;

TEST(TextLayoutTest, HeadlessMetricsOfTheDemoFont) {
  TFontData font;
  font.Height = -11;
  TFontMetrics m = HeadlessMetrics(font);
  EXPECT_EQ(m.Height(), kLineH);
  EXPECT_EQ(m.AveCharWidth, kCharW);
  TCanvas canvas;
  EXPECT_EQ(canvas.TextExtent("Hello"), (TSize{5 * kCharW, kLineH}));
  // TextWidth measures the raw text, unlike DrawText, so "a&b" counts as three characters.
  EXPECT_EQ(canvas.TextWidth("a&b"), 3 * kCharW) << "TextWidth does not treat & as a prefix";
}

// StripMnemonics returns the text without its prefix characters and writes the index, in the
// stripped text, of the marked character, or -1. marked starts at -2 so that a row where nothing
// is written fails. For "&a&b" the result is "ab" and the last mark wins, giving 1.
TEST(TextLayoutTest, StripMnemonics) {
  struct Row {
    const char* rule;
    std::u16string in;
    std::u16string out;
    int marked;
  } rows[] = {
      {"a single & marks the next character", u"&Yes", u"Yes", 0},
      {"marked character inside", u"N&o to All", u"No to All", 1},
      {"&& is a literal &", u"Fish && Chips", u"Fish & Chips", -1},
      {"a final lone & stays", u"Tom&", u"Tom&", -1},
      {"the last marked character wins", u"&a&b", u"ab", 1},
      {"no prefix", u"plain", u"plain", -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    int marked = -2;
    EXPECT_EQ(StripMnemonics(row.in, &marked), row.out);
    EXPECT_EQ(marked, row.marked);
  }
}

// Joins the runs of each line, so that a line split into several runs (as a tab splits it)
// compares as one string.
std::vector<std::u16string> LineTexts(const TTextLayout& layout) {
  std::vector<std::u16string> lines;
  for (const TTextLine& line : layout.Lines) {
    std::u16string text;
    for (const TTextRun& run : line.Runs) text += run.Text;
    lines.push_back(text);
  }
  return lines;
}

// Width is the widest line: "ab\r\ncde\nf" gives 3 * 5 = 15. DT_SINGLELINE turns each of \r and \n
// into a blank, hence the two blanks in "ab  cd". With a wrap width of 20, "aaa    bbb" breaks and
// the blanks at the break are dropped, so the width is 15, not 20.
TEST(TextLayoutTest, LinesAndWrapping) {
  TFontData font;
  struct Row {
    const char* rule;
    std::u16string text;
    uint32_t flags;
    int wrap_width;
    std::vector<std::u16string> lines;
    int width;
  } rows[] = {
      {"one line", u"Test message!", 0, 0, {u"Test message!"}, 13 * kCharW},
      {"line breaks split lines", u"ab\r\ncde\nf", 0, 0, {u"ab", u"cde", u"f"}, 3 * kCharW},
      {"single line turns breaks into blanks",
       u"ab\r\ncd",
       DT_SINGLELINE,
       0,
       {u"ab  cd"},
       6 * kCharW},
      {"wrapping breaks at blanks within the width",
       u"aaa bbb ccc",
       DT_WORDBREAK,
       7 * kCharW,
       {u"aaa bbb", u"ccc"},
       7 * kCharW},
      {"blanks at a break are dropped",
       u"aaa    bbb",
       DT_WORDBREAK,
       4 * kCharW,
       {u"aaa", u"bbb"},
       3 * kCharW},
      {"a word wider than the width keeps its own line",
       u"a verylongword b",
       DT_WORDBREAK,
       4 * kCharW,
       {u"a", u"verylongword", u"b"},
       12 * kCharW},
      {"wrapping keeps explicit breaks",
       u"aa bb\ncc",
       DT_WORDBREAK,
       2 * kCharW,
       {u"aa", u"bb", u"cc"},
       2 * kCharW},
      {"prefixes are removed before measuring", u"&Yes", 0, 0, {u"Yes"}, 3 * kCharW},
      {"no prefix keeps the ampersand", u"&Yes", DT_NOPREFIX, 0, {u"&Yes"}, 4 * kCharW},
      {"empty text is one empty line", u"", 0, 0, {u""}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    TTextLayout layout = LayoutText(row.text, font, row.flags, row.wrap_width);
    EXPECT_EQ(LineTexts(layout), row.lines);
    EXPECT_EQ(layout.Width, row.width);
    // Height is the number of lines times 13; empty text still counts as one line.
    EXPECT_EQ(layout.Height(), kLineH * static_cast<int>(row.lines.size()));
  }
}

// With DT_EXPANDTABS the tab moves the next run to the next stop of 8 average characters. "ab"
// ends at 10, so "c" starts at 40 and ends at 45, a width of 9 characters. Without expansion the
// tab adds nothing, so the width is 15.
TEST(TextLayoutTest, TabsExpandToStopsOfEightAverageCharacters) {
  TFontData font;
  TTextLayout expanded = LayoutText(u"ab\tc", font, DT_EXPANDTABS, 0);
  ASSERT_EQ(expanded.Lines.size(), 1u);
  ASSERT_EQ(expanded.Lines[0].Runs.size(), 2u);
  EXPECT_EQ(expanded.Lines[0].Runs[1].X, 8 * kCharW);
  EXPECT_EQ(expanded.Width, 9 * kCharW);
  TTextLayout plain = LayoutText(u"ab\tc", font, 0, 0);
  EXPECT_EQ(plain.Width, 3 * kCharW) << "without expansion a tab takes no room";
}

// "aa b&cd" wraps at 15 pixels into "aa" and "bcd". The marked "c" is at index 1 of the second
// line, so its underline starts at 5 and is 5 wide. The first line has no mark and reports -1.
TEST(TextLayoutTest, MnemonicUnderlineFollowsWrappedLine) {
  TFontData font;
  TTextLayout layout = LayoutText(u"aa b&cd", font, DT_WORDBREAK, 3 * kCharW);
  ASSERT_EQ(layout.Lines.size(), 2u);
  EXPECT_EQ(layout.Lines[0].UnderlineX, -1);
  EXPECT_EQ(layout.Lines[1].UnderlineX, 1 * kCharW);
  EXPECT_EQ(layout.Lines[1].UnderlineWidth, kCharW);
}

// DT_CALCRECT draws nothing. It resizes r to the laid-out extent and keeps Left and Top. A width
// of 40 wraps "aaa bbb ccc" into "aaa bbb" (35 pixels) and "ccc", so Right becomes 10 + 35 and
// Bottom 20 + 26. The return value is the height, 26.
TEST(TextLayoutTest, CalcRectReturnsTheExtent) {
  TCanvas canvas;
  TRect r = Rect(10, 20, 10 + 8 * kCharW, 20);
  int h = canvas.DrawText("aaa bbb ccc", r, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_EQ(h, 2 * kLineH);
  EXPECT_EQ(r, Rect(10, 20, 10 + 7 * kCharW, 20 + 2 * kLineH));
}

}  // namespace
}  // namespace plat
