// The language component's reading of values out of its translation entries and keeping its
// lists in step with the delimiter and the number of languages; the column rules are the lists
// module's.
#include <string>

#include "engine/component/internal/lang_private.h"
#include "engine/component/lang_component.h"
#include "engine/extended/extended_items.h"
#include "engine/lists/language_columns.h"
#include "engine/lists/list_update.h"
#include "engine/lists/text_routines.h"
#include "ini/memini_text.h"
#include "platform/rtl/strutils.h"
#include "platform/rtl/text_compare.h"

namespace ql {

using plat::TStrings;

std::string TqlCustomLang::GetLanguageValue(std::string_view entry, char delim, int lang) const {
  // The column rules come from the component's column settings; the view is copied into a string
  // so the result outlives entry.
  return std::string(LanguageValueView(d_->columns, entry, delim, lang));
}

// Linear scan in which the first entry whose column 0 matches name, ignoring case, wins; column
// lang of that entry is returned. A null list or no match gives an empty string.
std::string TqlCustomLang::FindEntryValue(const TStrings* list, std::string_view name,
                                          int lang) const {
  if (list == nullptr) return {};
  for (int i = 0; i < list->Count(); ++i) {
    std::string entry = list->Strings(i);
    if (plat::SameText(ExtractDelimitedValue(entry, d_->columns.delim, 0), name)) {
      return ExtractDelimitedValue(entry, d_->columns.delim, lang);
    }
  }
  return {};
}

std::string TqlCustomLang::FindTranslationByIndex(TStrings* list, int index,
                                                  bool fall_back_to_first) {
  // Locales and dialog captions are replaced by whatever DelegatedList gives for them; a null
  // result yields an empty value.
  if (list == Locales() || list == DlgsCaptions()) list = d_->DelegatedList(list);
  if (list == nullptr || index < 0 || index >= list->Count()) return {};
  std::string entry = list->Strings(index);
  std::string value = ExtractDelimitedValue(entry, d_->columns.delim, d_->columns.active_language);
  // Example: an entry whose active-language column is empty, with fall_back_to_first set, returns
  // column 1 instead.
  if (value.empty() && fall_back_to_first)
    value = ExtractDelimitedValue(entry, d_->columns.delim, 1);
  return value;
}

// Every byte equal to old_delim changes, in all present translation lists and in each extended
// item's Values string.
void TqlCustomLang::ChangeDelimiter(char old_delim, char new_delim) {
  for (int kind = 0; kind < kStringsTypeCount; ++kind) {
    if (TStrings* list = GetTranslationList(static_cast<TStringsType>(kind))) {
      ReplaceDelimiterBytes(list, old_delim, new_delim);
    }
  }
  TqlExtendedItems* items = ExtendedTranslations();
  for (int i = 0; i < items->Count(); ++i) {
    std::string values = items->Items(i)->Values();
    for (char& c : values) {
      if (c == old_delim) c = new_delim;
    }
    items->Items(i)->SetValues(values);
  }
}

// Columns beyond count are cut from every translation list that exists.
void TqlCustomLang::TruncateLanguageColumns(int count) {
  for (int kind = 0; kind < kStringsTypeCount; ++kind) {
    if (TStrings* list = GetTranslationList(static_cast<TStringsType>(kind))) {
      TruncateColumns(list, d_->columns.delim, count);
    }
  }
}

// Only the strings, dialog captions and locales lists are padded to the number of languages.
void TqlCustomLang::PadLanguageColumns() {
  for (TStrings* list : {Strings(), DlgsCaptions(), Locales()}) {
    PadColumns(list, d_->columns.delim, d_->columns.num_of_languages);
  }
}

void TqlCustomLang::RemoveComponentEntries(TStrings* list, plat::TComponent* component,
                                           TStringsType kind, plat::TOperation operation) {
  // Acts only on removals made in the designer.
  if (operation != plat::opRemove || !IsDesigning() || list == nullptr || component == nullptr) {
    return;
  }
  // An empty list, or one whose first line is blank, is left untouched.
  if (list->Count() == 0 || list->Strings(0).empty()) return;
  // Entries for the owner begin with its class name, entries for any other component with its
  // name.
  std::string prefix = component == Owner() ? component->ClassName() : component->Name();
  const bool path_kind = kind == stMultiLines || kind == stOtherStrings || kind == stCollections;
  // Example: a component named Btn gives the prefix "Btn." for multi-line, other-string and
  // collection lists, and "Btn" plus the delimiter for the rest.
  prefix += path_kind ? '.' : d_->columns.delim;
  TListUpdate update(list);
  // Deleting from the end keeps the indices still to be visited valid; TListUpdate brackets the
  // deletions.
  for (int i = list->Count() - 1; i >= 0; --i) {
    if (plat::StartsStr(prefix, list->Strings(i))) list->Delete(i);
  }
}

}  // namespace ql
