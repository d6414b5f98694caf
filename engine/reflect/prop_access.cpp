// The engine's property-descriptor list, the look-ups built on it, and the text access of string
// properties, which converts wide strings with a charset's code page.
#include "engine/reflect/prop_access.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

#include "engine/locale/charsets.h"
#include "platform/controls/control.h"
#include "platform/graphics/font.h"
#include "platform/rtl/text_compare.h"
#include "platform/typinfo/prop_list.h"
#include "platform/typinfo/prop_values.h"

namespace ql {

using plat::PPropInfo;
using plat::TObject;

namespace {

// Sorted listings per class and kind set. A class's published properties are fixed once it is
// described, so a listing never goes stale; entries live as long as the process.
const std::vector<PPropInfo>& CachedListing(plat::TClass cls, plat::TTypeKinds kinds) {
  static std::mutex mutex;
  static std::map<std::pair<plat::TClass, uint64_t>, std::vector<PPropInfo>> listings;
  std::lock_guard lock(mutex);
  auto key = std::make_pair(cls, kinds.Bits());
  auto it = listings.find(key);
  if (it == listings.end()) it = listings.emplace(key, plat::GetPropInfos(cls, kinds)).first;
  return it->second;
}

plat::TFont* HeldFont(TObject* component) {
  PPropInfo prop = plat::GetPropInfo(component, "Font", kClassKind);
  if (prop == nullptr) return nullptr;
  return plat::As<plat::TFont>(plat::GetObjectProp(component, prop));
}

}  // namespace

TqlPropInfoList::TqlPropInfoList(const TObject* instance, plat::TTypeKinds kinds)
    : props_(&CachedListing(instance != nullptr ? instance->ClassType() : nullptr, kinds)) {}

PPropInfo TqlPropInfoList::FindProperty(std::string_view name) const {
  // The listing is sorted by the same ASCII-folded comparison, so the first match is found by
  // binary search.
  auto it = std::lower_bound(props_->begin(), props_->end(), name,
                             [](PPropInfo prop, std::string_view key) {
                               return plat::CompareText(prop->Name(), key) < 0;
                             });
  if (it != props_->end() && plat::SameText((*it)->Name(), name)) return *it;
  return nullptr;
}

TObject* GetObjectProperty(TObject* instance, PPropInfo prop) {
  if (instance == nullptr || prop == nullptr || prop->Kind() != plat::tkClass) return nullptr;
  return plat::GetObjectProp(instance, prop);
}

bool HasProperty(const TObject* component, std::string_view name, plat::TTypeKinds kinds,
                 std::string_view type_name) {
  if (component == nullptr) return false;
  PPropInfo prop = plat::GetPropInfo(component, name, kAllButMethods);
  if (prop == nullptr || !kinds.Contains(prop->Kind())) return false;
  return type_name.empty() || plat::SameText(prop->TypeName(), type_name);
}

std::string GetFontName(TObject* component) {
  plat::TFont* font = HeldFont(component);
  return font != nullptr ? font->Name() : std::string();
}

uint8_t GetFontCharset(TObject* component) {
  plat::TFont* font = HeldFont(component);
  return font != nullptr ? font->Charset() : 0;
}

bool HasActionSet(TObject* component) {
  PPropInfo prop = plat::GetPropInfo(component, "Action", kClassKind);
  return prop != nullptr && plat::GetObjectProp(component, prop) != nullptr;
}

bool FollowsParentFont(TObject* component) {
  if (plat::As<plat::TControl>(component) == nullptr) return false;
  PPropInfo prop = plat::GetPropInfo(component, "ParentFont", {plat::tkEnumeration});
  return prop != nullptr && plat::GetOrdProp(component, prop) != 0;
}

std::string ReadPropertyText(TObject* instance, PPropInfo prop, int charset) {
  if (instance == nullptr || prop == nullptr) return {};
  if (prop->Kind() == plat::tkWString) {
    return WideToAnsiWithCharset(plat::GetWideStrProp(instance, prop), charset);
  }
  return plat::GetStrProp(instance, prop);
}

void WritePropertyText(TObject* instance, PPropInfo prop, const std::string& value, int charset) {
  if (instance == nullptr || prop == nullptr) return;
  if (prop->Kind() == plat::tkWString) {
    plat::SetWideStrProp(instance, prop, AnsiToWideWithCharset(value, charset));
  } else {
    plat::SetStrProp(instance, prop, value);
  }
}

}  // namespace ql
