// The registry layer's exception kinds.
#pragma once

#include "platform/rtl/exception.h"

namespace plat {

// Any failure of a registry operation: a missing value or one of another type, an invalid name,
// a store file that cannot be read or written.
QL_DECLARE_EXCEPTION(ERegistryException, Exception);
// A store file whose text is not a registry file; the message names the file and the line.
QL_DECLARE_EXCEPTION(ERegistryFileError, ERegistryException);

}  // namespace plat
