// The text form: its exact layout for every value kind, byte-for-byte round trips, the choices the
// parser makes for hand-written text, and errors with their line numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/rtl/exception.h"
#include "platform/streaming/binary_builder.h"
#include "platform/streaming/form_text.h"
#include "platform/streaming/parser_error.h"
#include "tests/platform/streaming/stream_bytes.h"

namespace plat {
namespace {

using testing::Bytes;
using testing::Hex;

// A stream of one object "A: TA" with one property P holding what `write` writes.
std::string OneProperty(const std::function<void(BinaryBuilder&)>& write) {
  // The first WriteListEnd closes A's property list and the second closes its empty child list;
  // the tests compare against these bytes.
  BinaryBuilder out;
  out.WriteSignature();
  out.WriteObjectHeader({}, 0, "TA", "A");
  out.WritePropertyName("P");
  write(out);
  out.WriteListEnd();
  out.WriteListEnd();
  return out.Take();
}

// Text counterpart of OneProperty in the writer's layout, two-space indent and a final newline,
// used as parser input.
std::string OnePropertyText(std::string_view value) {
  return "object A: TA\n  P = " + std::string(value) + "\nend\n";
}

// Every value kind and every object form, written the canonical way.
std::string EveryKindStream() {
  // Each property below exercises one value kind or one writer layout rule, and kEveryKindText
  // holds the text expected for it.
  BinaryBuilder out;
  out.WriteSignature();
  out.WriteObjectHeader({}, 0, "TForm1", "Form1");
  // The lambda writes only the name; the comma puts the value on the same line and writes it right
  // after.
  auto prop = [&](std::string_view name) { out.WritePropertyName(name); };
  // These four values fall in the signed 8-, 16-, 32- and 64-bit ranges, yet the text shows each
  // as a plain decimal.
  prop("Small"), out.WriteInteger(-5);
  prop("Medium"), out.WriteInteger(300);
  prop("Large"), out.WriteInteger(100000);
  prop("Huge"), out.WriteInteger(5000000000);
  prop("Ratio"), out.WriteExtended(1.5L);
  prop("Scale"), out.WriteSingle(0.1f);
  // Currency is a scaled integer: -123456 appears as -12.3456c, four decimal places.
  prop("Price"), out.WriteCurrency(-123456);
  prop("When"), out.WriteDate(45000.25);
  // The apostrophe is doubled inside the quotes and CR LF goes outside them as #13#10.
  prop("Caption"), out.WriteString("It's\r\nok");
  // A raw byte above 127 in an 8-bit string is copied into the text unchanged, not turned into a
  // #code.
  prop("German"), out.WriteString("Best\xE4tigen");
  // 130 characters are split into two 63-character pieces and a 4-character tail, joined by " +"
  // with continuation lines indented four spaces.
  prop("Long"), out.WriteString(std::string(130, 'x'));
  prop("Wide"), out.WriteWideString(u"Stra\u00DFe \u20AC");
  // The UTF-8 euro sign is written as #8364, the same text a wide string would get, so reading it
  // back gives a wide string.
  prop("Utf8"), out.WriteUTF8String("\xE2\x82\xAC");
  prop("Align"), out.WriteIdent("alClient");
  prop("Font.Name"), out.WriteString("Tahoma");
  prop("Source"), out.WriteIdent("Form2.Button1");
  prop("Visible"), out.WriteBoolean(true);
  prop("Enabled"), out.WriteBoolean(false);
  prop("PopupMenu"), out.WriteNil();
  // Set members are joined with ", " inside brackets; an empty set is [].
  prop("Font.Style"), out.WriteSet(std::vector<std::string>{"fsBold", "fsItalic"});
  prop("Anchors"), out.WriteSet(std::vector<std::string>{});
  // The list holds a string, an integer and a nested empty list; the closing parentheses follow
  // the last item on its line.
  prop("Items.Strings"), out.WriteListBegin();
  out.WriteString("a"), out.WriteInteger(7), out.WriteListBegin(), out.WriteListEnd();
  out.WriteListEnd();
  prop("Empty"), out.WriteListBegin(), out.WriteListEnd();
  // 40 bytes: the first 32 fill one line of 64 hex digits and the other 8 go on the next line,
  // ending with the brace.
  prop("Data"), out.WriteBinary(std::string(40, '\xAB'));
  prop("NoData"), out.WriteBinary("");
  prop("Columns"), out.WriteCollectionBegin();
  out.WriteCollectionItemBegin();
  prop("Width"), out.WriteInteger(64);
  out.WriteListEnd();
  // Passing an order writes it, shown as "item [3]"; the first item is begun without one and shows
  // plain "item".
  const int64_t order = 3;
  out.WriteCollectionItemBegin(&order);
  out.WriteListEnd();
  out.WriteListEnd();
  prop("NoColumns"), out.WriteCollectionBegin(), out.WriteListEnd();
  // Closes Form1's properties; the objects after it are Form1's children.
  out.WriteListEnd();  // properties
  // ffInherited gives the "inherited" keyword and ffChildPos the "[2]" after the class.
  out.WriteObjectHeader({ffInherited, ffChildPos}, 2, "TPanel", "Panel1");
  out.WriteListEnd();
  // ffInline gives "inline"; Frame1 is a child of Panel1, and the next two ends close its
  // properties and children.
  out.WriteObjectHeader({ffInline}, 0, "TFrame1", "Frame1");
  out.WriteListEnd();
  out.WriteListEnd();
  out.WriteListEnd();  // Panel1's children
  // With an empty name the text shows only the class: "object TTimer".
  out.WriteObjectHeader({}, 0, "TTimer", "");
  out.WriteListEnd();
  out.WriteListEnd();
  out.WriteListEnd();  // Form1's children
  return out.Take();
}

// One text line of hex digits for `bytes` bytes of 0xAB; 32 bytes give 64 characters.
std::string HexLine(size_t bytes) {
  std::string line;
  for (size_t i = 0; i < bytes; ++i) line += "AB";
  return line;
}

// Must equal the writer's output byte for byte, including indentation, line splits and the final
// newline.
const std::string kEveryKindText = std::string() +
                                   "object Form1: TForm1\n"
                                   "  Small = -5\n"
                                   "  Medium = 300\n"
                                   "  Large = 100000\n"
                                   "  Huge = 5000000000\n"
                                   "  Ratio = 1.5\n"
                                   "  Scale = 0.1s\n"
                                   "  Price = -12.3456c\n"
                                   "  When = 45000.25d\n"
                                   "  Caption = 'It''s'#13#10'ok'\n"
                                   "  German = 'Best\xE4tigen'\n"
                                   "  Long = '" +
                                   std::string(63, 'x') + "' +\n    '" + std::string(63, 'x') +
                                   "' +\n    'xxxx'\n"
                                   "  Wide = 'Stra'#223'e '#8364\n"
                                   "  Utf8 = #8364\n"
                                   "  Align = alClient\n"
                                   "  Font.Name = 'Tahoma'\n"
                                   "  Source = Form2.Button1\n"
                                   "  Visible = True\n"
                                   "  Enabled = False\n"
                                   "  PopupMenu = nil\n"
                                   "  Font.Style = [fsBold, fsItalic]\n"
                                   "  Anchors = []\n"
                                   "  Items.Strings = (\n"
                                   "    'a'\n"
                                   "    7\n"
                                   "    ())\n"
                                   "  Empty = ()\n"
                                   "  Data = {\n"
                                   "    " +
                                   HexLine(32) +
                                   "\n"
                                   "    ABABABABABABABAB}\n"
                                   "  NoData = {}\n"
                                   "  Columns = <\n"
                                   "    item\n"
                                   "      Width = 64\n"
                                   "    end\n"
                                   "    item [3]\n"
                                   "    end>\n"
                                   "  NoColumns = <>\n"
                                   "  inherited Panel1: TPanel [2]\n"
                                   "    inline Frame1: TFrame1\n"
                                   "    end\n"
                                   "  end\n"
                                   "  object TTimer\n"
                                   "  end\n"
                                   "end\n";

TEST(FormTextTest, EveryKindHasItsTextAndReadsBackByteForByte) {
  const std::string& expected = kEveryKindText;
  const std::string binary = EveryKindStream();
  const std::string text = ObjectBinaryToText(binary);
  EXPECT_EQ(text, expected);
  // The UTF-8 value comes back as the wide string its literal denotes; everything else is equal.
  std::string canonical = binary;
  // Both patterns start with the property name, so find locates the Utf8 value and nothing else.
  const std::string utf8 = Bytes("04 'Utf8' 14 03 00 00 00 E2 82 AC");
  const std::string wide = Bytes("04 'Utf8' 12 01 00 00 00 AC 20");
  // If the pattern were absent, find would return npos and replace would throw std::out_of_range.
  canonical.replace(canonical.find(utf8), utf8.size(), wide);
  EXPECT_EQ(Hex(ObjectTextToBinary(text)), Hex(canonical));
}

// Each value is written, turned into text and parsed back; the bytes must match exactly, so the
// text must carry enough digits for every bit, including negative zero, denormals and the range
// ends.
TEST(FormTextTest, FloatsAndIntegersKeepTheirBitsThroughText) {
  using LD = std::numeric_limits<long double>;
  using D = std::numeric_limits<double>;
  using F = std::numeric_limits<float>;
  std::vector<std::pair<std::string, std::function<void(BinaryBuilder&)>>> rows;
  // LD::min() / 7 lies below the smallest normal value, and 12345678901234567890 needs every
  // mantissa bit of the long double.
  for (long double v : {0.1L, 1.0L / 3, -0.0L, LD::max(), LD::min(), LD::denorm_min(),
                        LD::min() / 7, 12345678901234567890.0L, 2.0L, 1e30L}) {
    rows.push_back({"extended " + std::to_string(static_cast<double>(v)),
                    [v](BinaryBuilder& b) { b.WriteExtended(v); }});
  }
  for (double v : {0.1, -0.0, D::max(), D::denorm_min(), 2.0}) {
    rows.push_back({"date " + std::to_string(v), [v](BinaryBuilder& b) { b.WriteDate(v); }});
  }
  for (float v : {0.1f, F::max(), F::denorm_min(), -3.0f}) {
    rows.push_back({"single " + std::to_string(v), [v](BinaryBuilder& b) { b.WriteSingle(v); }});
  }
  // The currency extremes check that four-decimal text of INT64_MIN and INT64_MAX parses back
  // without overflow.
  for (int64_t v : {INT64_MIN, INT64_MAX, int64_t{0}, int64_t{1}, int64_t{-1}, int64_t{10000}}) {
    rows.push_back(
        {"currency " + std::to_string(v), [v](BinaryBuilder& b) { b.WriteCurrency(v); }});
  }
  // The values sit on both sides of each width boundary: 127/128, 32767/32768, -32769, and both
  // ends of 32 and 64 bits.
  for (int64_t v : {int64_t{127}, int64_t{128}, int64_t{32767}, int64_t{32768}, int64_t{-32769},
                    int64_t{2147483648}, int64_t{-2147483648LL}, INT64_MIN, INT64_MAX}) {
    rows.push_back({"integer " + std::to_string(v), [v](BinaryBuilder& b) { b.WriteInteger(v); }});
  }
  for (const auto& [rule, write] : rows) {
    SCOPED_TRACE(rule);
    const std::string binary = OneProperty(write);
    const std::string text = ObjectBinaryToText(binary);
    // The text goes into the failure message so a mismatch shows what the writer produced.
    EXPECT_EQ(Hex(ObjectTextToBinary(text)), Hex(binary)) << text;
  }
}

// Each row's value is wrapped by OnePropertyText and must parse to the same bytes as building the
// expected value, e.g. "#65#$42'c'" mixes decimal and hex codes into "ABc", and "$FFFFFFFF" is
// read as a 32-bit -1, not 4294967295.
TEST(FormTextTest, ParserChoosesTheKindTheTextDenotes) {
  struct Row {
    const char* rule;
    std::string value;
    std::function<void(BinaryBuilder&)> expected;
  } rows[] = {
      {"plain literal is 8-bit", "'abc'", [](BinaryBuilder& b) { b.WriteString("abc"); }},
      {"codes below 128 stay 8-bit", "#65#$42'c'", [](BinaryBuilder& b) { b.WriteString("ABc"); }},
      {"raw bytes from 128 stay 8-bit", "'Best\xE4tigen'",
       [](BinaryBuilder& b) { b.WriteString("Best\xE4tigen"); }},
      {"a code from 128 makes it wide", "'caf'#233",
       [](BinaryBuilder& b) { b.WriteWideString(u"caf\u00E9"); }},
      {"raw bytes of a wide literal decode from the ANSI code page", "'\xE4' + #8364",
       [](BinaryBuilder& b) { b.WriteWideString(u"\u00E4\u20AC"); }},
      {"pieces joined by +, across lines", "'ab' +\n    'cd' + #33",
       [](BinaryBuilder& b) { b.WriteString("abcd!"); }},
      {"joined past 255 bytes is a long string",
       "'" + std::string(200, 'q') + "' + '" + std::string(100, 'q') + "'",
       [](BinaryBuilder& b) { b.WriteString(std::string(300, 'q')); }},
      {"hex integer", "$FF", [](BinaryBuilder& b) { b.WriteInteger(255); }},
      {"8 hex digits are 32-bit", "$FFFFFFFF", [](BinaryBuilder& b) { b.WriteInteger(-1); }},
      {"negative hex", "-$10", [](BinaryBuilder& b) { b.WriteInteger(-16); }},
      {"keywords ignore case", "TRUE", [](BinaryBuilder& b) { b.WriteBoolean(true); }},
      {"NIL", "NIL", [](BinaryBuilder& b) { b.WriteNil(); }},
      {"exponent makes an extended", "1.5E3", [](BinaryBuilder& b) { b.WriteExtended(1500); }},
      {"suffix without fraction", "2D", [](BinaryBuilder& b) { b.WriteDate(2.0); }},
      {"currency beyond four digits rounds", "0.00006c",
       [](BinaryBuilder& b) { b.WriteCurrency(1); }},
      {"set members with spaces", "[ a ,b ]",
       [](BinaryBuilder& b) {
         // Spaces around set members and commas are dropped, leaving just the names a and b.
         b.WriteSet(std::vector<std::string>{"a", "b"});
       }},
  };
  // One #code from 128 makes the whole joined string wide, while 200 + 100 joined characters
  // exceed 255 and become a long string.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    EXPECT_EQ(Hex(ObjectTextToBinary(OnePropertyText(row.value))), Hex(OneProperty(row.expected)));
  }
}

// Line endings, lone CR, tabs, keyword case, spacing around ':' and '=' and a missing or extra
// final newline must not change the binary.
TEST(FormTextTest, LayoutOfTheTextIsFree) {
  const std::string canonical =
      ObjectTextToBinary("object A: TA\n  end = 1\n  object = 2\n  object B: TB\n  end\nend\n");
  // The first variant uses CR LF without a final newline, the second lone CRs, upper case and no
  // spaces, the third tabs and trailing blank lines.
  const char* variants[] = {
      "object A: TA\r\n  end = 1\r\n  object = 2\r\n  object B: TB\r\n  end\r\nend",
      "OBJECT A:TA\rend=1\robject=2 Object B : TB END End",
      "\tobject A: TA end = 1 object = 2 object B: TB end end \n\n",
  };
  for (const char* text : variants) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Hex(ObjectTextToBinary(text)), Hex(canonical));
  }
  // Properties named like keywords stay properties.
  EXPECT_EQ(Hex(canonical), Hex(Bytes("'TPF0' 02 'TA' 01 'A' 03 'end' 02 01 06 'object' 02 02 00 "
                                      "02 'TB' 01 'B' 00 00 00")));
}

