// Value encodings of the binary component stream: what the builder writes, what the cursor reads
// back, and how the cursor refuses truncated or garbled bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "platform/rtl/exception.h"
#include "platform/streaming/binary_builder.h"
#include "platform/streaming/binary_cursor.h"
#include "platform/streaming/extended_float.h"
#include "tests/platform/streaming/stream_bytes.h"

namespace plat {
namespace {

using testing::Bytes;
using testing::Hex;

// Each value is written as the first width it fits among signed 8, 16 and 32 bits, else 64 bits,
// with the payload low byte first. For example, 128 exceeds 127, so it takes 16 bits as 80 00, and
// 2147483648 exceeds the 32-bit maximum, so it takes 64 bits. The leading kind byte differs per
// width, which is how ReadInteger knows the size.
TEST(BinaryValueTest, IntegersTakeTheSmallestKindAndReadBack) {
  struct Row {
    int64_t value;
    const char* bytes;
  } rows[] = {
      {0, "02 00"},
      {127, "02 7F"},
      {128, "03 80 00"},
      {-128, "02 80"},
      {-129, "03 7F FF"},
      {32767, "03 FF 7F"},
      {32768, "04 00 80 00 00"},
      {-32768, "03 00 80"},
      {-32769, "04 FF 7F FF FF"},
      {2147483647, "04 FF FF FF 7F"},
      {2147483648, "13 00 00 00 80 00 00 00 00"},
      {-2147483648LL, "04 00 00 00 80"},
      {-2147483649LL, "13 FF FF FF 7F FF FF FF FF"},
      {INT64_MIN, "13 00 00 00 00 00 00 00 80"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    BinaryBuilder out;
    out.WriteInteger(row.value);
    EXPECT_EQ(Hex(out.Bytes()), Hex(Bytes(row.bytes)));
    BinaryCursor in(out.Bytes());
    EXPECT_EQ(in.ReadInteger(), row.value);
    // AtEnd proves that ReadInteger consumed exactly the bytes written.
    EXPECT_TRUE(in.AtEnd());
  }
}

// 8-bit strings take a one-byte length up to 255 and a four-byte length from 256 (00 01 00 00).
// Wide text whose code units are all below 128 is written 8-bit; otherwise the count is of code
// units, not bytes, so three units give 03 and six payload bytes. True, False and Nil become
// single kind bytes whatever their case.
TEST(BinaryValueTest, StringKindsFollowLengthAndCharacters) {
  struct Row {
    const char* rule;
    std::function<void(BinaryBuilder&)> write;
    std::string bytes;
  } rows[] = {
      {"empty 8-bit string", [](BinaryBuilder& b) { b.WriteString(""); }, Bytes("06 00")},
      {"255 bytes fit a length byte",
       [](BinaryBuilder& b) { b.WriteString(std::string(255, 'a')); },
       Bytes("06 FF") + std::string(255, 'a')},
      {"256 bytes need a 32-bit length",
       [](BinaryBuilder& b) { b.WriteString(std::string(256, 'a')); },
       Bytes("0C 00 01 00 00") + std::string(256, 'a')},
      {"8-bit bytes from 128 stay 8-bit", [](BinaryBuilder& b) { b.WriteString("\xE4"); },
       Bytes("06 01 E4")},
      {"ASCII wide text is written 8-bit", [](BinaryBuilder& b) { b.WriteWideString(u"Ab"); },
       Bytes("06 02 'Ab'")},
      {"wide text with a code unit from 128",
       [](BinaryBuilder& b) { b.WriteWideString(u"a\u00E9\u20AC"); },
       Bytes("12 03 00 00 00 61 00 E9 00 AC 20")},
      {"UTF-8 on request", [](BinaryBuilder& b) { b.WriteUTF8String("\xC3\xA9"); },
       Bytes("14 02 00 00 00 C3 A9")},
      {"identifier", [](BinaryBuilder& b) { b.WriteIdent("alClient"); }, Bytes("07 08 'alClient'")},
      {"True in any case", [](BinaryBuilder& b) { b.WriteIdent("TRUE"); }, Bytes("09")},
      {"False", [](BinaryBuilder& b) { b.WriteIdent("false"); }, Bytes("08")},
      {"nil", [](BinaryBuilder& b) { b.WriteIdent("Nil"); }, Bytes("0D")},
      {"set",
       [](BinaryBuilder& b) {
         // A set lists each name with a one-byte length and ends with a zero length, which is why
         // an empty set is just its kind byte and 00.
         b.WriteSet(std::vector<std::string>{"fsBold", "fsItalic"});
       },
       Bytes("0B 06 'fsBold' 08 'fsItalic' 00")},
      {"empty set", [](BinaryBuilder& b) { b.WriteSet(std::vector<std::string>{}); },
       Bytes("0B 00")},
      {"binary", [](BinaryBuilder& b) { b.WriteBinary(Bytes("01 02 03")); },
       Bytes("0A 03 00 00 00 01 02 03")},
      {"single", [](BinaryBuilder& b) { b.WriteSingle(1.5f); }, Bytes("0F 00 00 C0 3F")},
      {"currency is scaled by 10000", [](BinaryBuilder& b) { b.WriteCurrency(-10000); },
       Bytes("10 F0 D8 FF FF FF FF FF FF")},
      {"date is a double", [](BinaryBuilder& b) { b.WriteDate(2.0); },
       Bytes("11 00 00 00 00 00 00 00 40")},
      {"extended 1", [](BinaryBuilder& b) { b.WriteExtended(1.0L); },
       Bytes("05 00 00 00 00 00 00 00 80 FF 3F")},
      {"extended -2.5", [](BinaryBuilder& b) { b.WriteExtended(-2.5L); },
       Bytes("05 00 00 00 00 00 00 00 A0 00 C0")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    BinaryBuilder out;
    row.write(out);
    EXPECT_EQ(Hex(out.Bytes()), Hex(row.bytes));
    BinaryCursor in(out.Bytes());
    in.SkipValue();  // every value is skipped whole
    EXPECT_TRUE(in.AtEnd());
  }
}

// Each typed reader follows ReadValueType, so the kind byte must be consumed first. Currency comes
// back through ReadInt64 and date through ReadDouble, the types of their payloads.
TEST(BinaryValueTest, PayloadsReadBack) {
  BinaryBuilder out;
  out.WriteString(std::string(256, 'z'));
  out.WriteWideString(u"\u00E9t\u00E9");
  out.WriteSingle(-0.25f);
  out.WriteDate(45000.5);
  // WriteCurrency stores its argument as the 64-bit payload, so INT64_MAX reads back unchanged.
  out.WriteCurrency(INT64_MAX);
  out.WriteExtended(0.1L);
  BinaryCursor in(out.Bytes());
  EXPECT_EQ(in.ReadValueType(), vaLString);
  EXPECT_EQ(in.ReadLongString(), std::string(256, 'z'));
  EXPECT_EQ(in.ReadValueType(), vaWString);
  EXPECT_EQ(in.ReadWideString(), u"\u00E9t\u00E9");
  EXPECT_EQ(in.ReadValueType(), vaSingle);
  EXPECT_EQ(in.ReadSingle(), -0.25f);
  EXPECT_EQ(in.ReadValueType(), vaDate);
  EXPECT_EQ(in.ReadDouble(), 45000.5);
  EXPECT_EQ(in.ReadValueType(), vaCurrency);
  EXPECT_EQ(in.ReadInt64(), INT64_MAX);
  EXPECT_EQ(in.ReadValueType(), vaExtended);
  // Exact equality relies on the extended encoding round-tripping, as the ExtendedFloat test
  // checks for every kind of value.
  EXPECT_EQ(in.ReadExtended(), 0.1L);
  EXPECT_TRUE(in.AtEnd());
}

// The prefix byte appears only when flags are set, and its low bits carry them (F1 for inherited,
// F6 for inline with position). ffChildPos adds the position as an integer value, so 300 is
// written as 03 2C 01.
TEST(BinaryValueTest, ObjectHeaderWritesThePrefixOnlyWithFlags) {
  struct Row {
    const char* rule;
    TFilerFlags flags;
    int32_t child_pos;
    std::string bytes;
  } rows[] = {
      {"no flags, no prefix", {}, 0, Bytes("05 'TEdit' 02 'E1'")},
      {"inherited", {ffInherited}, 0, Bytes("F1 05 'TEdit' 02 'E1'")},
      {"inline with position",
       {ffInline, ffChildPos},
       300,
       Bytes("F6 03 2C 01 05 'TEdit' 02 'E1'")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    BinaryBuilder out;
    out.WriteObjectHeader(row.flags, row.child_pos, "TEdit", "E1");
    EXPECT_EQ(Hex(out.Bytes()), Hex(row.bytes));
    BinaryCursor in(out.Bytes());
    const TObjectPrefix prefix = in.ReadPrefix();
    EXPECT_EQ(prefix.flags, row.flags);
    // child_pos is read only when ffChildPos is set, so it is compared only then.
    if (row.flags.Contains(ffChildPos)) {
      EXPECT_EQ(prefix.child_pos, row.child_pos);
    }
    // After the prefix come the class name and the object name as short strings, one length byte
    // each and no kind byte.
    EXPECT_EQ(in.ReadShortString(), "TEdit");
  }
}

TEST(BinaryValueTest, OverlongNamesAreRefusedWithoutWriting) {
  BinaryBuilder out;
  // A short string's length is one byte, so 256 cannot be written. The throw comes before any byte
  // is written, as the empty check below shows.
  EXPECT_THROW(out.WritePropertyName(std::string(256, 'a')), EWriteError);
  // 240 would read back as a prefix byte.
  EXPECT_THROW(out.WriteObjectHeader({}, 0, std::string(240, 'T'), "A"), EWriteError);
  EXPECT_TRUE(out.Bytes().empty());
  // Both names fit at their limits: 239 for the class name, whose length byte is read where a
  // prefix byte could be, and 255 for the object name.
  out.WriteObjectHeader({}, 0, std::string(239, 'T'), std::string(255, 'n'));
  // Two length bytes plus the names: 2 + 239 + 255 = 496 bytes.
  EXPECT_EQ(out.Bytes().size(), 2u + 239 + 255);
}

TEST(ExtendedFloatTest, EncodingRoundTripsEveryKindOfValue) {
  using L = std::numeric_limits<long double>;
  // Covers signed zeros, values not exact in binary, the largest and smallest normals, subnormals
  // and infinities. The last value needs more than 53 significant bits, so it uses the extra
  // precision.
  const long double values[] = {0.0L,           -0.0L,
                                1.0L,           -2.5L,
                                0.1L,           1.0L / 3,
                                L::max(),       -L::max(),
                                L::min(),       L::denorm_min(),
                                L::min() / 3,   L::infinity(),
                                -L::infinity(), 12345678901234567890.0L};
  for (long double value : values) {
    SCOPED_TRACE(static_cast<double>(value));
    const TExtendedBytes bytes = EncodeExtended(value);
    const long double back = DecodeExtended(std::string_view(bytes.data(), bytes.size()));
    // The sign bit is checked apart from equality because 0.0 == -0.0.
    EXPECT_EQ(std::signbit(back), std::signbit(value));
    EXPECT_EQ(back, value);
    if constexpr (L::digits == 64) {
      // On x87 hardware the stream's layout is the machine's own.
      EXPECT_EQ(std::memcmp(bytes.data(), &value, 10), 0);
    }
  }
  // NaN is checked with isnan since NaN never equals itself, and its payload bits are not
  // compared.
  const TExtendedBytes nan = EncodeExtended(L::quiet_NaN());
  EXPECT_TRUE(std::isnan(DecodeExtended(std::string_view(nan.data(), nan.size()))));
}

// SkipValue must throw EReadError with each row's message. An unknown kind byte gives "Invalid
// stream format", a length or count pointing beyond the data gives "Stream read error", and 5000
// nested list starts hit the nesting limit.
TEST(BinaryCursorTest, TruncatedAndGarbledBytesRaiseReadErrors) {
  struct Row {
    const char* rule;
    std::string bytes;
    const char* message;
  } rows[] = {
      {"32-bit length past the end", Bytes("0C FF FF FF 7F 'abc'"), "Stream read error"},
      {"wide count past the end", Bytes("12 02 00 00 00 41 00"), "Stream read error"},
      {"huge wide count", Bytes("12 FF FF FF FF"), "Stream read error"},
      {"binary length past the end", Bytes("0A 04 00 00 00 01"), "Stream read error"},
      {"short length past the end", Bytes("06 05 'abc'"), "Stream read error"},
      {"truncated integer", Bytes("04 01 02"), "Stream read error"},
      {"truncated extended", Bytes("05 00 00 00"), "Stream read error"},
      {"unknown value kind", Bytes("15"), "Invalid stream format"},
      {"list without its end", Bytes("01 02 05"), "Stream read error"},
      {"set without its empty name", Bytes("0B 02 'ab'"), "Stream read error"},
      {"collection item without vaList", Bytes("0E 02 01 06"), "Invalid stream format"},
      {"collection order that is no integer", Bytes("0E 06 00 01 00 00"), "Invalid property value"},
      {"nothing at all", "", "Stream read error"},
      {"lists nested without bound", std::string(5000, '\x01'), "Stream nesting too deep"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    // With an empty string there is no kind byte at all, which gives "Stream read error".
    BinaryCursor in(row.bytes);
    try {
      in.SkipValue();
      ADD_FAILURE() << "no error";
    } catch (const EReadError& e) {
      EXPECT_EQ(e.Message(), row.message);
    }
  }
}

TEST(BinaryCursorTest, SignatureAndPrefixAreChecked) {
  // All three inputs must make ReadSignature throw.
  for (const char* bytes : {"TPF1", "TP", ""}) {
    SCOPED_TRACE(bytes);
    // Braces are needed: with parentheses this line would declare a function named in instead of
    // building a cursor.
    BinaryCursor in{std::string_view(bytes)};
    EXPECT_THROW(in.ReadSignature(), EReadError);
  }
  // F8 sets a flag bit beyond the ones shown above, and a lone F2, which marks a child position,
  // lacks the integer that must follow.
  const std::string unknown_flag = Bytes("F8 01 'T' 00");
  EXPECT_THROW(BinaryCursor(unknown_flag).ReadPrefix(), EReadError);
  const std::string missing_position = Bytes("F2");
  EXPECT_THROW(BinaryCursor(missing_position).ReadPrefix(), EReadError);
}

}  // namespace
}  // namespace plat
