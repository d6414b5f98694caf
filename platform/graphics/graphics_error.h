// The graphics layer's error: a picture's data cannot be read or used.
#pragma once

#include <string>

#include "platform/rtl/exception.h"

namespace plat {

QL_DECLARE_EXCEPTION(EInvalidGraphic, Exception);

[[noreturn]] void RaiseInvalidGraphic(const std::string& message);

}  // namespace plat
