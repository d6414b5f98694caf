// Binary component stream -> text form.
#include <cmath>
#include <string>

#include "platform/rtl/codepage.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/strutils.h"
#include "platform/streaming/binary_cursor.h"
#include "platform/streaming/form_text.h"
#include "platform/streaming/form_text_numbers.h"

namespace plat {
namespace {

using namespace form_text_internal;

// A literal's line is broken after this many characters of rendered text when more follows.
constexpr size_t kLiteralLineLength = 64;
// Gives 64 hex digits per line of text.
constexpr size_t kBinaryBytesPerLine = 32;

bool IsIdentStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsIdentChar(char c) {
  return IsIdentStart(c) || (c >= '0' && c <= '9');
}

// An identifier starts with an ASCII letter or '_' and continues with letters, digits or '_'. The
// empty string is not an identifier.
bool IsIdent(std::string_view name) {
  if (name.empty() || !IsIdentStart(name[0])) return false;
  for (char c : name) {
    if (!IsIdentChar(c)) return false;
  }
  return true;
}

// Segments joined by '.', as property paths ("Font.Name") and references ("Form2.Button1").
bool IsDottedIdent(std::string_view name) {
  size_t start = 0;
  while (true) {
    const size_t dot = name.find('.', start);
    // When no dot is found, dot - start wraps around and substr takes the rest of the name. Empty
    // segments, as in "A..B", "A." or ".A", fail IsIdent.
    if (!IsIdent(name.substr(start, dot - start))) return false;
    if (dot == std::string_view::npos) return true;
    start = dot + 1;
  }
}

// One code unit per byte, 0..255.
std::u16string ByteUnits(std::string_view bytes) {
  std::u16string units(bytes.size(), u'\0');
  // Going through uint8_t makes bytes 128..255 map to those units, not to sign-extended values.
  for (size_t i = 0; i < bytes.size(); ++i) units[i] = static_cast<uint8_t>(bytes[i]);
  return units;
}

class TextWriter {
 public:
  explicit TextWriter(std::string_view binary) : in_(binary) {}

  std::string Convert() {
    in_.ReadSignature();
    WriteObject(0);
    return std::move(out_);
  }

 private:
  void NewLine(int level) {
    out_ += '\n';
    out_.append(static_cast<size_t>(level) * 2, ' ');
  }

  static void CheckNesting(int depth) {
    if (depth > kMaxStreamNesting) throw EReadError("Stream nesting too deep");
  }

  // Names are checked before they are written, so the text holds only names that the tokenizer
  // reads back as one identifier token.
  static std::string_view CheckName(std::string_view name, bool dotted) {
    if (!(dotted ? IsDottedIdent(name) : IsIdent(name))) {
      throw EReadError("Invalid name in stream: " + QuotedText(name.substr(0, 64)));
    }
    return name;
  }

  void WriteObject(int level) {
    CheckNesting(level);
    const TObjectPrefix prefix = in_.ReadPrefix();
    const std::string_view class_name = CheckName(in_.ReadShortString(), false);
    // An empty object name is allowed, and it is then left out of the header line.
    const std::string_view object_name = in_.ReadShortString();
    out_.append(static_cast<size_t>(level) * 2, ' ');
    out_ += prefix.flags.Contains(ffInherited) ? "inherited "
            : prefix.flags.Contains(ffInline)  ? "inline "
                                               : "object ";
    if (!object_name.empty()) {
      out_ += CheckName(object_name, false);
      out_ += ": ";
    }
    out_ += class_name;
    if (prefix.flags.Contains(ffChildPos)) out_ += " [" + std::to_string(prefix.child_pos) + "]";
    out_ += '\n';
    while (!in_.EndOfList()) WriteProperty(level + 1);
    in_.ReadListEnd();
    while (!in_.EndOfList()) WriteObject(level + 1);
    in_.ReadListEnd();
    out_.append(static_cast<size_t>(level) * 2, ' ');
    out_ += "end\n";
  }

  void WriteProperty(int level) {
    out_.append(static_cast<size_t>(level) * 2, ' ');
    out_ += CheckName(in_.ReadShortString(), true);
    out_ += " = ";
    WriteValue(level);
    out_ += '\n';
  }

  template <class T>
  static T RequireFinite(T value) {
    if (!std::isfinite(value)) throw EReadError("Non-finite floating-point value in stream");
    return value;
  }

