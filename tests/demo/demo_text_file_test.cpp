// The demo window's translations written to a text translation file and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "combo/unit.h"
#include "demo/Unit1.h"
#include "demo/translation_file_options.h"
#include "engine/unit.h"
#include "form_resources_demo_tests.h"
#include "platform/rtl/replace_file.h"

namespace {

using plat::Owned;

class DemoTextFileTest : public ::testing::Test {
 public:
  // Same one-time set-up as the form tests: the local static makes the registration run once per
  // process.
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
  void SetUp() override {
    // The folder name joins the process id and the test's name, so parallel runs and separate
    // tests never share a file; TearDown removes the folder and everything in it.
    dir = std::filesystem::temp_directory_path() /
          ("ql_demo_text_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    file = (dir / "demo.lng").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  static Owned<TForm1> NewWindow() {
    return Owned<TForm1>(plat::CastTo<TForm1>(plat::CreateForm(TForm1::StaticClass(), nullptr)));
  }

  std::filesystem::path dir;
  std::string file;
};

// Splits on CR LF without keeping the separators; a final CR LF adds no empty line. For example,
// "a\r\n\r\n" gives "a" and "": after "a" the position moves to 3, finds the second CR LF there,
// pushes "", then stops at 5.
std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

TEST_F(DemoTextFileTest, SaveAllWritesTheDocumentedSections) {
  Owned<TForm1> form = NewWindow();
  form->qlLang1->SaveAllToFile(file, "~!@#");
  const std::string text = plat::ReadFileContents(file);
  // At least three bytes are needed before the first three can be compared against a byte order
  // mark.
  ASSERT_GE(text.size(), 3u);
  EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF");  // no byte order mark
  // The file ends with an empty line, the one that closes the last section.
  ASSERT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
  // Only CR LF line ends: no CR or LF byte on its own.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      ASSERT_EQ(text[i + 1], '\n') << i;
    }
    if (text[i] == '\n') {
      ASSERT_EQ(text[i - 1], '\r') << i;
    }
  }

  struct Section {
    std::string header;
    int keys;
    std::vector<std::string> first_lines;
  };
  // Sections are expected in this order. Each one gives its key count and its first lines. Keys
  // carry the form's class name as a prefix, and a collection index is written between '-' and
  // '+'.
  const Section expected[] = {
      {"[Captions]",
       3,
       {"TForm1.Button1=Test with resource~!@#~!@#~!@#~!@#",
        "TForm1.Button2=Test with TqlLang~!@#~!@#~!@#~!@#", "TForm1.TForm1=Form1~!@#~!@#~!@#~!@#"}},
      {"[CharSets]",
       1,
       {"TForm1.TForm1=DEFAULT_CHARSET~!@#ANSI_CHARSET~!@#RUSSIAN_CHARSET~!@#ANSI_CHARSET~!@#"}},
      {"[Collections]", 4, {"TForm1.qlLangCombo1.LanguageInfos-0+.FontName=Tahoma~!@#~!@#"}},
      {"[Dialogs]", 15, {"TForm1.Abort=&Abort~!@#&Abbrechen~!@#"}},
      {"[Fonts]", 1, {"TForm1.TForm1=Tahoma~!@#Tahoma~!@#Tahoma~!@#Tahoma~!@#"}},
      {"[Hints]", 4, {"TForm1.Button1=~!@#~!@#~!@#~!@#"}},
      {"[Language names - for internal use only!]", 2, {"Language_1=English", "Language_2=German"}},
      {"[OPTIONS]", 1, {"Delimiter=~!@#"}},
      {"[Other]", 1, {"TForm1.TForm1.HelpFile=~!@#~!@#~!@#~!@#"}},
      {"[Strings]", 16, {"TForm1.IDS_RES_65275=Test message!~!@#Test message in German!~!@#"}},
  };
  const std::vector<std::string> lines = SplitCrLf(text);
  size_t at = 0;
  for (const Section& section : expected) {
    SCOPED_TRACE(section.header);
    ASSERT_LT(at, lines.size());
    EXPECT_EQ(lines[at], section.header);
    for (size_t k = 0; k < section.first_lines.size(); ++k) {
      EXPECT_EQ(lines[at + 1 + k], section.first_lines[k]);
    }
    ASSERT_LT(at + 1 + section.keys, lines.size());
    EXPECT_EQ(lines[at + 1 + section.keys], "") << "an empty line closes the section";
    at += section.keys + 2;
  }
  EXPECT_EQ(at, lines.size()) << "no further sections";

  // Saving again gives the same bytes.
  form->qlLang1->SaveAllToFile(file, "~!@#");
  // The output does not change from one save to the next.
  EXPECT_EQ(plat::ReadFileContents(file), text);
}

