/*
 * Hashes byte strings and holds the out-of-line half of TByteHashTable. The header's Insert and
 * Find probe linearly from tag & mask_ over a power-of-two slot array, and Place and Grow here
 * fill and rebuild that array.
 */
#include "platform/rtl/byte_hash_table.h"

#include <cstring>

namespace plat {

uint64_t HashBytes(std::string_view bytes) noexcept {
  const char* p = bytes.data();
  size_t n = bytes.size();
  // Seeding with the length keeps "ab" and "ab\0" apart, since the tail is zero-padded.
  uint64_t h = 0x9E3779B97F4A7C15ull ^ (n * 0xBF58476D1CE4E5B9ull);
  while (n >= 8) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    h = (h ^ v) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    p += 8;
    n -= 8;
  }
  if (n > 0) {
    uint64_t v = 0;
    std::memcpy(&v, p, n);
    h = (h ^ v) * 0x94D049BB133111EBull;
  }
  h ^= h >> 32;
  h *= 0xD6E8FEB86659FD93ull;
  h ^= h >> 32;
  return h;
}

uint64_t HashBytesAsciiFolded(std::string_view bytes) noexcept {
  constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;
  // Clearing bit 5 of every byte makes 'a' (0x61) and 'A' (0x41) load alike.
  constexpr uint64_t kFold = 0xDFDFDFDFDFDFDFDFull;
  uint64_t h = bytes.size() * kMul;
  const char* p = bytes.data();
  size_t n = bytes.size();
  for (; n >= 8; n -= 8, p += 8) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    h = (h ^ (word & kFold)) * kMul;
    h ^= h >> 29;
  }
  if (n > 0) {
    uint64_t word = 0;
    std::memcpy(&word, p, n);
    h = (h ^ (word & kFold)) * kMul;
  }
  h ^= h >> 32;
  h *= kMul;
  return h ^ (h >> 29);
}

TByteHashTable::TByteHashTable(size_t expected) {
  // Capacity doubles until expected keys fill at most 3/4 of it. For expected 100 it goes 16, 32,
  // 64, 128, then 256, where 256*3 = 768 is no longer below 400.
  size_t capacity = 16;
  while (capacity * 3 < expected * 4) capacity *= 2;
  slots_.resize(capacity);
  mask_ = capacity - 1;
}

void TByteHashTable::Place(uint32_t tag, uint32_t ref) {
  size_t i = tag & mask_;
  while (slots_[i].ref != kNone) i = (i + 1) & mask_;
  slots_[i] = {tag, ref};
}

void TByteHashTable::Grow() {
  std::vector<Slot> old;
  old.swap(slots_);
  slots_.resize(old.size() * 2);
  mask_ = slots_.size() - 1;
  for (const Slot& s : old) {
    if (s.ref != kNone) Place(s.tag, s.ref);
  }
}

}  // namespace plat
