// Numbers of the text form: floats printed with the fewest digits that read back to the same bits,
// and read back independently of the process locale (the decimal separator is always '.').
// Internal to the text form converters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat::internal {

// Finite values only. The text always holds a '.' or an exponent, so it never reads as an integer.
std::string FormatExtended(long double value);
std::string FormatDouble(double value);
std::string FormatSingle(float value);
// `scaled` is the currency value times 10000; printed exactly ("-12.5" for -125000).
std::string FormatCurrency(int64_t scaled);

// Each takes the whole text of a decimal float (optional '-', digits, optional fraction and
// exponent, no suffix); nothing for malformed text or a value beyond the type's range.
std::optional<long double> ParseExtended(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseSingle(std::string_view text);
// Exact for up to four fraction digits; beyond, rounded to the nearest 1/10000, ties to even.
std::optional<int64_t> ParseCurrency(std::string_view text);

}  // namespace plat::internal
