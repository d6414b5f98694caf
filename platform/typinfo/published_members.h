// Published methods (that events are bound to by name, as the form reader does) and published
// fields (that hold the components placed on a form, filled in by component name). Names are
// compared with the ASCII letters folded to one case; a class's members include its ancestors'.
#pragma once

#include <string>
#include <string_view>

#include "platform/classes/object.h"
#include "platform/typinfo/prop_info.h"

namespace plat {

// The published method of that name of cls or instance's class; null when none.
PMethodInfo MethodAddress(TClass cls, std::string_view name);
PMethodInfo MethodAddress(const TObject* instance, std::string_view name);
// The name of the published method whose descriptor is `code` (an event's TMethod::Code); empty for
// null. `code` must be null or a method descriptor.
std::string MethodName(const void* code);

// The published field of that name of cls or instance's class; null when none.
PFieldInfo FieldAddress(TClass cls, std::string_view name);
PFieldInfo FieldAddress(const TObject* instance, std::string_view name);
// Stores value into owner's published field named name. False, and nothing stored, when owner is
// null, its class has no such field, or value (not null) is not of the field's class.
bool SetPublishedField(TObject* owner, std::string_view name, TObject* value);

}  // namespace plat
