#include "demo/Unit1.h"

#include "platform/classes/resstrings.h"
#include "platform/controls/dialogs.h"
#include "platform/typinfo/publish.h"

TForm1* Form1 = nullptr;

namespace {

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
  // The look-up by identifier and the translated dialog are added with the string look-up.
}

void TForm1::qlLangCombo1Change(plat::TObject*) {
  qlLang1->SetActiveLanguage(qlLangCombo1->ItemIndex() + 1);
}
