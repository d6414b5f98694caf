/*
 * Implements Format, a printf-style formatter over TVarRec arguments. Run walks the format once,
 * copying literal runs into out_ and handing each "%" to Specifier, which reads an optional
 * "index:", "-", width and ".precision" (any number may be "*"), then a type letter, and converts
 * the next argument. pos_, arg_ and out_ are shared by these steps, so a Formatter serves one Run.
 * A malformed specifier, missing argument or argument of the wrong kind raises EConvertError
 * quoting the whole format.
 */
#include "platform/rtl/format.h"

#include <cstdio>

#include "platform/rtl/codepage.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/format_settings.h"

namespace plat {
namespace {

class Formatter {
 public:
  // Keeps views of the format and the arguments, which must outlive the Formatter; Format uses it
  // within a single call.
  Formatter(std::string_view format, std::span<const TVarRec> args)
      : format_(format), args_(args) {}

  std::string Run() {
    while (pos_ < format_.size()) {
      size_t next = format_.find('%', pos_);
      if (next == std::string_view::npos) next = format_.size();
      out_.append(format_.substr(pos_, next - pos_));
      pos_ = next;
      if (pos_ < format_.size()) Specifier();
    }
    return std::move(out_);
  }

 private:
  static constexpr int kNone = -1;

  [[noreturn]] void Fail() const {
    throw EConvertError("Format '" + std::string(format_) +
                        "' invalid or incompatible with argument");
  }

  // Returns '\0' past the end, so the digit and flag tests below stop there without bounds checks.
  char Peek() const { return pos_ < format_.size() ? format_[pos_] : '\0'; }

  const TVarRec& NextArg() {
    // Running out of arguments fails, including after an index past the end.
    if (arg_ >= args_.size()) Fail();
    return args_[arg_++];
  }

  // A number written in the format, "*" (the next argument), or kNone when neither is there.
  int Number() {
    // A star takes an integer argument: "%*d" with 5 and 42 gives "   42"; a negative star width
    // gives no padding, since only width > 0 pads.
    if (Peek() == '*') {
      ++pos_;
      const TVarRec& a = NextArg();
      if (a.kind() != TVarRec::Kind::kInt32 && a.kind() != TVarRec::Kind::kInt64) Fail();
      return static_cast<int>(a.AsInt64());
    }
    if (Peek() < '0' || Peek() > '9') return kNone;
    int64_t n = 0;
    while (Peek() >= '0' && Peek() <= '9') {
      n = n * 10 + (format_[pos_++] - '0');
      // The cap keeps the value within int and the padding bounded.
      if (n > 1'000'000) Fail();
    }
    return static_cast<int>(n);
  }

  void Specifier() {
    ++pos_;  // '%'
    if (Peek() == '%') {
      out_ += '%';
      ++pos_;
      return;
    }
    int n = Number();
    // An index moves arg_, and later plain specifiers continue after it: "%1:s %0:s %s" with "a",
    // "b" gives "b a b". The width is read again after the colon.
    if (Peek() == ':') {
      ++pos_;
      if (n < 0) Fail();
      arg_ = static_cast<size_t>(n);
      n = Number();
    }
    bool left = false;
    if (Peek() == '-') {
      left = true;
      ++pos_;
      // The '-' must come before the width, so "%5-d" fails.
      if (n != kNone) Fail();
      n = Number();
    }
    int width = n;
    int precision = kNone;
    if (Peek() == '.') {
      ++pos_;
      precision = Number();
      // A dot without digits means precision 0, so "%.s" prints nothing.
      if (precision == kNone) precision = 0;
    }
    if (pos_ >= format_.size()) Fail();
    char type = format_[pos_++];
    if (type >= 'a' && type <= 'z') type = static_cast<char>(type - 'a' + 'A');
    std::string text = Convert(type, precision, NextArg());
    // Padding only widens, with spaces on the left unless '-' was given: "%-5d" of 42 gives "42
    // "; longer text is never cut.
    if (width > 0 && static_cast<int>(text.size()) < width) {
      std::string pad(width - text.size(), ' ');
      text = left ? text + pad : pad + text;
    }
    out_ += text;
  }

