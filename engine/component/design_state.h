// What a capture leaves out: the properties excluded on every component and those excluded on
// one component ("Component.Property").
#pragma once

#include "platform/classes/object.h"
#include "platform/classes/strings.h"

namespace ql {

struct TCaptureExclusions {
  plat::Owned<plat::TStringList> excluded_properties;
  plat::Owned<plat::TStringList> smart_exclude_props;
};

}  // namespace ql
