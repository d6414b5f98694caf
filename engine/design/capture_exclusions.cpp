// What capture leaves out: excluded property names, excluded properties of one component, and the
// components listed in DoNotTranslate, with the removal of the entries they already have.
#include <string>

#include "engine/component/lang_component.h"
#include "engine/component/owned_state.h"
#include "engine/design/entry_index.h"
#include "engine/lists/list_update.h"
#include "engine/lists/text_routines.h"

namespace ql {

using plat::TStrings;

// Name is always excluded. Otherwise a property is excluded by its bare name in
// ExcludedProperties, or by its qualified name in SmartExcludeProps; for component "Button1" and
// property "Hint" the second look-up searches for "Button1.Hint".
bool TqlCustomLang::IsPropertyExcluded(std::string_view component_name,
                                       std::string_view property_name) const {
  if (property_name == "Name") return true;
  if (CaptureExclusionsOf(*this).excluded_properties->IndexOf(property_name) >= 0) return true;
  std::string qualified(component_name);
  qualified.append(".").append(property_name);
  return CaptureExclusionsOf(*this).smart_exclude_props->IndexOf(qualified) >= 0;
}

void TqlCustomLang::RemoveCapturedEntries(TStrings* list, std::string_view ident, TStringsType kind,
                                          std::string_view property_name) {
  // A null list means there is nothing to remove.
  if (list == nullptr) return;
  TCapturedPrefix prefix = CapturedEntryPrefix(ident, kind, property_name);
  // With the delimiter appended, starts_with matches only that exact identifier and not a longer
  // one that begins with it, such as "Button10" for "Button1".
  if (prefix.whole_ident) prefix.text += LanguageColumnsOf(*this).delim;
  TListUpdate update(list);
  std::string entry;
  // The walk runs backwards so that Delete(i) never shifts an entry that is still to be visited.
  for (int i = list->Count() - 1; i >= 0; --i) {
    list->ReadString(i, entry);
    if (!entry.starts_with(prefix.text)) continue;
    list->Delete(i);
    // For every kind but stCollections, only the matching entry with the highest index is removed;
    // for collections, every item entry with the prefix is removed.
    if (kind != stCollections) return;
  }
}

void TqlCustomLang::RemoveExcludedEntries() {
  auto excluded = [this](std::string_view name) {
    return CaptureExclusionsOf(*this).excluded_properties->IndexOf(name) >= 0;
  };
  if (excluded("Caption")) Captions()->Clear();
  if (excluded("Hint")) Hints()->Clear();
  if (excluded("DisplayLabel")) DisplayLabels()->Clear();
  // Excluding Font also clears CharSets, because charset entries go with the font entries.
  if (excluded("Font")) {
    Fonts()->Clear();
    CharSets()->Clear();
  }
  if (excluded("Charset")) CharSets()->Clear();

  // Entries "Component.Property|..." and "Component.Collection[i].ItemProperty|...": fields split
  // at ".", the delimiter and, for collections, "[".
  for (TStringsType kind : {stMultiLines, stOtherStrings, stCollections}) {
    TStrings* list = GetTranslationList(kind);
    if (list == nullptr) continue;
    // Example with delimiter '|': "Edit1.Text|a|b|" gives word 1 "Edit1" and word 2 "Text"; with
    // '[' added, "Grid1.Columns[0].Title|a|" gives "Grid1", "Columns", "0]" and "Title" as word 4.
    TByteSet separators{'.', LanguageColumnsOf(*this).delim};
    if (kind == stCollections) separators.Include('[');
    TListUpdate update(list);
    std::string entry;
    for (int i = list->Count() - 1; i >= 0; --i) {
      list->ReadString(i, entry);
      const std::string component = NthWord(1, entry, separators);
      bool remove = IsPropertyExcluded(component, NthWord(2, entry, separators));
      // A collection entry also goes when its item property (word 4) is excluded for the
      // component.
      if (!remove && kind == stCollections) {
        remove = IsPropertyExcluded(component, NthWord(4, entry, separators));
      }
      if (remove) list->Delete(i);
    }
  }
}

void TqlCustomLang::RemoveDoNotTranslateEntries() {
  plat::TComponent* owner = Owner();
  // Without an owner, no names can be resolved to components.
  if (owner == nullptr) return;
  // A copy: a removal notification may change the list while it is walked.
  plat::TStringList lines;
  lines.Assign(DoNotTranslate());
  for (int i = 0; i < lines.Count(); ++i) {
    const std::string name = lines.Strings(i);
    plat::TComponent* component = owner->FindComponent(name);
    // A name equal to the owner's class name stands for the owner itself, which FindComponent does
    // not return.
    if (component == nullptr && name == owner->ClassName()) component = owner;
    if (component == nullptr) continue;
    RemoveComponentEntries(Captions(), component, stCaptions, plat::opRemove);
    RemoveComponentEntries(Hints(), component, stHints, plat::opRemove);
    RemoveComponentEntries(DisplayLabels(), component, stDisplayLabels, plat::opRemove);
    RemoveComponentEntries(Fonts(), component, stFonts, plat::opRemove);
    RemoveComponentEntries(MultiLines(), component, stMultiLines, plat::opRemove);
    RemoveComponentEntries(OtherStrings(), component, stOtherStrings, plat::opRemove);
    RemoveComponentEntries(CharSets(), component, stFonts, plat::opRemove);
    RemoveComponentEntries(Collections(), component, stCollections, plat::opRemove);
  }
}

}  // namespace ql
