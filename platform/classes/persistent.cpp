/*
 * Implements the two-way copy of TPersistent: Assign hands the work to the source's AssignTo, and
 * when no override handles the pair, the base AssignTo raises through AssignError on the
 * destination.
 */
#include "platform/classes/persistent.h"

#include "platform/rtl/exception.h"

namespace plat {

TClass TPersistent::StaticClass() {
  return DefineClass<TPersistent>("TPersistent");
}

void TPersistent::Assign(TPersistent* source) {
  if (source != nullptr) {
    source->AssignTo(this);
  } else {
    AssignError(nullptr);
  }
}

void TPersistent::AssignTo(TPersistent* dest) {
  // The error is raised on dest with this object as the source, so the message reads "Cannot
  // assign a <this class> to a <dest class>".
  dest->AssignError(this);
}

void TPersistent::AssignError(TPersistent* source) {
  const std::string source_name = source != nullptr ? source->ClassName() : std::string("nil");
  throw EConvertError("Cannot assign a " + source_name + " to a " + ClassName());
}

std::string TPersistent::GetNamePath() {
  std::string result = ClassName();
  if (TPersistent* owner = GetOwner()) {
    const std::string owner_path = owner->GetNamePath();
    if (!owner_path.empty()) result = owner_path + "." + result;
  }
  return result;
}

}  // namespace plat
