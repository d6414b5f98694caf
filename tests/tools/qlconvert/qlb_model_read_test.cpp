// qlconvert reads the windows of a binary translation file straight from the file's model; the
// units it takes must be those that reading each block into a language component on a window of
// that class gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/component/lang_component.h"
#include "engine/extended/extended_items.h"
#include "engine/files/qlb_file_manager.h"
#include "engine/files/qlb_file_model.h"
#include "platform/classes/streams.h"
#include "platform/rtl/replace_file.h"
#include "tests/engine/engine_fixture.h"
#include "tools/qlconvert/qlb_file_io.h"

namespace qlconvert {
namespace {

namespace fs = std::filesystem;
using ql::engine_test::D;

// Everything of a window that the set keeps, one line per unit, with the names.
std::string Described(const TWindow& window, const std::vector<std::string>& names) {
  std::ostringstream out;
  out << window.class_name << " utf8=" << window.is_utf8 << " names:";
  for (const std::string& name : names) out << " [" << name << "]";
  out << "\n";
  for (const TUnit& unit : window.units) {
    out << unit.kind << " " << ql::engine_test::Bars(unit.identifier) << " type=" << unit.type
        << ":";
    for (const std::string& value : unit.values) out << " [" << ql::engine_test::Bars(value) << "]";
    out << "\n";
  }
  return out.str();
}

// A component whose block the model reads exactly, filled by row.
ql::TqlLang* MakeComponent(int row) {
  auto* lang = new ql::TqlLang(nullptr);
  lang->SetName("qlLang1");
  lang->LangNames()->SetText(row % 3 == 0 ? "English\r\n" : "English\r\nGerman\r\nRussian\r\n");
  lang->SetNumOfLanguages(lang->LangNames()->Count());
  const std::string cls = "TWindow" + std::to_string(row);
  // The window's own entry in third place, a line break in a value, an entry without columns.
  ql::engine_test::SetLines(lang->Captions(), {"Button1|OK|", "Label1|Name|Name|",
                                               cls + "|Window " + std::to_string(row) + "|Fenster|",
                                               "Memo1|two\r\nlines|zwei\r\nZeilen|", "Bare"});
  ql::engine_test::SetLines(lang->Hints(), {"Button1|Press|", cls + "|Hint|"});
  ql::engine_test::SetLines(lang->Collections(), {"List1.Columns[0].Caption|Name|Name|"});
  ql::engine_test::SetLines(lang->Strings(), {"IDS_1|Text|Text|"});
  if (row % 2 == 1) {
    ql::TqlExtendedItem* item = lang->ExtendedTranslations()->Add();
    item->SetIdentifier(cls + ".Panel1.Font.Name");
    item->SetPropertyType(plat::tkLString);
    item->SetValues(D("Tahoma|Arial|"));
  }
  if (row % 4 == 2) lang->SetIsUTF8(true);
  // Another delimiter (9 would not be stored, as the declared default): its entries are split with
  // the one they were stored with, and a byte 1 inside a value splits it on the component road too.
  if (row % 5 == 4) {
    lang->SetLangDelim(2);
    lang->Captions()->Add("Odd\x02one\x01two\x02");
  }
  return lang;
}

std::string GeneratedFile(int windows) {
  ql::TQLBFileManager manager;
  manager.FixedLanguageNames()->Add("German");
  for (int w = 0; w < windows; ++w) {
    manager.AddStoredComponent("TWindow" + std::to_string(w), MakeComponent(w));
  }
  plat::TStringStream bytes;
  manager.SaveToStream(bytes);
  return bytes.DataString();
}

class QlbModelReadTest : public ql::engine_test::EngineTest {};

TEST_F(QlbModelReadTest, PlainBlocksGiveTheUnitsOfTheComponentRoad) {
  std::vector<std::pair<std::string, std::string>> files = {{"generated", GeneratedFile(40)}};
  for (const auto& entry : fs::directory_iterator(fs::path(QL_SOURCE_DIR) / "fuzz/corpus/qlb")) {
    files.emplace_back(entry.path().filename().string(),
                       plat::ReadFileContents(entry.path().string()));
  }
  int compared = 0;
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    plat::TStringStream stream(bytes);
    std::unique_ptr<ql::TQLBFileModel> file;
    try {
      file = std::make_unique<ql::TQLBFileModel>(stream, name);
    } catch (const plat::Exception&) {
      continue;  // not a binary translation file at all
    }
    for (size_t i = 0; i < file->Directory().size(); ++i) {
      const std::string& class_name = file->Directory()[i].class_name;
      SCOPED_TRACE(class_name);
      std::vector<std::string> expected_names;
      std::string expected;
      try {
        expected = Described(WindowThroughComponent(*file, i, class_name, &expected_names), {});
      } catch (const plat::Exception&) {
        continue;  // a damaged block: both roads refuse it
      }
      const ql::TQLBWindow block = file->ReadWindow(i);
      if (!block.Plain()) continue;
      std::vector<std::string> names;
      const std::string got = Described(WindowFromPlainBlock(block, class_name, &names), {});
      EXPECT_EQ(got, expected);
      EXPECT_EQ(names, expected_names);
      ++compared;
    }
  }
  // Every generated window is plain, so the comparison cannot pass by comparing nothing.
  EXPECT_GE(compared, 40);
}

TEST_F(QlbModelReadTest, ReadingAFileGivesEveryWindowAndTheFixedNames) {
  const fs::path path =
      fs::temp_directory_path() /
      ("qlb_model_read_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
       ".qlb");
  plat::ReplaceFileContents(path.string(), GeneratedFile(6));
  TTranslationSet set;
  std::string warning;
  ReadQlbFile(path.string(), set, &warning);
  fs::remove(path);
  ASSERT_EQ(set.windows.size(), 6u);
  EXPECT_EQ(set.fixed_languages, std::vector<std::string>{"German"});
  EXPECT_EQ(set.languages, (std::vector<std::string>{"English", "German", "Russian"}));
  // The window's own caption first, as a component on that window has it.
  const TWindow& second = set.windows[1];
  ASSERT_FALSE(second.units.empty());
  EXPECT_EQ(second.units[0].identifier, "TWindow1");
  EXPECT_EQ(second.units[0].values, (std::vector<std::string>{"Window 1", "Fenster"}));
}

}  // namespace
}  // namespace qlconvert
