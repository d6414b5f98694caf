// The second demo's windows take their translations from the text translation file shipped beside
// the program, named by the dispatcher's FileName: the forms themselves hold none.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "combo/unit.h"
#include "demo/Unit2.h"
#include "demo/Unit3.h"
#include "demo/Unit4.h"
#include "engine/unit.h"
#include "form_resources_demo_tests.h"
#include "platform/rtl/codepage.h"

namespace {

using plat::Owned;
namespace fs = std::filesystem;

// Text in the bytes of a Windows code page, as the windows hold it.
std::string InCodePage(const char* utf8, int code_page) {
  return plat::WideToAnsi(plat::Utf8ToWide(utf8), code_page);
}

class Demo2TranslationFileTest : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    static const bool started = [] {
      ql::InitializeEngineUnit();
      ql::InitializeLangComboUnit();
      RegisterFormResources_demo_tests();
      return true;
    }();
    (void)started;
  }

 protected:
  // The windows are made in a folder of their own, as the program works in its own folder; with
  // ship_file the shipped translation file is copied there first.
  void OpenWindows(bool ship_file) {
    dir = fs::temp_directory_path() /
          ("ql_demo2_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    if (ship_file) fs::copy_file(DEMO2_TRANSLATIONS, dir / "Project2.lng");
    old_dir = fs::current_path();
    fs::current_path(dir);
    // The windows' placement storages keep their places in a store under the test's folder.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    old_config = config != nullptr ? std::optional<std::string>(config) : std::nullopt;
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    main.reset(plat::CastTo<TForm2>(plat::CreateForm(TForm2::StaticClass(), nullptr)));
    customer.reset(plat::CastTo<TForm3>(plat::CreateForm(TForm3::StaticClass(), nullptr)));
    settings.reset(plat::CastTo<TForm4>(plat::CreateForm(TForm4::StaticClass(), nullptr)));
    main->AttachWindows({customer.get(), settings.get()});
  }
  void TearDown() override {
    settings.reset();
    customer.reset();
    main.reset();
    if (!old_dir.empty()) fs::current_path(old_dir);
    if (old_config) {
      setenv("XDG_CONFIG_HOME", old_config->c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  void Switch(int language) { main->qlLangDispatcher1->SetActiveLanguage(language); }
  static std::string Caption(plat::TComponent* form, const char* name) {
    return plat::CastTo<plat::TControl>(form->FindComponent(name))->Caption();
  }

  fs::path dir, old_dir;
  std::optional<std::string> old_config;
  Owned<TForm2> main;
  Owned<TForm3> customer;
  Owned<TForm4> settings;
};

TEST_F(Demo2TranslationFileTest, EveryWindowSpeaksEachLanguageOfTheFile) {
  OpenWindows(true);
  EXPECT_EQ(main->qlLangDispatcher1->FileName(), "Project2.lng");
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
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.form->Name()) + "." + row.control + " in language " +
                 std::to_string(row.language));
    Switch(row.language);
    EXPECT_EQ(Caption(row.form, row.control), InCodePage(row.utf8, row.code_page));
  }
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
    Switch(row.language);
    main->RefreshReport();
    EXPECT_EQ(main->Label4->Caption(), InCodePage(row.samples, row.code_page));
    main->Button1Click(nullptr);
    EXPECT_EQ(main->Label3->Caption(), InCodePage(row.three_open, row.code_page));
  }
}

TEST_F(Demo2TranslationFileTest, WithoutTheFileTheWindowsKeepTheirDesignedTexts) {
  OpenWindows(false);
  EXPECT_EQ(customer->qlLang1->Captions()->Count(), 0);
  EXPECT_EQ(main->qlLangDispatcher1->ActiveLanguage(), 1);
  EXPECT_EQ(customer->Caption(), "Customer");
  EXPECT_EQ(Caption(main.get(), "Button2"), "Close");
}

}  // namespace
