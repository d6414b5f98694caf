/*
 * Collects one control's translation entries. It scans each list of kControlKinds for lines whose
 * first field names the control, adds a caption or hint the control shows that no line holds, and
 * then adds its extended translations of a string kind. EntryNameOf supplies the name every match
 * is made against. Each list line is split at the component's delimiter: field 0 is the identifier
 * and field N is language N.
 */
#include "engine/translate_in_place/control_entries.h"

#include "engine/component/lang_component.h"
#include "engine/extended/extended_items.h"
#include "engine/reflect/prop_access.h"
#include "ini/memini_text.h"
#include "platform/classes/strings.h"
#include "platform/rtl/text_compare.h"
#include "platform/typinfo/prop_list.h"

namespace ql {

namespace {

// The lists whose entries name one control, in list order, and whether an identifier is the
// control's name alone (else the name, "." and a property path).
struct TControlKind {
  TStringsType kind;
  bool path;
};
// The order here is the order of the returned entries; path true means identifiers of the form
// name.property.
constexpr TControlKind kControlKinds[] = {
    {stCaptions, false},  {stHints, false},       {stDisplayLabels, false},
    {stMultiLines, true}, {stOtherStrings, true}, {stCollections, true},
};

std::string_view KindProperty(TStringsType kind) {
  switch (kind) {
    case stCaptions:
      return "Caption";
    case stHints:
      return "Hint";
    default:
      return "DisplayLabel";
  }
}

// With path, ident must be name, a dot and more: for name Button1, "button1.Items" matches but
// "Button10.Items" does not, because its character after the name is 0, not a dot.
bool BelongsTo(std::string_view ident, std::string_view name, bool path) {
  if (!path) return plat::SameText(ident, name);
  return ident.size() > name.size() && ident[name.size()] == '.' &&
         plat::SameText(ident.substr(0, name.size()), name);
}

// The text control shows in its string property name; "" without one.
bool ShownText(TqlCustomLang& lang, plat::TComponent* control, std::string_view name,
               std::string& text) {
  plat::PPropInfo prop = plat::GetPropInfo(control, name, kStringKinds);
  if (prop == nullptr) return false;
  text = lang.GetPropertyTextByName(control, name);
  return true;
}

}  // namespace

std::string EntryNameOf(const TqlCustomLang& lang, const plat::TComponent* control) {
  if (control == lang.Owner()) return std::string(control->ClassName());
  return control->Name();
}

std::vector<TControlEntry> FindControlEntries(TqlCustomLang& lang, plat::TComponent* control) {
  std::vector<TControlEntry> entries;
  plat::TComponent* owner = lang.Owner();
  // Only the owner itself or a component it owns directly has entries.
  if (control == nullptr || owner == nullptr || (control != owner && control->Owner() != owner)) {
    return entries;
  }
  const std::string name = EntryNameOf(lang, control);
  const char delim = lang.LangDelim();
  const int active = lang.ActiveLanguage();
  for (const TControlKind& k : kControlKinds) {
    plat::TStrings* list = lang.GetTranslationList(k.kind);
    bool found = false;
    if (list != nullptr) {
      for (int i = 0; i < list->Count(); ++i) {
        const std::string entry = list->Strings(i);
        const std::string ident = ExtractDelimitedValue(entry, delim, 0);
        if (!BelongsTo(ident, name, k.path)) continue;
        found = true;
        TControlEntry e;
        e.kind = k.kind;
        e.identifier = ident;
        // For "Memo1.Lines" and name Memo1 the property is "Lines"; single-name kinds use their
        // fixed property.
        e.property = k.path ? ident.substr(name.size() + 1) : std::string(KindProperty(k.kind));
        e.source = ExtractDelimitedValue(entry, delim, 1);
        e.value = ExtractDelimitedValue(entry, delim, active);
        entries.push_back(std::move(e));
      }
    }
    // A caption or hint the control shows without an entry: offered, added when edited.
    if (found || list == nullptr || (k.kind != stCaptions && k.kind != stHints)) continue;
    std::string shown;
    if (!ShownText(lang, control, KindProperty(k.kind), shown)) continue;
    // An empty caption is still offered, an empty hint is not.
    if (k.kind == stHints && shown.empty()) continue;
    TControlEntry e;
    e.kind = k.kind;
    e.identifier = name;
    e.property = std::string(KindProperty(k.kind));
    e.exists = false;
    e.source = shown;
    // Language 1's value is the text shown: the one the control has now.
    if (active == 1) e.value = shown;
    entries.push_back(std::move(e));
  }
  TqlExtendedItems* extended = lang.ExtendedTranslations();
  for (int i = 0; extended != nullptr && i < extended->Count(); ++i) {
    TqlExtendedItem* item = extended->Items(i);
    if (!kStringKinds.Contains(item->PropertyType())) continue;
    const std::string ident = item->Identifier();
    // Matched either by its related component or, like list entries with a path, by the name and a
    // dot in its identifier.
    if (item->RelatedComponent() != control && !BelongsTo(ident, name, true)) continue;
    TControlEntry e;
    e.extended = true;
    e.identifier = ident;
    const size_t dot = ident.find('.');
    e.property = dot == std::string::npos ? ident : ident.substr(dot + 1);
    // Values has no identifier field, so a first field is put in front to read it with the list
    // lines' numbering: with delimiter | and Values "Yes|Ja|", field 1 is Yes and field 2 is Ja.
    e.source = ExtractDelimitedValue("x" + std::string(1, delim) + item->Values(), delim, 1);
    e.value = ExtractDelimitedValue("x" + std::string(1, delim) + item->Values(), delim, active);
    entries.push_back(std::move(e));
  }
  return entries;
}

}  // namespace ql