  void WriteValue(int level) {
    // Object levels and nested values share one depth count, checked against the same limit the
    // parser uses.
    CheckNesting(level);
    const TValueType kind = in_.ReadValueType();
    switch (kind) {
      case vaList:
        out_ += '(';
        while (!in_.EndOfList()) {
          NewLine(level + 1);
          WriteValue(level + 1);
        }
        in_.ReadListEnd();
        out_ += ')';
        return;
      case vaInt8:
      case vaInt16:
      case vaInt32:
      case vaInt64:
        // Every integer width is written in decimal, so its stored kind is not kept in the text.
        out_ += std::to_string(in_.ReadIntegerPayload(kind));
        return;
      case vaExtended:
        out_ += FormatExtended(RequireFinite(in_.ReadExtended()));
        return;
      case vaSingle:
        out_ += FormatSingle(RequireFinite(in_.ReadSingle())) + "s";
        return;
      case vaDate:
        out_ += FormatDouble(RequireFinite(in_.ReadDouble())) + "d";
        return;
      case vaCurrency:
        // Currency is stored as a raw int64_t, so it needs no finiteness check.
        out_ += FormatCurrency(in_.ReadInt64()) + "c";
        return;
      case vaString:
        WriteLiteral(ByteUnits(in_.ReadShortString()), false, level);
        return;
      case vaLString:
        WriteLiteral(ByteUnits(in_.ReadLongString()), false, level);
        return;
      case vaWString:
        WriteLiteral(in_.ReadWideString(), true, level);
        return;
      case vaUTF8String:
        // UTF-8 text is decoded to UTF-16 and written with the wide rules. It therefore reads back
        // as a wide or 8-bit string, depending on its code units.
        WriteLiteral(AnsiToWide(in_.ReadLongString(), CP_UTF8), true, level);
        return;
      case vaIdent:
        out_ += CheckName(in_.ReadShortString(), true);
        return;
      case vaFalse:
        out_ += "False";
        return;
      case vaTrue:
        out_ += "True";
        return;
      case vaNil:
        out_ += "nil";
        return;
      case vaBinary:
        WriteBinary(in_.ReadLongString(), level);
        return;
      case vaSet: {
        out_ += '[';
        bool first = true;
        // The member list ends at an empty name.
        for (std::string_view name = in_.ReadShortString(); !name.empty();
             name = in_.ReadShortString()) {
          if (!first) out_ += ", ";
          out_ += CheckName(name, false);
          first = false;
        }
        out_ += ']';
        return;
      }
      case vaCollection:
        WriteCollection(level);
        return;
      case vaNull:
        break;
    }
    throw EReadError("Invalid property value");
  }

  void WriteCollection(int level) {
    out_ += '<';
    while (!in_.EndOfList()) {
      NewLine(level + 1);
      out_ += "item";
      // An item begins either with the vaList marker or with an integer order value that precedes
      // that marker.
      if (in_.NextValue() != vaList) out_ += " [" + std::to_string(in_.ReadInteger()) + "]";
      if (in_.ReadValueType() != vaList) throw EReadError("Invalid stream format");
      out_ += '\n';
      while (!in_.EndOfList()) WriteProperty(level + 2);
      in_.ReadListEnd();
      out_.append(static_cast<size_t>(level + 1) * 2, ' ');
      out_ += "end";
    }
    in_.ReadListEnd();
    out_ += '>';
  }

  void WriteBinary(std::string_view bytes, int level) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out_ += '{';
    for (size_t i = 0; i < bytes.size(); ++i) {
      // A break goes before byte 0 and every 32nd byte after it, so data starts on its own line,
      // and an empty value is written "{}".
      if (i % kBinaryBytesPerLine == 0) NewLine(level + 1);
      const auto byte = static_cast<uint8_t>(bytes[i]);
      out_ += kHex[byte >> 4];
      out_ += kHex[byte & 0x0F];
    }
    out_ += '}';
  }

  // A string literal: printable characters inside quotes (a quote doubled), every other code as
  // #nnn. For 8-bit text the bytes from 128 are printable (raw text in the ANSI code page); for
  // wide text only 32..127 are.
  void WriteLiteral(const std::u16string& units, bool wide, int level) {
    if (units.empty()) {
      out_ += "''";
      return;
    }
    bool quoted = false;
    size_t line_length = 0;
    for (size_t i = 0; i < units.size(); ++i) {
      // The break is checked before each unit, so a literal never ends with a dangling " +".
      if (line_length >= kLiteralLineLength) {
        if (quoted) out_ += '\'';
        quoted = false;
        out_ += " +";
        NewLine(level + 1);
        line_length = 0;
      }
      const char16_t unit = units[i];
      // Wide units from 128 become #nnn, which makes the parser read the literal as wide again.
      // For 8-bit text, bytes 128..255 stay raw, so no #code of 128 or more appears and the string
      // stays 8-bit.
      const bool printable = unit >= 32 && (wide ? unit < 128 : unit < 256);
      const size_t before = out_.size();
      if (printable) {
        if (!quoted) out_ += '\'';
        quoted = true;
        out_ += static_cast<char>(unit);
        if (unit == '\'') out_ += '\'';
      } else {
        if (quoted) out_ += '\'';
        quoted = false;
        out_ += '#';
        out_ += std::to_string(unit);
      }
      // The count includes quotes, doubled quotes and #nnn codes, so a line may run a few
      // characters past the limit.
      line_length += out_.size() - before;
    }
    if (quoted) out_ += '\'';
  }

  BinaryCursor in_;
  std::string out_;
};

}  // namespace

std::string ObjectBinaryToText(std::string_view binary) {
  return TextWriter(binary).Convert();
}

}  // namespace plat
