// Text form -> binary component stream.
#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "platform/rtl/codepage.h"
#include "platform/rtl/strutils.h"
#include "platform/rtl/text_compare.h"
#include "platform/streaming/binary_builder.h"
#include "platform/streaming/form_text.h"
#include "platform/streaming/form_text_numbers.h"
#include "platform/streaming/parser_error.h"

namespace plat {
namespace {

using namespace form_text_internal;

// The tokenizer always ends its vector with one kEnd token, and the parser never advances past it.
enum class TokenKind { kEnd, kIdent, kInteger, kFloat, kString, kBinary, kSymbol };

// Each token keeps the line on which it started, and parser errors report that line.
struct Token {
  TokenKind kind = TokenKind::kEnd;
  int line = 1;
  std::string text;       // identifier, number (without suffix), symbol; binary: the bytes
  char suffix = 0;        // floats: 0 (extended), 's', 'c' or 'd'
  int64_t integer = 0;    // integers
  std::u16string units;   // strings: one code unit per character, bytes as 0..255
  std::vector<bool> raw;  // strings: per unit, whether it was a byte of the text itself
  bool wide = false;      // strings: a #nnn of 128 or more
};

bool IsIdentStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsIdentChar(char c) {
  return IsIdentStart(c) || IsDigit(c);
}
// Returns -1 for any character that is not a hex digit, which the callers use to end their digit
// loops.
int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Identifiers are cut to 64 characters so that a huge token cannot swell the error message.
// Numbers, strings and binary values are named only by their kind.
std::string Describe(const Token& token) {
  switch (token.kind) {
    case TokenKind::kEnd:
      return "end of file";
    case TokenKind::kIdent:
      return QuotedText(token.text.substr(0, 64));
    case TokenKind::kInteger:
    case TokenKind::kFloat:
      return "number";
    case TokenKind::kString:
      return "string";
    case TokenKind::kBinary:
      return "binary data";
    case TokenKind::kSymbol:
      return QuotedText(token.text);
  }
  return "token";
}

// Splits the whole text into tokens up front; the parser then looks ahead freely.
class Tokenizer {
 public:
  explicit Tokenizer(std::string_view text) : text_(text) {}

  // The final kEnd token carries the line reached after trailing white space, so "end of file"
  // errors point at the last line.
  std::vector<Token> Run() {
    std::vector<Token> tokens;
    while (true) {
      SkipWhiteSpace();
      Token token;
      token.line = line_;
      if (pos_ == text_.size()) {
        tokens.push_back(std::move(token));
        return tokens;
      }
      const char c = text_[pos_];
      if (IsIdentStart(c)) {
        ReadIdent(token);
      } else if (IsDigit(c) || c == '$' ||
                 (c == '-' && pos_ + 1 < text_.size() &&
                  (IsDigit(text_[pos_ + 1]) || text_[pos_ + 1] == '$'))) {
        ReadNumber(token);
      } else if (c == '\'' || c == '#') {
        ReadString(token);
      } else if (c == '{') {
        ReadBinary(token);
      } else if (std::string_view("=:[](),<>+").find(c) != std::string_view::npos) {
        token.kind = TokenKind::kSymbol;
        token.text = std::string(1, c);
        ++pos_;
      } else {
        // The byte is reported as an unsigned decimal value, together with the current line.
        Fail("Invalid character " + std::to_string(static_cast<uint8_t>(c)));
      }
      tokens.push_back(std::move(token));
    }
  }

 private:
  [[noreturn]] void Fail(const std::string& message) const { throw EParserError(message, line_); }

  bool At(char c) const { return pos_ < text_.size() && text_[pos_] == c; }

  // Consumes a line break (CR LF, CR or LF) at the current position, if any.
  bool SkipLineBreak() {
    if (At('\r')) {
      ++pos_;
      if (At('\n')) ++pos_;
    } else if (At('\n')) {
      ++pos_;
    } else {
      return false;
    }
    // A CR LF pair has been consumed as one break, so it counts as one line.
    ++line_;
    return true;
  }

  void SkipWhiteSpace() {
    while (pos_ < text_.size()) {
      if (SkipLineBreak()) continue;
      const char c = text_[pos_];
      // Any other byte, including other control characters, ends the white space and is left for
      // Run to classify.
      if (c != ' ' && c != '\t' && c != '\f' && c != '\v') return;
      ++pos_;
    }
  }

