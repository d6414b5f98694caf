// The demo window read from its form resource: the stored settings of every object, the language
// component's lists entry by entry, and the translation data written back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combo/unit.h"
#include "demo/Unit1.h"
#include "engine/unit.h"
#include "form_resources_demo_tests.h"
#include "platform/classes/streams.h"
#include "platform/controls/dialogs.h"
#include "platform/graphics/color.h"
#include "platform/rtl/codepage.h"

namespace {

using plat::Owned;

class DemoWindowTest : public ::testing::Test {
 public:
  // The function-local static runs the set-up lambda once per process, however often the suite
  // set-up is called. The units are initialised before the form resources and resource strings are
  // registered. The cast to void only silences the unused-variable warning.
  static void SetUpTestSuite() {
    static const bool started = [] {
      ql::InitializeEngineUnit();
      ql::InitializeLangComboUnit();
      RegisterFormResources_demo_tests();
      RegisterUnit1ResourceStrings();
      return true;
    }();
    (void)started;
  }

 protected:
  // Each test gets a fresh window built from the registered form resource. Its owner is null, so
  // the Owned pointer alone frees it.
  DemoWindowTest() : form(plat::CastTo<TForm1>(plat::CreateForm(TForm1::StaticClass(), nullptr))) {}
  Owned<TForm1> form;
};

// Entries as written in the tables, with '|' standing for the delimiter byte 0x01.
std::vector<std::string> Entries(std::initializer_list<std::string> rows) {
  std::vector<std::string> out;
  for (std::string row : rows) {
    for (char& c : row)
      if (c == '|') c = '\x01';
    out.push_back(row);
  }
  return out;
}

// Copies the list in index order; an empty list gives an empty vector.
std::vector<std::string> ListOf(const plat::TStrings* list) {
  std::vector<std::string> out;
  for (int i = 0; i < list->Count(); ++i) out.push_back(list->Strings(i));
  return out;
}

TEST_F(DemoWindowTest, ObjectsAndStoredSettings) {
  ASSERT_NE(form->Button1, nullptr);
  ASSERT_NE(form->Button2, nullptr);
  ASSERT_NE(form->qlLang1, nullptr);
  ASSERT_NE(form->qlLangCombo1, nullptr);
  EXPECT_EQ(form->Name(), "Form1");
  EXPECT_EQ(form->Caption(), "Form1");
  EXPECT_EQ(form->Left(), 192);
  EXPECT_EQ(form->Top(), 114);
  EXPECT_EQ(form->Width(), 696);
  EXPECT_EQ(form->Height(), 480);
  EXPECT_EQ(form->Color(), plat::clBtnFace);
  EXPECT_EQ(form->Font()->Name(), "Tahoma");
  EXPECT_EQ(form->Font()->Height(), -11);
  EXPECT_EQ(form->Font()->Charset(), plat::DEFAULT_CHARSET);
  EXPECT_EQ(form->Font()->Color(), plat::clWindowText);
  EXPECT_TRUE(form->Font()->Style().Empty());
  EXPECT_EQ(form->PixelsPerInch(), 96);
  EXPECT_EQ(form->TextHeight(), 13);

  // Creation order: the buttons, the combo box, then the language component.
  ASSERT_EQ(form->ComponentCount(), 4);
  EXPECT_EQ(form->Components(0), form->Button1);
  EXPECT_EQ(form->Components(1), form->Button2);
  EXPECT_EQ(form->Components(2), form->qlLangCombo1);
  EXPECT_EQ(form->Components(3), form->qlLang1);

  struct Row {
    plat::TControl* control;
    int left, top, width, height, tab_order;
    std::string caption;
  } rows[] = {
      {form->Button1, 256, 88, 169, 25, 0, "Test with resource"},
      {form->Button2, 256, 128, 169, 25, 1, "Test with TqlLang"},
      {form->qlLangCombo1, 32, 60, 145, 22, 2, ""},
  };
  // An empty caption in a row means the caption is not checked; the combo box has none to compare.
  // Every row's control must be a windowed control for the TabOrder cast.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.control->Name());
    EXPECT_EQ(row.control->Left(), row.left);
    EXPECT_EQ(row.control->Top(), row.top);
    EXPECT_EQ(row.control->Width(), row.width);
    EXPECT_EQ(row.control->Height(), row.height);
    EXPECT_EQ(plat::CastTo<plat::TWinControl>(row.control)->TabOrder(), row.tab_order);
    if (!row.caption.empty()) {
      EXPECT_EQ(row.control->Caption(), row.caption);
    }
  }

