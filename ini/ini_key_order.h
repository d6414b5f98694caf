// The order of section names and keys in the memory INI file: the platform's locale-aware
// comparison ignoring case (AnsiCompareText), made fast for the common case of keys written in
// printable ASCII.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace ql {

// A snapshot of the collation taken when the order is made. Comparing two texts gives the sign
// AnsiCompareText gives under that collation, so sorting and searching agree. When the collation
// treats printable ASCII as single characters that fold only by ASCII case (as the usual locales
// do), two texts made only of printable ASCII bytes are compared by one table of their
// characters' collation ranks instead of through the collator; any other text goes through
// AnsiCompareText.
class IniKeyOrder {
 public:
  // The order of the collation and code page in use now (kept per collation, so cheap to call).
  static std::shared_ptr<const IniKeyOrder> Current();

  // True when text can use the rank table (every byte printable ASCII and the table is in use).
  bool IsFast(std::string_view text) const noexcept;
  // <0, 0 or >0. a_fast and b_fast are IsFast of each text, worked out once by the caller.
  int Compare(std::string_view a, bool a_fast, std::string_view b, bool b_fast) const {
    return a_fast && b_fast ? CompareRanks(a, b) : CompareCollated(a, b);
  }
  int Compare(std::string_view a, std::string_view b) const {
    return Compare(a, IsFast(a), b, IsFast(b));
  }
  // Compare(...) == 0. Two texts that can use the rank table have equal ranks exactly where they
  // are the same letter in either case, so they are equal when of one length and equal with ASCII
  // letters folded.
  bool Equal(std::string_view a, bool a_fast, std::string_view b, bool b_fast) const {
    if (a_fast && b_fast) return a.size() == b.size() && SameFolded(a, b);
    return Compare(a, a_fast, b, b_fast) == 0;
  }
  bool Equal(std::string_view a, std::string_view b) const {
    return Equal(a, IsFast(a), b, IsFast(b));
  }

 private:
  IniKeyOrder() = default;
  // Whether texts of one length are equal with ASCII letters folded to one case.
  static bool SameFolded(std::string_view a, std::string_view b) noexcept;
  static int CompareCollated(std::string_view a, std::string_view b);
  // The order of two texts that can use the table: by the ranks of their characters, a shorter
  // prefix first. Equal bytes have equal ranks, so runs of them (long common prefixes) are
  // skipped eight bytes at a time; the last word of the shorter text overlaps the one before.
  int CompareRanks(std::string_view a, std::string_view b) const noexcept {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    const char* pa = a.data();
    const char* pb = b.data();
    size_t i = 0;
    while (i < n) {
      if constexpr (std::endian::native == std::endian::little) {
        if (n >= 8) {
          // The word at i, or the last word when fewer than eight bytes are left; bytes before
          // i are settled, so their differences (of case only) are masked off.
          const size_t at = n - i >= 8 ? i : n - 8;
          uint64_t wa, wb;
          std::memcpy(&wa, pa + at, 8);
          std::memcpy(&wb, pb + at, 8);
          const uint64_t diff = (wa ^ wb) & (~uint64_t{0} << (8 * (i - at)));
          if (diff == 0) {
            i = at + 8;
            continue;
          }
          i = at + static_cast<size_t>(std::countr_zero(diff)) / 8;
        } else if (pa[i] == pb[i]) {
          ++i;
          continue;
        }
      } else if (pa[i] == pb[i]) {
        ++i;
        continue;
      }
      const int ra = rank_[static_cast<unsigned char>(pa[i])];
      const int rb = rank_[static_cast<unsigned char>(pb[i])];
      if (ra != rb) return ra < rb ? -1 : 1;
      ++i;  // the same letter in another case
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
  }
  bool use_table_ = false;
  // Collation rank of each printable ASCII byte; letters of either case share their rank. 0 marks
  // a byte that is not printable ASCII.
  unsigned char rank_[256] = {};
};

}  // namespace ql
