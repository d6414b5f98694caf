// Code pages and font charsets: the system ANSI code page, the charset-to-code-page table, and
// conversions between 8-bit text, UTF-16 and UTF-8. All functions are thread-safe.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

// Font charset identifiers of the graphics interface.
inline constexpr uint8_t ANSI_CHARSET = 0;
inline constexpr uint8_t DEFAULT_CHARSET = 1;
inline constexpr uint8_t SYMBOL_CHARSET = 2;
inline constexpr uint8_t MAC_CHARSET = 77;
inline constexpr uint8_t SHIFTJIS_CHARSET = 128;
inline constexpr uint8_t HANGEUL_CHARSET = 129;
inline constexpr uint8_t JOHAB_CHARSET = 130;
inline constexpr uint8_t GB2312_CHARSET = 134;
inline constexpr uint8_t CHINESEBIG5_CHARSET = 136;
inline constexpr uint8_t GREEK_CHARSET = 161;
inline constexpr uint8_t TURKISH_CHARSET = 162;
inline constexpr uint8_t VIETNAMESE_CHARSET = 163;
inline constexpr uint8_t HEBREW_CHARSET = 177;
inline constexpr uint8_t ARABIC_CHARSET = 178;
inline constexpr uint8_t BALTIC_CHARSET = 186;
inline constexpr uint8_t RUSSIAN_CHARSET = 204;
inline constexpr uint8_t THAI_CHARSET = 222;
inline constexpr uint8_t EASTEUROPE_CHARSET = 238;
inline constexpr uint8_t OEM_CHARSET = 255;

// Code page 0 stands for the system ANSI code page wherever a code page is taken.
inline constexpr int CP_ACP = 0;
inline constexpr int CP_UTF8 = 65001;

// The system ANSI code page (1252 unless changed).
int GetACP() noexcept;
// Changes the system ANSI code page; meant for start-up and tests. A code page that no converter
// knows makes every conversion behave as code page 1252.
void SetSystemCodePage(int code_page);

// The ANSI code page of a charset: DEFAULT_CHARSET, SYMBOL_CHARSET and values outside the table
// give the system ANSI code page.
int CharsetToCodePage(int charset) noexcept;

// 8-bit text in `code_page` (CP_ACP = system, CP_UTF8 allowed) to UTF-16. Bytes the code page does
// not define decode to the code point of the same value; invalid UTF-8 decodes to U+FFFD.
std::u16string AnsiToWide(std::string_view text, int code_page = CP_ACP);
// UTF-16 to 8-bit text in `code_page`; characters the code page lacks become "?".
std::string WideToAnsi(std::u16string_view text, int code_page = CP_ACP);

// Conversions with UTF-8. Utf8ToAnsi and Utf8ToWide give an empty result for text that is not
// well-formed UTF-8, as the platform's decoders do; characters the ANSI code page lacks become "?".
std::string AnsiToUtf8(std::string_view text);
std::string Utf8ToAnsi(std::string_view text);
std::u16string Utf8ToWide(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string WideToUtf8(std::u16string_view text);

// Converts 8-bit text between two code pages through UTF-16.
std::string ConvertCodePage(std::string_view text, int from_code_page, int to_code_page);

// The 256-entry decoding table of a single-byte code page (CP_ACP = system), built once and valid
// for the life of the process; nullptr for multi-byte code pages and UTF-8.
const char16_t* SingleByteDecodeTable(int code_page);

}  // namespace plat
