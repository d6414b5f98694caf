// The second demo's main window: the language dispatcher that keeps this window and the two child
// windows in one language, the language combo box linked to the dispatcher, the test-mode switch
// with its kind, the layout report of all three windows in a list, and a line that counts the open
// windows in each language's plural forms. Truncated controls are outlined in red on their
// windows. "Translate in place" (or Ctrl+Shift+T) switches translation mode on: a click on a
// control of any of the three windows then edits its texts, saved to the translation file.
#pragma once

#include <memory>
#include <vector>

#include "combo/lang_combo.h"
#include "engine/component/lang_component.h"
#include "engine/component/lang_dispatcher.h"
#include "engine/layout_report/layout_report.h"
#include "engine/translate_in_place/translate_mode.h"
#include "platform/controls/check_box.h"
#include "platform/controls/form.h"
#include "platform/controls/list_controls.h"
#include "platform/controls/std_controls.h"

class TForm2 : public plat::TForm {
  QL_CLASS(TForm2, plat::TForm)

 public:
  explicit TForm2(plat::TComponent* owner) : plat::TForm(owner) {}

  // Published components, set when the form resource is read.
  plat::TLabel* Label1 = nullptr;
  plat::TLabel* Label2 = nullptr;
  plat::TLabel* Label3 = nullptr;  // "3 windows open": the windows shown now
  plat::TLabel* Label4 = nullptr;  // the same text for a few sample numbers
  ql::TqlLangCombo* qlLangCombo1 = nullptr;
  plat::TCheckBox* CheckBox1 = nullptr;
  plat::TCheckBox* CheckBox2 = nullptr;  // "Translate in place"
  plat::TLabel* Label5 = nullptr;        // what the pointer is on in translation mode
  plat::TComboBox* KindBox = nullptr;
  plat::TButton* Button1 = nullptr;
  plat::TButton* Button2 = nullptr;
  plat::TListBox* ReportList = nullptr;
  ql::TqlLang* qlLang1 = nullptr;
  ql::TqlLangDispatcher* qlLangDispatcher1 = nullptr;

  // Links the child windows' language components to the dispatcher (each link brings that window
  // into the dispatcher's language), hooks the outlines into every window's painting, selects the
  // first test-mode kind and fills the report.
  void AttachWindows(const std::vector<plat::TForm*>& children);
  // Makes the picked combo item (0-based) the active language (1-based) of every window.
  void qlLangCombo1Change(plat::TObject* sender);
  // Switches test mode and shows every window again.
  void CheckBox1Click(plat::TObject* sender);
  // Chooses the pseudo-translation of test mode and shows every window again.
  void KindBoxChange(plat::TObject* sender);
  // Switches translation mode.
  void CheckBox2Click(plat::TObject* sender);
  // Shows the child windows.
  void Button1Click(plat::TObject* sender);
  // Closes the main window, which ends the program (Escape does the same: the button is the
  // window's cancel button).
  void Button2Click(plat::TObject* sender);

  // Whether translation mode may be switched on (the check box and Ctrl+Shift+T); the program
  // allows it unless started with --no-translate-in-place. Call before AttachWindows.
  static void AllowTranslateInPlace(bool allowed) { translate_in_place_allowed_ = allowed; }
  ql::TTranslateMode* TranslateMode() const { return translate_mode_.get(); }

  // Applies the active language of every linked window again (after a test-mode change).
  void ReapplyAll();
  // Puts the count of open windows and the sample numbers into their lines, then refills the
  // report list with the truncated texts of all windows and repaints the outlines.
  void RefreshReport();
  // The numbers the sample line shows: together they need every form English, German and Russian
  // have.
  static constexpr int kSampleCounts[] = {1, 3, 5, 21};
  const std::vector<ql::TLayoutIssue>& Issues() const { return issues_; }

 private:
  void PaintOutlines(plat::TForm* form);
  // Label3 and Label4 in the active language, from the plural forms of "WindowsOpen".
  void UpdateWindowCount();

  std::vector<plat::TForm*> windows_;
  std::vector<ql::TLayoutIssue> issues_;
  std::unique_ptr<ql::TTranslateMode> translate_mode_;
  static inline bool translate_in_place_allowed_ = true;
};

extern TForm2* Form2;
