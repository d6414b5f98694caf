/*
 * Converts between a TRegHive and the registry export text, in both directions. TRegTextParser
 * walks the text line by line with NextLine, keeping the current line, its number and the key that
 * the latest key line created. Value lines are stored into that key, and every failure leaves
 * through Fail with the file name and line number. The writer builds the text from the hive's keys
 * in map order, quoting plain strings and falling back to hex lists that the parser reads back to
 * the same bytes.
 */
#include "platform/registry/reg_text.h"

#include <cstdint>
#include <optional>

#include "platform/registry/registry_error.h"

namespace plat {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// Bytes per hex line in written files: after every 25th byte the list breaks with a trailing
// backslash, so a 60-byte binary value takes three lines.
constexpr size_t kHexBytesPerLine = 25;

class TRegTextParser {
 public:
  TRegTextParser(std::string_view text, HKEY root, std::string_view file_name)
      : text_(text), root_(root), file_name_(file_name) {}

  TRegHive Parse() {
    // The byte order mark is dropped before the checks, so a file holding only a mark counts as
    // empty.
    if (text_.starts_with(kUtf8Bom)) text_.remove_prefix(kUtf8Bom.size());
    if (text_.empty()) Fail("empty file, the header line is missing");
    // Requiring a final line break here lets NextLine rely on finding a '\n' after every line
    // start, so its find never runs off the end.
    if (text_.back() != '\n') {
      line_no_ = CountLines();
      Fail("the file ends inside a line (truncated)");
    }
    // The header is compared after the CR is stripped, so it must match exactly, with no trailing
    // spaces.
    if (!NextLine() || line_ != kRegFileHeader) {
      Fail("not a registry file: the first line must be \"" + std::string(kRegFileHeader) + "\"");
    }
    while (NextLine()) {
      // Blank lines and lines starting with ';' are skipped wherever they appear, also between a
      // key line and its values.
      if (line_.empty() || line_.front() == ';') continue;
      if (line_.front() == '[') {
        KeyLine();
      } else if (line_.front() == '"' || line_.front() == '@') {
        ValueLine();
      } else {
        Fail("unexpected text, neither a key nor a value line");
      }
    }
    return std::move(hive_);
  }

 private:
  [[noreturn]] void Fail(const std::string& reason) const {
    throw ERegistryFileError(std::string(file_name_) + ", line " + std::to_string(line_no_) + ": " +
                             reason);
  }

  size_t CountLines() const {
    size_t n = 1;
    for (char c : text_) n += c == '\n';
    return n;
  }

  // The next line without its line end; false at the end of the text.
  bool NextLine() {
    if (pos_ >= text_.size()) return false;
    size_t end = text_.find('\n', pos_);
    line_ = text_.substr(pos_, end - pos_);
    if (!line_.empty() && line_.back() == '\r') line_.remove_suffix(1);
    pos_ = end + 1;
    ++line_no_;
    return true;
  }

  void KeyLine() {
    // At least "[]" is needed; the text between the brackets must then name this parser's root.
    if (line_.size() < 2 || line_.back() != ']') Fail("key line without its closing \"]\"");
    std::string_view full = line_.substr(1, line_.size() - 2);
    std::string_view root_name = RootKeyName(root_);
    std::string_view path;
    // The root name must match case for case: for HKEY_CURRENT_USER, "[HKEY_CURRENT_USER]" gives
    // path "", "[HKEY_CURRENT_USER\A]" gives "A", and "[HKEY_CURRENT_USERX]" fails.
    if (full == root_name) {
      path = {};
    } else if (full.starts_with(root_name) && full.size() > root_name.size() &&
               full[root_name.size()] == '\\') {
      path = full.substr(root_name.size() + 1);
    } else {
      Fail("key line outside the root " + std::string(root_name));
    }
    try {
      CheckKeyPath(path);
    } catch (const ERegistryException& e) {
      // Raised again through Fail so that the message gains the file name and line number.
      Fail(e.Message());
    }
    // Later value lines go to this key; std::map nodes do not move, so the pointer stays valid
    // while later key lines add keys.
    key_ = &hive_.CreateKey(path);
  }

