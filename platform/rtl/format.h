// Format: the platform's printf-like text formatting with its own specifier syntax
//   "%" [index ":"] ["-"] [width] ["." precision] type
// type: d (signed decimal; precision = minimum digits), u (unsigned decimal), x (upper-case hex;
// precision = minimum digits), s (text; precision = maximum characters), e (scientific; precision =
// significant digits, default 15), f (fixed; precision = decimals, default 2), g (general;
// precision = significant digits, default 15), n (as f with thousand separators), m (money, with
// the currency string, formats and decimals of FormatSettings()), p (pointer as hex). Letters may
// be upper case. index, width and precision may be "*", taken from the next argument (an integer).
// "%index:" sets the argument that the specifier uses; later specifiers continue after it. "-"
// pads on the right. "%%" is a "%". Negative integers formatted by u or x are taken as unsigned
// 32-bit (int) or 64-bit (other kinds).
// A specifier that is malformed, that does not fit its argument or that runs out of arguments
// raises EConvertError "Format '<format>' invalid or incompatible with argument".
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/rtl/numconv.h"

namespace plat {

// One argument of Format. It refers to the text of a string argument that is an lvalue or a view
// and must not outlive it; a temporary std::string or std::u16string is kept by the argument.
class TVarRec {
 public:
  enum class Kind {
    kInt32,
    kInt64,
    kUInt64,
    kDouble,
    kChar,
    kWideChar,
    kBool,
    kString,
    kWideString,
    kPointer
  };

  TVarRec(int v) : kind_(Kind::kInt32), i_(v) {}
  TVarRec(unsigned v) : kind_(Kind::kInt64), i_(v) {}
  TVarRec(long v) : kind_(Kind::kInt64), i_(v) {}
  TVarRec(unsigned long v) : kind_(Kind::kUInt64), u_(v) {}
  TVarRec(long long v) : kind_(Kind::kInt64), i_(v) {}
  TVarRec(unsigned long long v) : kind_(Kind::kUInt64), u_(v) {}
  TVarRec(double v) : kind_(Kind::kDouble), d_(v) {}
  TVarRec(char v) : kind_(Kind::kChar), c_(v) {}
  TVarRec(char16_t v) : kind_(Kind::kWideChar), wc_(v) {}
  TVarRec(bool v) : kind_(Kind::kBool), b_(v) {}
  TVarRec(const char* v) : kind_(Kind::kString), s_(v != nullptr ? v : "") {}
  TVarRec(const std::string& v) : kind_(Kind::kString), s_(v) {}
  TVarRec(std::string&& v)
      : kind_(Kind::kString), owned_(std::make_shared<const std::string>(std::move(v))) {
    s_ = *static_cast<const std::string*>(owned_.get());
  }
  TVarRec(std::string_view v) : kind_(Kind::kString), s_(v) {}
  TVarRec(const std::u16string& v) : kind_(Kind::kWideString), ws_(v) {}
  TVarRec(std::u16string&& v)
      : kind_(Kind::kWideString), owned_(std::make_shared<const std::u16string>(std::move(v))) {
    ws_ = *static_cast<const std::u16string*>(owned_.get());
  }
  TVarRec(const void* v) : kind_(Kind::kPointer), p_(v) {}

  Kind kind() const { return kind_; }
  int64_t AsInt64() const { return i_; }
  uint64_t AsUInt64() const { return u_; }
  double AsDouble() const { return d_; }
  char AsChar() const { return c_; }
  char16_t AsWideChar() const { return wc_; }
  bool AsBool() const { return b_; }
  std::string_view AsString() const { return s_; }
  std::u16string_view AsWideString() const { return ws_; }
  const void* AsPointer() const { return p_; }

 private:
  Kind kind_;
  union {
    int64_t i_ = 0;
    uint64_t u_;
    double d_;
    char c_;
    char16_t wc_;
    bool b_;
    const void* p_;
  };
  std::string_view s_;
  std::u16string_view ws_;
  std::shared_ptr<const void> owned_;  // the text of a temporary string argument
};

std::string Format(std::string_view format, std::span<const TVarRec> args);
std::string Format(std::string_view format, std::initializer_list<TVarRec> args);

}  // namespace plat
