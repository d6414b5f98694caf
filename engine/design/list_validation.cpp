// The last clean-up of capture: entries whose component or property no longer exists, or whose
// property is no longer of a kind the list can hold, are deleted.
#include <string>
#include <string_view>

#include "engine/component/lang_component.h"
#include "engine/component/owned_state.h"
#include "engine/lists/entry_ref.h"
#include "engine/lists/list_update.h"
#include "engine/reflect/prop_access.h"
#include "platform/typinfo/prop_values.h"

namespace ql {

using plat::TStrings;

namespace {

// The property kinds an entry of the list kind may name; empty for "any kind".
plat::TTypeKinds KindsOf(TStringsType kind) {
  switch (kind) {
    case stFonts:
    case stMultiLines:
      return kClassKind;
    case stCollections:
      return {};
    default:
      return kStringKinds;
  }
}

plat::PPropInfo FindPublished(plat::TObject* object, std::string_view name) {
  return TqlPropInfoList(object, kAllButMethods).FindProperty(name);
}

}  // namespace

// Whether entry still names an existing component (or the owner) and a property of it of the
// list's kinds. Kind stFonts stands for the CharSets list too.
static bool EntryStillMatches(plat::TComponent* owner, std::string_view entry, TStringsType kind,
                              char delim) {
  const TEntryRef ref = TEntryRef::OfEntry(entry, delim);
  std::string_view component_name = ref.Component();
  std::string_view property_name;
  if (kind == stMultiLines || kind == stOtherStrings) {
    property_name = ref.Path();
  } else if (kind == stCollections) {
    property_name = ref.CollectionPath();
  } else {
    component_name = ref.Ident();
    property_name = KindPropertyName(kind);
  }
  if (component_name.empty()) return false;

  plat::TObject* object = nullptr;
  if (component_name == owner->Name() || component_name == owner->ClassName()) {
    object = owner;
  } else {
    object = owner->FindComponent(component_name);
  }
  if (object == nullptr) return false;

  const plat::TTypeKinds kinds = KindsOf(kind);
  auto kind_fits = [&](plat::PPropInfo prop) {
    return kind == stCollections || kinds.Contains(prop->Kind());
  };
  const auto [holder_name, sub_name] = TEntryRef::SplitAtDot(property_name);
  if (property_name.find('.') == std::string_view::npos) {
    plat::PPropInfo prop = FindPublished(object, property_name);
    return prop != nullptr && kind_fits(prop);
  }
  plat::PPropInfo holder_prop = FindPublished(object, holder_name);
  if (holder_prop == nullptr || holder_prop->Kind() != plat::tkClass) return false;
  plat::TObject* holder = GetObjectProperty(object, holder_prop);
  if (holder == nullptr) return false;
  plat::PPropInfo prop = FindPublished(holder, sub_name);
  return prop != nullptr && kind_fits(prop);
}

void TqlCustomLang::ValidateTranslationLists() {
  plat::TComponent* owner = Owner();
  if (owner == nullptr) return;
  const std::pair<TStrings*, TStringsType> lists[] = {{Captions(), stCaptions},
                                                      {Hints(), stHints},
                                                      {DisplayLabels(), stDisplayLabels},
                                                      {Fonts(), stFonts},
                                                      {CharSets(), stFonts},
                                                      {MultiLines(), stMultiLines},
                                                      {OtherStrings(), stOtherStrings},
                                                      {Collections(), stCollections}};
  std::string entry;
  for (auto [list, kind] : lists) {
    TListUpdate update(list);
    int i = 0;
    while (i < list->Count()) {
      list->ReadString(i, entry);
      if (EntryStillMatches(owner, entry, kind, LanguageColumnsOf(*this).delim)) {
        ++i;
      } else {
        list->Delete(i);
      }
    }
  }
}

}  // namespace ql
