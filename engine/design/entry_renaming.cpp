// Following a component's new name: its entries, its DoNotTranslate and SmartExcludeProps lines
// and its extended translations are re-keyed.
#include <string>

#include "engine/component/lang_component.h"
#include "engine/component/owned_state.h"
#include "engine/extended/extended_items.h"
#include "engine/lists/list_update.h"
#include "engine/lists/text_routines.h"

namespace ql {

using plat::TStrings;

namespace {

// Replaces old_text by new_text (first occurrence) in every line whose first field, the text up
// to the first "." or delimiter, is old_text.
void RenameLines(TStrings* list, const std::string& old_text, const std::string& new_text,
                 char delim) {
  if (list == nullptr) return;
  TListUpdate update(list);
  std::string line;
  for (int i = 0; i < list->Count(); ++i) {
    list->ReadString(i, line);
    const size_t end = line.find_first_of(std::string{'.', delim});
    if (std::string_view(line).substr(0, end) != old_text) continue;
    list->SetStrings(i, ReplaceSubstring(line, old_text, new_text, false));
  }
}

}  // namespace

void TqlCustomLang::RenameComponentEntries(std::string_view old_name, std::string_view new_name) {
  if (new_name.empty() || old_name.empty()) return;
  std::string old_text(old_name);
  std::string new_text(new_name);
  // The owner's entries are keyed by its class name, "T" and its name.
  if (Owner() != nullptr && old_name == Owner()->Name()) {
    old_text.insert(0, "T");
    new_text.insert(0, "T");
  }
  for (int kind = 0; kind < kStringsTypeCount; ++kind) {
    RenameLines(GetTranslationList(static_cast<TStringsType>(kind)), old_text, new_text,
                LanguageColumnsOf(*this).delim);
  }
  RenameLines(DoNotTranslate(), old_text, new_text, LanguageColumnsOf(*this).delim);
  RenameLines(SmartExcludeProps(), old_text, new_text, LanguageColumnsOf(*this).delim);

  // Extended translations are keyed by the component's own name, also for the owner.
  const std::string prefix = std::string(old_name) + ".";
  TqlExtendedItems* items = ExtendedTranslations();
  for (int i = 0; i < items->Count(); ++i) {
    TqlExtendedItem* item = items->Items(i);
    const std::string ident = item->Identifier();
    if (!ident.starts_with(prefix)) continue;
    item->SetIdentifier(std::string(new_name) + ident.substr(old_name.size()));
  }
}

}  // namespace ql
