// The editing model of translating in place, without a screen: the entries of one control of a
// window, the language-1 text and the active language's text of each, the room each text has in
// its control; applying edited texts to every window that shows them, and saving them to the
// translation file the window's texts come from.
#pragma once

#include <string>
#include <vector>

#include "engine/translate_in_place/control_entries.h"

namespace plat {
class TComponent;
}

namespace ql {

class TqlCustomLang;

// Where the texts of a window come from, and so where an edit is saved.
enum class TEditTarget : uint8_t {
  TextFile,      // a text translation file: edits are saved into it
  BinaryFile,    // a binary translation file: it is made from text files, an edit cannot go there
  FormResource,  // the window's own form resource: saving means writing a translation file
};

// The width check of one text: the pixels it needs against those its control gives it.
struct TWidthCheck {
  bool measured = false;  // false: the control gives this text no measured room (a hint, say)
  int needed = 0;         // the widest line
  int room = 0;
  bool Fits() const { return !measured || needed <= room; }
};

class TInPlaceEdit {
 public:
  // The entries of control on the window of lang (see FindControlEntries). file_name: the text
  // translation file of the window when the program names one itself; empty: the dispatcher's
  // FileName when it names an existing file.
  TInPlaceEdit(TqlCustomLang& lang, plat::TComponent* control, std::string file_name = "");

  TqlCustomLang& Lang() const { return lang_; }
  plat::TComponent* Control() const { return control_; }
  const std::vector<TControlEntry>& Entries() const { return entries_; }
  int Count() const { return static_cast<int>(entries_.size()); }
  // The active language (1-based) and its name.
  int Language() const { return language_; }
  std::string LanguageName(int language) const;

  // The texts as an editor shows them: the items of a list and lines of a memo (kept as one
  // comma text in their entry) one per line, joined by CR LF.
  std::string SourceText(int index) const;
  std::string ValueText(int index) const;
  // Takes text (as ValueText gives it) as the new value of entry index; nothing is applied yet.
  // Raises ELanguageError when text holds the language component's delimiter byte.
  void SetValueText(int index, const std::string& text);
  bool Modified() const;
  // text (as ValueText gives it) against the room of entry index in the control.
  TWidthCheck CheckWidth(int index, const std::string& text) const;

  // Writes every changed value into the entries of each window that shows them (every window of
  // the same class linked to lang's dispatcher, else lang's own), adding the entries that did not
  // exist, and applies the language again on those windows.
  void Apply();

  TEditTarget Target() const { return target_; }
  // The file of Target() TextFile or BinaryFile; else "".
  const std::string& TargetFile() const { return target_file_; }
  // Saves the changed values into TargetFile() (see SaveEntryEditsToFile): only their language's
  // column of their key lines changes. Raises ELanguageError when Target() is not TextFile.
  void Save();
  // For a window whose texts come from elsewhere: writes every translation of the window (lang's
  // SaveAllToFile with the usual delimiter) to file_name, which keeps other windows' keys.
  void SaveWindowToFile(const std::string& file_name);

 private:
  std::vector<TqlCustomLang*> WindowsShowing() const;
  void WriteInto(TqlCustomLang& lang, const TControlEntry& entry) const;

  TqlCustomLang& lang_;
  plat::TComponent* control_;
  std::vector<TControlEntry> entries_;
  std::vector<bool> changed_;
  int language_ = 1;
  TEditTarget target_ = TEditTarget::FormResource;
  std::string target_file_;
};

}  // namespace ql