TEST_F(DemoTextFileTest, LoadingTheFileGivesTheEmbeddedEntries) {
  Owned<TForm1> original = NewWindow();
  original->qlLang1->SaveAllToFile(file, "~!@#");
  Owned<TForm1> fresh = NewWindow();
  fresh->qlLang1->LoadAllFromFile(file, true);
  // Lists the window never had must stay absent after loading; present lists must hold the same
  // entries.
  for (int k = 0; k < ql::kStringsTypeCount; ++k) {
    const auto kind = static_cast<ql::TStringsType>(k);
    SCOPED_TRACE(std::string(ql::kStringsTypeNames[k]));
    const plat::TStrings* loaded = fresh->qlLang1->GetTranslationList(kind);
    const plat::TStrings* embedded = original->qlLang1->GetTranslationList(kind);
    if (embedded == nullptr) {
      EXPECT_EQ(loaded, nullptr);
      continue;
    }
    std::vector<std::string> a, b;
    for (int i = 0; i < loaded->Count(); ++i) a.push_back(loaded->Strings(i));
    for (int i = 0; i < embedded->Count(); ++i) b.push_back(embedded->Strings(i));
    // The owner's own entry leads; the others follow in the file's key order.
    if (!b.empty() && b[0].rfind("TForm1\x01", 0) == 0) {
      EXPECT_EQ(a.front(), b.front());
    }
    // Other entries may come back in the file's key order, so both lists are sorted and compared
    // as whole sets of entries.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
  }
  EXPECT_EQ(fresh->qlLang1->NumOfLanguages(), 2);
  EXPECT_EQ(fresh->qlLang1->LangNames()->Strings(1), "German");
}

TEST(DemoOptionsTest, ParsesTheTranslationFileOptions) {
  struct Row {
    std::vector<std::string> args;
    std::string save, load, error;
  };
  const Row rows[] = {
      {{"Project1"}, "", "", ""},
      {{"Project1", "--save-translations", "a.lng"}, "a.lng", "", ""},
      {{"Project1", "--tour", "dir", "--load-translations", "b.lng"}, "", "b.lng", ""},
      {{"Project1", "--load-translations"}, "", "", "--load-translations needs a file name"},
  };
  for (const Row& row : rows) {
    std::vector<char*> argv;
    // The parser takes a char pointer array like main's. The strings in the row outlive the call,
    // so pointing at them is enough.
    for (const std::string& a : row.args) argv.push_back(const_cast<char*>(a.c_str()));
    const TranslationFileOptions options =
        ParseTranslationFileOptions(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(options.save_file, row.save);
    EXPECT_EQ(options.load_file, row.load);
    EXPECT_EQ(options.error, row.error);
  }
}

// What a user does with the two options: save, edit the German column, load and see it.
TEST_F(DemoTextFileTest, EditedGermanColumnShowsInTheWindow) {
  std::ostringstream err;
  Owned<TForm1> form = NewWindow();
  ASSERT_TRUE(SaveWindowTranslations(form.get(), file, err)) << err.str();
  std::string text = plat::ReadFileContents(file);
  const std::string old_line = "TForm1.Button1=Test with resource~!@#~!@#~!@#~!@#";
  const size_t at = text.find(old_line);
  ASSERT_NE(at, std::string::npos);
  // Only the second column, the German text of Button1, is filled in; the other columns keep their
  // empty slots.
  text.replace(at, old_line.size(), "TForm1.Button1=Test with resource~!@#Test mit Ressource~!@#");
  plat::ReplaceFileContents(file, text);

  Owned<TForm1> fresh = NewWindow();
  ASSERT_TRUE(LoadWindowTranslations(fresh.get(), file, err)) << err.str();
  // Languages count from 1: language 2 shows the edited German text, and language 1 goes back to
  // the English one.
  fresh->qlLang1->SetActiveLanguage(2);
  EXPECT_EQ(fresh->Button1->Caption(), "Test mit Ressource");
  fresh->qlLang1->SetActiveLanguage(1);
  EXPECT_EQ(fresh->Button1->Caption(), "Test with resource");

  // The error stream keeps earlier messages too, so each search covers everything written to it so
  // far.
  EXPECT_FALSE(LoadWindowTranslations(fresh.get(), (dir / "missing.lng").string(), err));
  EXPECT_NE(err.str().find("not found"), std::string::npos);
  EXPECT_FALSE(SaveWindowTranslations(fresh.get(), (dir / "no" / "x.lng").string(), err));
  EXPECT_NE(err.str().find("cannot save"), std::string::npos);
}

}  // namespace