  // A quoted string starting at s[i] == '"'; i ends after the closing quote.
  std::string Quoted(std::string_view s, size_t& i) const {
    std::string out;
    // Skips the opening quote, which the caller has already seen.
    ++i;
    while (true) {
      if (i >= s.size()) Fail("string without its closing quote");
      char c = s[i++];
      if (c == '"') return out;
      // Raw tabs and line breaks are refused because the writer never puts them inside quotes;
      // such strings go out as hex(1).
      if (static_cast<unsigned char>(c) < 0x20) Fail("control character inside a quoted string");
      if (c == '\\') {
        if (i >= s.size() || (s[i] != '\\' && s[i] != '"')) {
          Fail("invalid escape in a quoted string (only \\\\ and \\\" are allowed)");
        }
        c = s[i++];
      }
      out.push_back(c);
    }
  }

  static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // Comma-separated two-digit hex bytes, continued on following lines after a trailing "\".
  std::string HexBytes(std::string_view s) {
    std::string out;
    while (true) {
      bool more = false;
      // A trailing backslash marks a continuation; it is removed before the bytes on this line are
      // read.
      if (!s.empty() && s.back() == '\\') {
        s.remove_suffix(1);
        more = true;
      }
      size_t i = 0;
      while (i < s.size()) {
        if (i + 1 >= s.size()) Fail("hex byte with one digit");
        int hi = HexDigit(s[i]);
        int lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) Fail("invalid hex byte \"" + std::string(s.substr(i, 2)) + "\"");
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        if (i < s.size()) {
          if (s[i] != ',') Fail("hex bytes must be separated by commas");
          ++i;
          // A comma may end a line only when a continuation follows, as in the writer's "01,02,\"
          // before the next line.
          if (i == s.size() && !more) Fail("hex list ends with a comma");
        }
      }
      if (!more) return out;
      // Each continuation line advances line_no_, so an error there names the line it occurs on.
      if (!NextLine()) Fail("hex list continued past the end of the file");
      s = line_;
      while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    }
  }

  void ValueLine() {
    // key_ stays null until the first key line.
    if (key_ == nullptr) Fail("value line before the first key line");
    TRegValue value;
    size_t i = 0;
    if (line_.front() == '@') {
      i = 1;
    } else {
      value.name = Quoted(line_, i);
      // Quoted has already refused bytes below 0x20, so this check adds 0x7F.
      if (HasControl(value.name)) Fail("control character in a value name");
    }
    // The "=" must follow the closing quote or "@" directly, with no spaces between.
    if (i >= line_.size() || line_[i] != '=') Fail("\"=\" expected after the value name");
    std::string_view data = line_.substr(i + 1);
    if (data.starts_with('"')) {
      size_t j = 0;
      value.type = rdString;
      value.bytes = Quoted(data, j);
      if (j != data.size()) Fail("text after the closing quote");
    } else if (data.starts_with("dword:")) {
      std::string_view digits = data.substr(6);
      // Exactly eight digits: "dword:2a" fails, while "dword:0000002a" gives 42.
      if (digits.size() != 8) Fail("dword value must have eight hex digits");
      uint32_t n = 0;
      for (char c : digits) {
        int d = HexDigit(c);
        if (d < 0) Fail("invalid hex digit in a dword value");
        n = n * 16 + static_cast<uint32_t>(d);
      }
      value.type = rdInteger;
      // The 32 bits are read as signed, so ffffffff stores -1.
      value.number = static_cast<int32_t>(n);
    } else if (data.starts_with("hex:")) {
      value.type = rdBinary;
      value.bytes = HexBytes(data.substr(4));
    } else if (data.starts_with("hex(b):")) {
      std::string bytes = HexBytes(data.substr(7));
      if (bytes.size() != 8) Fail("hex(b) value must have eight bytes");
      uint64_t n = 0;
      // Little-endian: byte 0 is the lowest, so 2a,00,00,00,00,00,00,00 gives 42.
      for (size_t k = 8; k-- > 0;) n = n << 8 | static_cast<unsigned char>(bytes[k]);
      value.type = rdInt64;
      value.number = static_cast<int64_t>(n);
    } else if (data.starts_with("hex(1):")) {
      std::string bytes = HexBytes(data.substr(7));
      // The closing 00 that the writer appends is required and removed, so "61,00" reads as "a",
      // while an inner 00 stays part of the string.
      if (bytes.empty() || bytes.back() != '\0') Fail("hex(1) string without its closing 00");
      bytes.pop_back();
      value.type = rdString;
      value.bytes = std::move(bytes);
    } else {
      size_t end = data.find(':');
      // The message quotes at most 20 characters of the unknown type tag, stopping at its colon.
      Fail("unknown value type \"" + std::string(data.substr(0, std::min(end, size_t{20}))) + "\"");
    }
    // A name repeated within a key replaces the earlier value.
    key_->SetValue(std::move(value));
  }

