// Applying one translation list: the entry walk of the text, font, string-list and locale kinds,
// and the walk of collection items, which deletes the entries that no longer resolve.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/charsets.h"
#include "engine/entry_paths.h"
#include "engine/lang_component.h"
#include "engine/list_update.h"
#include "engine/locales.h"
#include "engine/prop_access.h"
#include "ini/memini_text.h"
#include "platform/controls/control.h"
#include "platform/controls/form.h"
#include "platform/controls/list_controls.h"
#include "platform/graphics/font.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/filenames.h"
#include "platform/rtl/strutils.h"
#include "platform/typinfo/prop_list.h"
#include "platform/typinfo/prop_values.h"

namespace ql {

using plat::PPropInfo;
using plat::TComponent;
using plat::TObject;
using plat::TStrings;

namespace {

// The property each kind without a path translates.
std::string_view ItemName(TStringsType kind) {
  switch (kind) {
    case stCaptions:
      return "Caption";
    case stHints:
      return "Hint";
    case stDisplayLabels:
      return "DisplayLabel";
    case stFonts:
      return "Font";
    default:
      return {};
  }
}

// The text of a string list as a collection value compares with: its lines joined with CR LF.
std::string JoinedLines(const TStrings* list) {
  std::string text;
  for (int i = 0; i < list->Count(); ++i) {
    if (i > 0) text += "\r\n";
    text += list->Strings(i);
  }
  return text;
}

// Overwrites target's lines with those of lines, appending where target is shorter and cutting
// its surplus from the end. The target object stays (whatever refers to it stays valid); a sorted
// list takes the lines in their given order and is sorted again afterwards.
void ReplaceLines(TStrings* target, const TStrings& lines) {
  auto* sorted_list = plat::As<plat::TStringList>(target);
  const bool was_sorted = sorted_list != nullptr && sorted_list->Sorted();
  TListUpdate update(target);
  if (was_sorted) sorted_list->SetSorted(false);
  for (int i = 0; i < lines.Count(); ++i) {
    if (i < target->Count()) {
      if (target->Strings(i) != lines.Strings(i)) target->SetStrings(i, lines.Strings(i));
    } else {
      target->Add(lines.Strings(i));
    }
  }
  while (target->Count() > lines.Count()) target->Delete(target->Count() - 1);
  if (was_sorted) sorted_list->SetSorted(true);
}

void ReplaceFromCommaText(TStrings* target, std::string_view value) {
  plat::TStringList lines;
  lines.SetCommaText(value);
  ReplaceLines(target, lines);
}

// Whether value names a file relative to somewhere ("..", ".\").
bool IsRelativeFileName(std::string_view value) {
  return value.find("..") != std::string_view::npos || value.find(".\\") != std::string_view::npos;
}

}  // namespace

void TqlCustomLang::ApplyList(TStrings* list, TStringsType kind) {
  if (list == nullptr) return;
  PruneTranslationList(list, kind);
  if (list->Count() == 0) return;
  if (kind == stCollections) {
    ApplyCollectionEntries(list);
  } else {
    ApplyEntries(list, kind);
  }
}

// What one walk over a list looks up once: the descriptors it asks each component class for, and,
// for the Fonts walk, each component's charset name in the active language (the first CharSets
// entry of that name, ASCII case ignored), so that no entry searches the CharSets list.
struct TqlCustomLang::TApplyContext {
  struct TClassProps {
    plat::TClass cls;
    PPropInfo item;         // the kind's item property ("Caption", "Hint", ...)
    PPropInfo action;       // a published class property "Action"
    PPropInfo parent_font;  // a published "ParentFont"
  };

  explicit TApplyContext(TStringsType kind) : item_name(ItemName(kind)) {}

  const TClassProps& PropsOf(const TObject* object) const {
    plat::TClass cls = object->ClassType();
    for (const TClassProps& props : classes) {
      if (props.cls == cls) return props;
    }
    classes.push_back(
        {cls, item_name.empty() ? nullptr : plat::GetPropInfo(cls, item_name, kAllButMethods),
         plat::GetPropInfo(cls, "Action", kClassKind),
         plat::GetPropInfo(cls, "ParentFont", {plat::tkEnumeration})});
    return classes.back();
  }
  bool ActionSet(TObject* component) const {
    PPropInfo prop = PropsOf(component).action;
    return prop != nullptr && plat::GetObjectProp(component, prop) != nullptr;
  }
  bool ParentFontOn(TObject* component) const {
    PPropInfo prop = PropsOf(component).parent_font;
    return prop != nullptr && plat::As<plat::TControl>(component) != nullptr &&
           plat::GetOrdProp(component, prop) != 0;
  }

  std::string_view item_name;
  mutable std::vector<TClassProps> classes;  // few classes per window: a linear search is enough
  std::unordered_map<std::string, std::string> charsets;

