/*
 * Hashes byte strings to 64 bits and sizes an open-addressing table of (tag, ref) slots. The table
 * is probed linearly from tag & mask_, where a slot whose ref is kNone is free; Place needs at
 * least one free slot, and Grow doubles the table and re-places every entry by its stored tag.
 */
#include "engine/text_hash_table.h"

#include <cstring>

namespace ql {

uint64_t HashBytes(std::string_view bytes) noexcept {
  const char* p = bytes.data();
  size_t n = bytes.size();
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

// Picks the smallest power of two, at least 16, whose three quarters reach expected: for expected
// 100, 128 * 3 = 384 is still below 400, so the capacity is 256.
TqlTextHashTable::TqlTextHashTable(size_t expected) {
  size_t capacity = 16;
  while (capacity * 3 < expected * 4) capacity *= 2;
  slots_.resize(capacity);
  mask_ = capacity - 1;
}

void TqlTextHashTable::Place(uint32_t tag, uint32_t ref) {
  size_t i = tag & mask_;
  while (slots_[i].ref != kNone) i = (i + 1) & mask_;
  slots_[i] = {tag, ref};
}

void TqlTextHashTable::Grow() {
  std::vector<Slot> old;
  old.swap(slots_);
  slots_.resize(old.size() * 2);
  mask_ = slots_.size() - 1;
  for (const Slot& s : old) {
    if (s.ref != kNone) Place(s.tag, s.ref);
  }
}

}  // namespace ql
