// The names of an enumeration's values, declared once next to the enumeration, so that reflection
// can show a value by name and parse it back. Any layer can describe its enumerations this way
// without depending on the reflection layer:
//
//   enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
//   inline constexpr std::string_view kFontStyleNames[] = {"fsBold", "fsItalic", "fsUnderline",
//                                                          "fsStrikeOut"};
//   constexpr TEnumNames DescribeEnum(TFontStyle) {
//     return {"TFontStyle", kFontStyleNames, "TFontStyles"};
//   }
//
// DescribeEnum is found by argument-dependent lookup, so it is declared in the enumeration's own
// namespace. The enumeration's values are 0..N-1 in the order of the names.
#pragma once

#include <concepts>
#include <span>
#include <string_view>
#include <type_traits>

namespace plat {

struct TEnumNames {
  std::string_view type_name;                     // "TFontStyle"
  std::span<const std::string_view> value_names;  // the name of value i at position i
  std::string_view set_type_name = {};            // the name of a set of it ("TFontStyles"), if any
};

// An enumeration whose value names are declared with DescribeEnum.
template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires(E e) {
  { DescribeEnum(e) } -> std::same_as<TEnumNames>;
};

}  // namespace plat
