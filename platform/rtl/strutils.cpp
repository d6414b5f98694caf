/*
 * Implements the 8-bit string helpers. Each function uses only its arguments and keeps no state of
 * its own, and the case-insensitive ones go through AnsiUpperCase, so their results follow the
 * current ANSI code page. The 1-based positions of the API become 0-based string_view offsets by
 * subtracting 1, and go back by adding 1. A result of 0 is kept for "not found".
 */
#include "platform/rtl/strutils.h"

#include <algorithm>
#include <string>

#include "platform/rtl/text_compare.h"

namespace plat {
namespace {

bool IsIdentStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsIdentChar(char c) {
  return IsIdentStart(c) || (c >= '0' && c <= '9');
}
bool IsBlank(char c) {
  // Bytes 0 to 32 count as blank, so the space and every control byte are trimmed; the unsigned
  // cast keeps bytes 128 to 255 out of that range.
  return static_cast<unsigned char>(c) <= ' ';
}

}  // namespace

bool IsValidIdent(std::string_view ident, bool allow_dots) {
  // This is true before the first character and after each dot. Ending while it is true rejects
  // the empty text and a trailing dot, and a dot at a part start fails IsIdentStart, which rejects
  // leading and doubled dots.
  bool at_part_start = true;
  for (char c : ident) {
    if (at_part_start) {
      if (!IsIdentStart(c)) return false;
      at_part_start = false;
    } else if (c == '.' && allow_dots) {
      at_part_start = true;
    } else if (!IsIdentChar(c)) {
      return false;
    }
  }
  return !at_part_start;
}

std::string QuotedText(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  bool quoted = false;
  for (char c : text) {
    const auto code = static_cast<unsigned char>(c);
    const bool control = code < 32 || code == 127;
    // The quote toggles whenever the byte's kind differs from the state: a printable byte outside
    // quotes opens one, and a control byte inside quotes closes it. For example, "a\nb" gives
    // 'a'#10'b'.
    if (control == quoted) {
      out += '\'';
      quoted = !quoted;
    }
    if (control) {
      out += '#';
      out += std::to_string(code);
    } else {
      out += c;
    }
  }
  // Closes a quote that is still open, and turns the empty text into ''. A text made only of
  // control bytes, such as "\t", stays unquoted as #9.
  if (quoted || out.empty()) out += quoted ? "'" : "''";
  return out;
}

std::string PrintableText(std::string_view text) {
  const bool printable = std::none_of(text.begin(), text.end(), [](char c) {
    const auto code = static_cast<unsigned char>(c);
    return code < 32 || code == 127;
  });
  return printable ? std::string(text) : QuotedText(text);
}

std::string Trim(std::string_view s) {
  return TrimRight(TrimLeft(s));
}

std::string TrimLeft(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  return std::string(s.substr(i));
}

std::string TrimRight(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && IsBlank(s[n - 1])) --n;
  return std::string(s.substr(0, n));
}

size_t Pos(std::string_view sub, std::string_view s) {
  return PosEx(sub, s, 1);
}

size_t PosEx(std::string_view sub, std::string_view s, size_t offset) {
  // An empty sub or an offset past the last byte gives 0 before find runs; offset - 1 is the
  // 0-based index, so Pos("lo", "hello") finds 3 and returns 4.
  if (sub.empty() || offset < 1 || offset > s.size()) return 0;
  size_t p = s.find(sub, offset - 1);
  return p == std::string_view::npos ? 0 : p + 1;
}

std::string Copy(std::string_view s, int64_t index, int64_t count) {
  if (index < 1) index = 1;
  // Raising the index to 1 first makes Copy(s, 0, 3) return the first three bytes. substr stops a
  // long count at the end, so Copy("abcdef", 5, 10) gives "ef".
  if (count <= 0 || index > static_cast<int64_t>(s.size())) return {};
  return std::string(s.substr(static_cast<size_t>(index - 1), static_cast<size_t>(count)));
}

void Delete(std::string& s, int64_t index, int64_t count) {
  // Unlike Copy, an index below 1 does nothing instead of being clamped; erase stops a count that
  // runs past the end at the end.
  if (index < 1 || index > static_cast<int64_t>(s.size()) || count <= 0) return;
  s.erase(static_cast<size_t>(index - 1), static_cast<size_t>(count));
}

