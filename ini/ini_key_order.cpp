#include "ini/ini_key_order.h"

#include <algorithm>
#include <cstdint>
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
  for (char c : text) {
    if (rank_[static_cast<unsigned char>(c)] == 0) return false;
  }
  return true;
}

int IniKeyOrder::Compare(std::string_view a, bool a_fast, std::string_view b, bool b_fast) const {
  if (!(a_fast && b_fast)) return plat::AnsiCompareText(a, b);
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;  // equal bytes have equal ranks: long common prefixes go fast
    const int ra = rank_[static_cast<unsigned char>(a[i])];
    const int rb = rank_[static_cast<unsigned char>(b[i])];
    if (ra != rb) return ra < rb ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

}  // namespace ql
