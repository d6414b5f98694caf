#include "ini/ini_key_order.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/rtl/codepage.h"
#include "platform/rtl/text_compare.h"

namespace ql {

std::shared_ptr<const IniKeyOrder> IniKeyOrder::Current() {
  static std::mutex mutex;
  static std::shared_ptr<const IniKeyOrder> cached;
  static uint64_t cached_generation = 0;
  static int cached_code_page = -1;

  const uint64_t generation = plat::CollationGeneration();
  const int code_page = plat::GetACP();
  std::lock_guard lock(mutex);
  if (cached && cached_generation == generation && cached_code_page == code_page) return cached;

  std::shared_ptr<IniKeyOrder> order(new IniKeyOrder);
  if (plat::AnsiCompareTextFoldsPrintableAscii()) {
    // Printable ASCII then has one collation weight per character (case aside), so comparing
    // texts of it is comparing their characters' ranks one by one, a shorter prefix first.
    std::vector<char> chars;
    for (int c = 0x20; c <= 0x7E; ++c) chars.push_back(static_cast<char>(c));
    std::stable_sort(chars.begin(), chars.end(), [](char a, char b) {
      return plat::AnsiCompareText(std::string_view(&a, 1), std::string_view(&b, 1)) < 0;
    });
    unsigned char rank = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
      if (i == 0 || plat::AnsiCompareText(std::string_view(&chars[i - 1], 1),
                                          std::string_view(&chars[i], 1)) != 0) {
        ++rank;
      }
      order->rank_[static_cast<unsigned char>(chars[i])] = rank;
    }
    order->use_table_ = true;
  }
  cached = order;
  cached_generation = generation;
  cached_code_page = code_page;
  return cached;
}

bool IniKeyOrder::IsFast(std::string_view text) const noexcept {
  if (!use_table_) return false;
  // The table marks exactly the bytes 0x20..0x7E. Eight bytes at a time: a byte below 0x20 sets
  // its top bit in x - 0x20.., one above 0x7E in x or in x + 0x01..; a borrow or carry crosses
  // into the next byte only from a byte that is outside already.
  constexpr uint64_t kOnes = 0x0101010101010101u;
  constexpr uint64_t kTops = 0x8080808080808080u;
  const char* p = text.data();
  const size_t n = text.size();
  uint64_t outside = 0;
  uint64_t x8 = 0x41 * kOnes;  // short texts: their bytes after printable padding
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t x;
    std::memcpy(&x, p + i, 8);
    outside |= (x - 0x20 * kOnes) | x | (x + kOnes);
  }
  if (i < n) {
    if (n >= 8) {
      std::memcpy(&x8, p + n - 8, 8);  // the last eight bytes, overlapping ones already seen
    } else {
      for (size_t k = 0; k < n; ++k) x8 = (x8 << 8) | static_cast<unsigned char>(p[k]);
    }
    outside |= (x8 - 0x20 * kOnes) | x8 | (x8 + kOnes);
  }
  return (outside & kTops) == 0;
}

bool IniKeyOrder::SameFolded(std::string_view a, std::string_view b) noexcept {
  const size_t n = a.size();
  for (size_t i = 0; i < n;) {
    // Eight bytes at a time while they are the same; a word that differs is looked at bytewise.
    const size_t step = n - i >= 8 ? 8 : n - i;
    if (step == 8) {
      uint64_t wa, wb;
      std::memcpy(&wa, a.data() + i, 8);
      std::memcpy(&wb, b.data() + i, 8);
      if (wa == wb) {
        i += 8;
        continue;
      }
    }
    for (size_t k = i; k < i + step; ++k) {
      if (plat::AsciiUpper(static_cast<unsigned char>(a[k])) !=
          plat::AsciiUpper(static_cast<unsigned char>(b[k]))) {
        return false;
      }
    }
    i += step;
  }
  return true;
}

int IniKeyOrder::CompareCollated(std::string_view a, std::string_view b) {
  return plat::AnsiCompareText(a, b);
}

}  // namespace ql
