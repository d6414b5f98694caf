// The 80-bit extended float of the binary component stream, converted portably from and to the
// host's long double by arithmetic on sign, exponent and significand (never by copying memory).
// Where long double has a 64-bit significand (x86) every finite value converts exactly both ways;
// with a narrower long double, decoding rounds to the nearest representable value.
#pragma once

#include <array>
#include <string_view>

namespace plat {

// 10 bytes, little-endian: 64-bit significand with its explicit integer bit, then 15 bits of biased
// exponent and the sign bit.
using TExtendedBytes = std::array<char, 10>;

// Infinities keep their sign; every NaN becomes the quiet NaN with only the top fraction bit set.
TExtendedBytes EncodeExtended(long double value);
// `bytes` must hold at least 10 bytes (only the first 10 are read). Any bit pattern decodes to some
// value: unnormal and pseudo-denormal patterns take the value their fields denote.
long double DecodeExtended(std::string_view bytes);

}  // namespace plat