  // Letters, digits and '_', with '.' between segments ("Font.Name").
  void ReadIdent(Token& token) {
    const size_t start = pos_;
    while (true) {
      while (pos_ < text_.size() && IsIdentChar(text_[pos_])) ++pos_;
      // A dot joins segments only when an identifier start follows it. In "A." or "A.1" the dot is
      // left behind, and Run then rejects it as an invalid character.
      if (At('.') && pos_ + 1 < text_.size() && IsIdentStart(text_[pos_ + 1])) {
        ++pos_;
        continue;
      }
      break;
    }
    token.kind = TokenKind::kIdent;
    token.text = std::string(text_.substr(start, pos_ - start));
  }

  size_t SkipDigits() {
    const size_t start = pos_;
    while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
    return pos_ - start;
  }

  // [-] ($hex | digits [.digits] [e[+-]digits]) [s|c|d]. A fraction, exponent or suffix makes a
  // float. Hex values of up to 8 digits are 32-bit two's complement ($FFFFFFFF is -1).
  void ReadNumber(Token& token) {
    const size_t start = pos_;
    const bool negative = At('-');
    if (negative) ++pos_;
    if (At('$')) {
      ++pos_;
      const size_t digits_start = pos_;
      while (pos_ < text_.size() && HexValue(text_[pos_]) >= 0) ++pos_;
      const size_t count = pos_ - digits_start;
      // More than 16 hex digits cannot fit in 64 bits.
      if (count == 0 || count > 16) Fail("Invalid number");
      uint64_t value = 0;
      for (size_t i = digits_start; i < pos_; ++i) value = value * 16 + HexValue(text_[i]);
      // For example, "$FFFFFFFF" has 8 digits and becomes int32 -1, while "$0FFFFFFFF" has 9
      // digits and stays 4294967295.
      int64_t signed_value = count <= 8 ? static_cast<int32_t>(static_cast<uint32_t>(value))
                                        : static_cast<int64_t>(value);
      token.kind = TokenKind::kInteger;
      // Negating through uint64_t wraps instead of overflowing. So "-$FFFFFFFF" gives 1, and
      // "-$80000000" gives 2147483648.
      token.integer =
          negative ? static_cast<int64_t>(0 - static_cast<uint64_t>(signed_value)) : signed_value;
    } else {
      bool is_float = false;
      SkipDigits();
      // A dot with no digit after it is not consumed here, so the check after the number rejects
      // inputs such as "1.".
      if (At('.') && pos_ + 1 < text_.size() && IsDigit(text_[pos_ + 1])) {
        ++pos_;
        SkipDigits();
        is_float = true;
      }
      if ((At('e') || At('E')) && pos_ + 1 < text_.size()) {
        const size_t mark = pos_;
        ++pos_;
        if (At('+') || At('-')) ++pos_;
        if (SkipDigits() > 0) {
          is_float = true;
        } else {
          // Backs up when no exponent digits follow. In "1e" or "1e+x" the 'e' is then left over,
          // and the trailing check rejects it.
          pos_ = mark;
        }
      }
      // The token text holds the sign and digits but not the suffix, which is stored on its own.
      token.text = std::string(text_.substr(start, pos_ - start));
      if (pos_ < text_.size()) {
        const char suffix = static_cast<char>(text_[pos_] | 0x20);  // ASCII lower case
        if (suffix == 's' || suffix == 'c' || suffix == 'd') {
          token.suffix = suffix;
          // A suffix alone makes a float, so "12c" is the currency value 12.
          is_float = true;
          ++pos_;
        }
      }
      if (is_float) {
        token.kind = TokenKind::kFloat;
      } else {
        token.kind = TokenKind::kInteger;
        // from_chars accepts the leading '-' for int64_t. A value outside the int64_t range yields
        // an error code and is reported as out of range.
        const auto result = std::from_chars(token.text.data(),
                                            token.text.data() + token.text.size(), token.integer);
        if (result.ec != std::errc()) Fail("Integer out of range");
      }
    }
    // A number directly followed by a letter, digit, '_' or '.' is rejected, for example "12ab".
    if (pos_ < text_.size() && (IsIdentChar(text_[pos_]) || text_[pos_] == '.')) {
      Fail("Invalid number");
    }
  }