  // The handlers are bound to the form's published methods.
  EXPECT_EQ(form->Button1->OnClick.Method().Data, form.get());
  EXPECT_EQ(form->Button2->OnClick.Method().Data, form.get());
  EXPECT_EQ(form->qlLangCombo1->OnChange.Method().Data, form.get());

  ql::TqlLangCombo* combo = form->qlLangCombo1;
  EXPECT_EQ(combo->ItemHeight(), 16);
  EXPECT_EQ(combo->qlLang(), form->qlLang1);
  // Both flag entries carry the same font, charset and a 19 by 12 picture with 32 bits per pixel.
  ASSERT_EQ(combo->LanguageInfos()->Count(), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE("flag " + std::to_string(i));
    ql::TLanguageInfo* info = combo->LanguageInfos()->Items(i);
    EXPECT_EQ(info->FontName(), "Tahoma");
    EXPECT_EQ(info->FontCharset(), plat::DEFAULT_CHARSET);
    EXPECT_EQ(info->FlagImage()->Width(), 19);
    EXPECT_EQ(info->FlagImage()->Height(), 12);
    EXPECT_EQ(info->FlagImage()->PixelFormat(), plat::pf32bit);
  }
  // The loaded combo box lists the language names and selects the first.
  ASSERT_EQ(combo->Items()->Count(), 2);
  EXPECT_EQ(combo->Items()->Strings(0), "English");
  EXPECT_EQ(combo->Items()->Strings(1), "German");
  EXPECT_EQ(combo->ItemIndex(), 0);

  ql::TqlLang* lang = form->qlLang1;
  EXPECT_EQ(lang->Version(), "6.0.2");
  EXPECT_EQ(ListOf(lang->StringsTypes()),
            (std::vector<std::string>{"TIB_STRINGLIST", "TSTRINGLIST"}));
  EXPECT_TRUE(lang->HandleResourceStrings());
  EXPECT_EQ(lang->NumOfLanguages(), 2);
  // The delimiter matches the 0x01 byte that Entries puts in place of '|'.
  EXPECT_EQ(lang->LangDelim(), '\x01');
  EXPECT_EQ(ListOf(lang->LangNames()), (std::vector<std::string>{"English", "German"}));
  EXPECT_EQ(lang->Language(), "English");
  EXPECT_EQ(lang->ActiveLanguage(), 1);
  EXPECT_FALSE(lang->UseDefaultLanguage());
  EXPECT_EQ(lang->DefaultLanguage(), 1);
  const std::vector<std::string> excluded = ListOf(lang->ExcludedProperties());
  // The excluded list holds 20 names, and the same name may appear more than once, as at index 2
  // and index 4.
  ASSERT_EQ(excluded.size(), 20u);
  EXPECT_EQ(excluded[2], "HelpKeyword");
  EXPECT_EQ(excluded[4], "HelpKeyword");
  EXPECT_EQ(excluded[19], "MasterFields");
}

