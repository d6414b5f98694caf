/*
 * Converts between long double and the 10-byte extended layout by splitting values into sign,
 * biased exponent and significand, and packing or unpacking those fields with shifts and ldexp.
 * NaN, infinity and zero are handled before frexp. Magnitudes whose exponent is too large become
 * infinity, and those too small become denormals with biased exponent 0.
 */
#include "platform/streaming/extended_float.h"

#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>

namespace plat {
namespace {

constexpr int kExponentBias = 16383;
constexpr int kMaxBiasedExponent = 0x7FFF;
constexpr uint64_t kIntegerBit = uint64_t{1} << 63;

// The significand fills bytes 0 to 7, low byte first; the 15-bit exponent and the sign bit fill
// bytes 8 and 9.
TExtendedBytes Pack(bool negative, int biased_exponent, uint64_t significand) {
  TExtendedBytes out{};
  for (int i = 0; i < 8; ++i) out[i] = static_cast<char>((significand >> (8 * i)) & 0xFF);
  const unsigned top = static_cast<unsigned>(biased_exponent) | (negative ? 0x8000u : 0u);
  out[8] = static_cast<char>(top & 0xFF);
  out[9] = static_cast<char>(top >> 8);
  return out;
}

}  // namespace

TExtendedBytes EncodeExtended(long double value) {
  const bool negative = std::signbit(value);
  if (std::isnan(value))
    return Pack(negative, kMaxBiasedExponent, kIntegerBit | (kIntegerBit >> 1));
  if (std::isinf(value)) return Pack(negative, kMaxBiasedExponent, kIntegerBit);
  if (value == 0) return Pack(negative, 0, 0);

  const long double magnitude = std::fabs(value);
  int exponent = 0;
  // magnitude = fraction * 2^exponent with fraction in [0.5, 1); the significand's integer bit
  // stands for 2^(exponent - 1).
  const long double fraction = std::frexp(magnitude, &exponent);
  // For example, 1.0 gives fraction 0.5 and exponent 1, so biased is 16383 and scaled is 2^63,
  // only the integer bit.
  int biased = exponent - 1 + kExponentBias;
  // At or beyond the top exponent the value is stored as infinity with the same sign.
  if (biased >= kMaxBiasedExponent) return Pack(negative, kMaxBiasedExponent, kIntegerBit);
  if (biased <= 0) {
    // Denormal: biased exponent 0 stands for 2^(1 - bias) with no integer bit.
    const long double scaled = std::ldexp(magnitude, kExponentBias - 1 + 63);
    return Pack(negative, 0, static_cast<uint64_t>(scaled));
  }
  const long double scaled = std::ldexp(fraction, 64);  // in [2^63, 2^64)
  return Pack(negative, biased, static_cast<uint64_t>(scaled));
}

long double DecodeExtended(std::string_view bytes) {
  assert(bytes.size() >= 10);
  uint64_t significand = 0;
  // Reading from byte 7 down leaves byte 0 as the lowest byte of the significand.
  for (int i = 7; i >= 0; --i) significand = (significand << 8) | static_cast<uint8_t>(bytes[i]);
  const unsigned top =
      static_cast<uint8_t>(bytes[8]) | (static_cast<unsigned>(static_cast<uint8_t>(bytes[9])) << 8);
  const bool negative = (top & 0x8000u) != 0;
  const int biased = static_cast<int>(top & 0x7FFFu);
  long double magnitude;
  if (biased == kMaxBiasedExponent) {
    // Shifting out the integer bit tests only the fraction: a zero fraction is infinity, and
    // anything else is NaN.
    magnitude = (significand << 1) == 0 ? std::numeric_limits<long double>::infinity()
                                        : std::numeric_limits<long double>::quiet_NaN();
  } else {
    // A biased exponent of 0 means the same scale as 1, without the implied integer bit.
    const int scale = (biased == 0 ? 1 : biased) - kExponentBias - 63;
    magnitude = std::ldexp(static_cast<long double>(significand), scale);
  }
  return negative ? -magnitude : magnitude;
}

}  // namespace plat