  // Quoted runs ('' for a quote) and #nnn / #$hex codes, with nothing between them.
  void ReadString(Token& token) {
    token.kind = TokenKind::kString;
    while (true) {
      if (At('\'')) {
        ++pos_;
        while (true) {
          // A quoted run may not cross a line break. The check runs before each character is read.
          if (pos_ == text_.size() || At('\r') || At('\n')) Fail("Unterminated string");
          const char c = text_[pos_++];
          if (c == '\'') {
            // A doubled quote adds one quote character, while a lone quote closes the run. The
            // outer loop then looks for another run or #code joined directly to it.
            if (!At('\'')) break;
            ++pos_;
          }
          // Quoted bytes are kept as values 0..255. They are decoded from the ANSI code page only
          // if the whole string later turns out to be wide.
          token.units.push_back(static_cast<uint8_t>(c));
          token.raw.push_back(true);
        }
      } else if (At('#')) {
        ++pos_;
        uint32_t code = 0;
        size_t digits = 0;
        if (At('$')) {
          ++pos_;
          for (; pos_ < text_.size() && HexValue(text_[pos_]) >= 0; ++pos_, ++digits) {
            code = code * 16 + static_cast<uint32_t>(HexValue(text_[pos_]));
            // The check runs after every digit, so the code never exceeds 0xFFFF by much and
            // cannot overflow uint32_t.
            if (code > 0xFFFF) Fail("Invalid character code");
          }
        } else {
          for (; pos_ < text_.size() && IsDigit(text_[pos_]); ++pos_, ++digits) {
            code = code * 10 + static_cast<uint32_t>(text_[pos_] - '0');
            if (code > 0xFFFF) Fail("Invalid character code");
          }
        }
        // A '#' or "#$" with no digits after it is an error.
        if (digits == 0) Fail("Invalid character code");
        token.wide = token.wide || code >= 128;
        token.units.push_back(static_cast<char16_t>(code));
        token.raw.push_back(false);
      } else {
        return;
      }
    }
  }

  // { hex digits, white space allowed between them }
  void ReadBinary(Token& token) {
    token.kind = TokenKind::kBinary;
    ++pos_;
    // Holds the first hex digit of a byte still waiting for its partner, or -1 when none is
    // pending.
    int pending = -1;
    while (true) {
      // White space, including counted line breaks, may come between any two digits, even the two
      // digits of one byte.
      SkipWhiteSpace();
      if (pos_ == text_.size()) Fail("'}' expected but end of file found");
      if (At('}')) break;
      const int value = HexValue(text_[pos_]);
      if (value < 0) Fail("Invalid binary value");
      ++pos_;
      if (pending < 0) {
        pending = value;
      } else {
        token.text.push_back(static_cast<char>(pending * 16 + value));
        pending = -1;
      }
    }
    if (pending >= 0) Fail("Odd number of hex digits in binary value");
    ++pos_;
  }

  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
};

class TextParser {
 public:
  // The whole text is tokenized in the constructor, so tokenizer errors are raised before anything
  // is written.
  explicit TextParser(std::string_view text) : tokens_(Tokenizer(text).Run()) {}

  std::string Convert() {
    out_.WriteSignature();
    ParseObject(0);
    // After the root object, only the final kEnd token may remain.
    if (Current().kind != TokenKind::kEnd) Expected("End of file");
    return out_.Take();
  }

 private:
  const Token& Current() const { return tokens_[index_]; }
  // Clamped to the last token, which is always kEnd, so looking ahead at the end of the text is
  // harmless.
  const Token& Next() const { return tokens_[std::min(index_ + 1, tokens_.size() - 1)]; }
  void Advance() {
    if (index_ + 1 < tokens_.size()) ++index_;
  }

  [[noreturn]] void Fail(const std::string& message) const {
    throw EParserError(message, Current().line);
  }
  [[noreturn]] void Expected(const std::string& what) const {
    Fail(what + " expected but " + Describe(Current()) + " found");
  }

  bool IsSymbol(const Token& token, char symbol) const {
    // Symbol tokens are always exactly one character.
    return token.kind == TokenKind::kSymbol && token.text[0] == symbol;
  }
  bool IsKeyword(const Token& token, std::string_view keyword) const {
    return token.kind == TokenKind::kIdent && SameText(token.text, keyword);
  }
  bool AtObjectStart() const {
    // A keyword followed by '=' is a property with that name, not the start of a child object.
    return (IsKeyword(Current(), "object") || IsKeyword(Current(), "inherited") ||
            IsKeyword(Current(), "inline")) &&
           !IsSymbol(Next(), '=');
  }
  // A property starts with a name followed by '=', so even "end = 1" is a property.
  bool AtProperty() const { return Current().kind == TokenKind::kIdent && IsSymbol(Next(), '='); }

