// The demo's main window: two buttons, the language combo box and the language component. Picking
// a language in the combo box switches the window, its dialogs and its resource strings.
#pragma once

#include "combo/lang_combo.h"
#include "engine/component/lang_component.h"
#include "platform/controls/form.h"
#include "platform/controls/std_controls.h"

// The program's own resource string shown by the first button.
inline constexpr int kTestMessageId = 65275;

class TForm1 : public plat::TForm {
  QL_CLASS(TForm1, plat::TForm)

 public:
  explicit TForm1(plat::TComponent* owner) : plat::TForm(owner) {}

  // Published components, set when the form resource is read.
  plat::TButton* Button1 = nullptr;
  plat::TButton* Button2 = nullptr;
  ql::TqlLang* qlLang1 = nullptr;
  ql::TqlLangCombo* qlLangCombo1 = nullptr;

  // Shows resource string 65275 in the platform's confirmation dialog (No, OK, Cancel, Yes to All).
  void Button1Click(plat::TObject* sender);
  // Shows the Strings entry "IDS_RES_65275" in the language component's translated confirmation
  // dialog with the same buttons.
  void Button2Click(plat::TObject* sender);
  // Makes the picked combo item (0-based) the active language (1-based).
  void qlLangCombo1Change(plat::TObject* sender);
};

// Adds the unit's resource strings (65275 "Test message!") to the program's string table.
void RegisterUnit1ResourceStrings();

// The main window, set by the application when it creates the form.
extern TForm1* Form1;
