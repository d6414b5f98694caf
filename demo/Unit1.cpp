/*
 * Implements the demo's main window: publishes its components and handlers so that form streaming
 * can wire them by name, registers the resource string the first button shows, and turns a combo
 * pick into the language component's active language.
 */
#include "demo/Unit1.h"

#include "platform/classes/resstrings.h"
#include "platform/controls/dialogs.h"
#include "platform/typinfo/publish.h"

TForm1* Form1 = nullptr;

void RegisterUnit1ResourceStrings() {
  plat::RegisterResStrings(plat::MainInstance(), {{kTestMessageId, "Test message!"}});
}

namespace {

// Each published name must match the form resource, which sets these fields and hooks these
// handlers when the form is read.
void DescribeForm1(plat::TTypeBuilder& b) {
  plat::Publish<TForm1>(b)
      .Field("Button1", &TForm1::Button1)
      .Field("Button2", &TForm1::Button2)
      .Field("qlLang1", &TForm1::qlLang1)
      .Field("qlLangCombo1", &TForm1::qlLangCombo1)
      .Method("Button1Click", &TForm1::Button1Click)
      .Method("Button2Click", &TForm1::Button2Click)
      .Method("qlLangCombo1Change", &TForm1::qlLangCombo1Change);
}

}  // namespace

plat::TClass TForm1::StaticClass() {
  return plat::DefineClass<TForm1>("TForm1", &DescribeForm1);
}

void TForm1::Button1Click(plat::TObject*) {
  const std::string text = plat::LoadStr(kTestMessageId);
  plat::MessageDlg(text, plat::mtConfirmation,
                   plat::TMsgDlgButtons{plat::mbNo, plat::mbOK, plat::mbCancel, plat::mbYesToAll},
                   0);
}

void TForm1::Button2Click(plat::TObject*) {
  const std::string text = qlLang1->LookupStringWithFallback("IDS_RES_65275");
  qlLang1->ShowTranslatedMessage(
      text, plat::mtConfirmation,
      plat::TMsgDlgButtons{plat::mbNo, plat::mbOK, plat::mbCancel, plat::mbYesToAll}, 0, plat::mbOK,
      plat::mbCancel);
}

void TForm1::qlLangCombo1Change(plat::TObject*) {
  // Combo rows are 0-based and languages 1-based: picking the second row (index 1) activates
  // language 2.
  qlLang1->SetActiveLanguage(qlLangCombo1->ItemIndex() + 1);
}
