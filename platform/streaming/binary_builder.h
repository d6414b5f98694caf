// Writes a binary component stream value by value into a byte string, always with the canonical
// encoding of each value: integers in the smallest of vaInt8/16/32 (vaInt64 only outside the 32-bit
// range), 8-bit strings of up to 255 bytes as vaString and longer ones as vaLString, identifiers
// True/False/nil (any letter case) as vaTrue/vaFalse/vaNil, and wide strings as 8-bit strings when
// every code unit is below 128, else as vaWString. The caller supplies the structure (objects,
// property names, list and collection ends) in the stream's order.
//
// Names written with a length byte (class, object, property, identifier and set member names) must
// be at most 255 bytes, class names at most 239 bytes (a longer one would read as a prefix byte);
// violations raise EWriteError and leave the stream unchanged.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/streaming/value_type.h"

namespace plat {

class BinaryBuilder {
 public:
  const std::string& Bytes() const noexcept { return bytes_; }
  std::string Take() { return std::move(bytes_); }

  void WriteSignature();
  // The prefix byte (only when `flags` is not empty), then the class name and the object name.
  void WriteObjectHeader(TFilerFlags flags, int32_t child_pos, std::string_view class_name,
                         std::string_view object_name);
  void WritePropertyName(std::string_view name);
  // The 0 byte that ends properties, children, lists, collection items and collections.
  void WriteListEnd();
  void WriteListBegin();
  void WriteCollectionBegin();
  // Opens one collection item; `order` is written only when given.
  void WriteCollectionItemBegin(const int64_t* order = nullptr);

  void WriteInteger(int64_t value);
  void WriteBoolean(bool value);
  void WriteString(std::string_view bytes);
  void WriteWideString(std::u16string_view text);
  // Raw UTF-8 text as vaUTF8String (never chosen by the canonical writers; kept for streams that
  // must carry it).
  void WriteUTF8String(std::string_view utf8);
  void WriteIdent(std::string_view ident);
  void WriteNil();
  // A set: the member names in order, then the empty name.
  template <class Range>
  void WriteSet(const Range& members) {
    WriteValueType(vaSet);
    for (std::string_view name : members) WriteShortString(name);
    WriteShortString({});
  }
  void WriteBinary(std::string_view bytes);
  void WriteExtended(long double value);
  void WriteSingle(float value);
  // `scaled` is the currency value times 10000.
  void WriteCurrency(int64_t scaled);
  void WriteDate(double value);

  // Low-level pieces for values the typed writers do not cover.
  void WriteValueType(TValueType kind) { bytes_.push_back(static_cast<char>(kind)); }
  void WriteShortString(std::string_view bytes);

 private:
  void WriteLongString(std::string_view bytes);
  void AppendUInt32(uint32_t value);
  void AppendUInt64(uint64_t value);

  std::string bytes_;
};

}  // namespace plat
