/*
 * Resolves entry identifiers to the objects and published properties that receive their values.
 * Both resolvers reset the target first and return false at the first missing link. A failed call
 * may therefore leave some target fields set, but never stale ones from an earlier call.
 */
#include "engine/reflect/entry_paths.h"

#include <string>

#include "engine/lists/entry_ref.h"
#include "engine/lists/text_routines.h"
#include "engine/reflect/prop_access.h"
#include "platform/classes/collection.h"
#include "platform/rtl/numconv.h"
#include "platform/typinfo/prop_list.h"

namespace ql {

using plat::PPropInfo;
using plat::TObject;

namespace {

// Null-safe: a missing property counts as not read-write.
bool ReadWrite(PPropInfo prop) {
  return prop != nullptr && prop->CanRead() && prop->CanWrite();
}

}  // namespace

bool ResolvePropertyPath(plat::TComponent* component, std::string_view property_path,
                         TEntryTarget& target) {
  target = {};
  if (component == nullptr) return false;
  const auto [name, sub_name] = TEntryRef::SplitAtDot(property_path);
  // Single look-ups go through the class's name index; they find what FindProperty finds.
  target.prop = plat::GetPropInfo(component, name, kAllButMethods);
  if (!ReadWrite(target.prop)) return false;
  // Without a dot, the top-level property alone is the target.
  if (property_path.find('.') == std::string_view::npos) return true;
  target.has_sub = true;
  target.sub_object = GetObjectProperty(component, target.prop);
  if (target.sub_object == nullptr) return false;
  target.sub_prop = plat::GetPropInfo(target.sub_object, sub_name, kAllButMethods);
  // The sub-property is only required to exist; unlike the top-level one, it is not checked for
  // read and write access.
  return target.sub_prop != nullptr;
}

bool ResolveItemPath(plat::TComponent* owner, std::string_view ident, TItemTarget& target) {
  target = {};
  if (owner == nullptr) return false;
  const TEntryRef ref(ident);
  if (!ref.HasPath()) return false;
  plat::TComponent* component = owner->FindComponent(ref.Component());
  if (component == nullptr) return false;
  if (!ref.HasItemIndex()) return false;

  const std::string_view collection_path = ref.CollectionPath();
  // An index that is not a decimal integer names no item: the entry does not resolve, as pruning
  // treats it, rather than stopping the language switch.
  int index = 0;
  if (!plat::TryStrToInt(ref.IndexText(), index)) return false;
  const std::string_view item_path = ref.ItemPath();

  // The collection, possibly behind a holder object ("Properties.Columns").
  TObject* holder = component;
  // With "Properties.Columns", the component's Properties property supplies the holder, and
  // everything after the first dot, "Columns", names the collection on it.
  std::string_view collection_name = collection_path;
  size_t dot = collection_path.find('.');
  PPropInfo prop =
      TqlPropInfoList(component, kAllButMethods).FindProperty(collection_path.substr(0, dot));
  if (prop == nullptr) return false;
  if (dot != std::string_view::npos) {
    holder = GetObjectProperty(component, prop);
    if (holder == nullptr) return false;
    collection_name = collection_path.substr(dot + 1);
    prop = TqlPropInfoList(holder, kAllButMethods).FindProperty(collection_name);
    if (prop == nullptr) return false;
  }
  auto* collection = plat::As<plat::TCollection>(GetObjectProperty(holder, prop));
  // A property that holds no collection fails, and so does an index outside 0..Count-1: index 3 of
  // a three-item collection is out of range.
  if (collection == nullptr || index < 0 || index >= collection->Count()) return false;
  TObject* object = collection->Items(index);

  // The item's property, or one property of the object it holds.
  if (item_path.find('.') == std::string_view::npos) {
    prop = TqlPropInfoList(object, kAllButMethods).FindProperty(item_path);
  } else {
    // Only the first two dot-separated words are used: "Font.Name.X" looks up Font, then Name on
    // the object that Font holds.
    const TByteSet dots{'.'};
    PPropInfo holder_prop =
        TqlPropInfoList(object, kAllButMethods).FindProperty(NthWord(1, item_path, dots));
    if (!ReadWrite(holder_prop) || holder_prop->Kind() != plat::tkClass) return false;
    object = GetObjectProperty(object, holder_prop);
    if (object == nullptr) return false;
    prop = TqlPropInfoList(object, kAllButMethods).FindProperty(NthWord(2, item_path, dots));
  }
  if (prop == nullptr) return false;
  // A class property is accepted without read-write access as long as it holds an object; strings
  // stays null when that object is not a string list.
  if (prop->Kind() == plat::tkClass) {
    TObject* held = GetObjectProperty(object, prop);
    if (held == nullptr) return false;
    target.strings = plat::As<plat::TStrings>(held);
  } else if (!ReadWrite(prop)) {
    return false;
  }
  target.object = object;
  target.prop = prop;
  return true;
}

}  // namespace ql
