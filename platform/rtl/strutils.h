// String helpers on 8-bit text. Positions are 1-based as in the platform's API; 0 means "none".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/set.h"

namespace plat {

// True when `ident` is a letter or "_" followed by letters, digits and "_" (ASCII only). With
// `allow_dots`, dots may separate such identifiers ("Form1.Button1"); a leading, trailing or
// doubled dot is invalid. The empty text is invalid.
bool IsValidIdent(std::string_view ident, bool allow_dots = false);

// text in quotes for a message, in the platform's string notation: 'abc'. A control byte (below
// 32, and 127) stands outside the quotes as "#" and its decimal code ('if'#10#0'x', #9'1'), so that
// bytes read from outside neither cut the message at a NUL nor break its line, and a digit after
// them is not taken for part of the code. Quotes in the text are not doubled: a printable text
// gives the message it always gave.
std::string QuotedText(std::string_view text);
// text itself when it holds no control byte, else QuotedText(text): for messages that show a name
// without quotes.
std::string PrintableText(std::string_view text);

// Remove bytes <= ' ' from both ends, the start, or the end.
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

// 1-based position of the first occurrence of `sub` in `s`, 0 when absent or `sub` is empty.
size_t Pos(std::string_view sub, std::string_view s);
// 1-based position of `sub` in `s` at or after `offset`, 0 when absent or offset is out of range.
size_t PosEx(std::string_view sub, std::string_view s, size_t offset = 1);
// Up to `count` bytes from the 1-based `index`; an index below 1 counts as 1, a count past the end
// stops at the end, an index past the end or a count <= 0 gives "".
std::string Copy(std::string_view s, int64_t index, int64_t count);
// Deletes `count` bytes from the 1-based `index` in place; out-of-range parts are ignored.
void Delete(std::string& s, int64_t index, int64_t count);
// Inserts `sub` before the 1-based `index` (clamped to 1..length+1).
void Insert(std::string_view sub, std::string& s, int64_t index);

enum class TReplaceFlag { rfReplaceAll, rfIgnoreCase };
using TReplaceFlags = TSet<TReplaceFlag>;
// Replaces the first (or every, with rfReplaceAll) occurrence of `old_pattern`; rfIgnoreCase
// matches ANSI letters without regard to case. An empty pattern leaves `s` unchanged.
std::string StringReplace(std::string_view s, std::string_view old_pattern,
                          std::string_view new_pattern, TReplaceFlags flags);

// `s` between single quotes, inner quotes doubled.
std::string QuotedStr(std::string_view s);
// `s` between `quote` characters, inner quote characters doubled.
std::string AnsiQuotedStr(std::string_view s, char quote);
// Reads a text quoted with `quote` starting at `s[pos]` (0-based), undoubling inner quotes, and
// moves `pos` past the closing quote (or to the end when it is missing). When `s[pos]` is not
// `quote`, returns "" and leaves `pos` unchanged.
std::string AnsiExtractQuotedStr(std::string_view s, size_t& pos, char quote);
// `s` without its surrounding quotes when it is quoted with `quote`; otherwise `s` unchanged.
std::string AnsiDequotedStr(std::string_view s, char quote);

std::string StringOfChar(char c, int64_t count);

// ANSI case-insensitive tests of the start and end of a text, and containment.
bool AnsiStartsText(std::string_view sub, std::string_view s);
bool AnsiEndsText(std::string_view sub, std::string_view s);
bool AnsiContainsText(std::string_view s, std::string_view sub);
bool StartsStr(std::string_view sub, std::string_view s);
bool EndsStr(std::string_view sub, std::string_view s);

}  // namespace plat
