// Extended translations at work: resolving a property path from the owner window, reading and
// writing a property of any kind as text, and applying the active language's values.
#include <string>

#include "engine/component/internal/lang_private.h"
#include "engine/component/lang_component.h"
#include "engine/component/test_mode.h"
#include "engine/extended/extended_items.h"
#include "engine/lists/text_routines.h"
#include "engine/reflect/prop_access.h"
#include "ini/memini_text.h"
#include "platform/classes/collection.h"
#include "platform/rtl/numconv.h"
#include "platform/rtl/strutils.h"
#include "platform/typinfo/prop_values.h"

namespace ql {

using plat::PPropInfo;
using plat::TObject;
using plat::TPersistent;

namespace {

// Gives the segment after the last dot, or the whole path when it has no dot. For example,
// "Grid.Columns[2].Title" gives "Title".
std::string_view AfterLastDot(std::string_view path) {
  size_t dot = path.rfind('.');
  return dot == std::string_view::npos ? path : path.substr(dot + 1);
}

// Overwrites list's lines with the items of comma text, appending and cutting as needed.
void WriteLinesFromCommaText(plat::TStrings* list, std::string_view text) {
  plat::TStringList lines;
  lines.SetCommaText(text);
  for (int i = 0; i < lines.Count(); ++i) {
    if (i < list->Count()) {
      list->SetStrings(i, lines.Strings(i));
    } else {
      list->Add(lines.Strings(i));
    }
  }
  while (list->Count() > lines.Count()) list->Delete(list->Count() - 1);
}

}  // namespace

// Finds the object that holds the path's final property. The first segment names the owner when
// the path starts with the owner's class name and a dot, and otherwise names an owned component.
// Each further segment up to the last dot is followed through ResolvePathStep. For example,
// "TForm1.Font.Size" reaches the owner, then its Font, and returns the Font. A path without a dot
// returns null.
TPersistent* TqlCustomLang::ResolvePathObject(std::string_view path) const {
  plat::TComponent* owner = Owner();
  if (owner == nullptr) return nullptr;
  const size_t dot = path.find('.');
  TPersistent* object = nullptr;
  if (plat::StartsStr(owner->ClassName() + ".", path)) {
    object = owner;
  } else {
    // When the class-name prefix matches, the owner is used even if a component of that name
    // exists.
    object = owner->FindComponent(path.substr(0, dot));
  }
  if (object == nullptr || dot == std::string_view::npos) return nullptr;
  std::string_view rest = path.substr(dot + 1);
  // The whole remaining text is passed on each step, and ResolvePathStep reads only up to its
  // first '[' or '.'.
  for (size_t next = rest.find('.'); next != std::string_view::npos; next = rest.find('.')) {
    object = ResolvePathStep(rest, object);
    if (object == nullptr) return nullptr;
    rest.remove_prefix(next + 1);
  }
  return object;
}

// The property name is tried up to the first '[' and then up to the first '.'. So
// "Items[3].Caption" finds Items, and "Font.Size" falls back to Font. A property that is not
// object-typed stops the walk with null.
TPersistent* TqlCustomLang::ResolvePathStep(std::string_view rest, TPersistent* obj) const {
  if (obj == nullptr) return nullptr;
  TqlPropInfoList props(obj, kAllButMethods);
  const size_t open = rest.find('[');
  PPropInfo prop = props.FindProperty(rest.substr(0, open));
  if (prop == nullptr) prop = props.FindProperty(rest.substr(0, rest.find('.')));
  if (prop == nullptr || prop->Kind() != plat::tkClass) return nullptr;
  TObject* value = plat::GetObjectProp(obj, prop);
  if (auto* collection = plat::As<plat::TCollection>(value)) {
    // The index text runs from just after '[' to ']'. For example, "Columns[2].Title" reads "2"
    // and returns item 2. With no '[', the index text is empty.
    size_t from = open == std::string_view::npos ? rest.size() : open + 1;
    size_t close = rest.find(']');
    std::string_view index_text = close == std::string_view::npos || close < from
                                      ? rest.substr(from)
                                      : rest.substr(from, close - from);
    // An index that is not a decimal integer, or names no item, does not resolve: a translation
    // file's path to a missing item would otherwise stop every language switch of the window.
    int index = 0;
    if (!plat::TryStrToInt(index_text, index) || index < 0 || index >= collection->Count()) {
      return nullptr;
    }
    return collection->Items(index);
  }
  // A non-collection value is passed on only when it is a TPersistent; otherwise the result is
  // null.
  return plat::As<TPersistent>(value);
}

// Builds the text form for each property kind. Integers go through a 32-bit cast, Int64 values are
// given in full, enumerations and sets are given by name, and strings are read with the active
// charset. A string list gives its comma text. Any other kind, or an unresolved object or
// property, gives an empty string.
std::string TqlCustomLang::ReadPathValue(std::string_view path) const {
  TPersistent* object = ResolvePathObject(path);
  if (object == nullptr) return {};
  PPropInfo prop = TqlPropInfoList(object, kAllButMethods).FindProperty(AfterLastDot(path));
  if (prop == nullptr) return {};
  switch (prop->Kind()) {
    case plat::tkInteger:
      return plat::IntToStr(static_cast<int32_t>(plat::GetOrdProp(object, prop)));
    case plat::tkInt64:
      return std::to_string(plat::GetInt64Prop(object, prop));
    case plat::tkEnumeration:
      return plat::GetEnumProp(object, prop);
    case plat::tkFloat:
      return plat::FloatToStr(plat::GetFloatProp(object, prop));
    case plat::tkSet:
      return plat::GetSetProp(object, prop, false);
    case plat::tkString:
    case plat::tkLString:
    case plat::tkWString:
    case plat::tkChar:
    case plat::tkWChar:
      return GetPropertyText(object, prop);
    case plat::tkClass:
      if (auto* list = plat::As<plat::TStrings>(plat::GetObjectProp(object, prop))) {
        return list->CommaText();
      }
      return {};
    default:
      return {};
  }
}

// Writes in the same text forms that ReadPathValue reads. The catch covers the setters as well as
// the conversions, so, for example, "abc" written to an integer property leaves the old value in
// place.
void TqlCustomLang::WritePathValue(std::string_view path, const std::string& text) const {
  TPersistent* object = ResolvePathObject(path);
  if (object == nullptr) return;
  PPropInfo prop = TqlPropInfoList(object, kAllButMethods).FindProperty(AfterLastDot(path));
  if (prop == nullptr) return;
  try {
    switch (prop->Kind()) {
      case plat::tkInteger:
        plat::SetOrdProp(object, prop, plat::StrToInt(text));
        break;
      case plat::tkInt64:
        // Written values go through the 32-bit conversion, as the stored texts always did.
        plat::SetInt64Prop(object, prop, static_cast<int64_t>(plat::StrToInt(text)));
        break;
      case plat::tkEnumeration:
        plat::SetEnumProp(object, prop, text);
        break;
      case plat::tkFloat:
        plat::SetFloatProp(object, prop, plat::StrToFloat(text));
        break;
      case plat::tkSet:
        plat::SetSetProp(object, prop, text);
        break;
      case plat::tkString:
      case plat::tkLString:
      case plat::tkWString:
      case plat::tkChar:
      case plat::tkWChar:
        SetPropertyText(object, prop, text);
        break;
      case plat::tkClass:
        if (auto* list = plat::As<plat::TStrings>(plat::GetObjectProp(object, prop))) {
          // Only string lists take comma text; other object properties are left unchanged.
          WriteLinesFromCommaText(list, text);
        }
        break;
      default:
        break;
    }
  } catch (...) {
    // The property keeps its value; a failed conversion is not reported.
  }
}

// For each item, the value comes from the active language's field of Values (field index active -
// 1, so language 2 reads field 1). Each fallback is tried only while the value is still empty, in
// order: the default language's field, when UseDefaultLanguage is on and the default differs from
// the active language; a pseudo-translation of the first field in test mode; then the first field
// itself with ttGetDefault.
void TqlCustomLang::ApplyExtendedTranslations() {
  const TByteSet delims{d_->columns.delim};
  const bool test_mode = IsInTestMode(this);
  for (int i = 0; i < d_->extended_translations_->Count(); ++i) {
    TqlExtendedItem* item = d_->extended_translations_->Items(i);
    const std::string& values = item->Values();
    std::string value =
        ExtractDelimitedValue(values, d_->columns.delim, d_->columns.active_language - 1);
    if (d_->columns.use_default_language && value.empty() &&
        d_->columns.active_language != d_->columns.default_language) {
      value = ExtractDelimitedValue(values, d_->columns.delim, d_->columns.default_language - 1);
    }
    if (value.empty() && test_mode) value = PseudoTranslate(this, NthWord(1, values, delims));
    // An empty value is never written; with ttGetDefault it takes language 1 first.
    if (value.empty() && d_->columns.translate_type == ttGetDefault)
      value = NthWord(1, values, delims);
    // The item's identifier is the property path that WritePathValue resolves from the owner.
    if (!value.empty()) WritePathValue(item->Identifier(), value);
  }
}

}  // namespace ql
