// Conversions between numbers and text under the process-wide format settings.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

std::string IntToStr(int64_t value);
std::string UIntToStr(uint64_t value);
// Upper-case hexadecimal, at least `digits` digits; negative values as their two's complement of
// 32 bits (arguments of up to 32 bits) or 64 bits.
std::string IntToHex(uint64_t value, int digits);

template <std::integral T>
requires(!std::same_as<T, bool>) std::string IntToStr(T value) {
  if constexpr (std::is_signed_v<T>)
    return IntToStr(static_cast<int64_t>(value));
  else
    return UIntToStr(static_cast<uint64_t>(value));
}

template <std::integral T>
requires(!std::same_as<T, bool>) std::string IntToHex(T value, int digits) {
  if constexpr (sizeof(T) <= 4)
    return IntToHex(static_cast<uint64_t>(static_cast<uint32_t>(value)), digits);
  else
    return IntToHex(static_cast<uint64_t>(value), digits);
}

// Integer text: optional leading blanks, an optional sign, then decimal digits or "$" / "0x" / "0X"
// followed by hexadecimal digits. Trailing blanks and anything else make the text invalid.
// Hexadecimal text may use the full unsigned width (StrToInt("$FFFFFFFF") = -1); decimal values
// out of range are invalid. StrToInt raises EConvertError "'<text>' is not a valid integer value".
int32_t StrToInt(std::string_view text);
int32_t StrToIntDef(std::string_view text, int32_t default_value);
bool TryStrToInt(std::string_view text, int32_t& value);
int64_t StrToInt64(std::string_view text);
int64_t StrToInt64Def(std::string_view text, int64_t default_value);
bool TryStrToInt64(std::string_view text, int64_t& value);

// General format with 15 significant digits and the current decimal separator: "0.1", "1E20",
// "-1.5E-7", "NAN", "INF", "-INF". Values below 0.0001 or with more integer digits than the
// precision are written in scientific form. Rounding is half away from zero on decimal digits.
std::string FloatToStr(double value);

enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };
// precision: significant digits (ffGeneral, ffExponent; 1..18); digits: minimum exponent digits
// (ffGeneral, ffExponent; 0..4) or decimals (ffFixed, ffNumber, ffCurrency; 0..18). ffFixed,
// ffNumber and ffCurrency fall back to ffGeneral when the value has more than `precision` digits
// before the decimal point.
std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits);

// Float text: optional blanks, optional sign, digits with at most one current decimal separator,
// an optional exponent "E"/"e" [sign] digits, optional blanks. No thousand separators; a "." is
// not accepted when the decimal separator is something else. Values out of the double range are
// invalid. StrToFloat raises EConvertError "'<text>' is not a valid floating point value".
double StrToFloat(std::string_view text);
double StrToFloatDef(std::string_view text, double default_value);
bool TryStrToFloat(std::string_view text, double& value);

// Formats with a picture: up to three sections "positive;negative;zero" of "0" (digit), "#"
// (optional digit), "." (decimal separator), "," (thousand separators), "E+"/"E-"/"e+"/"e-"
// (scientific), and literal text in quotes; other characters are copied.
std::string FormatFloat(std::string_view format, double value);

}  // namespace plat
