/*
 * Raises EOSError whose message joins the errno code and its strerror text.
 */
#include "platform/rtl/exception.h"

#include <cstring>

namespace plat {

void RaiseLastOSError(int code) {
  throw EOSError("System Error.  Code: " + std::to_string(code) + ".\r\n" + std::strerror(code),
                 static_cast<uint32_t>(code));
}

}  // namespace plat
