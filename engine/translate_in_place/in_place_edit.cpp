/*
 * Edits the translations of one control of a window in place. The constructor takes the control's
 * entries from FindControlEntries, the active language and the file a save goes to. SetValueText
 * changes an entry's value in memory and flags it. Apply writes the flagged entries into every
 * window of the same class and has each window show them, while Save writes them into the text
 * translation file. Neither Apply nor Save clears the flags, so a later call writes the same
 * entries again. Multi-line entries are held as comma text and edited as lines.
 */
#include "engine/translate_in_place/in_place_edit.h"

#include <algorithm>

#include "engine/component/lang_component.h"
#include "engine/component/lang_dispatcher.h"
#include "engine/extended/extended_items.h"
#include "engine/files/text_file_format.h"
#include "engine/files/text_file_model.h"
#include "engine/layout_report/layout_report.h"
#include "engine/translate_in_place/entry_edit_file.h"
#include "ini/memini_text.h"
#include "platform/classes/strings.h"
#include "platform/controls/list_controls.h"
#include "platform/rtl/filenames.h"
#include "platform/rtl/text_compare.h"

namespace ql {

namespace {

// The delimiter text this model writes files with, as the program's own saves do.
constexpr std::string_view kFileDelimiter = "~!@#";

bool IsLines(const TControlEntry& entry) {
  return !entry.extended && entry.kind == stMultiLines;
}

// An entry's stored text as an editor shows it, and back.
std::string ToShown(const TControlEntry& entry, const std::string& stored) {
  // Each line read from a multi-line entry's comma text becomes one line, and the lines are joined
  // by CR LF; other entries and empty text pass through unchanged.
  if (!IsLines(entry) || stored.empty()) return stored;
  plat::TStringList lines;
  lines.SetCommaText(stored);
  std::string shown;
  for (int i = 0; i < lines.Count(); ++i) {
    if (i > 0) shown += "\r\n";
    shown += lines.Strings(i);
  }
  return shown;
}

// CR LF, CR or LF each end a line: "a\r\nb\n" gives a, b and a last empty line, and "" gives one
// empty line.
std::vector<std::string> SplitShownLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find_first_of("\r\n", start);
    lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) break;
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

std::string ToStored(const TControlEntry& entry, const std::string& shown) {
  // Empty text stays empty instead of becoming a list of one empty line.
  if (!IsLines(entry) || shown.empty()) return shown;
  plat::TStringList lines;
  for (const std::string& line : SplitShownLines(shown)) lines.Add(line);
  return lines.CommaText();
}

// values (language 1 first, each followed by delim) with column language set to value, at least
// count columns long.
std::string SetColumn(const std::string& values, char delim, int language, int count,
                      const std::string& value) {
  // With delimiter |, values "A|B|", language 3 and count 2 give "A|B|v|", that is columns A, B
  // and v; existing columns are never dropped.
  std::vector<std::string> columns;
  size_t start = 0;
  while (start < values.size()) {
    const size_t end = values.find(delim, start);
    columns.push_back(values.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  columns.resize(
      static_cast<size_t>(std::max({count, language, static_cast<int>(columns.size())})));
  columns[static_cast<size_t>(language) - 1] = value;
  std::string out;
  for (const std::string& column : columns) out.append(column).push_back(delim);
  return out;
}

// Returns the index of the first line whose identifier field equals ident without regard to case.
int FindEntry(const plat::TStrings* list, char delim, std::string_view ident) {
  for (int i = 0; i < list->Count(); ++i) {
    if (plat::SameText(ExtractDelimitedValue(list->Strings(i), delim, 0), ident)) return i;
  }
  return -1;
}

}  // namespace

TInPlaceEdit::TInPlaceEdit(TqlCustomLang& lang, plat::TComponent* control, std::string file_name)
    : lang_(lang),
      control_(control),
      entries_(FindControlEntries(lang, control)),
      changed_(entries_.size(), false),
      language_(lang.ActiveLanguage()) {
  if (file_name.empty() && lang.LangDispatcher() != nullptr) {
    file_name = lang.LangDispatcher()->FileName();
  }
  if (file_name.empty()) return;
  // A binary file becomes the target only when it exists; Save raises for a binary target in any
  // case.
  if (IsQLBFileName(file_name)) {
    if (plat::FileExists(file_name)) {
      target_ = TEditTarget::BinaryFile;
      target_file_ = file_name;
    }
    return;
  }
  // A file the program names itself is made by the first save; the dispatcher's counts only when
  // it is there (the windows read nothing otherwise).
  if (lang.LangDispatcher() == nullptr || plat::FileExists(file_name) ||
      file_name != lang.LangDispatcher()->FileName()) {
    target_ = TEditTarget::TextFile;
    target_file_ = file_name;
  }
}

std::string TInPlaceEdit::LanguageName(int language) const {
  const plat::TStrings* names = lang_.LangNames();
  // Save passes this as the language name, so a file with language names picks its column by this
  // name.
  if (language >= 1 && language <= names->Count()) return names->Strings(language - 1);
  return "Language " + std::to_string(language);
}

std::string TInPlaceEdit::SourceText(int index) const {
  const TControlEntry& entry = entries_.at(static_cast<size_t>(index));
  return ToShown(entry, entry.source);
}

std::string TInPlaceEdit::ValueText(int index) const {
  const TControlEntry& entry = entries_.at(static_cast<size_t>(index));
  return ToShown(entry, entry.value);
}

void TInPlaceEdit::SetValueText(int index, const std::string& text) {
  TControlEntry& entry = entries_.at(static_cast<size_t>(index));
  // The delimiter character would split the stored line into more columns.
  if (text.find(lang_.LangDelim()) != std::string::npos) {
    throw ELanguageError("A translation cannot hold the language delimiter character");
  }
  const std::string stored = ToStored(entry, text);
  // The comparison is made in stored form, so typing the same text again flags nothing.
  if (stored == entry.value) return;
  entry.value = stored;
  changed_[static_cast<size_t>(index)] = true;
}

bool TInPlaceEdit::Modified() const {
  return std::find(changed_.begin(), changed_.end(), true) != changed_.end();
}

TWidthCheck TInPlaceEdit::CheckWidth(int index, const std::string& text) const {
  const TControlEntry& entry = entries_.at(static_cast<size_t>(index));
  TWidthCheck check;
  auto* control = plat::As<plat::TControl>(control_);
  // Only captions and the Items of a list control are measured; a room below 0 means the caption
  // has no room that can be measured.
  if (control == nullptr || entry.extended) return check;
  if (entry.kind == stCaptions) {
    check.room = CaptionRoom(control);
    if (check.room < 0) return check;
    check.measured = true;
    check.needed = TextWidthIn(control, ShownCaption(text));
  } else if (entry.kind == stMultiLines && entry.property == "Items") {
    auto* list = plat::As<plat::TCustomListControl>(control);
    if (list == nullptr) return check;
    check.measured = true;
    check.room = ItemRoom(list);
    // The widest shown line is what the items need.
    for (const std::string& line : SplitShownLines(text)) {
      check.needed = std::max(check.needed, TextWidthIn(control, line));
    }
  }
  return check;
}

std::vector<TqlCustomLang*> TInPlaceEdit::WindowsShowing() const {
  TqlLangDispatcher* dispatcher = lang_.LangDispatcher();
  // Without a dispatcher or an owner, only this window is changed.
  if (dispatcher == nullptr || lang_.Owner() == nullptr) return {&lang_};
  std::vector<TqlCustomLang*> windows;
  for (int i = 0; i < dispatcher->LinkedLangCount(); ++i) {
    TqlCustomLang* other = dispatcher->LinkedLang(i);
    // Linked windows whose owner has this owner's class name get the edits too.
    if (other == &lang_ ||
        (other->Owner() != nullptr && other->Owner()->ClassName() == lang_.Owner()->ClassName())) {
      windows.push_back(other);
    }
  }
  return windows;
}

void TInPlaceEdit::WriteInto(TqlCustomLang& lang, const TControlEntry& entry) const {
  const char delim = lang.LangDelim();
  const int count = lang.NumOfLanguages();
  if (entry.extended) {
    // Only an extended translation that already exists is changed; none is added.
    TqlExtendedItem* item = lang.ExtendedTranslations()->Find(entry.identifier);
    if (item != nullptr)
      item->SetValues(SetColumn(item->Values(), delim, language_, count, entry.value));
    return;
  }
  plat::TStrings* list = lang.GetTranslationList(entry.kind);
  if (list == nullptr) return;
  const int index = FindEntry(list, delim, entry.identifier);
  if (index >= 0) {
    const std::string& old = list->Strings(index);
    const size_t first = old.find(delim);
    // This is everything after the identifier field; a line with no delimiter has no values.
    const std::string values = first == std::string::npos ? std::string() : old.substr(first + 1);
    list->SetStrings(
        index, entry.identifier + delim + SetColumn(values, delim, language_, count, entry.value));
    return;
  }
  // A new line starts from the source as language 1: source OK, language 2 and three languages
  // give "OK|v||" with delimiter |.
  std::string values = SetColumn(entry.source + delim, delim, language_, count, entry.value);
  const std::string line = entry.identifier + delim + values;
  // The owner's own caption and hint entries stand first in their lists.
  if (lang.Owner() != nullptr && entry.identifier == lang.Owner()->ClassName()) {
    list->Insert(0, line);
  } else {
    list->Add(line);
  }
}

void TInPlaceEdit::Apply() {
  if (!Modified()) return;
  for (TqlCustomLang* window : WindowsShowing()) {
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (changed_[i]) WriteInto(*window, entries_[i]);
    }
    // Each window applies its language again after its lists change, so it shows the new texts.
    window->ApplyLanguage();
  }
}

void TInPlaceEdit::Save() {
  // Only a text file target can be patched; a binary target, or no target, raises.
  if (target_ != TEditTarget::TextFile) {
    throw ELanguageError("The window's texts come from no text translation file");
  }
  const std::string class_name = lang_.Owner() != nullptr ? lang_.Owner()->ClassName() : "";
  std::vector<TEntryFileEdit> edits;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (!changed_[i]) continue;
    const TControlEntry& entry = entries_[i];
    TEntryFileEdit edit;
    edit.section = entry.extended ? std::string(text_file::kExtendedSection)
                                  : std::string(text_file::KindSection(entry.kind));
    // Keys are the owner's class name, a dot and the identifier, taken for list entries as
    // KeyIdentifier gives it.
    edit.key = class_name + "." +
               (entry.extended ? entry.identifier : KeyIdentifier(entry.kind, entry.identifier));
    edit.language_name = LanguageName(language_);
    // The column is used only when the file names no languages.
    edit.column = language_;
    edit.value = entry.value;
    // The source fills column 1 when the file does not hold the key yet.
    edit.values_if_new.push_back(entry.source);
    edits.push_back(std::move(edit));
  }
  // With no flagged entries, the file is not touched.
  if (!edits.empty()) SaveEntryEditsToFile(target_file_, edits);
}

void TInPlaceEdit::SaveWindowToFile(const std::string& file_name) {
  // Writes the whole component to file_name with the fixed delimiter, not only the edited entries.
  lang_.SaveAllToFile(file_name, std::string(kFileDelimiter));
}

}  // namespace ql
