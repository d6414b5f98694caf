// What the identifiers of MultiLines, OtherStrings and Collections entries denote: a property of a
// component (optionally one property of the object it holds), or a property of a collection item.
#pragma once

#include <string_view>

#include "platform/classes/component.h"
#include "platform/classes/strings.h"
#include "platform/typinfo/prop_info.h"

namespace ql {

// A resolved "Component.Property[.SubProperty]" path.
struct TEntryTarget {
  plat::PPropInfo prop = nullptr;       // the property of the component
  bool has_sub = false;                 // the path names a sub-property
  plat::TObject* sub_object = nullptr;  // the object held by prop (with a sub-property)
  plat::PPropInfo sub_prop = nullptr;   // the sub-property of sub_object
};

// Resolves property_path ("Property" or "Property.Sub"; only one level of sub-property, the rest
// after the second "." counting as one name) on component. False when the property is missing or
// cannot be both read and written, or, with a sub-property, when the property holds no object or
// that object's class has no such property.
bool ResolvePropertyPath(plat::TComponent* component, std::string_view property_path,
                         TEntryTarget& target);

// A resolved collection item path.
struct TItemTarget {
  plat::TObject* object = nullptr;    // the item, or the object held by the item's property
  plat::PPropInfo prop = nullptr;     // the property that receives the value
  plat::TStrings* strings = nullptr;  // set when prop is a class property holding a string list
};

// Resolves "Component.[Holder.]Collection[Index].ItemProperty[.Sub]" among owner's components
// (the owner itself is not reachable). False for every failure, an index that is not a decimal
// integer among them.
bool ResolveItemPath(plat::TComponent* owner, std::string_view ident, TItemTarget& target);

}  // namespace ql
