/*
 * Looks up published methods and fields in the class table that GetClassTable gives for a class.
 * Each instance overload passes the instance's ClassType to the class overload. SetPublishedField
 * uses the field lookup, checks the value's class, then stores.
 */
#include "platform/typinfo/published_members.h"

#include "platform/typinfo/internal/class_table.h"

namespace plat {

using internal::GetClassTable;

PMethodInfo MethodAddress(TClass cls, std::string_view name) {
  if (cls == nullptr) return nullptr;
  const auto& methods = GetClassTable(cls).methods;
  auto it = methods.find(name);
  return it != methods.end() ? it->second : nullptr;
}

PMethodInfo MethodAddress(const TObject* instance, std::string_view name) {
  return instance != nullptr ? MethodAddress(instance->ClassType(), name) : nullptr;
}

// The descriptor itself serves as an event's Code, so casting it back recovers the method's name.
std::string MethodName(const void* code) {
  return code != nullptr ? static_cast<PMethodInfo>(code)->Name() : std::string();
}

PFieldInfo FieldAddress(TClass cls, std::string_view name) {
  if (cls == nullptr) return nullptr;
  const auto& fields = GetClassTable(cls).fields;
  auto it = fields.find(name);
  return it != fields.end() ? it->second : nullptr;
}

PFieldInfo FieldAddress(const TObject* instance, std::string_view name) {
  return instance != nullptr ? FieldAddress(instance->ClassType(), name) : nullptr;
}

bool SetPublishedField(TObject* owner, std::string_view name, TObject* value) {
  PFieldInfo field = FieldAddress(owner, name);
  if (field == nullptr) return false;
  // A null value skips the class check and is stored, clearing the field.
  if (value != nullptr && !value->InheritsFrom(field->FieldClass())) return false;
  field->Set(owner, value);
  return true;
}

}  // namespace plat
