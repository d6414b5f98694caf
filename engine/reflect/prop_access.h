// Reflection access of the engine: the property-descriptor list of an object's class and the
// look-ups built on it. Missing components, properties and objects are never errors here: the
// look-ups give null, false or "".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/component.h"
#include "platform/typinfo/prop_info.h"
#include "platform/typinfo/type_kind.h"

namespace ql {

// The published properties of an object's class whose kind is in a set, sorted by name without
// regard to ASCII case. The listing of a class and kind set is built once and shared; it is the
// same as a fresh listing because a class's published properties never change once described.
class TqlPropInfoList {
 public:
  // A null instance gives an empty list.
  TqlPropInfoList(const plat::TObject* instance, plat::TTypeKinds kinds);

  int Count() const { return static_cast<int>(props_->size()); }
  // index must lie in [0, Count()).
  plat::PPropInfo Items(int index) const { return (*props_)[static_cast<size_t>(index)]; }
  // The first property named name (ASCII letters folded); null when there is none.
  plat::PPropInfo FindProperty(std::string_view name) const;

 private:
  const std::vector<plat::PPropInfo>* props_;
};

// Every kind but tkUnknown and events.
inline constexpr plat::TTypeKinds kAllButMethods = plat::tkProperties;
// The kinds that carry translatable text.
inline constexpr plat::TTypeKinds kStringKinds = plat::tkStrings;
inline constexpr plat::TTypeKinds kClassKind = {plat::tkClass};

// The object held by a class-kind property of instance (null when it holds none).
plat::TObject* GetObjectProperty(plat::TObject* instance, plat::PPropInfo prop);

// Whether component is given and publishes a property name (any kind but events) whose kind is
// in kinds and, when type_name is not empty, whose declared type name equals it ignoring case.
bool HasProperty(const plat::TObject* component, std::string_view name, plat::TTypeKinds kinds,
                 std::string_view type_name = {});

// The name / charset of the font held by component's published "Font"; "" / 0 when there is no
// component, no such property or no font object.
std::string GetFontName(plat::TObject* component);
uint8_t GetFontCharset(plat::TObject* component);

// Whether the published "Action" of component holds an object (false without such a property).
bool HasActionSet(plat::TObject* component);

// Whether component is a control that publishes "ParentFont" and has it on.
bool FollowsParentFont(plat::TObject* component);

// The 8-bit text of a string-kind property; a wide string is converted with the code page of the
// font charset (a refused conversion raises plat::EAbort). "" for a null instance or property.
std::string ReadPropertyText(plat::TObject* instance, plat::PPropInfo prop, int charset);
// Writes a string-kind property, a wide string converted from the code page of the font charset;
// nothing for a null instance or property.
void WritePropertyText(plat::TObject* instance, plat::PPropInfo prop, const std::string& value,
                       int charset);

}  // namespace ql