TEST_F(DemoWindowTest, TranslationListsEntryByEntry) {
  ql::TqlLang* lang = form->qlLang1;
  // Each dialog entry is a key, then the text of each language, each closed by the delimiter.
  const std::vector<std::string> dialog_words = Entries({
      "Warning|Warning|Warnung|",
      "Error|Error|Fehler|",
      "Information|Information|Information|",
      "Confirm|Confirm|Best\xE4tigen|",
      "Yes|&Yes|Ja|",
      "No|&No|&Nein|",
      "OK|OK|OK|",
      "Cancel|Cancel|&Ausgang|",
      "Abort|&Abort|&Abbrechen|",
      "Retry|&Retry|&Wiederholen|",
      "Ignore|&Ignore|&Ignorieren|",
      "All|&All|&Alle|",
      "No To All|N&o to All|N&ein zu allen|",
      "Yes To All|Yes to &All|Ja zu &allen|",
      "Help|&Help|&Hilfe|",
  });
  // Each row pairs a list's name with the live list and its expected entries; an empty expectation
  // means the list exists but holds nothing.
  struct Row {
    const char* list;
    const plat::TStrings* actual;
    std::vector<std::string> expected;
  } rows[] = {
      {"Captions", lang->Captions(),
       Entries({"TForm1|Form1||||", "Button1|Test with resource||||",
                "Button2|Test with TqlLang||||"})},
      {"Hints", lang->Hints(),
       Entries({"TForm1||", "Button1|||||", "Button2|||||", "qlLangCombo1|||"})},
      {"DisplayLabels", lang->DisplayLabels(), {}},
      {"Fonts", lang->Fonts(), Entries({"TForm1|Tahoma|Tahoma|Tahoma|Tahoma|"})},
      {"MultiLines", lang->MultiLines(), {}},
      {"DlgsCaptions", lang->DlgsCaptions(), dialog_words},
      {"Strings", lang->Strings(),
       Entries({
           "IDS_RES_65375|Confirm|Best\xE4tigen|",
           "IDS_RES_65374|Information|Information|",
           "IDS_RES_65373|Error|Fehler|",
           "IDS_RES_65372|Warning|Warnung|",
           "IDS_RES_65354|Yes to &All|Ja zu &allen|",
           "IDS_RES_65353|N&o to All|N&ein zu allen|",
           "IDS_RES_65352|&All|&Alle|",
           "IDS_RES_65351|&Ignore|&Ignorieren|",
           "IDS_RES_65350|&Retry|&Wiederholen|",
           "IDS_RES_65349|&Abort|&Abbrechen|",
           "IDS_RES_65348|&Help|&Hilfe|",
           "IDS_RES_65347|Cancel|&Ausgang|",
           "IDS_RES_65346|OK|OK|",
           "IDS_RES_65345|&No|&Nein|",
           "IDS_RES_65344|&Yes|Ja|",
           "IDS_RES_65275|Test message!|Test message in German!|",
       })},
      {"OtherStrings", lang->OtherStrings(), Entries({"TForm1.HelpFile|||||"})},
      {"Locales", lang->Locales(), {}},
      {"Collections", lang->Collections(),
       Entries({"qlLangCombo1.LanguageInfos[0].FontName|Tahoma||",
                "qlLangCombo1.LanguageInfos[1].FontName|Tahoma||",
                "qlLangCombo1.LanguageInfos[0].LanguageName|||",
                "qlLangCombo1.LanguageInfos[1].LanguageName|||"})},
      {"CharSets", lang->CharSets(),
       Entries({"TForm1|DEFAULT_CHARSET|ANSI_CHARSET|RUSSIAN_CHARSET|ANSI_CHARSET|"})},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.list);
    ASSERT_NE(row.actual, nullptr);
    const std::vector<std::string> actual = ListOf(row.actual);
    // ASSERT_EQ leaves the whole test on a size mismatch, so later rows go unchecked after the
    // first wrong count; the size check also keeps the index loop in range.
    ASSERT_EQ(actual.size(), row.expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
      EXPECT_EQ(actual[i], row.expected[i]) << "entry " << i;
  }
}

TEST_F(DemoWindowTest, TranslationDataWrittenBackReadsAsTheSameLists) {
  plat::TMemoryStream stream;
  form->qlLang1->WriteTranslationData(stream);
  const std::string data(static_cast<const char*>(stream.Memory()),
                         static_cast<size_t>(stream.Size()));
  // 1510 bytes: 11 section headers and 45 entries, each line ended by CR LF.
  EXPECT_EQ(data.size(), 1510u);
  size_t lines = 0;
  // Each search starts two bytes past the last CR LF found, so every line end is counted exactly
  // once.
  for (size_t at = data.find("\r\n"); at != std::string::npos; at = data.find("\r\n", at + 2))
    ++lines;
  EXPECT_EQ(lines, 56u);
  // rfind at position 0 succeeds only when the data begins with this text: the Captions header
  // followed by the window's own entry.
  EXPECT_EQ(data.rfind("stCaptions\r\nTForm1\x01"
                       "Form1\x01\x01\x01\x01\r\n",
                       0),
            0u);

  Owned<TForm1> copy(plat::CastTo<TForm1>(plat::CreateForm(TForm1::StaticClass(), nullptr)));
  // Clearing the copy's captions first means equal lists afterwards can only come from reading the
  // stream.
  copy->qlLang1->Captions()->Clear();
  // The stream was left at its end by writing, so it is rewound before reading.
  stream.SetPosition(0);
  copy->qlLang1->ReadTranslationData(stream);
  plat::TMemoryStream again;
  copy->qlLang1->WriteTranslationData(again);
  // Writing again must give the very same bytes, which shows no entry is lost or reordered on the
  // way through.
  EXPECT_EQ(
      std::string(static_cast<const char*>(again.Memory()), static_cast<size_t>(again.Size())),
      data);
  EXPECT_EQ(ListOf(copy->qlLang1->Captions()), ListOf(form->qlLang1->Captions()));
}

