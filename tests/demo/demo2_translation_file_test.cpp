// The second demo's windows take their translations from the text translation file shipped beside
// the program, named by the dispatcher's FileName: the forms themselves hold none.
#include <gtest/gtest.h>

#include <string>

#include "tests/demo/demo2_fixture.h"

namespace {

using demo2_test::InCodePage;

class Demo2TranslationFileTest : public demo2_test::Demo2WindowsTest {
 protected:
  // Reads the caption of a control found by name; the control must exist on that window.
  static std::string Caption(plat::TComponent* form, const char* name) {
    return plat::CastTo<plat::TControl>(form->FindComponent(name))->Caption();
  }
};

TEST_F(Demo2TranslationFileTest, EveryWindowSpeaksEachLanguageOfTheFile) {
  OpenWindows(true);
  EXPECT_EQ(main->qlLangDispatcher1->FileName(), "Project2.lng");
  // The file holds three languages. The literals below are UTF-8, and each row names the code page
  // the expected bytes take in its language: 1252 for the first two, 1251 for the third.
  ASSERT_EQ(main->qlLangDispatcher1->LangNames()->Count(), 3);
  EXPECT_EQ(main->qlLangDispatcher1->LangNames()->Strings(2), InCodePage("Русский", 1251));

  struct Row {
    int language;
    plat::TComponent* form;
    const char* control;
    const char* utf8;
    int code_page;
  };
  const Row rows[] = {
      {1, main.get(), "Button2", "Close", 1252},
      {1, customer.get(), "Button1", "Save", 1252},
      {2, main.get(), "Button2", "Schließen", 1252},
      {2, settings.get(), "Button1", "Übernehmen", 1252},
      {3, main.get(), "Button2", "Закрыть", 1251},
      {3, customer.get(), "Label2", "Адрес:", 1251},
      {3, settings.get(), "Button2", "Закрыть", 1251},
  };
  // Each row switches language first, so the rows do not depend on one another's order; the trace
  // names the window, control and language of a failing row.
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.form->Name()) + "." + row.control + " in language " +
                 std::to_string(row.language));
    Switch(row.language);
    EXPECT_EQ(Caption(row.form, row.control), InCodePage(row.utf8, row.code_page));
  }
  // The font's charset follows the language too: the third language sets the Russian charset, and
  // switching back to the second restores the default.
  Switch(3);
  EXPECT_EQ(customer->Caption(), InCodePage("Клиент", 1251));
  EXPECT_EQ(customer->Font()->Charset(), plat::RUSSIAN_CHARSET);
  Switch(2);
  EXPECT_EQ(customer->Caption(), "Kunde");
  EXPECT_EQ(customer->Font()->Charset(), plat::DEFAULT_CHARSET);
}

// The count of open windows and the sample line take each language's plural form for the number.
TEST_F(Demo2TranslationFileTest, WindowCountFollowsEachLanguagesPluralForms) {
  OpenWindows(true);
  struct Row {
    int language;
    const char* samples;
    const char* three_open;
    int code_page;
  };
  const Row rows[] = {
      {1, "1 window open,  3 windows open,  5 windows open,  21 windows open", "3 windows open",
       1252},
      {2, "1 Fenster offen,  3 Fenster offen,  5 Fenster offen,  21 Fenster offen",
       "3 Fenster offen", 1252},
      {3, "1 окно открыто,  3 окна открыто,  5 окон открыто,  21 окно открыто", "3 окна открыто",
       1251},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.language);
    // RefreshReport rebuilds the sample line with counts 1, 3, 5 and 21. In the third language
    // these counts take three different word forms, while the first two use one plural form for 3,
    // 5 and 21.
    Switch(row.language);
    main->RefreshReport();
    EXPECT_EQ(main->Label4->Caption(), InCodePage(row.samples, row.code_page));
    // The click refreshes the window-count label; every language is expected to give its form for
    // three windows.
    main->Button1Click(nullptr);
    EXPECT_EQ(main->Label3->Caption(), InCodePage(row.three_open, row.code_page));
  }
}

TEST_F(Demo2TranslationFileTest, WithoutTheFileTheWindowsKeepTheirDesignedTexts) {
  // Made with false, the windows' lists stay empty, the first language stays active and the
  // designed English texts remain.
  OpenWindows(false);
  EXPECT_EQ(customer->qlLang1->Captions()->Count(), 0);
  EXPECT_EQ(main->qlLangDispatcher1->ActiveLanguage(), 1);
  EXPECT_EQ(customer->Caption(), "Customer");
  EXPECT_EQ(Caption(main.get(), "Button2"), "Close");
}

}  // namespace
