// The error of the text form parser: the message ends in " on line N", and the line is kept.
#pragma once

#include <string>

#include "platform/rtl/exception.h"

namespace plat {

class EParserError : public Exception {
 public:
  EParserError(const std::string& message, int line)
      : Exception(message + " on line " + std::to_string(line)), line_(line) {}
  // The 1-based line of the text on which the error was found.
  int ErrorLine() const noexcept { return line_; }

 private:
  int line_;
};

}  // namespace plat