  void ExpectSymbol(char symbol) {
    if (!IsSymbol(Current(), symbol)) Expected(std::string("'") + symbol + "'");
    Advance();
  }
  void ExpectKeyword(std::string_view keyword) {
    // The same '=' test lets a property named "end" or "item" be parsed as a property and not
    // taken as the closing keyword.
    if (!IsKeyword(Current(), keyword) || IsSymbol(Next(), '=')) {
      Expected("'" + std::string(keyword) + "'");
    }
    Advance();
  }
  // A name without dots.
  std::string TakeName() {
    // Object names, class names and set members must be single identifiers. Dotted names are
    // allowed only for property names and identifier values.
    if (Current().kind != TokenKind::kIdent || Current().text.find('.') != std::string::npos) {
      Expected("Identifier");
    }
    std::string name = Current().text;
    Advance();
    return name;
  }
  int64_t TakeInteger() {
    if (Current().kind != TokenKind::kInteger) Expected("Integer");
    const int64_t value = Current().integer;
    Advance();
    return value;
  }

  void CheckNesting(int depth) const {
    if (depth > kMaxStreamNesting) Fail("Nesting too deep");
  }

  void ParseObject(int depth) {
    CheckNesting(depth);
    TFilerFlags flags;
    if (IsKeyword(Current(), "inherited")) {
      flags.Include(ffInherited);
    } else if (IsKeyword(Current(), "inline")) {
      flags.Include(ffInline);
    } else if (!IsKeyword(Current(), "object")) {
      Expected("'object'");
    }
    Advance();
    std::string object_name;
    std::string class_name = TakeName();
    // With a ':' the first name is the object name. Without one, the object is unnamed and the
    // single name is its class.
    if (IsSymbol(Current(), ':')) {
      Advance();
      object_name = std::move(class_name);
      class_name = TakeName();
    }
    int32_t child_pos = 0;
    if (IsSymbol(Current(), '[')) {
      Advance();
      const int64_t pos = TakeInteger();
      // The position is parsed as int64_t and narrowed to int32_t only after the range check.
      if (pos < INT32_MIN || pos > INT32_MAX) Fail("Child position out of range");
      child_pos = static_cast<int32_t>(pos);
      flags.Include(ffChildPos);
      ExpectSymbol(']');
    }
    WriteChecked([&] { out_.WriteObjectHeader(flags, child_pos, class_name, object_name); });
    while (AtProperty()) ParseProperty(depth);
    // Closes the property list even when it is empty. The children and their own closing marker
    // follow, the same order the writer reads back.
    out_.WriteListEnd();
    while (AtObjectStart()) ParseObject(depth + 1);
    ExpectKeyword("end");
    out_.WriteListEnd();
  }

  void ParseProperty(int depth) {
    // AtProperty has already ensured that the current token is an identifier.
    WriteChecked([&] { out_.WritePropertyName(Current().text); });
    Advance();
    ExpectSymbol('=');
    ParseValue(depth + 1);
  }

  // Runs a builder call, turning its EWriteError (a name too long) into a parser error here.
  template <class F>
  void WriteChecked(F&& write) {
    try {
      write();
    } catch (const EWriteError& e) {
      Fail(e.Message());
    }
  }

  void ParseValue(int depth) {
    CheckNesting(depth);
    const Token& token = Current();
    switch (token.kind) {
      case TokenKind::kInteger:
        out_.WriteInteger(token.integer);
        Advance();
        return;
      case TokenKind::kFloat:
        // ParseFloat reads the current token, so Advance must come after it.
        ParseFloat(token);
        Advance();
        return;
      case TokenKind::kString:
        // ParseString advances on its own over every piece joined by '+'.
        ParseString();
        return;
      case TokenKind::kIdent:
        WriteChecked([&] { out_.WriteIdent(token.text); });
        Advance();
        return;
      case TokenKind::kBinary:
        out_.WriteBinary(token.text);
        Advance();
        return;
      case TokenKind::kSymbol:
        if (IsSymbol(token, '[')) return ParseSet();
        if (IsSymbol(token, '(')) return ParseList(depth);
        if (IsSymbol(token, '<')) return ParseCollection(depth);
        break;
      case TokenKind::kEnd:
        break;
    }
    // Reached for ')', '>', ']', any other symbol and the end of the text.
    Expected("Property value");
  }

