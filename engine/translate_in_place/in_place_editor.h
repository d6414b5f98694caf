// The editor of translating in place: a dialog, built from the platform's own controls, that shows
// every entry of one control with its language-1 text and, editable, its text in the active
// language, the width each text needs against the room its control gives it (updated as the
// translator types, red when it does not fit), and where OK saves the edit. A window whose texts
// come from no text translation file gets, in place of that line, a file name and a button that
// saves the window's texts to that file.
//
// The editor is translated by the engine like any window: its language component is linked to the
// edited window's dispatcher, so its texts come from the same translation file, under the class
// name TqlInPlaceEditor (its controls' names are those below).
#pragma once

#include <vector>

#include "platform/controls/form.h"

namespace plat {
class TButton;
class TLabel;
class TMemo;
}  // namespace plat

namespace ql {

class TInPlaceEdit;
class TqlLang;

class TqlInPlaceEditor : public plat::TForm {
  QL_CLASS(TqlInPlaceEditor, plat::TForm)

 public:
  // The editor of edit, which must outlive it; nothing of edit changes before OK.
  TqlInPlaceEditor(plat::TComponent* owner, TInPlaceEdit& edit);

  // Shows the editor of edit modally. On OK the edited texts are put into edit (SetValueText) and
  // the result is true; Cancel or closing the window leaves edit as it was.
  static bool Execute(TInPlaceEdit& edit);

  // The translator's texts of entry index, as the memo holds them (lines joined by CR LF).
  std::string ValueText(int index) const;
  // The rows, one per entry of the edit.
  struct TRow {
    plat::TLabel* property = nullptr;
    plat::TMemo* source = nullptr;
    plat::TMemo* value = nullptr;
    plat::TLabel* width = nullptr;  // "<needed> / <room> px", red when the text is too wide
  };
  const std::vector<TRow>& Rows() const { return rows_; }

  plat::TLabel* KeyLabel = nullptr;           // the file key of the control's first entry
  plat::TLabel* TextHeader = nullptr;         // over the property names
  plat::TLabel* NoEntriesLabel = nullptr;     // when the control has no translatable text
  plat::TLabel* TooWideLabel = nullptr;       // explains the red widths
  plat::TLabel* TargetTextLabel = nullptr;    // "Saved to the translation file:"
  plat::TLabel* TargetFormLabel = nullptr;    // texts from the window's form
  plat::TLabel* TargetBinaryLabel = nullptr;  // texts from a binary translation file
  plat::TLabel* TargetFileLabel = nullptr;    // the file's name
  plat::TMemo* FileNameMemo = nullptr;        // where "Save translation file" writes
  plat::TButton* SaveFileButton = nullptr;
  plat::TButton* OkButton = nullptr;
  plat::TButton* CancelButton = nullptr;
  TqlLang* qlLang1 = nullptr;

 private:
  void Build();
  void UpdateWidth(int index);
  // Puts the memos' texts into the edit.
  void TakeValues();
  void SaveFileButtonClick(plat::TObject* sender);

  TInPlaceEdit& edit_;
  std::vector<TRow> rows_;
};

}  // namespace ql
