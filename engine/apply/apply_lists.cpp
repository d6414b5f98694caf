// Applying one translation list: the entry walk of the text, font, string-list and locale kinds,
// and the walk of collection items, which deletes the entries that no longer resolve.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/apply/apply_language.h"
#include "engine/apply/internal/entry_value.h"
#include "engine/component/lang_component.h"
#include "engine/component/list_pruning.h"
#include "engine/component/owned_state.h"
#include "engine/lists/entry_ref.h"
#include "engine/lists/list_update.h"
#include "engine/locale/charsets.h"
#include "engine/locale/locales.h"
#include "engine/reflect/entry_paths.h"
#include "engine/reflect/prop_access.h"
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

// The text of a string list as a collection value compares with: its lines joined with CR LF.
std::string JoinedLines(const TStrings* list) {
  std::string text;
  for (int i = 0; i < list->Count(); ++i) {
    if (i > 0) text += "\r\n";
    text += list->Strings(i);
  }
  return text;
}

// The lines of a value, split by the platform's own comma-text or text rules into plain storage
// that keeps its capacity from one entry to the next (no change notifications, no objects).
class TLineBuffer : public TStrings {
 public:
  const std::vector<std::string>& Lines() const { return lines_; }

  void Insert(int index, std::string_view s) override { lines_.emplace(lines_.begin() + index, s); }
  void Delete(int index) override { lines_.erase(lines_.begin() + index); }
  void Clear() override { lines_.clear(); }

 protected:
  std::string Get(int index) const override { return lines_[static_cast<size_t>(index)]; }
  int GetCount() const override { return static_cast<int>(lines_.size()); }

 private:
  std::vector<std::string> lines_;
};

// Overwrites target's lines with lines, appending where target is shorter and cutting its surplus
// from the end. The target object stays (whatever refers to it stays valid); a sorted list takes
// the lines in their given order and is sorted again afterwards.
void ReplaceLines(TStrings* target, const std::vector<std::string>& lines) {
  auto* sorted_list = plat::As<plat::TStringList>(target);
  const bool was_sorted = sorted_list != nullptr && sorted_list->Sorted();
  const int count = static_cast<int>(lines.size());
  TListUpdate update(target);
  if (was_sorted) sorted_list->SetSorted(false);
  for (int i = 0; i < count; ++i) {
    const std::string& line = lines[static_cast<size_t>(i)];
    if (i < target->Count()) {
      if (target->Strings(i) != line) target->SetStrings(i, line);
    } else {
      target->Add(line);
    }
  }
  while (target->Count() > count) target->Delete(target->Count() - 1);
  if (was_sorted) sorted_list->SetSorted(true);
}

// Whether the comma text of target differs from value; buffer receives the lines of value either
// way. For a value without a NUL byte, lines that differ from its own settle it without building
// the comma text: the comma text of lines without NUL bytes parses back to the same lines, and
// that of a line with one holds the NUL.
bool CommaTextDiffers(const TStrings& target, std::string_view value, TLineBuffer& buffer) {
  buffer.SetCommaText(value);
  if (value.find('\0') == std::string_view::npos && !target.Equals(&buffer)) return true;
  return target.CommaText() != value;
}

// Whether value names a file relative to somewhere ("..", ".\").
bool IsRelativeFileName(std::string_view value) {
  return value.find("..") != std::string_view::npos || value.find(".\\") != std::string_view::npos;
}

// What one walk over a list looks up once: the descriptors it asks each component class for, and,
// for the Fonts walk, each component's charset name in the active language (the first CharSets
// entry of that name, ASCII case ignored), so that no entry searches the CharSets list. It also
// holds what the prune found for the entries.
struct TApplyContext {
  struct TClassProps {
    plat::TClass cls;
    PPropInfo item;         // the kind's item property ("Caption", "Hint", ...)
    PPropInfo action;       // a published class property "Action"
    PPropInfo parent_font;  // a published "ParentFont"
  };

  TApplyContext(TStringsType kind, const TComponent* owner, const TPruneMemo* pruned)
      : item_name(KindPropertyName(kind)), owner(owner), pruned(pruned) {}

