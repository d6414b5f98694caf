// FormatFloat: numbers formatted with a picture of digit placeholders.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/rtl/format_settings.h"
#include "platform/rtl/internal/decimal_digits.h"
#include "platform/rtl/numconv.h"

namespace plat {
namespace {

// Splits the format into its sections at the semicolons outside quotes.
std::vector<std::string_view> Sections(std::string_view format) {
  std::vector<std::string_view> out;
  char quote = 0;
  size_t start = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';') {
      out.push_back(format.substr(start, i - start));
      start = i + 1;
    }
  }
  out.push_back(format.substr(start));
  return out;
}

bool IsExponentAt(std::string_view s, size_t i) {
  return (s[i] == 'E' || s[i] == 'e') && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-');
}

// What a section asks for.
struct Picture {
  int int_places = 0;  // placeholders before the decimal point
  int int_min = 0;     // digits shown at least (from the first "0" on)
  int frac_min = 0;    // decimals shown at least (up to the last "0")
  int frac_max = 0;    // decimals shown at most
  bool thousands = false;
  bool scientific = false;
};

Picture Analyze(std::string_view s) {
  Picture p;
  bool after_point = false, seen_zero = false;
  char quote = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
    } else if (IsExponentAt(s, i)) {
      p.scientific = true;
      break;
    } else if (c == '.') {
      after_point = true;
    } else if (c == ',') {
      if (!after_point) p.thousands = true;
    } else if (c == '0' || c == '#') {
      if (after_point) {
        ++p.frac_max;
        if (c == '0') p.frac_min = p.frac_max;
      } else {
        ++p.int_places;
        if (c == '0') seen_zero = true;
        if (seen_zero) ++p.int_min;
      }
    }
  }
  return p;
}

std::string Render(std::string_view s, const Picture& p, double value, bool with_sign) {
  const TFormatSettings& fs = FormatSettings();
  int exponent = 0;
  std::string int_digits, frac;
  bool is_zero;
  if (p.scientific) {
    // The integer placeholders take as many digits of the mantissa.
    const int int_count = std::max(p.int_places, 1);
    internal::DecimalDigits d = internal::Decompose(value);
    internal::RoundDigits(d, int_count + p.frac_max);
    is_zero = d.digits.empty();
    exponent = is_zero ? 0 : d.exponent - int_count;
    d.digits.resize(int_count + p.frac_max, '0');
    int_digits = d.digits.substr(0, int_count);
    frac = d.digits.substr(int_count);
  } else {
    internal::FixedDigits(value, p.frac_max, int_digits, frac, is_zero);
  }
  while (static_cast<int>(frac.size()) > p.frac_min && frac.back() == '0') frac.pop_back();
  size_t first = int_digits.find_first_not_of('0');
  int_digits = first == std::string::npos ? "" : int_digits.substr(first);
  if (static_cast<int>(int_digits.size()) < p.int_min)
    int_digits.insert(0, p.int_min - int_digits.size(), '0');

  std::string out = with_sign && value < 0 && !is_zero ? "-" : "";
  const int n = static_cast<int>(int_digits.size());
  auto emit_int = [&](int j) {
    out += int_digits[j];
    int remaining = n - 1 - j;
    if (p.thousands && remaining > 0 && remaining % 3 == 0) out += fs.ThousandSeparator;
  };
  int int_seen = 0, frac_seen = 0;
  bool after_point = false;
  char quote = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (quote != 0) {
      if (c == quote)
        quote = 0;
      else
        out += c;
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
    } else if (IsExponentAt(s, i)) {
      out += c;
      if (exponent < 0)
        out += '-';
      else if (s[i + 1] == '+')
        out += '+';
      i += 2;
      int zeros = 0;
      while (i < s.size() && s[i] == '0') {
        ++zeros;
        ++i;
      }
      --i;
      std::string e = std::to_string(std::abs(exponent));
      if (static_cast<int>(e.size()) < zeros) e.insert(0, zeros - e.size(), '0');
      out += e;
    } else if (c == '.') {
      // Without integer placeholders the integer digits stand before the decimal point.
      if (!after_point && p.int_places == 0)
        for (int j = 0; j < n; ++j) emit_int(j);
      if (!after_point && !frac.empty()) out += fs.DecimalSeparator;
      after_point = true;
    } else if (c == ',') {
      // A flag for thousand separators, not output.
    } else if (c == '0' || c == '#') {
      if (after_point) {
        if (frac_seen < static_cast<int>(frac.size())) out += frac[frac_seen];
        ++frac_seen;
      } else {
        // Placeholders take the digits from the right; the first one takes all excess digits.
        int idx = n - p.int_places + int_seen;
        if (int_seen == 0)
          for (int j = 0; j < idx; ++j) emit_int(j);
        if (idx >= 0) emit_int(idx);
        ++int_seen;
      }
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string FormatFloat(std::string_view format, double value) {
  if (format.empty() || std::isnan(value) || std::isinf(value)) return FloatToStr(value);
  std::vector<std::string_view> sections = Sections(format);
  std::string_view section = sections[0];
  bool with_sign = true;
  Picture first = Analyze(sections[0]);
  // The zero section applies to values that show as zero in the first section.
  std::string int_digits, frac;
  bool shows_zero;
  internal::FixedDigits(value, first.frac_max, int_digits, frac, shows_zero);
  if (shows_zero && sections.size() > 2 && !sections[2].empty()) {
    section = sections[2];
  } else if (value < 0 && sections.size() > 1 && !sections[1].empty()) {
    section = sections[1];
    with_sign = false;
  }
  return Render(section, Analyze(section), value, with_sign);
}

}  // namespace plat
