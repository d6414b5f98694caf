// The font charsets a language can name, and conversions between 8-bit and wide text in the code
// page of a charset.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ql {

struct TCharsetName {
  std::string_view name;
  uint8_t value;
};

// The nineteen charset names with their values, in table order (look-ups take the first match).
extern const TCharsetName kCharsetNames[19];

// The value of the charset called name: exact bytes, or with ASCII case ignored; none for a name
// that is not in the table.
std::optional<uint8_t> CharsetByName(std::string_view name);
std::optional<uint8_t> CharsetByNameIgnoreCase(std::string_view name);

// The ANSI code page of charset; the system code page for charsets without one of their own.
int CharsetCodePage(int charset);

// text decoded from / encoded to the code page of charset. Characters the code page lacks become
// "?" when encoding. A conversion the system refuses raises the platform's silent abort (EAbort).
std::u16string AnsiToWideWithCharset(std::string_view text, int charset);
std::string WideToAnsiWithCharset(std::u16string_view text, int charset);

}  // namespace ql