  static bool IsInteger(const TVarRec& a) {
    return a.kind() == TVarRec::Kind::kInt32 || a.kind() == TVarRec::Kind::kInt64 ||
           a.kind() == TVarRec::Kind::kUInt64;
  }

  std::string Convert(char type, int precision, const TVarRec& a) {
    switch (type) {
      case 'D':
      case 'U':
      case 'X': {
        if (!IsInteger(a)) Fail();
        std::string digits;
        bool negative = false;
        if (a.kind() == TVarRec::Kind::kUInt64) {
          digits = type == 'X' ? IntToHex(a.AsUInt64(), 0) : UIntToStr(a.AsUInt64());
        } else {
          int64_t v = a.AsInt64();
          // u and x show negative numbers as unsigned of the argument's width.
          uint64_t u = a.kind() == TVarRec::Kind::kInt32 ? static_cast<uint32_t>(v)
                                                         : static_cast<uint64_t>(v);
          if (type == 'D') {
            negative = v < 0;
            digits = UIntToStr(negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v));
          } else {
            digits = type == 'X' ? IntToHex(u, 0) : UIntToStr(u);
          }
        }
        // Zeros are inserted before the sign is added: "%.4d" of -7 gives "-0007".
        if (precision > static_cast<int>(digits.size()))
          digits.insert(0, precision - digits.size(), '0');
        return negative ? "-" + digits : digits;
      }
      case 'E':
      case 'F':
      case 'G':
      case 'N':
      case 'M': {
        if (a.kind() != TVarRec::Kind::kDouble) Fail();
        return FloatText(type, precision, a.AsDouble());
      }
      case 'S': {
        std::string s;
        switch (a.kind()) {
          case TVarRec::Kind::kString:
            s = a.AsString();
            break;
          case TVarRec::Kind::kChar:
            s = std::string(1, a.AsChar());
            break;
          case TVarRec::Kind::kWideChar:
            s = WideToAnsi(std::u16string(1, a.AsWideChar()));
            break;
          case TVarRec::Kind::kWideString:
            s = WideToAnsi(a.AsWideString());
            break;
          default:
            Fail();
        }
        // Precision truncates strings: "%.3s" of "abcdef" gives "abc".
        if (precision >= 0 && static_cast<int>(s.size()) > precision) s.resize(precision);
        return s;
      }
      case 'P': {
        if (a.kind() != TVarRec::Kind::kPointer) Fail();
        return IntToHex(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(a.AsPointer())),
                        static_cast<int>(sizeof(void*) * 2));
      }
      default:
        Fail();
    }
  }

  // A missing or out-of-range precision (kNone is -1) selects a default: 15 significant digits for
  // E and G, 2 decimals for F and N, the settings' currency decimals for M; "%.0e" also takes 15.
  static std::string FloatText(char type, int precision, double v) {
    switch (type) {
      case 'E':
        if (precision < 1 || precision > 18) precision = 15;
        return FloatToStrF(v, TFloatFormat::ffExponent, precision, 3);
      case 'G':
        if (precision < 1 || precision > 18) precision = 15;
        return FloatToStrF(v, TFloatFormat::ffGeneral, precision, 0);
      case 'F':
        if (precision < 0 || precision > 18) precision = 2;
        return FloatToStrF(v, TFloatFormat::ffFixed, 18, precision);
      case 'N':
        if (precision < 0 || precision > 18) precision = 2;
        return FloatToStrF(v, TFloatFormat::ffNumber, 18, precision);
      default:  // 'M'
        if (precision < 0 || precision > 18) precision = FormatSettings().CurrencyDecimals;
        return FloatToStrF(v, TFloatFormat::ffCurrency, 18, precision);
    }
  }

  std::string_view format_;
  std::span<const TVarRec> args_;
  size_t pos_ = 0;
  size_t arg_ = 0;
  std::string out_;
};

}  // namespace

std::string Format(std::string_view format, std::span<const TVarRec> args) {
  return Formatter(format, args).Run();
}

std::string Format(std::string_view format, std::initializer_list<TVarRec> args) {
  // The list's elements live until the end of the full expression, which covers Run.
  return Formatter(format, std::span<const TVarRec>(args.begin(), args.size())).Run();
}

}  // namespace plat
