// The platform's exception hierarchy. Every error the platform or the engine raises derives from
// Exception and carries its message; callers catch by kind.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace plat {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const noexcept { return message_; }
  void SetMessage(std::string message) { message_ = std::move(message); }
  int HelpContext() const noexcept { return help_context_; }
  void SetHelpContext(int context) noexcept { help_context_ = context; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
  int help_context_ = 0;
};

// Declares an exception kind that only differs from its base by its type.
#define QL_DECLARE_EXCEPTION(Name, Base) \
  class Name : public Base {             \
   public:                               \
    using Base::Base;                    \
  }

// A silent abort: the application's handler does not report it.
class EAbort : public Exception {
 public:
  EAbort() : Exception("Operation aborted") {}
  using Exception::Exception;
};

QL_DECLARE_EXCEPTION(EConvertError, Exception);
QL_DECLARE_EXCEPTION(EListError, Exception);
QL_DECLARE_EXCEPTION(EStringListError, EListError);
QL_DECLARE_EXCEPTION(EInvalidCast, Exception);
QL_DECLARE_EXCEPTION(EInvalidOperation, Exception);
QL_DECLARE_EXCEPTION(EComponentError, Exception);
QL_DECLARE_EXCEPTION(EPropertyError, Exception);
QL_DECLARE_EXCEPTION(EResNotFound, Exception);
QL_DECLARE_EXCEPTION(EInOutError, Exception);

QL_DECLARE_EXCEPTION(EStreamError, Exception);
QL_DECLARE_EXCEPTION(EFCreateError, EStreamError);
QL_DECLARE_EXCEPTION(EFOpenError, EStreamError);
QL_DECLARE_EXCEPTION(EReadError, EStreamError);
QL_DECLARE_EXCEPTION(EWriteError, EStreamError);
QL_DECLARE_EXCEPTION(EFilerError, EStreamError);
QL_DECLARE_EXCEPTION(EClassNotFound, EFilerError);
QL_DECLARE_EXCEPTION(EMethodNotFound, EFilerError);
QL_DECLARE_EXCEPTION(EInvalidImage, EFilerError);

// An operating-system error with the system's error code.
class EOSError : public Exception {
 public:
  EOSError(std::string message, uint32_t code) : Exception(std::move(message)), code_(code) {}
  uint32_t ErrorCode() const noexcept { return code_; }

 private:
  uint32_t code_;
};

// Raises EOSError for `code` (an errno value) with the system's description of it.
[[noreturn]] void RaiseLastOSError(int code);

}  // namespace plat
