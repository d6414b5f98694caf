/*
 * Implements BinaryBuilder's writers, each of which appends one value to bytes_: a value-type byte
 * from WriteValueType, then its payload. Multi-byte numbers are little-endian. Short strings carry
 * a one-byte length. Long strings, binary data and wide strings carry a four-byte length written
 * by AppendUInt32.
 */
#include "platform/streaming/binary_builder.h"

#include <bit>
#include <limits>

#include "platform/rtl/exception.h"
#include "platform/rtl/strutils.h"
#include "platform/rtl/text_compare.h"
#include "platform/streaming/extended_float.h"

namespace plat {
namespace {

// The largest length a single length byte can hold.
constexpr size_t kMaxShortString = 255;
// A class name's length byte must stay below 0xF0, which marks a prefix byte.
constexpr size_t kMaxClassName = 0xEF;

}  // namespace

void BinaryBuilder::AppendUInt32(uint32_t value) {
  // The lowest byte comes first, so 0x01020304 gives 04 03 02 01.
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void BinaryBuilder::AppendUInt64(uint64_t value) {
  for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void BinaryBuilder::WriteShortString(std::string_view bytes) {
  if (bytes.size() > kMaxShortString) {
    // Only the first 40 bytes go into the message, through PrintableText, so control bytes show as
    // #codes.
    throw EWriteError("Name too long for the stream: " + PrintableText(bytes.substr(0, 40)) +
                      "...");
  }
  bytes_.push_back(static_cast<char>(bytes.size()));
  bytes_.append(bytes);
}

void BinaryBuilder::WriteLongString(std::string_view bytes) {
  // The length field has four bytes, so a longer text is refused before its length is written.
  if (bytes.size() > std::numeric_limits<uint32_t>::max()) throw EWriteError("Stream write error");
  AppendUInt32(static_cast<uint32_t>(bytes.size()));
  bytes_.append(bytes);
}

void BinaryBuilder::WriteSignature() {
  bytes_.append(kFilerSignature);
}

void BinaryBuilder::WriteObjectHeader(TFilerFlags flags, int32_t child_pos,
                                      std::string_view class_name, std::string_view object_name) {
  if (class_name.size() > kMaxClassName) {
    throw EWriteError("Class name too long for the stream: " + PrintableText(class_name));
  }
  if (object_name.size() > kMaxShortString) {
    throw EWriteError("Name too long for the stream: " + PrintableText(object_name));
  }
  // With no flags, no prefix is written and the reader meets the class-name length byte first; the
  // flag bits are ORed into 0xF0.
  if (!flags.Empty()) {
    bytes_.push_back(static_cast<char>(0xF0 | flags.Bits()));
    // child_pos is written only with ffChildPos, as an integer that has its own value-type byte.
    if (flags.Contains(ffChildPos)) WriteInteger(child_pos);
  }
  WriteShortString(class_name);
  WriteShortString(object_name);
}

void BinaryBuilder::WritePropertyName(std::string_view name) {
  WriteShortString(name);
}

void BinaryBuilder::WriteListEnd() {
  bytes_.push_back(0);
}

void BinaryBuilder::WriteListBegin() {
  WriteValueType(vaList);
}

void BinaryBuilder::WriteCollectionBegin() {
  WriteValueType(vaCollection);
}

// The order value, when given, comes before the vaList that opens the item.
void BinaryBuilder::WriteCollectionItemBegin(const int64_t* order) {
  if (order) WriteInteger(*order);
  WriteValueType(vaList);
}

void BinaryBuilder::WriteInteger(int64_t value) {
  // The narrowest type that holds the value is chosen: -1 is vaInt8 FF, and 200 falls outside
  // int8, so it becomes vaInt16 C8 00.
  if (value >= INT8_MIN && value <= INT8_MAX) {
    WriteValueType(vaInt8);
    bytes_.push_back(static_cast<char>(value));
  } else if (value >= INT16_MIN && value <= INT16_MAX) {
    WriteValueType(vaInt16);
    // The uint16_t cast keeps two's-complement bits, so -300 is written as D4 FE.
    const auto bits = static_cast<uint16_t>(value);
    bytes_.push_back(static_cast<char>(bits & 0xFF));
    bytes_.push_back(static_cast<char>(bits >> 8));
  } else if (value >= INT32_MIN && value <= INT32_MAX) {
    WriteValueType(vaInt32);
    AppendUInt32(static_cast<uint32_t>(value));
  } else {
    WriteValueType(vaInt64);
    AppendUInt64(static_cast<uint64_t>(value));
  }
}

void BinaryBuilder::WriteBoolean(bool value) {
  WriteValueType(value ? vaTrue : vaFalse);
}

void BinaryBuilder::WriteString(std::string_view bytes) {
  // Exactly 255 bytes still fit vaString, while 256 switch to vaLString with a four-byte length.
  if (bytes.size() <= kMaxShortString) {
    WriteValueType(vaString);
    WriteShortString(bytes);
  } else {
    WriteValueType(vaLString);
    WriteLongString(bytes);
  }
}

void BinaryBuilder::WriteWideString(std::u16string_view text) {
  bool ascii = true;
  // When every unit is below 128, each one is a single ASCII byte, so narrowing loses nothing and
  // the shorter 8-bit form is used.
  for (char16_t unit : text) ascii = ascii && unit < 128;
  if (ascii) {
    WriteString(std::string(text.begin(), text.end()));
    return;
  }
  if (text.size() > std::numeric_limits<uint32_t>::max()) throw EWriteError("Stream write error");
  WriteValueType(vaWString);
  // The count is in UTF-16 code units, not bytes; each unit follows as two bytes, low byte first.
  AppendUInt32(static_cast<uint32_t>(text.size()));
  for (char16_t unit : text) {
    bytes_.push_back(static_cast<char>(unit & 0xFF));
    bytes_.push_back(static_cast<char>(unit >> 8));
  }
}

void BinaryBuilder::WriteUTF8String(std::string_view utf8) {
  WriteValueType(vaUTF8String);
  WriteLongString(utf8);
}

void BinaryBuilder::WriteIdent(std::string_view ident) {
  // SameText folds ASCII letters, so "TRUE" and "NIL" become value types as well.
  if (SameText(ident, "True")) {
    WriteValueType(vaTrue);
  } else if (SameText(ident, "False")) {
    WriteValueType(vaFalse);
  } else if (SameText(ident, "nil")) {
    WriteValueType(vaNil);
  } else {
    // The length is checked before the value-type byte, so a name that is too long writes nothing.
    if (ident.size() > kMaxShortString) throw EWriteError("Name too long for the stream");
    WriteValueType(vaIdent);
    WriteShortString(ident);
  }
}

void BinaryBuilder::WriteNil() {
  WriteValueType(vaNil);
}

void BinaryBuilder::WriteBinary(std::string_view bytes) {
  WriteValueType(vaBinary);
  WriteLongString(bytes);
}

void BinaryBuilder::WriteExtended(long double value) {
  WriteValueType(vaExtended);
  const TExtendedBytes bytes = EncodeExtended(value);
  bytes_.append(bytes.data(), bytes.size());
}

void BinaryBuilder::WriteSingle(float value) {
  WriteValueType(vaSingle);
  // The float's bit pattern is written as four little-endian bytes.
  AppendUInt32(std::bit_cast<uint32_t>(value));
}

void BinaryBuilder::WriteCurrency(int64_t scaled) {
  WriteValueType(vaCurrency);
  // The scaled integer is stored as its 64-bit two's-complement bits.
  AppendUInt64(static_cast<uint64_t>(scaled));
}

void BinaryBuilder::WriteDate(double value) {
  WriteValueType(vaDate);
  AppendUInt64(std::bit_cast<uint64_t>(value));
}

}  // namespace plat