TEST(FormTextTest, ParseErrorsNameTheLine) {
  struct Row {
    const char* rule;
    std::string text;
    int line;
    const char* message;
  } rows[] = {
      {"missing =", "object A: TA\n  Left 1\nend", 2, "'end' expected but 'Left' found"},
      {"missing end", "object A: TA\n  Left = 1\n", 3, "'end' expected but end of file found"},
      {"no object", "\n\nbutton A: TA\nend", 3, "'object' expected but 'button' found"},
      {"unterminated string", "object A: TA\n  S = 'abc\nend", 2, "Unterminated string"},
      {"odd hex digits", "object A: TA\n  D = {\n    ABC}\nend", 3,
       "Odd number of hex digits in binary value"},
      {"bad hex digit", "object A: TA\n  D = {AG}\nend", 2, "Invalid binary value"},
      {"unterminated binary", "object A: TA\n  D = {AB\n", 3, "'}' expected but end of file found"},
      {"letters after a number", "object A: TA\n\n  N = 12abc\nend", 3, "Invalid number"},
      {"integer beyond 64 bits", "object A: TA\n  N = 9223372036854775808\nend", 2,
       "Integer out of range"},
      {"float beyond its range", "object A: TA\n  N = 1e39s\nend", 2,
       "Invalid floating-point number"},
      {"extended beyond its range", "object A: TA\n  N = 1e5000\nend", 2,
       "Invalid floating-point number"},
      {"character code beyond 16 bits", "object A: TA\n  S = #70000\nend", 2,
       "Invalid character code"},
      {"stray character", "object A: TA\n  S = @\nend", 2, "Invalid character 64"},
      {"text after the object", "object A: TA\nend\nobject B: TB\nend", 3,
       "End of file expected but 'object' found"},
      {"+ without a string", "object A: TA\n  S = 'a' + 1\nend", 2,
       "String expected but number found"},
      {"set member not a name", "object A: TA\n  S = [a, 1]\nend", 2,
       "Identifier expected but number found"},
      {"collection without item", "object A: TA\n  C = <\n    thing\n  end>\nend", 3,
       "'item' expected but 'thing' found"},
      {"list never closed", "object A: TA\n  L = (\n    1\n", 4,
       "Property value expected but end of file found"},
      {"dotted object name", "object A.B: TA\nend", 1, "Identifier expected but 'A.B' found"},
      {"child position not an integer", "object A: TA [x]\nend", 1,
       "Integer expected but 'x' found"},
      {"name too long for the stream", "object A: TA\n  " + std::string(300, 'n') + " = 1\nend", 2,
       nullptr},
      {"nesting without bound", "object A: TA\n  L = " + std::string(1000, '(') + "\nend", 2,
       "Nesting too deep"},
  };
  // A null message checks only the line, as for the 300-character name; the row of 1000
  // parentheses must stop with "Nesting too deep".
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    // If no exception is thrown, ADD_FAILURE marks the row; other exception types escape the loop
    // and gtest fails the test.
    try {
      ObjectTextToBinary(row.text);
      ADD_FAILURE() << "no error";
    } catch (const EParserError& e) {
      EXPECT_EQ(e.ErrorLine(), row.line);
      if (row.message) {
        // The message is the row's text followed by " on line " and the line number.
        EXPECT_EQ(e.Message(), std::string(row.message) + " on line " + std::to_string(row.line));
      }
    }
  }
}

