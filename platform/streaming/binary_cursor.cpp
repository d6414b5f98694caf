/*
 * Reads the binary component stream format from a borrowed byte view, moving pos_ forward through
 * data_ as each value is consumed. Every consuming read goes through ReadByte or ReadBytes, and
 * both call Require first, so running out of bytes raises EReadError before any byte past the end
 * is touched. Fixed-width integers are built little-endian from those bytes whatever the host
 * order is. Value kinds are checked against kMaxValueType, and SkipValue recurses through lists
 * and collections up to a depth bound.
 */
#include "platform/streaming/binary_cursor.h"

#include <bit>
#include <cstring>

#include "platform/rtl/exception.h"
#include "platform/streaming/extended_float.h"

namespace plat {
namespace {

[[noreturn]] void RaiseReadError() {
  throw EReadError("Stream read error");
}
[[noreturn]] void RaiseInvalidFormat() {
  throw EReadError("Invalid stream format");
}

// Builds the value from the last byte down. For the bytes 34 12 read as int16_t, i=1 gives 0x12
// and then i=0 gives 0x1234. The shifting is done in the unsigned type, and only the final cast
// reinterprets the sign, so FE FF yields -2. The caller must pass at least sizeof(T) bytes.
template <class T>
T LoadLittleEndian(std::string_view bytes) {
  std::make_unsigned_t<T> value = 0;
  for (size_t i = sizeof(T); i-- > 0;) {
    value = static_cast<std::make_unsigned_t<T>>((value << 8) | static_cast<uint8_t>(bytes[i]));
  }
  return static_cast<T>(value);
}

}  // namespace

void BinaryCursor::Require(size_t count) const {
  // Comparing count with Remaining(), rather than adding it to pos_, means a count near SIZE_MAX
  // cannot wrap around and pass the check.
  if (count > Remaining()) RaiseReadError();
}

uint8_t BinaryCursor::ReadByte() {
  Require(1);
  return static_cast<uint8_t>(data_[pos_++]);
}

uint8_t BinaryCursor::PeekByte() const {
  Require(1);
  return static_cast<uint8_t>(data_[pos_]);
}

std::string_view BinaryCursor::ReadBytes(size_t count) {
  Require(count);
  // The returned view points into data_, so it stays valid only as long as the viewed bytes do.
  std::string_view bytes = data_.substr(pos_, count);
  pos_ += count;
  return bytes;
}

int16_t BinaryCursor::ReadInt16() {
  return LoadLittleEndian<int16_t>(ReadBytes(2));
}
int32_t BinaryCursor::ReadInt32() {
  return LoadLittleEndian<int32_t>(ReadBytes(4));
}
uint32_t BinaryCursor::ReadUInt32() {
  return LoadLittleEndian<uint32_t>(ReadBytes(4));
}
int64_t BinaryCursor::ReadInt64() {
  return LoadLittleEndian<int64_t>(ReadBytes(8));
}

std::string_view BinaryCursor::ReadShortString() {
  return ReadBytes(ReadByte());
}

std::string_view BinaryCursor::ReadLongString() {
  return ReadBytes(ReadUInt32());
}

std::u16string BinaryCursor::ReadWideString() {
  const uint32_t count = ReadUInt32();
  // The count is checked against half the remaining bytes before it is doubled or anything is
  // allocated. A corrupt count such as 0xFFFFFFFF therefore raises instead of building a huge
  // u16string.
  if (count > Remaining() / 2) RaiseReadError();
  std::string_view bytes = ReadBytes(size_t{count} * 2);
  std::u16string text(count, u'\0');
  // substr(2 * i) passes the rest of the view, and LoadLittleEndian reads only its first two
  // bytes.
  for (uint32_t i = 0; i < count; ++i) text[i] = LoadLittleEndian<uint16_t>(bytes.substr(2 * i));
  return text;
}

void BinaryCursor::ReadSignature() {
  // Checking the size first makes a stream shorter than the signature raise the format error
  // rather than the read error.
  if (Remaining() < kFilerSignature.size() ||
      ReadBytes(kFilerSignature.size()) != kFilerSignature) {
    RaiseInvalidFormat();
  }
}

TObjectPrefix BinaryCursor::ReadPrefix() {
  TObjectPrefix prefix;
  // A byte whose high nibble is not F is taken as the start of the class name and left unconsumed.
  // The result then has empty flags and child_pos 0.
  if ((PeekByte() & 0xF0) != 0xF0) return prefix;
  const uint8_t flag_bits = ReadByte() & 0x0F;
  // Only the low three flag bits are accepted; a prefix byte such as 0xF8 is a format error.
  if (flag_bits & ~0x07) RaiseInvalidFormat();
  prefix.flags = TFilerFlags::FromBits(flag_bits);
  if (prefix.flags.Contains(ffChildPos)) {
    const int64_t pos = ReadInteger();
    // The position is read as a whole integer value of any width, so an Int64 outside the 32-bit
    // range is rejected instead of truncated.
    if (pos < INT32_MIN || pos > INT32_MAX) throw EReadError("Invalid property value");
    prefix.child_pos = static_cast<int32_t>(pos);
  }
  return prefix;
}

TValueType BinaryCursor::NextValue() const {
  const uint8_t kind = PeekByte();
  // The kind is validated before anything is consumed, so pos_ is unchanged when this raises.
  if (kind > kMaxValueType) RaiseInvalidFormat();
  return static_cast<TValueType>(kind);
}

TValueType BinaryCursor::ReadValueType() {
  const TValueType kind = NextValue();
  // NextValue has already required one byte, so this increment cannot pass the end.
  ++pos_;
  return kind;
}

void BinaryCursor::ReadListEnd() {
  if (ReadByte() != 0) RaiseInvalidFormat();
}

int64_t BinaryCursor::ReadIntegerPayload(TValueType kind) {
  switch (kind) {
    case vaInt8:
      // The cast to int8_t sign-extends, so the byte 0xFF gives -1.
      return static_cast<int8_t>(ReadByte());
    case vaInt16:
      return ReadInt16();
    case vaInt32:
      return ReadInt32();
    case vaInt64:
      return ReadInt64();
    default:
      throw EReadError("Invalid property value");
  }
}

long double BinaryCursor::ReadExtended() {
  return DecodeExtended(ReadBytes(10));
}

float BinaryCursor::ReadSingle() {
  // The bytes are assembled into an integer first, and that integer's bit pattern becomes the
  // float.
  return std::bit_cast<float>(ReadUInt32());
}

double BinaryCursor::ReadDouble() {
  return std::bit_cast<double>(ReadInt64());
}

int64_t BinaryCursor::ReadInteger() {
  return ReadIntegerPayload(ReadValueType());
}

void BinaryCursor::SkipValue() {
  SkipValue(0);
}

void BinaryCursor::SkipValue(int depth) {
  // Depth grows by one for each nested list element or collection property value. Deeply nested
  // input therefore raises before recursion grows without bound.
  if (depth > kMaxStreamNesting) throw EReadError("Stream nesting too deep");
  const TValueType kind = ReadValueType();
  switch (kind) {
    case vaNull:
    case vaFalse:
    case vaTrue:
    case vaNil:
      return;
    case vaList:
      while (!EndOfList()) SkipValue(depth + 1);
      ReadListEnd();
      return;
    case vaInt8:
    case vaInt16:
    case vaInt32:
    case vaInt64:
      // The result is discarded; the call only moves past a payload of the right width.
      ReadIntegerPayload(kind);
      return;
    case vaExtended:
      ReadBytes(10);
      return;
    case vaSingle:
      ReadBytes(4);
      return;
    case vaCurrency:
    case vaDate:
      ReadBytes(8);
      return;
    case vaString:
    case vaIdent:
      ReadShortString();
      return;
    case vaLString:
    case vaBinary:
    case vaUTF8String:
      ReadLongString();
      return;
    case vaWString: {
      const uint32_t count = ReadUInt32();
      // Uses the same bound as ReadWideString but skips the bytes without building the string.
      if (count > Remaining() / 2) RaiseReadError();
      ReadBytes(size_t{count} * 2);
      return;
    }
    case vaSet:
      // A set is a run of short strings that ends with an empty one, that is, a 0 length byte.
      while (!ReadShortString().empty()) {
      }
      return;
    case vaCollection:
      while (!EndOfList()) {
        // An item may begin with an integer order value before its property list. Any kind other
        // than vaList is read as that integer, and ReadInteger rejects non-integer kinds.
        if (NextValue() != vaList) ReadInteger();
        if (ReadValueType() != vaList) RaiseInvalidFormat();
        while (!EndOfList()) {  // the item's property records
          // Each record is a property name followed by one value of any kind.
          ReadShortString();
          SkipValue(depth + 1);
        }
        ReadListEnd();
      }
      // Consumes the 0 that ends the collection itself, after each item's own terminator has been
      // read.
      ReadListEnd();
      return;
  }
  // Reached only for a kind that passed NextValue's range check but has no case above.
  RaiseInvalidFormat();
}

}  // namespace plat
