#include "ini/ini_key_order.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/rtl/text_compare.h"

namespace ql {
namespace {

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
  for (int i = 0; i < 20000; ++i) {
    std::string a, b;
    for (int n = rng() % 6; n > 0; --n) a += static_cast<char>(0x20 + rng() % 95);
    b = a.substr(0, rng() % (a.size() + 1));
    for (int n = rng() % 4; n > 0; --n) b += static_cast<char>(0x20 + rng() % 95);
    if (i % 10 == 0) b += static_cast<char>(0xC0 + rng() % 64);
    ASSERT_EQ(Sign(order->Compare(a, b)), Sign(plat::AnsiCompareText(a, b))) << a << " / " << b;
  }
}

}  // namespace
}  // namespace ql
