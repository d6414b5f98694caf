// Listing and finding the published properties of a class. A class's properties are its own and
// its ancestors'; names are compared with the ASCII letters folded to one case. Lookups by name go
// through a hash index built once per class.
#pragma once

#include <string_view>
#include <vector>

#include "platform/classes/object.h"
#include "platform/typinfo/prop_info.h"
#include "platform/typinfo/type_kind.h"

namespace plat {

// The properties of cls whose kind is in kinds, sorted by name ignoring ASCII case.
std::vector<PPropInfo> GetPropInfos(TClass cls, TTypeKinds kinds = tkAny);
std::vector<PPropInfo> GetPropInfos(const TObject* instance, TTypeKinds kinds = tkAny);
// The properties of cls whose kind is in kinds, in declaration order (the order the stream writer
// stores them: ancestors' first).
std::vector<PPropInfo> GetPropList(TClass cls, TTypeKinds kinds = tkAny);
std::vector<PPropInfo> GetPropList(const TObject* instance, TTypeKinds kinds = tkAny);

// The property named `name` (ASCII case ignored) whose kind is in kinds; null when there is none
// or when cls / instance is null.
PPropInfo GetPropInfo(TClass cls, std::string_view name, TTypeKinds kinds = tkAny);
PPropInfo GetPropInfo(const TObject* instance, std::string_view name, TTypeKinds kinds = tkAny);

// Whether the class of instance (or cls) publishes a property of that name.
bool IsPublishedProp(TClass cls, std::string_view name);
bool IsPublishedProp(const TObject* instance, std::string_view name);
// The kind of the named property; raises EPropertyError "Property <name> does not exist" when the
// class has none.
TTypeKind PropType(const TObject* instance, std::string_view name);
// Whether the named property is of kind `kind`; raises like PropType.
bool PropIsType(const TObject* instance, std::string_view name, TTypeKind kind);

// The named property of instance's class; raises EPropertyError "Property <name> does not exist"
// when there is none (and when instance is null).
PPropInfo FindPropInfo(const TObject* instance, std::string_view name);

}  // namespace plat