// What a user sees of a dialog: its title, message and buttons left to right.
struct TSeenDialog {
  std::string title;
  std::string message;
  std::vector<std::string> buttons;
  std::string default_button;
  std::string cancel_button;
  // Stays mrNone when the hook never ran or Escape did not close the dialog.
  plat::TModalResult escape_result = plat::mrNone;
};

TSeenDialog ClickAndLook(plat::TButton* button) {
  TSeenDialog seen;
  // The hook runs when the click shows a dialog modally; the previous hook is kept so it can be
  // put back afterwards.
  auto old = plat::SetModalFormHook([&](plat::TCustomForm& dialog) {
    seen.title = dialog.Caption();
    std::vector<plat::TButton*> buttons;
    for (int i = 0; i < dialog.ComponentCount(); ++i) {
      // Buttons are gathered in any order. The message is taken from the component named Message.
      if (auto* b = plat::As<plat::TButton>(dialog.Components(i))) buttons.push_back(b);
      if (dialog.Components(i)->Name() == "Message")
        seen.message = plat::CastTo<plat::TControl>(dialog.Components(i))->Caption();
    }
    // Sorting by Left gives the order a user reads the buttons in, left to right.
    std::sort(buttons.begin(), buttons.end(),
              [](auto* a, auto* b) { return a->Left() < b->Left(); });
    for (plat::TButton* b : buttons) {
      seen.buttons.push_back(b->Caption());
      if (b->Default()) seen.default_button = b->Caption();
      if (b->Cancel()) seen.cancel_button = b->Caption();
    }
    // Escape must be handled by the dialog; the modal result it leaves is recorded to show which
    // button Escape stands for.
    EXPECT_TRUE(dialog.DialogKey(plat::VK_ESCAPE));
    seen.escape_result = dialog.ModalResult();
  });
  button->Click();
  // Putting the previous hook back stops this capture from catching dialogs in later tests.
  plat::SetModalFormHook(std::move(old));
  return seen;
}

// Both buttons, in both languages picked in the combo box: the platform's dialog through the
// redirected resource strings, the translated dialog through the language component's lists.
TEST_F(DemoWindowTest, BothButtonsSpeakTheActiveLanguage) {
  const std::string english_message = "Test message!";
  const std::string german_message = "Test message in German!";
  // German comes first and English second, so switching back to the first language is tested too.
  for (int item : {1, 0}) {
    SCOPED_TRACE(item == 1 ? "German" : "English");
    form->qlLangCombo1->SetItemIndex(item);
    form->qlLangCombo1->Change();
    // Combo items count from 0 and languages from 1, so item 1 is language 2.
    ASSERT_EQ(form->qlLang1->ActiveLanguage(), item + 1);
    for (plat::TButton* button : {form->Button1, form->Button2}) {
      SCOPED_TRACE(button->Name());
      const TSeenDialog seen = ClickAndLook(button);
      if (item == 1) {
        EXPECT_EQ(seen.title, "Best\xE4tigen");
        EXPECT_EQ(seen.message, german_message);
        EXPECT_EQ(seen.buttons,
                  (std::vector<std::string>{"&Nein", "OK", "&Ausgang", "Ja zu &allen"}));
        EXPECT_EQ(seen.cancel_button, "&Ausgang");
      } else {
        EXPECT_EQ(seen.title, "Confirm");
        EXPECT_EQ(seen.message, english_message);
        EXPECT_EQ(seen.buttons, (std::vector<std::string>{"&No", "OK", "Cancel", "Yes to &All"}));
        EXPECT_EQ(seen.cancel_button, "Cancel");
      }
      // The default button and Escape's result are the same in both languages; only the captions
      // change.
      EXPECT_EQ(seen.default_button, "OK");
      EXPECT_EQ(seen.escape_result, plat::mrCancel);
    }
  }
}

}  // namespace