  void ParseFloat(const Token& token) {
    switch (token.suffix) {
      case 's':
        // Each parse function returns an empty optional when it rejects the text, which leads to
        // the error below.
        if (const auto value = ParseSingle(token.text)) return out_.WriteSingle(*value);
        break;
      case 'c':
        if (const auto value = ParseCurrency(token.text)) return out_.WriteCurrency(*value);
        break;
      case 'd':
        if (const auto value = ParseDouble(token.text)) return out_.WriteDate(*value);
        break;
      default:
        if (const auto value = ParseExtended(token.text)) return out_.WriteExtended(*value);
        break;
    }
    Fail("Invalid floating-point number");
  }

  // One literal or several joined by '+'. A wide string decodes the bytes written in the text
  // itself from the system ANSI code page.
  void ParseString() {
    std::u16string units;
    std::vector<bool> raw;
    bool wide = false;
    while (true) {
      const Token& piece = Current();
      // The raw flags are appended in step with the units, so raw[i] always describes units[i].
      units += piece.units;
      raw.insert(raw.end(), piece.raw.begin(), piece.raw.end());
      wide = wide || piece.wide;
      Advance();
      if (!IsSymbol(Current(), '+')) break;
      Advance();
      // A '+' must be followed by another string, so a trailing '+' is an error.
      if (Current().kind != TokenKind::kString) Expected("String");
    }
    // Without a #code of 128 or more, every unit is at most 255, so narrowing to bytes loses
    // nothing.
    if (!wide) {
      std::string bytes(units.size(), '\0');
      for (size_t i = 0; i < units.size(); ++i) bytes[i] = static_cast<char>(units[i]);
      out_.WriteString(bytes);
      return;
    }
    std::u16string text;
    std::string raw_run;
    // The loop runs one step past the end so that the last raw run is decoded. Each run of
    // consecutive raw bytes is decoded as a whole, and #codes are copied as code units. For
    // example, 'Stra'#223'e' becomes "Stra", unit 223, then "e".
    for (size_t i = 0; i <= units.size(); ++i) {
      if (i < units.size() && raw[i]) {
        raw_run.push_back(static_cast<char>(units[i]));
        continue;
      }
      text += AnsiToWide(raw_run);
      raw_run.clear();
      if (i < units.size()) text.push_back(units[i]);
    }
    out_.WriteWideString(text);
  }

  void ParseSet() {
    Advance();
    std::vector<std::string> members;
    // "[]" gives an empty member list.
    if (!IsSymbol(Current(), ']')) {
      while (true) {
        members.push_back(TakeName());
        if (!IsSymbol(Current(), ',')) break;
        Advance();
      }
    }
    ExpectSymbol(']');
    WriteChecked([&] { out_.WriteSet(members); });
  }

  void ParseList(int depth) {
    Advance();
    out_.WriteListBegin();
    while (!IsSymbol(Current(), ')')) ParseValue(depth + 1);
    Advance();
    out_.WriteListEnd();
  }

  void ParseCollection(int depth) {
    Advance();
    out_.WriteCollectionBegin();
    while (!IsSymbol(Current(), '>')) {
      ExpectKeyword("item");
      if (IsSymbol(Current(), '[')) {
        Advance();
        // The order is any int64_t, with no range check, unlike the child position.
        const int64_t order = TakeInteger();
        ExpectSymbol(']');
        // An item with an order passes a pointer to it, while an item without one uses the call
        // with no argument.
        out_.WriteCollectionItemBegin(&order);
      } else {
        out_.WriteCollectionItemBegin();
      }
      while (AtProperty()) ParseProperty(depth + 1);
      ExpectKeyword("end");
      out_.WriteListEnd();
    }
    Advance();
    out_.WriteListEnd();
  }

  std::vector<Token> tokens_;
  size_t index_ = 0;
  BinaryBuilder out_;
};

}  // namespace

std::string ObjectTextToBinary(std::string_view text) {
  return TextParser(text).Convert();
}

}  // namespace plat