  // The owned component named name as the prune found it for entry index: what FindComponent(name)
  // gives now, as long as no component was added, removed or renamed since (an event of a written
  // property may do that) and entry index still has that name. Null when that cannot be told or
  // the owner has no such component; the caller then resolves the name.
  TComponent* PrunedComponent(int index, std::string_view name) const {
    const size_t at = static_cast<size_t>(index);
    if (pruned == nullptr || pruned->names_version == 0 || pruned->owner != owner ||
        owner->NamesVersion() != pruned->names_version || at >= pruned->names.size() ||
        pruned->names[at] != name) {
      return nullptr;
    }
    return pruned->components[at];
  }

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
  // ResolvePropertyPath, remembering the outcome for the last class and path without a
  // sub-property: consecutive entries mostly name one property of components of one class.
  bool ResolvePath(TComponent* component, std::string_view path, TEntryTarget& target) const {
    if (path.find('.') != std::string_view::npos) {
      return ResolvePropertyPath(component, path, target);
    }
    plat::TClass cls = component->ClassType();
    if (cls != path_class || path != path_name) {
      path_prop = ResolvePropertyPath(component, path, target) ? target.prop : nullptr;
      path_class = cls;
      path_name.assign(path);
    }
    target = {};
    target.prop = path_prop;
    return path_prop != nullptr;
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
  const TComponent* owner;
  const TPruneMemo* pruned;
  mutable std::vector<TClassProps> classes;   // few classes per window: a linear search is enough
  mutable std::string value;                  // the value of the entry being applied
  mutable TLineBuffer lines;                  // the parsed value of a MultiLines entry
  mutable plat::TClass path_class = nullptr;  // the last path resolved without a sub-property
  mutable std::string path_name;
  mutable PPropInfo path_prop = nullptr;  // null when it did not resolve
  std::unordered_map<std::string, std::string> charsets;

  const std::string* CharsetOf(std::string_view name) const {
    if (charsets.empty()) return nullptr;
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

// Writes the value of one entry to what it names.
void ApplyEntry(const TApplyTarget& d, const std::string& entry, int index, TStrings* list,
                TStringsType kind, const TApplyContext& context);

// Walks a pruned list; pruned is what the prune found for its entries (may be null).
void ApplyEntries(const TApplyTarget& d, TStrings* list, TStringsType kind,
                  const TPruneMemo* pruned) {
  TqlCustomLang& self = d.self;
  TApplyContext context(kind, self.Owner(), pruned);
  if (kind == stFonts) {
    TStrings* charsets = self.CharSets();
    for (int i = 0; i < charsets->Count(); ++i) {
      std::string entry = charsets->Strings(i);
      context.charsets.emplace(
          TApplyContext::FoldedName(ExtractDelimitedValue(entry, d.columns.delim, 0)),
          ExtractDelimitedValue(entry, d.columns.delim, d.columns.active_language));
    }
  }
  int start = 0;
  if ((kind == stCaptions || kind == stHints || kind == stFonts) &&
      plat::As<plat::TCustomForm>(self.Owner()) != nullptr && self.IsOwnerTranslatable() &&
      plat::StartsStr(self.Owner()->ClassName() + d.columns.delim, list->Strings(0))) {
    start = 1;
  }
  const int count = list->Count();
  std::string entry;  // one buffer for every entry read
  for (int i = start; i < count; ++i) {
    try {
      list->ReadString(i, entry);
    } catch (const plat::EListError&) {
      entry.clear();
    }
    try {
      ApplyEntry(d, entry, i, list, kind, context);
    } catch (const plat::EListError&) {
      // A list index error ends this entry only.
    }
  }
}

void ApplyEntry(const TApplyTarget& d, const std::string& entry, int index, TStrings* list,
                TStringsType kind, const TApplyContext& context) {
  TqlCustomLang& self = d.self;
  const bool path_kind = kind == stMultiLines || kind == stOtherStrings;
  const TEntryRef ref = TEntryRef::OfEntry(entry, d.columns.delim);
  const std::string_view ident = ref.Ident();
  const std::string_view name = path_kind ? ref.Component() : ident;
  const std::string_view path = path_kind ? ref.Path() : KindPropertyName(kind);
  if (d.do_not_translate->IndexOf(name) >= 0) return;
  std::string& value = context.value;
  ReadEntryValue(d, list, index, entry, value);

  if (kind == stLocales) {
    SetLocaleItem(plat::FormatSettings(), ident, value);
    return;
  }

  TComponent* component = context.PrunedComponent(index, name);
  if (component == nullptr) component = self.ResolveEntryComponent(name);
  if (component == nullptr) return;
  TEntryTarget target;
  if (path_kind) {
    // A missing sub-property leaves the entry unresolved as well.
    if (!context.ResolvePath(component, path, target)) return;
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
      if (charset_name != nullptr) {
        if (auto charset = CharsetByNameIgnoreCase(*charset_name)) {
          if (font->Charset() != *charset) {
            font->SetCharset(*charset);
            changed = true;
          }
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
        if (lines != nullptr && CommaTextDiffers(*lines, value, context.lines)) {
          ReplaceLines(lines, context.lines.Lines());
        }
        return;
      }
      TObject* object = nullptr;
      try {
        object = GetObjectProperty(component, prop);
      } catch (const plat::Exception&) {
        return;
      }
      auto* lines = plat::As<TStrings>(object);
      if (value.empty() || lines == nullptr || !CommaTextDiffers(*lines, value, context.lines)) {
        return;
      }
      auto* list_control = plat::As<plat::TCustomListControl>(component);
      const int item_index = list_control != nullptr ? list_control->ItemIndex() : -1;
      ReplaceLines(lines, context.lines.Lines());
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
      std::string shown = self.GetPropertyText(target.sub_object, target.sub_prop);
      if (shown == value) return;
      if (target.sub_prop->Kind() == plat::tkWString) {
        plat::SetWideStrProp(target.sub_object, target.sub_prop, plat::AnsiToWide(value));
      } else {
        self.SetPropertyText(target.sub_object, target.sub_prop, value);
      }
      return;
    }
    if (!kStringKinds.Contains(prop->Kind())) return;
    std::string shown = self.GetPropertyText(component, prop);
    if (shown == value) return;
    if (kind == stDisplayLabels || kind == stOtherStrings) {
      if (IsRelativeFileName(value) && plat::ExpandFileName(value) == shown) return;
    } else if (context.ActionSet(component)) {
      return;  // the action gives the caption and hint
    }
    self.SetPropertyText(component, prop, value);
  } catch (...) {
  }
}

// The Collections walk: entries whose item does not resolve are deleted from the list.
void ApplyCollectionEntries(const TApplyTarget& d, TStrings* list) {
  TqlCustomLang& self = d.self;
  TComponent* owner = self.Owner();
  int i = 0;
  while (i < list->Count()) {
    std::string entry;
    try {
      entry = list->Strings(i);
    } catch (const plat::EListError&) {
    }
    const TEntryRef ref = TEntryRef::OfEntry(entry, d.columns.delim);
    if (d.do_not_translate->IndexOf(ref.Component()) >= 0) {
      ++i;
      continue;
    }
    std::string value = EntryValue(d, list, i, entry);
    TItemTarget target;
    // An item property that takes no text (a number, an object other than a string list) is as
    // unresolvable as a missing one.
    if (!ResolveItemPath(owner, ref.Ident(), target) ||
        (target.strings == nullptr && !kStringKinds.Contains(target.prop->Kind()))) {
      list->Delete(i);
      continue;
    }
    if (target.strings != nullptr) {
      if (!value.empty() && value != JoinedLines(target.strings)) {
        TLineBuffer lines;
        lines.SetText(value);
        ReplaceLines(target.strings, lines.Lines());
      }
    } else {
      std::string shown;
      try {
        shown = self.GetPropertyText(target.object, target.prop);
      } catch (const plat::Exception&) {
      }
      if (!value.empty() && value != shown) self.SetPropertyText(target.object, target.prop, value);
    }
    ++i;
  }
}

}  // namespace

void ApplyList(TqlCustomLang& lang, TStrings* list, TStringsType kind) {
  if (list == nullptr) return;
  const TApplyTarget d(lang);
  const TPruneMemo* pruned = PruneEntries(lang, list, kind);
  if (list->Count() == 0) return;
  if (kind == stCollections) {
    ApplyCollectionEntries(d, list);
  } else {
    ApplyEntries(d, list, kind, pruned);
  }
}

}  // namespace ql