  static bool HasControl(std::string_view s) {
    for (unsigned char c : s) {
      if (c < 0x20 || c == 0x7F) return true;
    }
    return false;
  }

  std::string_view text_;
  HKEY root_;
  std::string_view file_name_;
  size_t pos_ = 0;
  size_t line_no_ = 0;
  std::string_view line_;
  TRegHive hive_;
  TRegKey* key_ = nullptr;
};

// Only bytes 0x20 to 0x7E count as plain; any other byte sends the string out as hex(1).
bool IsPlainText(std::string_view s) {
  for (unsigned char c : s) {
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

void AppendQuoted(std::string& out, std::string_view s) {
  out.push_back('"');
  for (char c : s) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
}

void AppendHex(std::string& out, std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  for (size_t i = 0; i < bytes.size(); ++i) {
    auto b = static_cast<unsigned char>(bytes[i]);
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
    if (i + 1 < bytes.size()) {
      out.push_back(',');
      // The break comes only when more bytes follow, so no list ends with a lone backslash;
      // HexBytes strips the two leading spaces.
      if ((i + 1) % kHexBytesPerLine == 0) out += "\\\r\n  ";
    }
  }
}

void AppendValue(std::string& out, const TRegValue& v) {
  if (v.name.empty()) {
    out.push_back('@');
  } else {
    AppendQuoted(out, v.name);
  }
  out.push_back('=');
  switch (v.type) {
    case rdString:
      if (IsPlainText(v.bytes)) {
        AppendQuoted(out, v.bytes);
      } else {
        out += "hex(1):";
        // Adds the 00 that the parser requires and strips, so an empty non-plain string cannot
        // occur, and "a\n" becomes 61,0a,00.
        AppendHex(out, v.bytes + '\0');
      }
      break;
    case rdInteger: {
      char buf[9];
      // Written as 32-bit two's complement: -1 gives ffffffff.
      std::snprintf(buf, sizeof buf, "%08x", static_cast<uint32_t>(v.number));
      out += "dword:";
      out += buf;
      break;
    }
    case rdInt64: {
      std::string bytes(8, '\0');
      auto n = static_cast<uint64_t>(v.number);
      // Byte k holds bits 8k to 8k+7, the little-endian order the parser reassembles.
      for (size_t k = 0; k < 8; ++k) bytes[k] = static_cast<char>(n >> (8 * k) & 0xFF);
      out += "hex(b):";
      AppendHex(out, bytes);
      break;
    }
    case rdBinary:
    // rdUnknown is written in binary's form.
    case rdUnknown:
      out += "hex:";
      AppendHex(out, v.bytes);
      break;
  }
  out += "\r\n";
}

}  // namespace

TRegHive ParseRegistryText(std::string_view text, HKEY root, std::string_view file_name) {
  return TRegTextParser(text, root, file_name).Parse();
}

std::string FormatRegistryText(const TRegHive& hive, HKEY root) {
  std::string out(kRegFileHeader);
  out += "\r\n";
  // Folded-path order puts each parent before its sub-keys, since a path sorts before any longer
  // path it begins.
  for (const auto& [folded, key] : hive.Keys()) {
    // A blank line precedes each key line, as in exports.
    out += "\r\n[";
    out += RootKeyName(root);
    if (!key.path.empty()) {
      out.push_back('\\');
      out += key.path;
    }
    out += "]\r\n";
    for (const TRegValue& v : key.values) AppendValue(out, v);
  }
  return out;
}

}  // namespace plat
