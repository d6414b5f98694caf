// The sort key of AnsiCompareText: keys compared byte-wise must order and equal generated texts
// exactly as the comparison does, under each collation.
#include <random>
#include <string>
#include <vector>

#include "platform/rtl/text_compare.h"
#include "tests/platform/rtl/rtl_fixture.h"

namespace plat::test {
namespace {

class CollationKeyTest : public RtlTest {
 protected:
  void TearDown() override {
    SetCollationLocale("en_US");
    RtlTest::TearDown();
  }
};

// Pieces of texts where collations disagree with bytes: letters in both cases, 1252 letters with
// their folded and expanded relatives, contraction candidates of some collations, ignorable
// control bytes, digits and a superscript digit, punctuation, the no-break space.
const std::vector<std::string> kPieces = {
    "a",    "A",    "b",    "B",  "e",  "\xE9", "\xC9", "ss",   "SS",   "\xDF",
    "ae",   "\xE4", "\xC4", "ch", "CH", "cH",   "aa",   "\xE5", "\x01", "\x1F",
    "\x7F", "2",    "\xB2", "_",  "-",  " ",    "IDS_", "0",    "9",    "\xA0"};

// n texts of up to four pieces, with empty texts, exact duplicates and texts equal up to case.
std::vector<std::string> GeneratedTexts(std::mt19937& rng, int n) {
  std::vector<std::string> texts = {"", ""};
  while (static_cast<int>(texts.size()) < n) {
    const int r = static_cast<int>(rng() % 10);
    if (r == 0) {
      texts.push_back(texts[rng() % texts.size()]);
    } else if (r == 1) {
      texts.push_back(AnsiUpperCase(texts[rng() % texts.size()]));
    } else {
      std::string text;
      for (int i = static_cast<int>(rng() % 5); i > 0; --i) text += kPieces[rng() % kPieces.size()];
      texts.push_back(text);
    }
  }
  return texts;
}

TEST_F(CollationKeyTest, KeysOrderAndEqualAsTheComparison) {
  for (const char* locale : {"en_US", "de_DE", "sv_SE", "sk_SK", "da_DK"}) {
    SCOPED_TRACE(locale);
    SetCollationLocale(locale);
    std::mt19937 rng(3);
    const std::vector<std::string> texts = GeneratedTexts(rng, 150);
    int equal = 0, less = 0;
    for (const std::string& a : texts) {
      const std::string key_a = AnsiCompareTextKey(a);
      for (const std::string& b : texts) {
        const int want = AnsiCompareText(a, b);
        const int c = CompareStr(key_a, AnsiCompareTextKey(b));
        ASSERT_EQ((c > 0) - (c < 0), want)
            << ::testing::PrintToString(a) << " vs " << ::testing::PrintToString(b);
        equal += want == 0 && a != b;
        less += want < 0;
      }
    }
    // The texts exercise texts that compare equal though their bytes differ, and both orders.
    EXPECT_GT(equal, 0);
    EXPECT_GT(less, 0);
  }
  SetCollationLocale("en_US");
  EXPECT_TRUE(AnsiCompareTextFoldsPrintableAscii());
}

}  // namespace
}  // namespace plat::test
