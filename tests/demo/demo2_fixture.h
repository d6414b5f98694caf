// The second demo's three windows as the program makes them, each test in a scratch folder of its
// own that is the current folder while it runs (the program reads Project2.lng from its own
// folder) and that holds the windows' placement store (XDG_CONFIG_HOME).
#pragma once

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

namespace demo2_test {

namespace fs = std::filesystem;

// Text in the bytes of a Windows code page, as the windows hold it.
inline std::string InCodePage(const char* utf8, int code_page) {
  return plat::WideToAnsi(plat::Utf8ToWide(utf8), code_page);
}

class Demo2WindowsTest : public ::testing::Test {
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
  // Makes the test's folder (named after the test) and enters it; with ship_file the shipped
  // translation file is copied there first.
  void EnterFolder(bool ship_file) {
    dir = fs::temp_directory_path() /
          ("ql_demo2_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    if (ship_file) fs::copy_file(DEMO2_TRANSLATIONS, dir / "Project2.lng");
    old_dir = fs::current_path();
    fs::current_path(dir);
    const char* config = std::getenv("XDG_CONFIG_HOME");
    old_config = config != nullptr ? std::optional<std::string>(config) : std::nullopt;
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  }
  // The three windows as the program makes them, reading the file in the current folder.
  void MakeWindows() {
    main.reset(plat::CastTo<TForm2>(plat::CreateForm(TForm2::StaticClass(), nullptr)));
    customer.reset(plat::CastTo<TForm3>(plat::CreateForm(TForm3::StaticClass(), nullptr)));
    settings.reset(plat::CastTo<TForm4>(plat::CreateForm(TForm4::StaticClass(), nullptr)));
    main->AttachWindows({customer.get(), settings.get()});
  }
  void OpenWindows(bool ship_file) {
    EnterFolder(ship_file);
    MakeWindows();
  }
  // Closes the windows (the main one last), leaves the folder and removes it.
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

  fs::path dir, old_dir;
  std::optional<std::string> old_config;
  plat::Owned<TForm2> main;
  plat::Owned<TForm3> customer;
  plat::Owned<TForm4> settings;
};

}  // namespace demo2_test
