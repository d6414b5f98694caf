// Identifiers that stand for integer values of a named integer type in component streams
// ("clBtnFace" for a TColor, "DEFAULT_CHARSET" for a TFontCharset). The writer stores a value that
// has an identifier as that identifier; the reader takes the identifier back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// The value of an identifier, or nothing when it is not one of the type's.
using TIdentToInt = std::optional<int64_t> (*)(std::string_view ident);
// The identifier of a value, or nothing when the value has none.
using TIntToIdent = std::optional<std::string> (*)(int64_t value);

// Registers the converters for the integer type named type_name (the property's declared type
// name, ASCII case ignored), replacing earlier ones. Safe from any thread.
void RegisterIntegerConsts(std::string_view type_name, TIdentToInt ident_to_int,
                           TIntToIdent int_to_ident);
std::optional<int64_t> IdentToInt(std::string_view type_name, std::string_view ident);
std::optional<std::string> IntToIdent(std::string_view type_name, int64_t value);

}  // namespace plat
