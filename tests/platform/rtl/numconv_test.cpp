/*
 * Tests integer and float text conversion: decimal and hex integers with their range and error
 * rules, FloatToStr's general format, and parsing under the decimal separator in FormatSettings.
 * It also covers half-away-from-zero display rounding and FormatFloat picture strings.
 */
#include "platform/rtl/numconv.h"

#include <cmath>
#include <limits>

#include "platform/rtl/exception.h"
#include "platform/rtl/strutils.h"
#include "tests/platform/rtl/rtl_fixture.h"

namespace plat::test {
namespace {

using NumConvTest = RtlTest;

TEST_F(NumConvTest, IntegerText) {
  EXPECT_EQ(IntToStr(-2147483647 - 1), "-2147483648");
  EXPECT_EQ(IntToStr(int64_t{9223372036854775807}), "9223372036854775807");
  EXPECT_EQ(IntToStr(size_t{7}), "7");
  EXPECT_EQ(IntToHex(255, 4), "00FF");
  // The digit count is only a minimum: a negative int prints all 32 bits as 8 digits.
  EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFF");
  EXPECT_EQ(IntToHex(int64_t{-1}, 0), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(IntToHex(0x1F, 0), "1F");
}

TEST_F(NumConvTest, StrToIntReadsThePlatformsForms) {
  struct Row {
    const char* text;
    bool valid;
    int32_t value;
  };
  // $ and 0x mark hex, which uses the full unsigned width, so $FFFFFFFF is -1 and $100000000
  // overflows. Only leading spaces are skipped, not a tab or trailing blanks.
  const Row rows[] = {
      {"0", true, 0},
      {"-17", true, -17},
      {"+17", true, 17},
      {"$1F", true, 31},
      {"$1f", true, 31},
      {"0x1F", true, 31},
      {"0X1f", true, 31},
      {"-$10", true, -16},
      {"$FFFFFFFF", true, -1},  // hex uses the full unsigned width
      {"$80000000", true, -2147483647 - 1},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"  12", true, 12},  // leading blanks are skipped
      {"12 ", false, 0},   // trailing blanks are not
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"$100000000", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"$", false, 0},
      {"0x", false, 0},
      {"12abc", false, 0},
      {"1.0", false, 0},
      {"1e3", false, 0},
      {"\t1", false, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string("'") + r.text + "'");
    int32_t v = 12345;
    EXPECT_EQ(TryStrToInt(r.text, v), r.valid);
    EXPECT_EQ(StrToIntDef(r.text, 99), r.valid ? r.value : 99);
    if (r.valid) {
      EXPECT_EQ(v, r.value);
      EXPECT_EQ(StrToInt(r.text), r.value);
    } else {
      EXPECT_EQ(v, 12345) << "a failed conversion leaves the variable alone";
      try {
        StrToInt(r.text);
        ADD_FAILURE() << "no exception";
      } catch (const EConvertError& e) {
        // The message wraps the text with QuotedText, so the check holds for the empty text too.
        EXPECT_EQ(e.Message(), QuotedText(r.text) + " is not a valid integer value");
      }
    }
  }
}

TEST_F(NumConvTest, Int64Range) {
  EXPECT_EQ(StrToInt64("9223372036854775807"), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(StrToInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(StrToInt64("$FFFFFFFFFFFFFFFF"), -1);
  // At 64 bits, eight F's are a positive value; only sixteen wrap to -1.
  EXPECT_EQ(StrToInt64("$FFFFFFFF"), 4294967295);
  EXPECT_EQ(StrToInt64Def("9223372036854775808", 5), 5);
  EXPECT_THROW(StrToInt64("$1FFFFFFFFFFFFFFFF"), EConvertError);
  for (int64_t v :
       {int64_t{0}, int64_t{-1}, int64_t{1} << 40, std::numeric_limits<int64_t>::min()}) {
    SCOPED_TRACE(v);
    EXPECT_EQ(StrToInt64(IntToStr(v)), v);
    // The hex round trip covers the minimum too: its 16 hex digits read back as the same negative
    // value.
    EXPECT_EQ(StrToInt64("$" + IntToHex(v, 0)), v);
  }
}

TEST_F(NumConvTest, FloatToStrIsGeneralWith15Digits) {
  struct Row {
    double value;
    const char* text;
  };
  // FloatToStr keeps fifteen significant digits, so 1/3 ends in 3 and 2/3 rounds up to 7. A
  // 16-digit integer and values below 0.0001 switch to an exponent with no '+' or padding.
  const Row rows[] = {
      {0, "0"},
      {1, "1"},
      {-2.5, "-2.5"},
      {0.1, "0.1"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {123456789012345.0, "123456789012345"},
      {1234567890123456.0, "1.23456789012346E15"},
      {1e20, "1E20"},
      {0.0001, "0.0001"},
      {0.00001, "1E-5"},
      {-1.5e-7, "-1.5E-7"},
      {std::numeric_limits<double>::infinity(), "INF"},
      {-std::numeric_limits<double>::infinity(), "-INF"},
      {std::nan(""), "NAN"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(FloatToStr(r.value), r.text);
  }
}

TEST_F(NumConvTest, FloatsReadBackWhatTheyWriteUnderBothSeparators) {
  const double values[] = {0, 1, -2.5, 0.1, 1.0 / 3, 1e20, -1.5e-7, 123456.789, 1e-300};
  for (char sep : {'.', ','}) {
    FormatSettings().DecimalSeparator = sep;
    for (double v : values) {
      SCOPED_TRACE(std::string(1, sep) + " " + FloatToStr(v));
      double back = StrToFloat(FloatToStr(v));
      // The tolerance is relative, so 0 must come back exactly.
      EXPECT_NEAR(back, v, std::fabs(v) * 1e-14);
    }
  }
}

TEST_F(NumConvTest, StrToFloatForms) {
  struct Row {
    char sep;
    const char* text;
    bool valid;
    double value;
  };
  // A lone '.', a bare exponent, a second separator and hex all fail, and only the current
  // DecimalSeparator is read.
  const Row rows[] = {
      {'.', "1.5", true, 1.5},
      {'.', " -1.5e3 ", true, -1500},  // blanks around the number are
                                       // allowed
      {'.', "+.5", true, 0.5},
      {'.', "5.", true, 5},
      {'.', "1E-2", true, 0.01},
      {'.', "1e400", false, 0},  // beyond the double range
      {'.', "1,5", false, 0},
      {'.', "1,000.5", false, 0},  // no thousand separators
      {'.', "", false, 0},
      {'.', ".", false, 0},
      {'.', "1e", false, 0},
      {'.', "1.2.3", false, 0},
      {'.', "0x10", false, 0},
      {',', "1,5", true, 1.5},
      {',', "1.5", false, 0},  // "." is not accepted when the separator is ","
      {',', "-0,25E1", true, -2.5},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(1, r.sep) + " '" + r.text + "'");
    // The separator is global state, set for each row before the parse.
    FormatSettings().DecimalSeparator = r.sep;
    double v = 42;
    EXPECT_EQ(TryStrToFloat(r.text, v), r.valid);
    if (r.valid) {
      EXPECT_DOUBLE_EQ(v, r.value);
    } else {
      EXPECT_EQ(v, 42);
      EXPECT_EQ(StrToFloatDef(r.text, 7), 7);
      try {
        StrToFloat(r.text);
        ADD_FAILURE() << "no exception";
      } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QuotedText(r.text) + " is not a valid floating point value");
      }
    }
  }
}

TEST_F(NumConvTest, DisplayRoundingIsHalfAwayFromZero) {
  // 2.25 and 0.125 are exact in binary; 2.675 is slightly below in binary and rounds down.
  EXPECT_EQ(FloatToStrF(2.25, TFloatFormat::ffFixed, 15, 1), "2.3");
  EXPECT_EQ(FloatToStrF(-0.125, TFloatFormat::ffFixed, 15, 2), "-0.13");
  EXPECT_EQ(FloatToStrF(2.675, TFloatFormat::ffFixed, 15, 2), "2.67");
  // 9.995 to one decimal carries into a new digit: 10.0.
  EXPECT_EQ(FloatToStrF(9.995, TFloatFormat::ffNumber, 15, 1), "10.0");
  // Rounding 999999.5 up to 1000000 adds a separator group.
  EXPECT_EQ(FloatToStrF(999999.5, TFloatFormat::ffNumber, 15, 0), "1,000,000");
}

TEST_F(NumConvTest, FormatFloatPictures) {
  struct Row {
    const char* format;
    double value;
    const char* text;
  };
  // '#' drops a leading zero (0.5 gives .5), and trailing '#' decimals drop zeros. ',' turns on
  // grouping; E+ always writes the exponent sign and E- only a minus. After ';' the negative
  // section writes no minus of its own. A third section takes values that round to zero in the
  // first, such as 0.001 under 0.00. An empty negative section falls back to the first with a
  // minus.
  const Row rows[] = {
      {"0.00", 3.14159, "3.14"},
      {"0.00", 0.5, "0.50"},
      {"#.##", 0.5, ".5"},
      {"0.##", 2, "2"},
      {"0.0#", 2.125, "2.13"},
      {"#,##0.00", 1234567.891, "1,234,567.89"},
      {"#,##0", -1234.5, "-1,235"},
      {"000", 7, "007"},
      {"0", 12345, "12345"},
      {"0.00E+00", 12345, "1.23E+04"},
      {"0.0E-0", 0.00012, "1.2E-4"},
      {"0.0E-0", 1200, "1.2E3"},
      {"\"$\"#,##0.00", 5, "$5.00"},
      {"0.00;(0.00)", -1.5, "(1.50)"},
      {"0.00;(0.00);\"zero\"", 0.001, "zero"},
      {"0.00;;\"zero\"", -2, "-2.00"},
      {"", 1.5, "1.5"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.format);
    EXPECT_EQ(FormatFloat(r.format, r.value), r.text);
  }
  UseGermanSettings();
  // German settings swap '.' and ',' in the output while the picture keeps its own marks.
  EXPECT_EQ(FormatFloat("#,##0.00", 1234.5), "1.234,50");
}

}  // namespace
}  // namespace plat::test
