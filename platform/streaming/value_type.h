// The vocabulary of the binary component stream: the kind byte in front of every value, and the
// flags of the prefix byte that may come before an object's class name.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/rtl/enum_names.h"
#include "platform/rtl/set.h"

namespace plat {

// The kind byte that precedes each value in a binary component stream. Payloads (little-endian):
//   vaNull       ends a list, a collection or a stream of list values; no payload
//   vaList       values up to a vaNull
//   vaInt8/16/32 signed integer of 1, 2 or 4 bytes; vaInt64 8 bytes
//   vaExtended   10-byte 80-bit extended float; vaSingle 4-byte float; vaDate 8-byte double
//   vaCurrency   8-byte integer holding the value times 10000
//   vaString     length byte + bytes; vaLString / vaUTF8String 32-bit length + bytes
//   vaIdent      length byte + bytes (an enumeration value, a method or component name)
//   vaFalse, vaTrue, vaNil  no payload
//   vaBinary     32-bit length + bytes
//   vaSet        member names, each length byte + bytes, ended by an empty name
//   vaCollection items up to a vaNull; an item is an optional integer value (its order), vaList,
//                property records and a 0 byte
//   vaWString    32-bit count of UTF-16 code units + the code units
enum TValueType : uint8_t {
  vaNull,
  vaList,
  vaInt8,
  vaInt16,
  vaInt32,
  vaExtended,
  vaString,
  vaIdent,
  vaFalse,
  vaTrue,
  vaBinary,
  vaSet,
  vaLString,
  vaNil,
  vaCollection,
  vaSingle,
  vaCurrency,
  vaDate,
  vaWString,
  vaInt64,
  vaUTF8String,
};

inline constexpr std::string_view kValueTypeNames[] = {
    "vaNull",    "vaList",  "vaInt8",       "vaInt16",  "vaInt32",    "vaExtended",
    "vaString",  "vaIdent", "vaFalse",      "vaTrue",   "vaBinary",   "vaSet",
    "vaLString", "vaNil",   "vaCollection", "vaSingle", "vaCurrency", "vaDate",
    "vaWString", "vaInt64", "vaUTF8String"};

constexpr TEnumNames DescribeEnum(TValueType) {
  return {"TValueType", kValueTypeNames};
}

// The highest kind byte a stream may hold; any byte above it is an invalid stream.
inline constexpr uint8_t kMaxValueType = vaUTF8String;

// Flags of an object's prefix byte (0xF0 | flags, written only when some flag is set).
enum TFilerFlag : uint8_t { ffInherited, ffChildPos, ffInline };

inline constexpr std::string_view kFilerFlagNames[] = {"ffInherited", "ffChildPos", "ffInline"};

constexpr TEnumNames DescribeEnum(TFilerFlag) {
  return {"TFilerFlag", kFilerFlagNames, "TFilerFlags"};
}

using TFilerFlags = TSet<TFilerFlag>;

// The four bytes that open every binary component stream.
inline constexpr std::string_view kFilerSignature = "TPF0";

// How deep objects and nested values may go in one stream. Real forms stay far below it; the bound
// keeps hostile input from exhausting the stack of the recursive readers.
inline constexpr int kMaxStreamNesting = 200;

}  // namespace plat
