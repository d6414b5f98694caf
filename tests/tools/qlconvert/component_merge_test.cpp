// Merging a file into a set's windows and importing one language of a text translation file,
// through the language component's own operations, on windows that have no live components.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/rtl/exception.h"
#include "platform/rtl/replace_file.h"
#include "tests/engine/engine_fixture.h"
#include "tools/qlconvert/component_merge.h"
#include "tools/qlconvert/qlb_file_io.h"
#include "tools/qlconvert/text_file_io.h"
#include "tools/qlconvert/translation_set.h"

namespace qlconvert {
namespace {

namespace fs = std::filesystem;

// A set with the given languages and one window TForm1 whose units keep the given order.
TTranslationSet OneWindow(std::vector<std::string> languages, std::vector<TUnit> units) {
  TTranslationSet set;
  set.languages = std::move(languages);
  set.windows.push_back(TWindow{"TForm1", false, std::move(units)});
  return set;
}

// A Captions unit of type tkUnknown, with one value per column.
TUnit Caption(std::string identifier, std::vector<std::string> values) {
  return TUnit{ql::stCaptions, std::move(identifier), plat::tkUnknown, std::move(values)};
}

// The first window's Captions units as "identifier|value|value…", in unit order; other kinds are
// skipped, and at() throws when the set has no window.
std::vector<std::string> Captions(const TTranslationSet& set) {
  std::vector<std::string> lines;
  for (const TUnit& unit : set.windows.at(0).units) {
    if (unit.kind != ql::stCaptions) continue;
    std::string line = unit.identifier;
    for (const std::string& value : unit.values) line += "|" + value;
    lines.push_back(line);
  }
  return lines;
}

class ComponentMergeTest : public ql::engine_test::EngineTest {
 protected:
  void SetUp() override {
    // The folder is named after the process and the current test, so each test writes into its own
    // folder, which TearDown removes.
    dir_ = fs::temp_directory_path() /
           ("qlconvert_merge_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(ComponentMergeTest, TheFilesEntriesWinWholeAndTheOthersFollow) {
  const TTranslationSet file =
      OneWindow({"English", "German"}, {Caption("One", {"x", "y"}), Caption("Two", {"z", "w"})});
  const std::string text = (dir_ / "file.lng").string();
  const std::string binary = (dir_ / "file.QLB").string();
  plat::ReplaceFileContents(text, WriteTextFile("", file, "~!@#"));
  plat::ReplaceFileContents(binary, QlbFileBytes(file));
  // The same expectations hold for the text file (delimiter "~!@#") and the binary file made from
  // one set.
  for (const std::string& name : {text, binary}) {
    SCOPED_TRACE(name);
    // A fresh set for each format, because MergeFile changes the set it is given.
    TTranslationSet set = OneWindow({"English", "German"},
                                    {Caption("One", {"a", "b"}), Caption("Three", {"c", "d"})});
    MergeFile(set, name, nullptr);
    // One takes the file's x,y whole, replacing a,b; Two, which only the file has, follows One,
    // and Three, which only the set has, comes last.
    EXPECT_EQ(Captions(set), (std::vector<std::string>{"One|x|y", "Two|z|w", "Three|c|d"}));
  }
  TTranslationSet set = OneWindow({"English"}, {Caption("One", {"a"})});
  // A missing file throws, and the set is left as it was.
  EXPECT_THROW(MergeFile(set, (dir_ / "missing.lng").string(), nullptr), plat::Exception);
  EXPECT_EQ(Captions(set), (std::vector<std::string>{"One|a"}));
}

TEST_F(ComponentMergeTest, ImportingALanguageFillsItsColumnOnly) {
  TTranslationSet file = OneWindow(
      {"English", "German"}, {Caption("One", {"One", "Eins"}), Caption("Two", {"Two", "Zwei"}),
                              TUnit{kExtendedKind, "Button1.Width", plat::tkInteger, {"", "20"}}});
  // TForm2 exists only in the file; after the import the set still has its single window, so
  // windows it lacks are not added.
  file.windows.push_back(TWindow{"TForm2", false, {Caption("Other", {"o", "p"})}});
  const std::string path = (dir_ / "file.lng").string();
  plat::ReplaceFileContents(path, WriteTextFile("", file, "~!@#"));

  TTranslationSet set =
      OneWindow({"English"}, {Caption("One", {"One"}),
                              TUnit{kExtendedKind, "Button1.Width", plat::tkInteger, {"", "10"}}});
  // German becomes language 2; One keeps its English and gains Eins, and Two is added with an
  // empty English column.
  ImportFileLanguage(set, path, "German", nullptr);
  EXPECT_EQ(set.languages, (std::vector<std::string>{"English", "German"}));
  EXPECT_EQ(Captions(set), (std::vector<std::string>{"One|One|Eins", "Two||Zwei"}));
  const TUnit* width = set.windows[0].FindUnit(kExtendedKind, "Button1.Width");
  ASSERT_NE(width, nullptr);
  // The set's width held "10" in a column beyond its one language; after the import that column is
  // German's and takes the file's 20, while column 1 stays empty.
  EXPECT_EQ(width->Value(1), "");
  EXPECT_EQ(width->Value(2), "20");
  EXPECT_EQ(set.windows.size(), 1u);

  try {
    // An unknown language throws with the exact message and leaves the German import in place.
    ImportFileLanguage(set, path, "French", nullptr);
    ADD_FAILURE() << "accepted";
  } catch (const plat::Exception& e) {
    EXPECT_EQ(e.Message(), "French not found in " + path);
  }
  EXPECT_EQ(Captions(set), (std::vector<std::string>{"One|One|Eins", "Two||Zwei"}));
}

}  // namespace
}  // namespace qlconvert
