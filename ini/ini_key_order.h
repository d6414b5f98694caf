// The order of section names and keys in the memory INI file: the platform's locale-aware
// comparison ignoring case (AnsiCompareText), made fast for the common case of keys written in
// printable ASCII.
#pragma once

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
  int Compare(std::string_view a, bool a_fast, std::string_view b, bool b_fast) const;
  int Compare(std::string_view a, std::string_view b) const {
    return Compare(a, IsFast(a), b, IsFast(b));
  }

 private:
  IniKeyOrder() = default;
  bool use_table_ = false;
  // Collation rank of each printable ASCII byte; letters of either case share their rank. 0 marks
  // a byte that is not printable ASCII.
  unsigned char rank_[256] = {};
};

}  // namespace ql
