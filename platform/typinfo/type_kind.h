// TTypeKind: the kinds of published properties, in the platform's order, and the kind sets used to
// filter property listings.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/rtl/enum_names.h"
#include "platform/rtl/set.h"

namespace plat {

enum TTypeKind : uint8_t {
  tkUnknown,
  tkInteger,
  tkChar,
  tkEnumeration,
  tkFloat,
  tkString,
  tkSet,
  tkClass,
  tkMethod,
  tkWChar,
  tkLString,
  tkWString,
  tkVariant,
  tkArray,
  tkRecord,
  tkInterface,
  tkInt64,
  tkDynArray,
};

inline constexpr std::string_view kTypeKindNames[] = {
    "tkUnknown", "tkInteger", "tkChar",   "tkEnumeration", "tkFloat",   "tkString",
    "tkSet",     "tkClass",   "tkMethod", "tkWChar",       "tkLString", "tkWString",
    "tkVariant", "tkArray",   "tkRecord", "tkInterface",   "tkInt64",   "tkDynArray"};
constexpr TEnumNames DescribeEnum(TTypeKind) {
  return {"TTypeKind", kTypeKindNames, "TTypeKinds"};
}

using TTypeKinds = TSet<TTypeKind>;

// Every kind.
inline constexpr TTypeKinds tkAny = TTypeKinds::FromBits((uint64_t{1} << (tkDynArray + 1)) - 1);
// Every kind of property that holds a value: all but tkUnknown and events.
inline constexpr TTypeKinds tkProperties = tkAny - TTypeKinds{tkUnknown, tkMethod};
// Events.
inline constexpr TTypeKinds tkMethods = {tkMethod};
// Kinds whose value is an ordinal (GetOrdProp / SetOrdProp).
inline constexpr TTypeKinds tkOrdinal = {tkInteger, tkChar, tkEnumeration, tkSet, tkWChar};
// Kinds holding text: short, long and wide strings.
inline constexpr TTypeKinds tkStrings = {tkString, tkLString, tkWString};

}  // namespace plat
