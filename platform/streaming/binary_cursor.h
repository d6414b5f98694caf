// A bounded reader over the bytes of a binary component stream. Every read checks what remains
// first and raises EReadError instead of reading past the end; a 32-bit length is compared with
// the remaining bytes before anything is allocated for it.
//
// Messages: "Stream read error" when the bytes run out (also for a length larger than what
// remains), "Invalid stream format" for a wrong signature, an unknown value kind or unknown
// prefix flags, "Invalid property value" when a value of another kind was required, and
// "Stream nesting too deep" when lists or collections nest beyond kMaxStreamNesting.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/streaming/value_type.h"

namespace plat {

// What may precede an object's class name.
struct TObjectPrefix {
  TFilerFlags flags;
  int32_t child_pos = 0;  // meaningful only with ffChildPos
};

class BinaryCursor {
 public:
  // The cursor only views `data`, which must outlive it.
  explicit BinaryCursor(std::string_view data) : data_(data) {}
  explicit BinaryCursor(std::string&&) = delete;

  size_t Position() const noexcept { return pos_; }
  size_t Remaining() const noexcept { return data_.size() - pos_; }
  bool AtEnd() const noexcept { return pos_ == data_.size(); }

  // Raw little-endian reads.
  uint8_t ReadByte();
  uint8_t PeekByte() const;
  std::string_view ReadBytes(size_t count);
  int16_t ReadInt16();
  int32_t ReadInt32();
  uint32_t ReadUInt32();
  int64_t ReadInt64();
  // A length byte and that many bytes (names, vaString, vaIdent payloads).
  std::string_view ReadShortString();
  // A 32-bit length and that many bytes (vaLString, vaBinary, vaUTF8String payloads).
  std::string_view ReadLongString();
  // A 32-bit count and that many UTF-16LE code units (vaWString payload).
  std::u16string ReadWideString();

  // Checks the "TPF0" signature.
  void ReadSignature();
  // Reads the optional prefix byte (0xF0 | flags) and, with ffChildPos, the position that follows
  // it; leaves the cursor on the class name. No prefix gives empty flags.
  TObjectPrefix ReadPrefix();

  // The next value kind, validated; NextValue does not consume it.
  TValueType ReadValueType();
  TValueType NextValue() const;
  // True when the next byte is the 0 that ends a list, properties or children (not consumed).
  bool EndOfList() const { return PeekByte() == 0; }
  // Consumes that 0; raises "Invalid stream format" for anything else.
  void ReadListEnd();

  // Payloads of the value kinds, read after their kind byte.
  int64_t ReadIntegerPayload(TValueType kind);  // vaInt8/16/32/64; others: "Invalid property value"
  long double ReadExtended();
  float ReadSingle();
  double ReadDouble();  // vaDate
  // A whole integer value (kind byte of vaInt8/16/32/64 and payload), as child positions and
  // collection item orders are stored.
  int64_t ReadInteger();
  // Skips one whole value of any kind, nested ones included.
  void SkipValue();

 private:
  void Require(size_t count) const;
  void SkipValue(int depth);

  std::string_view data_;
  size_t pos_ = 0;
};

}  // namespace plat
