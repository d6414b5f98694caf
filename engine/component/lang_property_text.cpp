// The language component's text access to properties and the components its entries name: the
// reflection module's text access with the active charset.
#include <string>
#include <string_view>

#include "engine/component/internal/lang_private.h"
#include "engine/component/lang_component.h"
#include "engine/reflect/prop_access.h"

namespace ql {

using plat::PPropInfo;
using plat::TObject;

// Reads through the reflection module with the charset held as active in the apply state. Text
// read here is therefore in the same encoding that SetPropertyText writes.
std::string TqlCustomLang::GetPropertyText(TObject* instance, PPropInfo prop) const {
  return ReadPropertyText(instance, prop, d_->apply.active_charset);
}

void TqlCustomLang::SetPropertyText(TObject* instance, PPropInfo prop,
                                    const std::string& value) const {
  WritePropertyText(instance, prop, value, d_->apply.active_charset);
}

// A null component gives an empty string. Otherwise each call builds a new list of the component's
// non-method properties and looks the name up in it, so repeated lookups build the list again each
// time.
std::string TqlCustomLang::GetPropertyTextByName(TObject* component, std::string_view name) const {
  if (component == nullptr) return {};
  return GetPropertyText(component, TqlPropInfoList(component, kAllButMethods).FindProperty(name));
}

void TqlCustomLang::SetPropertyTextByName(TObject* component, std::string_view name,
                                          const std::string& value) const {
  if (component == nullptr) return;
  SetPropertyText(component, TqlPropInfoList(component, kAllButMethods).FindProperty(name), value);
}

// True only with an owner whose class name is absent from DoNotTranslate (IndexOf below zero).
bool TqlCustomLang::IsOwnerTranslatable() const {
  return Owner() != nullptr && d_->do_not_translate_->IndexOf(Owner()->ClassName()) < 0;
}

// Owned components are searched first, so a child named like the owner's class or name is found
// before the owner. The owner itself answers to its class name or its own name. An empty name
// never matches the owner, so an unnamed owner is not returned for an empty entry name.
plat::TComponent* TqlCustomLang::ResolveEntryComponent(std::string_view name) const {
  plat::TComponent* owner = Owner();
  if (owner == nullptr) return nullptr;
  if (plat::TComponent* component = owner->FindComponent(name)) return component;
  if (!name.empty() && (name == owner->ClassName() || name == owner->Name())) return owner;
  return nullptr;
}

}  // namespace ql
