// An open-addressing hash table filled once and then only read. A slot holds the low 32 bits of a
// key's hash (which also place it) and a 32-bit reference chosen by the caller to where the caller
// keeps the key and its answer, so the table is small (8 bytes a slot) and holds no key bytes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace plat {

// 64-bit hash of bytes, eight at a time.
uint64_t HashBytes(std::string_view bytes) noexcept;
// 64-bit hash of bytes with the ASCII letters folded to one case, eight at a time: names that
// SameText calls equal hash alike. A few other bytes fold together too (bit 5 is cleared), which
// costs only an extra comparison in a rare collision.
uint64_t HashBytesAsciiFolded(std::string_view bytes) noexcept;

class TByteHashTable {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  // Room for `expected` keys without growing.
  explicit TByteHashTable(size_t expected = 0);

  // Adds a key, hashed to hash and referred to by ref (not kNone), unless a slot with an equal
  // key (same_key(slot's ref) true) is there already.
  template <class SameKey>
  void Insert(uint64_t hash, uint32_t ref, const SameKey& same_key) {
    if (Find(hash, same_key) != kNone) return;
    if ((size_ + 1) * 4 > slots_.size() * 3) Grow();
    Place(Tag(hash), ref);
    ++size_;
  }
  // The ref of the key hashed to hash, where same_key(ref) tells whether a slot's key is the one
  // looked for; kNone when no slot has it.
  template <class SameKey>
  uint32_t Find(uint64_t hash, const SameKey& same_key) const {
    const uint32_t tag = Tag(hash);
    for (size_t i = tag & mask_;; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (s.ref == kNone) return kNone;
      if (s.tag == tag && same_key(s.ref)) return s.ref;
    }
  }
  size_t Size() const noexcept { return size_; }

 private:
  struct Slot {
    uint32_t tag = 0;
    uint32_t ref = kNone;
  };
  static uint32_t Tag(uint64_t hash) noexcept { return static_cast<uint32_t>(hash); }
  void Place(uint32_t tag, uint32_t ref);
  void Grow();

  std::vector<Slot> slots_;
  size_t mask_ = 0;
  size_t size_ = 0;
};

}  // namespace plat
