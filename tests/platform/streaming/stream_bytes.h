// Helpers of the streaming tests: byte strings written as hex.
#pragma once

#include <string>
#include <string_view>

namespace plat::testing {

// "06 03 41 42 43" -> the five bytes; spaces are ignored. Text in quotes is taken byte for byte:
// "06 03 'ABC'" gives the same five bytes.
inline std::string Bytes(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ') continue;
    if (c == '\'') {
      const size_t end = text.find('\'', i + 1);
      out.append(text.substr(i + 1, end - i - 1));
      i = end;
      continue;
    }
    auto nibble = [](char h) { return h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10; };
    out.push_back(static_cast<char>(nibble(c) * 16 + nibble(text[i + 1])));
    ++i;
  }
  return out;
}

// The bytes as "06 03 41 ..." for readable failure messages.
inline std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char b : bytes) {
    if (!out.empty()) out += ' ';
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

}  // namespace plat::testing
