/*
 * Lists and finds published properties by asking GetClassTable for the class's table, which is
 * built once on first use. The instance overloads pass the instance's class, or null for a null
 * instance, so they give an empty list or a null property rather than raising. Listing copies the
 * name-sorted or the declaration-order vector, keeping only properties whose kind is in `kinds`.
 * Lookup by name uses the table's case-folding hash index, and FindPropInfo and the kind queries
 * turn a missing property into EPropertyError.
 */
#include "platform/typinfo/prop_list.h"

#include <string>

#include "platform/rtl/exception.h"
#include "platform/typinfo/internal/class_table.h"

namespace plat {

using internal::GetClassTable;

namespace {

// Keeps the order of `props`; the reserve is sized for the case where every kind passes.
std::vector<PPropInfo> Filter(const std::vector<PPropInfo>& props, TTypeKinds kinds) {
  std::vector<PPropInfo> result;
  result.reserve(props.size());
  for (PPropInfo prop : props) {
    if (kinds.Contains(prop->Kind())) result.push_back(prop);
  }
  return result;
}

TClass ClassOf(const TObject* instance) {
  return instance != nullptr ? instance->ClassType() : nullptr;
}

}  // namespace

std::vector<PPropInfo> GetPropInfos(TClass cls, TTypeKinds kinds) {
  // A null class returns at once, so no table is built for it.
  if (cls == nullptr) return {};
  return Filter(GetClassTable(cls).sorted_props, kinds);
}

std::vector<PPropInfo> GetPropInfos(const TObject* instance, TTypeKinds kinds) {
  return GetPropInfos(ClassOf(instance), kinds);
}

std::vector<PPropInfo> GetPropList(TClass cls, TTypeKinds kinds) {
  if (cls == nullptr) return {};
  return Filter(GetClassTable(cls).props, kinds);
}

std::vector<PPropInfo> GetPropList(const TObject* instance, TTypeKinds kinds) {
  return GetPropList(ClassOf(instance), kinds);
}

PPropInfo GetPropInfo(TClass cls, std::string_view name, TTypeKinds kinds) {
  if (cls == nullptr) return nullptr;
  // The index's hash and equality are transparent, so find takes the string_view directly without
  // building a std::string key.
  const auto& index = GetClassTable(cls).prop_index;
  auto it = index.find(name);
  // A property that exists but whose kind is outside `kinds` is reported as null, the same as a
  // missing name.
  if (it == index.end() || !kinds.Contains(it->second->Kind())) return nullptr;
  return it->second;
}

PPropInfo GetPropInfo(const TObject* instance, std::string_view name, TTypeKinds kinds) {
  return GetPropInfo(ClassOf(instance), name, kinds);
}

bool IsPublishedProp(TClass cls, std::string_view name) {
  return GetPropInfo(cls, name) != nullptr;
}

bool IsPublishedProp(const TObject* instance, std::string_view name) {
  return GetPropInfo(instance, name) != nullptr;
}

PPropInfo FindPropInfo(const TObject* instance, std::string_view name) {
  PPropInfo prop = GetPropInfo(instance, name);
  // A null instance also ends here, because GetPropInfo returns null for it.
  if (prop == nullptr) throw EPropertyError("Property " + std::string(name) + " does not exist");
  return prop;
}

TTypeKind PropType(const TObject* instance, std::string_view name) {
  return FindPropInfo(instance, name)->Kind();
}

bool PropIsType(const TObject* instance, std::string_view name, TTypeKind kind) {
  return PropType(instance, name) == kind;
}

}  // namespace plat
