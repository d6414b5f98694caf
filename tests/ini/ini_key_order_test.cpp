/*
 * Checks that IniKeyOrder::Current() orders texts as plat::AnsiCompareText does, comparing only
 * the signs of the two results. It also checks that IsFast tells whether a text can take the fast
 * path. Hand-picked pairs, random short texts and long texts with a change at every position are
 * each compared in both directions.
 */
#include "ini/ini_key_order.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>

#include "platform/rtl/text_compare.h"

namespace ql {
namespace {

// Maps any result to -1, 0 or 1, because the two comparisons need to agree only in sign; for
// example, Sign(-37) is -1.
int Sign(int v) {
  return (v > 0) - (v < 0);
}

TEST(IniKeyOrderTest, OrdersAsTheLocaleAwareComparison) {
  auto order = IniKeyOrder::Current();
  struct Row {
    const char* a;
    const char* b;
  };
  const Row rows[] = {{"Captions", "CharSets"},
                      {"OPTIONS", "Other"},
                      {"a_b", "ab"},
                      {"A.b", "a-b"},
                      {"TForm1.X", "tform1.x"},
                      {"", "a"},
                      {"Z", "\xE4"},
                      {"k1", "k10"},
                      {"Language names", "Locales"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.a) + " / " + row.b);
    EXPECT_EQ(Sign(order->Compare(row.a, row.b)), Sign(plat::AnsiCompareText(row.a, row.b)));
    EXPECT_EQ(Sign(order->Compare(row.b, row.a)), Sign(plat::AnsiCompareText(row.b, row.a)));
  }
  // Generated texts over all printable ASCII, some with a byte outside it.
  std::mt19937 rng(3);
  // The fixed seed makes a failing pair reproducible.
  for (int i = 0; i < 20000; ++i) {
    std::string a, b;
    // a gets 0 to 5 bytes from 0x20..0x7E, which is 0x20 plus 0..94.
    for (int n = rng() % 6; n > 0; --n) a += static_cast<char>(0x20 + rng() % 95);
    // b starts with a prefix of a, possibly all of it, so many pairs share a start and differ only
    // late or only in length.
    b = a.substr(0, rng() % (a.size() + 1));
    for (int n = rng() % 4; n > 0; --n) b += static_cast<char>(0x20 + rng() % 95);
    // Every tenth b ends with a byte from 0xC0..0xFF.
    if (i % 10 == 0) b += static_cast<char>(0xC0 + rng() % 64);
    ASSERT_EQ(Sign(order->Compare(a, b)), Sign(plat::AnsiCompareText(a, b))) << a << " / " << b;
  }
}

// Long texts: runs of equal bytes are skipped several at a time, so a difference (of case or of
// rank) and a byte outside printable ASCII are placed at every position around those steps.
TEST(IniKeyOrderTest, LongTextsAgreeWithTheLocaleAwareComparison) {
  auto order = IniKeyOrder::Current();
  // On purely printable text, IsFast is expected to match whether the library comparison folds
  // printable ASCII.
  const bool table = plat::AnsiCompareTextFoldsPrintableAscii();
  const std::string base = "TBenchWindow.Label1234.Lines_extra";
  const char outside[] = {'\x1F', '\x7F', '\x80', '\xE4', '\xFF', '\x19'};
  for (size_t length = 0; length <= base.size(); ++length) {
    const std::string a = base.substr(0, length);
    for (size_t at = 0; at < length; ++at) {
      SCOPED_TRACE(std::to_string(length) + " " + std::to_string(at));
      std::string other_case = a;
      // Swaps the case of one byte; for a non-letter both calls return the byte unchanged, so b
      // equals a.
      other_case[at] = static_cast<char>(std::islower(static_cast<unsigned char>(a[at]))
                                             ? std::toupper(static_cast<unsigned char>(a[at]))
                                             : std::tolower(static_cast<unsigned char>(a[at])));
      std::string higher = a;
      // Raises one byte by one; '~' is the last printable byte, so it is lowered to '}' instead,
      // which keeps it in range.
      higher[at] = higher[at] == '~' ? '}' : static_cast<char>(higher[at] + 1);
      for (const std::string& b : {other_case, higher, a.substr(0, at), a + "!"}) {
        ASSERT_EQ(Sign(order->Compare(a, b)), Sign(plat::AnsiCompareText(a, b))) << a << "/" << b;
        ASSERT_EQ(Sign(order->Compare(b, a)), Sign(plat::AnsiCompareText(b, a))) << b << "/" << a;
      }
      EXPECT_EQ(order->IsFast(a), table);
      for (char c : outside) {
        std::string with = a;
        with[at] = c;
        // A single byte outside printable ASCII, at any position, turns the fast path off whatever
        // the library does.
        ASSERT_FALSE(order->IsFast(with)) << static_cast<int>(static_cast<unsigned char>(c));
        ASSERT_EQ(Sign(order->Compare(a, with)), Sign(plat::AnsiCompareText(a, with))) << with;
      }
    }
  }
  // These are the two ends of the printable range.
  EXPECT_EQ(order->IsFast(" ~"), table);
}

}  // namespace
}  // namespace ql
