/*
 * Holds the language-1 texts of the base dialog captions and keeps the DlgsCaptions list matched
 * to need_all_dlgs_. LoadBaseDialogCaptionValues fills a function-local array from the program's
 * resource strings. BaseDialogCaptionEntries turns that array into the starting lines "identifier,
 * delimiter, value, delimiter". UpdateDialogCaptions appends the standard-dialog entries, or
 * removes every non-base entry, depending on the flag and the list's current size.
 */
#include "engine/component/dialog_captions.h"

#include "engine/component/internal/lang_private.h"
#include "engine/component/lang_component.h"
#include "engine/lists/translation_entry.h"
#include "platform/classes/resstrings.h"

namespace ql {

using plat::TStrings;

namespace {

// A function-local static is created on first call, so BaseDialogCaptionValues can be read before
// loading and then holds empty strings.
std::array<std::string, kBaseDialogCaptionCount>& Values() {
  static std::array<std::string, kBaseDialogCaptionCount> values;
  return values;
}

}  // namespace

// Only '&' is dropped and every other character stays: "N&o To All" gives "No To All" and
// "|S&olid" gives "|Solid".
std::string DialogCaptionIdent(std::string_view engine_text) {
  std::string ident;
  ident.reserve(engine_text.size());
  for (char c : engine_text) {
    if (c != '&') ident.push_back(c);
  }
  return ident;
}

void LoadBaseDialogCaptionValues() {
  auto& values = Values();
  for (int i = 0; i < kBaseDialogCaptionCount; ++i) {
    plat::TResStringRec rec(plat::MainInstance(), kBaseDialogCaptions[i].resource_id);
    values[i] = plat::ReadResString(&rec);
  }
}

const std::array<std::string, kBaseDialogCaptionCount>& BaseDialogCaptionValues() {
  return Values();
}

// Each line is the identifier, then the delimiter, then the value loaded for language 1, then the
// delimiter again. "&Yes" with loaded text v becomes "Yes" + delim + v + delim.
std::vector<std::string> BaseDialogCaptionEntries(char delim) {
  std::vector<std::string> entries;
  const auto& values = BaseDialogCaptionValues();
  for (int i = 0; i < kBaseDialogCaptionCount; ++i) {
    entries.push_back(DialogCaptionIdent(kBaseDialogCaptions[i].engine_text) + delim + values[i] +
                      delim);
  }
  return entries;
}

void TqlCustomLang::UpdateDialogCaptions() {
  TStrings* list = DlgsCaptions();
  constexpr int kAll = kBaseDialogCaptionCount + kStandardDialogCaptionCount;
  // The exact counts act as guards. A list of 15 lines grows by 67 to 82. A list of 82 shrinks
  // back to its 15 base lines. A list of any other size, such as one edited by hand, is left as it
  // is.
  if (d_->need_all_dlgs_ && list->Count() == kBaseDialogCaptionCount) {
    for (std::string_view text : kStandardDialogCaptions) {
      list->Add(DialogCaptionIdent(text) + d_->columns.delim + std::string(text) +
                d_->columns.delim);
    }
  } else if (!d_->need_all_dlgs_ && list->Count() == kAll) {
    // The base entries stay wherever they are; every other entry goes.
    for (int i = list->Count() - 1; i >= 0; --i) {
      // The walk goes backwards so that Delete(i) only shifts lines already visited. An entry is
      // kept by matching its identifier against the base identifiers, not by its position.
      const std::string line = list->Strings(i);
      const std::string_view ident = EntryIdent(line, d_->columns.delim);
      bool base = false;
      for (const TBaseDialogCaption& caption : kBaseDialogCaptions) {
        if (ident == DialogCaptionIdent(caption.engine_text)) {
          base = true;
          break;
        }
      }
      if (!base) list->Delete(i);
    }
  }
}

}  // namespace ql
