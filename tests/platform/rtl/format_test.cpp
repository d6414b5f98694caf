/*
 * Tests Format, which fills %-specifiers from a list of TVarRec arguments. It covers type letters,
 * width, precision, '-', '*' arguments and n: indices, as well as number and currency output under
 * FormatSettings. It also checks the single EConvertError message every bad specifier raises.
 */
#include "platform/rtl/format.h"

#include <vector>

#include "platform/rtl/exception.h"
#include "tests/platform/rtl/rtl_fixture.h"

namespace plat::test {
namespace {

using FormatTest = RtlTest;

TEST_F(FormatTest, Specifiers) {
  const std::u16string wide = u"wide";
  // Only its address is used, at the end: the pointer value varies, so only the output length is
  // checked.
  const int x = 0;
  struct Row {
    const char* rule;
    std::string format;
    std::vector<TVarRec> args;
    std::string expected;
  };
  // "%1:s %0:s %s" reads b, then a, then continues after index 0 to index 1, giving b again. The
  // '*' row takes width 8 and precision 3 from the arguments before 3.14159.
  const Row rows[] = {
      {"d signed", "%d", {-42}, "-42"},
      {"d precision pads digits, not the sign", "%.5d", {-42}, "-00042"},
      {"d of 64-bit", "%d", {int64_t{-9000000000}}, "-9000000000"},
      {"u of a negative int is 32-bit unsigned", "%u", {-1}, "4294967295"},
      {"x upper-case hex", "%x", {255}, "FF"},
      {"x precision", "%.4x", {255}, "00FF"},
      {"x of a negative int is 32 bits", "%x", {-1}, "FFFFFFFF"},
      {"x of a negative 64-bit is 64 bits", "%X", {int64_t{-1}}, "FFFFFFFFFFFFFFFF"},
      {"s string kinds",
       "%s|%s|%s|%s|%s",
       {"lit", std::string("str"), std::string_view("sv"), 'c', wide},
       "lit|str|sv|c|wide"},
      {"s precision truncates", "%.3s", {"abcdef"}, "abc"},
      {"width pads left", "[%5s]", {"ab"}, "[   ab]"},
      {"- pads right", "[%-5s]", {"ab"}, "[ab   ]"},
      {"width never truncates", "[%2s]", {"abcd"}, "[abcd]"},
      {"* width and precision from arguments", "[%*.*f]", {8, 3, 3.14159}, "[   3.142]"},
      {"* width with -", "[%-*d]", {4, 7}, "[7   ]"},
      {"index picks the argument, later ones continue", "%1:s %0:s %s", {"a", "b"}, "b a b"},
      {"index repeats an argument", "%0:s%0:s", {"x"}, "xx"},
      {"%% is a percent", "100%% %d", {5}, "100% 5"},
      {"f default two decimals", "%f", {2.5}, "2.50"},
      {"f zero decimals rounds", "%.0f", {2.6}, "3"},
      {"f negative zero after rounding has no sign", "%.1f", {-0.01}, "0.0"},
      {"e default 15 digits, 3-digit exponent", "%e", {1000.0}, "1.00000000000000E+003"},
      {"e precision", "%.3e", {-0.00012345}, "-1.23E-004"},
      {"g general", "%g", {0.1}, "0.1"},
      {"g large uses exponent", "%g", {1e20}, "1E20"},
      {"n thousand separators", "%n", {1234567.891}, "1,234,567.89"},
      {"n precision", "%.0n", {-1234.5}, "-1,235"},
      {"m currency", "%m", {1234.5}, "$1,234.50"},
      {"m negative currency format 0", "%m", {-1234.5}, "($1,234.50)"},
      {"upper-case letters", "%D %S %F", {1, "s", 1.0}, "1 s 1.00"},
      {"p pointer as hex of pointer width",
       "%p",
       {static_cast<const void*>(nullptr)},
       std::string(sizeof(void*) * 2, '0')},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.rule);
    // The span form takes the row's vector; the other calls use braced lists.
    EXPECT_EQ(Format(r.format, std::span<const TVarRec>(r.args)), r.expected);
  }
  EXPECT_EQ(Format("%p", {static_cast<const void*>(&x)}).size(), sizeof(void*) * 2);
}

TEST_F(FormatTest, NumberAndMoneyFollowSettings) {
  UseGermanSettings();
  EXPECT_EQ(Format("%n", {1234567.891}), "1.234.567,89");
  // With German settings the symbol follows the amount after a space. The negative amount gets a
  // leading minus instead of the default settings' parentheses.
  EXPECT_EQ(Format("%m", {1234.5}), "1.234,50 \x80");
  EXPECT_EQ(Format("%m", {-1234.5}), "-1.234,50 \x80");
  // Fixed and general output use the comma too; 2.25 rounds half away from zero to 2,3.
  EXPECT_EQ(Format("%.1f|%g", {2.25, 0.5}), "2,3|0,5");
  FormatSettings().CurrencyDecimals = 0;
  // With zero currency decimals, 1234.5 rounds to 1.235.
  EXPECT_EQ(Format("%m", {1234.5}), "1.235 \x80");
}

TEST_F(FormatTest, BadSpecifiersRaise) {
  struct Row {
    const char* rule;
    std::string format;
    std::vector<TVarRec> args;
  };
  // "%2:d" with two arguments fails because indices run 0..1. The expected message is the same for
  // every fault.
  const Row rows[] = {
      {"d with a float", "%d", {1.5}},
      {"d with a string", "%d", {"1"}},
      {"f with an integer", "%f", {1}},
      {"s with an integer", "%s", {1}},
      {"s with a bool", "%s", {true}},
      {"p with an integer", "%p", {1}},
      {"too few arguments", "%d %d", {1}},
      {"index past the arguments", "%2:d", {1, 2}},
      {"* with a string", "%*d", {"3", 1}},
      {"unknown type letter", "%y", {1}},
      {"format ends inside a specifier", "abc %5", {1}},
      {"lone percent at the end", "%", {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.rule);
    try {
      Format(r.format, std::span<const TVarRec>(r.args));
      ADD_FAILURE() << "no exception";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), "Format '" + r.format + "' invalid or incompatible with argument");
    }
  }
}

TEST_F(FormatTest, UnusedArgumentsAreIgnored) {
  // Extra arguments are not an error.
  EXPECT_EQ(Format("%d", {1, 2, "x"}), "1");
  EXPECT_EQ(Format("plain", {}), "plain");
}

}  // namespace
}  // namespace plat::test