  const std::string* CharsetOf(std::string_view name) const {
    auto it = charsets.find(FoldedName(name));
    return it == charsets.end() ? nullptr : &it->second;
  }
  static std::string FoldedName(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return folded;
  }
};

void TqlCustomLang::ApplyEntries(TStrings* list, TStringsType kind) {
  TApplyContext context(kind);
  if (kind == stFonts) {
    TStrings* charsets = CharSets();
    for (int i = 0; i < charsets->Count(); ++i) {
      std::string entry = charsets->Strings(i);
      context.charsets.emplace(
          TApplyContext::FoldedName(ExtractDelimitedValue(entry, lang_delim_, 0)),
          ExtractDelimitedValue(entry, lang_delim_, active_language_));
    }
  }
  int start = 0;
  if ((kind == stCaptions || kind == stHints || kind == stFonts) &&
      plat::As<plat::TCustomForm>(Owner()) != nullptr && IsOwnerTranslatable() &&
      plat::StartsStr(Owner()->ClassName() + lang_delim_, list->Strings(0))) {
    start = 1;
  }
  const int count = list->Count();
  for (int i = start; i < count; ++i) {
    std::string entry;
    try {
      entry = list->Strings(i);
    } catch (const plat::EListError&) {
    }
    try {
      ApplyEntry(entry, i, list, kind, context);
    } catch (const plat::EListError&) {
      // A list index error ends this entry only.
    }
  }
}

void TqlCustomLang::ApplyEntry(const std::string& entry, int index, TStrings* list,
                               TStringsType kind, const TApplyContext& context) {
  const bool path_kind = kind == stMultiLines || kind == stOtherStrings;
  std::string_view ident = std::string_view(entry).substr(0, entry.find(lang_delim_));
  std::string_view name = ident;
  std::string_view path = ItemName(kind);
  if (path_kind) {
    size_t dot = ident.find('.');
    name = ident.substr(0, dot);
    path = dot == std::string_view::npos ? std::string_view() : ident.substr(dot + 1);
  }
  if (do_not_translate_->IndexOf(name) >= 0) return;
  std::string value = EntryValue(list, index, entry);

  if (kind == stLocales) {
    SetLocaleItem(plat::FormatSettings(), ident, value);
    return;
  }

  TComponent* component = ResolveEntryComponent(name);
  if (component == nullptr) return;
  TEntryTarget target;
  if (path_kind) {
    // A missing sub-property leaves the entry unresolved as well.
    if (!ResolvePropertyPath(component, path, target)) return;
  } else {
    target.prop = context.PropsOf(component).item;
    if (target.prop == nullptr || !target.prop->CanRead() || !target.prop->CanWrite()) return;
  }
  PPropInfo prop = target.prop;

  switch (kind) {
    case stFonts: {
      auto* font = plat::As<plat::TFont>(GetObjectProperty(component, prop));
      if (font == nullptr) return;
      const bool parent_font = context.ParentFontOn(component);
      if (parent_font) return;
      bool changed = false;
      const std::string* charset_name = context.CharsetOf(name);
      if (auto charset = CharsetByNameIgnoreCase(charset_name ? *charset_name : std::string())) {
        if (font->Charset() != *charset) {
          font->SetCharset(*charset);
          changed = true;
        }
      }
      if (!value.empty() && font->Name() != value) {
        font->SetName(value);
        changed = true;
      }
      if (changed) plat::SetObjectProp(component, prop, font);
      return;
    }
    case stMultiLines: {
      if (target.has_sub) {
        if (value.empty()) return;
        auto* lines = plat::As<TStrings>(GetObjectProperty(target.sub_object, target.sub_prop));
        if (lines != nullptr && lines->CommaText() != value) ReplaceFromCommaText(lines, value);
        return;
      }
      TObject* object = nullptr;
      try {
        object = GetObjectProperty(component, prop);
      } catch (const plat::Exception&) {
        return;
      }
      auto* lines = plat::As<TStrings>(object);
      if (value.empty() || lines == nullptr || lines->CommaText() == value) return;
      auto* list_control = plat::As<plat::TCustomListControl>(component);
      const int item_index = list_control != nullptr ? list_control->ItemIndex() : -1;
      ReplaceFromCommaText(lines, value);
      if (list_control != nullptr) list_control->SetItemIndex(item_index);
      return;
    }
    default:
      break;
  }

  // Captions, hints, display labels and other strings: nothing written here raises.
  try {
    if (value.empty()) return;
    if (kind == stOtherStrings && target.has_sub) {
      std::string shown = GetPropertyText(target.sub_object, target.sub_prop);
      if (shown == value) return;
      if (target.sub_prop->Kind() == plat::tkWString) {
        plat::SetWideStrProp(target.sub_object, target.sub_prop, plat::AnsiToWide(value));
      } else {
        SetPropertyText(target.sub_object, target.sub_prop, value);
      }
      return;
    }
    if (!kStringKinds.Contains(prop->Kind())) return;
    std::string shown = GetPropertyText(component, prop);
    if (shown == value) return;
    if (kind == stDisplayLabels || kind == stOtherStrings) {
      if (IsRelativeFileName(value) && plat::ExpandFileName(value) == shown) return;
    } else if (context.ActionSet(component)) {
      return;  // the action gives the caption and hint
    }
    SetPropertyText(component, prop, value);
  } catch (...) {
  }
}

void TqlCustomLang::ApplyCollectionEntries(TStrings* list) {
  TComponent* owner = Owner();
  int i = 0;
  while (i < list->Count()) {
    std::string entry;
    try {
      entry = list->Strings(i);
    } catch (const plat::EListError&) {
    }
    std::string_view ident = std::string_view(entry).substr(0, entry.find(lang_delim_));
    if (do_not_translate_->IndexOf(ident.substr(0, ident.find('.'))) >= 0) {
      ++i;
      continue;
    }
    std::string value = EntryValue(list, i, entry);
    TItemTarget target;
    if (!ResolveItemPath(owner, ident, target)) {
      list->Delete(i);
      continue;
    }
    if (target.strings != nullptr) {
      if (!value.empty() && value != JoinedLines(target.strings)) {
        plat::TStringList lines;
        lines.SetText(value);
        ReplaceLines(target.strings, lines);
      }
    } else {
      std::string shown;
      try {
        shown = GetPropertyText(target.object, target.prop);
      } catch (const plat::Exception&) {
      }
      if (!value.empty() && value != shown) SetPropertyText(target.object, target.prop, value);
    }
    ++i;
  }
}

}  // namespace ql
