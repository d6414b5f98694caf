// Reading values out of translation entries and keeping the entries in step with the delimiter
// and the number of languages.
#include <string>

#include "engine/component/internal/lang_private.h"
#include "engine/component/lang_component.h"
#include "engine/extended/extended_items.h"
#include "engine/lists/list_update.h"
#include "engine/lists/text_routines.h"
#include "ini/memini_text.h"
#include "platform/rtl/strutils.h"
#include "platform/rtl/text_compare.h"

namespace ql {

using plat::TStrings;

std::string TqlCustomLang::GetLanguageValue(std::string_view entry, char delim, int lang) const {
  // The view points into entry, so the value is copied before returning.
  return std::string(d_->LanguageValueView(entry, delim, lang));
}

std::string_view TqlCustomLang::TPrivate::LanguageValueView(std::string_view entry, char delim,
                                                            int lang) const {
  std::string_view value = DelimitedValueView(entry, delim, lang);
  // For example, with the default language 1 on, an empty column 3 returns column 1; an empty
  // default column stays empty.
  if (columns.use_default_language && value.empty() && lang != columns.default_language) {
    value = DelimitedValueView(entry, delim, columns.default_language);
  }
  return value;
}

std::string TqlCustomLang::FindEntryValue(const TStrings* list, std::string_view name,
                                          int lang) const {
  if (list == nullptr) return {};
  for (int i = 0; i < list->Count(); ++i) {
    std::string entry = list->Strings(i);
    // Matching is on column 0 ignoring case, and the first match wins; the value is read with no
    // fallback, and a missing name gives an empty string.
    if (plat::SameText(ExtractDelimitedValue(entry, d_->columns.delim, 0), name)) {
      return ExtractDelimitedValue(entry, d_->columns.delim, lang);
    }
  }
  return {};
}

std::string TqlCustomLang::FindTranslationByIndex(TStrings* list, int index,
                                                  bool fall_back_to_first) {
  // Locales and DlgsCaptions are read through the list DelegatedList gives, and index is checked
  // against that list.
  if (list == Locales() || list == DlgsCaptions()) list = d_->DelegatedList(list);
  if (list == nullptr || index < 0 || index >= list->Count()) return {};
  std::string entry = list->Strings(index);
  std::string value = ExtractDelimitedValue(entry, d_->columns.delim, d_->columns.active_language);
  // An empty value of the active language falls back to column 1 only on request.
  if (value.empty() && fall_back_to_first)
    value = ExtractDelimitedValue(entry, d_->columns.delim, 1);
  return value;
}

void TqlCustomLang::TPrivate::ReplaceDelimiter(TStrings* list, char old_delim, char new_delim) {
  TListUpdate update(list);
  for (int i = 0; i < list->Count(); ++i) {
    std::string entry = list->Strings(i);
    // Entries without old_delim are left untouched, so only changed entries are written back.
    if (entry.find(old_delim) == std::string::npos) continue;
    for (char& c : entry) {
      if (c == old_delim) c = new_delim;
    }
    list->SetStrings(i, entry);
  }
}

void TqlCustomLang::ChangeDelimiter(char old_delim, char new_delim) {
  for (int kind = 0; kind < kStringsTypeCount; ++kind) {
    if (TStrings* list = GetTranslationList(static_cast<TStringsType>(kind))) {
      d_->ReplaceDelimiter(list, old_delim, new_delim);
    }
  }
  // The extended items' value strings get the same byte replacement, outside any list update.
  TqlExtendedItems* items = ExtendedTranslations();
  for (int i = 0; i < items->Count(); ++i) {
    std::string values = items->Items(i)->Values();
    for (char& c : values) {
      if (c == old_delim) c = new_delim;
    }
    items->Items(i)->SetValues(values);
  }
}

void TqlCustomLang::TruncateLanguageColumns(int count) {
  for (int kind = 0; kind < kStringsTypeCount; ++kind) {
    TStrings* list = GetTranslationList(static_cast<TStringsType>(kind));
    if (list == nullptr) continue;
    TListUpdate update(list);
    for (int i = 0; i < list->Count(); ++i) {
      std::string entry = list->Strings(i);
      // Column count + 1 starts after delimiter count + 1: keep everything up to that delimiter.
      size_t pos = std::string::npos;
      int seen = 0;
      for (size_t at = 0; at < entry.size(); ++at) {
        // For example, with count 2 and delim "|", "Id|a|b|c|" reaches its third "|" at byte 6 and
        // is cut to "Id|a|b|".
        if (entry[at] == d_->columns.delim && ++seen == count + 1) {
          pos = at;
          break;
        }
      }
      // Entries with fewer delimiters, or whose cut point is their last byte, stay as they are.
      if (pos != std::string::npos && pos + 1 < entry.size()) {
        list->SetStrings(i, std::string_view(entry).substr(0, pos + 1));
      }
    }
  }
}

void TqlCustomLang::PadLanguageColumns() {
  const TByteSet delims{d_->columns.delim};
  // Only these three lists are padded, unlike the walks over every kind.
  for (TStrings* list : {Strings(), DlgsCaptions(), Locales()}) {
    TListUpdate update(list);
    for (int i = 0; i < list->Count(); ++i) {
      std::string entry = list->Strings(i);
      int count = CountSetChars(entry, delims);
      // For example, with 3 languages "Id|a|" has 2 delimiters and gets 2 more, becoming "Id|a|||"
      // with 4; entries with more delimiters than languages stay.
      if (d_->columns.num_of_languages >= count) {
        entry.append(static_cast<size_t>(d_->columns.num_of_languages - count + 1),
                     d_->columns.delim);
        list->SetStrings(i, entry);
      }
    }
  }
}

void TqlCustomLang::RemoveComponentEntries(TStrings* list, plat::TComponent* component,
                                           TStringsType kind, plat::TOperation operation) {
  // Entries are removed only when a component is removed at design time.
  if (operation != plat::opRemove || !IsDesigning() || list == nullptr || component == nullptr) {
    return;
  }
  // An empty list, or one whose first entry is empty, is left alone.
  if (list->Count() == 0 || list->Strings(0).empty()) return;
  // The owner's entries begin with its class name, the others with the component's name; the "."
  // or delimiter after it keeps "Btn1" from matching "Btn10".
  std::string prefix = component == Owner() ? component->ClassName() : component->Name();
  const bool path_kind = kind == stMultiLines || kind == stOtherStrings || kind == stCollections;
  prefix += path_kind ? '.' : d_->columns.delim;
  TListUpdate update(list);
  // Walking backwards lets Delete shift only entries already visited.
  for (int i = list->Count() - 1; i >= 0; --i) {
    if (plat::StartsStr(prefix, list->Strings(i))) list->Delete(i);
  }
}

}  // namespace ql