void Insert(std::string_view sub, std::string& s, int64_t index) {
  // An index of length + 1 appends, so inserting "x" into "ab" at 9 clamps to 3 and gives "abx".
  index = std::clamp<int64_t>(index, 1, static_cast<int64_t>(s.size()) + 1);
  s.insert(static_cast<size_t>(index - 1), sub);
}

std::string StringReplace(std::string_view s, std::string_view old_pattern,
                          std::string_view new_pattern, TReplaceFlags flags) {
  // An empty needle would match at start every time without advancing, so this case returns early.
  if (old_pattern.empty()) return std::string(s);
  // Searching in upper-cased copies keeps byte positions, since ANSI case mapping is one byte to
  // one byte.
  std::string search_text, pattern;
  std::string_view hay = s, needle = old_pattern;
  if (flags.Contains(TReplaceFlag::rfIgnoreCase)) {
    search_text = AnsiUpperCase(s);
    pattern = AnsiUpperCase(old_pattern);
    hay = search_text;
    needle = pattern;
  }
  std::string out;
  size_t start = 0;
  while (true) {
    // Matches are found in hay, which may be upper-cased, but the bytes between them are copied
    // from the original s, so unmatched text keeps its case.
    size_t p = hay.find(needle, start);
    if (p == std::string_view::npos) break;
    out.append(s.substr(start, p - start));
    out.append(new_pattern);
    // The search resumes after the match, so matches never overlap: replacing "aa" with "b" in
    // "aaa" under rfReplaceAll gives "ba".
    start = p + needle.size();
    if (!flags.Contains(TReplaceFlag::rfReplaceAll)) break;
  }
  out.append(s.substr(start));
  return out;
}

std::string QuotedStr(std::string_view s) {
  return AnsiQuotedStr(s, '\'');
}

std::string AnsiQuotedStr(std::string_view s, char quote) {
  std::string out(1, quote);
  for (char c : s) {
    out += c;
    // Each quote byte is doubled, so a'b becomes 'a''b'.
    if (c == quote) out += c;
  }
  out += quote;
  return out;
}

std::string AnsiExtractQuotedStr(std::string_view s, size_t& pos, char quote) {
  if (pos >= s.size() || s[pos] != quote) return {};
  std::string out;
  size_t i = pos + 1;
  while (i < s.size()) {
    if (s[i] == quote) {
      // A doubled quote stands for one quote byte and does not end the text.
      if (i + 1 < s.size() && s[i + 1] == quote) {
        out += quote;
        i += 2;
        continue;
      }
      ++i;
      pos = i;
      return out;
    }
    out += s[i++];
  }
  // Without a closing quote, the rest of the text is returned.
  pos = s.size();
  return out;
}

std::string AnsiDequotedStr(std::string_view s, char quote) {
  size_t pos = 0;
  if (s.empty() || s[0] != quote) return std::string(s);
  // A missing closing quote also leaves pos at s.size(). The size and last-byte checks below keep
  // a lone "'" unchanged, and "'ab'c" stops at pos 4, so it is returned as it is.
  std::string inner = AnsiExtractQuotedStr(s, pos, quote);
  // Only a text that is quoted as a whole loses its quotes.
  if (pos != s.size() || s.size() < 2 || s.back() != quote) return std::string(s);
  return inner;
}

std::string StringOfChar(char c, int64_t count) {
  // A count of zero or below gives "" instead of being converted to a huge size_t.
  return count > 0 ? std::string(static_cast<size_t>(count), c) : std::string();
}

bool AnsiStartsText(std::string_view sub, std::string_view s) {
  // Only the first sub.size() bytes are upper-cased. AnsiUpperCase maps byte for byte, so lengths
  // stay equal for the comparison.
  return sub.size() <= s.size() && AnsiUpperCase(s.substr(0, sub.size())) == AnsiUpperCase(sub);
}

bool AnsiEndsText(std::string_view sub, std::string_view s) {
  return sub.size() <= s.size() &&
         AnsiUpperCase(s.substr(s.size() - sub.size())) == AnsiUpperCase(sub);
}

bool AnsiContainsText(std::string_view s, std::string_view sub) {
  // An empty sub is found at position 0, so every text contains it.
  return AnsiUpperCase(s).find(AnsiUpperCase(sub)) != std::string::npos;
}

bool StartsStr(std::string_view sub, std::string_view s) {
  // Byte-exact, with no case folding.
  return s.starts_with(sub);
}

bool EndsStr(std::string_view sub, std::string_view s) {
  return s.ends_with(sub);
}

}  // namespace plat