// Binary streams with no text form, or truncated or nested too deep, must be refused with
// EReadError rather than turned into text.
TEST(FormTextTest, StreamsTheTextCannotExpressAreRefused) {
  struct Row {
    const char* rule;
    std::string binary;
  } rows[] = {
      {"property name with a space", Bytes("'TPF0' 02 'TA' 01 'A' 03 'a b' 02 01 00 00")},
      {"empty class name", Bytes("'TPF0' 00 01 'A' 00 00")},
      {"identifier value that is no name", Bytes("'TPF0' 02 'TA' 01 'A' 01 'P' 07 02 '1x' 00 00")},
      {"vaNull as a value", Bytes("'TPF0' 02 'TA' 01 'A' 01 'P' 00 00 00")},
      {"NaN", OneProperty([](BinaryBuilder& b) {
         b.WriteExtended(std::numeric_limits<long double>::quiet_NaN());
       })},
      {"infinite single", OneProperty([](BinaryBuilder& b) {
         b.WriteSingle(std::numeric_limits<float>::infinity());
       })},
      {"properties never ended", Bytes("'TPF0' 02 'TA' 01 'A' 01 'P' 02 01")},
      {"children never ended", Bytes("'TPF0' 02 'TA' 01 'A' 00")},
      {"objects nested without bound",
       [] {
         // The signature followed by 1000 copies of one object fragment; the row's label says they
         // nest, and the conversion must still end in EReadError.
         std::string s = "TPF0";
         for (int i = 0; i < 1000; ++i) s += Bytes("01 'T' 00 00");
         return s;
       }()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    // EXPECT_THROW accepts only EReadError; any other exception type, or none, fails the row.
    EXPECT_THROW(ObjectBinaryToText(row.binary), EReadError);
  }
}

}  // namespace
}  // namespace plat
