// Round trips of translations through PO and XLIFF files: from a form, a text translation file and
// a binary translation file out to the exchange file and back into a copy whose translations were
// emptied, with the values that are easy to lose (line breaks, the delimiter text, quotes,
// backslashes, Windows-1252 and Windows-1251 text) in one table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rtl/codepage.h"
#include "platform/rtl/replace_file.h"
#include "platform/streaming/form_text.h"
#include "tests/engine/engine_fixture.h"
#include "tools/qlconvert/exchange_units.h"
#include "tools/qlconvert/form_file_io.h"
#include "tools/qlconvert/po_file.h"
#include "tools/qlconvert/qlb_file_io.h"
#include "tools/qlconvert/text_file_io.h"
#include "tools/qlconvert/translation_set.h"
#include "tools/qlconvert/xliff_file.h"

namespace qlconvert {
namespace {

namespace fs = std::filesystem;

std::string ReadSource(const std::string& path) {
  std::ifstream in(std::string(QL_SOURCE_DIR) + "/" + path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Windows-1251 bytes of UTF-8 text.
std::string Cp1251(std::string_view utf8) {
  return plat::WideToAnsi(plat::Utf8ToWide(utf8), 1251);
}
// Windows-1252 bytes of UTF-8 text.
std::string Cp1252(std::string_view utf8) {
  return plat::WideToAnsi(plat::Utf8ToWide(utf8), 1252);
}

struct TrickyValue {
  const char* rule;
  std::string english;  // language 1, Windows-1252
  std::string german;   // Windows-1252
  std::string russian;  // Windows-1251 (the Russian column's charset is RUSSIAN_CHARSET)
  bool text_file_can_hold = true;
};

std::vector<TrickyValue> TrickyValues() {
  return {
      {"plain", "Test with resource", "Test mit Ressource", Cp1251("Тест с ресурсом")},
      {"CR LF inside", "Line 1\r\nLine 2", "Zeile 1\r\nZeile 2", Cp1251("Строка 1\r\nСтрока 2")},
      {"LF alone and at the end", "a\nb\n", "x\ny\n", Cp1251("б\n")},
      {"quotes and backslashes", "Say \"hi\" C:\\dir\\", "Sag \"hallo\" \\n", "'\"\\"},
      {"Windows-1252 text", Cp1252("Größe €"), Cp1252("Äußerst ß"), Cp1251("Размер")},
      {"leading and trailing blanks", "  two  ", " \tTab", " "},
      {"the text file's delimiter text", "a ~!@# b", "c ~!@#", Cp1251("д ~!@#"), false},
      {"untranslated", "Only English", "", ""},
  };
}

// A window TForm1 with one Captions entry per tricky value, the charsets of its languages, and
// extended translations (one whose language-1 value is empty).
TTranslationSet TrickySet(bool for_text_file) {
  TTranslationSet set;
  set.languages = {"English", "German", "Russian"};
  TWindow window;
  window.class_name = "TForm1";
  window.units.push_back(TUnit{ql::stCaptions, "TForm1", plat::tkUnknown, {"Form1", "", ""}});
  int n = 0;
  for (const TrickyValue& value : TrickyValues()) {
    ++n;
    if (for_text_file && !value.text_file_can_hold) continue;
    window.units.push_back(TUnit{ql::stCaptions,
                                 "Button" + std::to_string(n),
                                 plat::tkUnknown,
                                 {value.english, value.german, value.russian}});
  }
  window.units.push_back(
      TUnit{ql::stStrings, "IDS_HELLO", plat::tkUnknown, {"Hello", "Hallo", Cp1251("Привет")}});
  window.units.push_back(TUnit{ql::stCollections,
                               "qlLangCombo1.LanguageInfos[0].FontName",
                               plat::tkUnknown,
                               {"Tahoma", "Arial", ""}});
  window.units.push_back(TUnit{ql::stCharSets,
                               "TForm1",
                               plat::tkUnknown,
                               {"DEFAULT_CHARSET", "ANSI_CHARSET", "RUSSIAN_CHARSET"}});
  window.units.push_back(
      TUnit{kExtendedKind, "Button1.Width", plat::tkInteger, {"75", "90", "110"}});
  window.units.push_back(
      TUnit{kExtendedKind, "TForm1.HelpFile", plat::tkLString, {"", "hilfe.chm", ""}});
  set.windows.push_back(std::move(window));
  return set;
}

// The set with every language but the first emptied: what a window holds before translation
// (columns beyond the languages belong to none of them and stay).
TTranslationSet Untranslated(TTranslationSet set) {
  for (TWindow& window : set.windows) {
    for (TUnit& unit : window.units) {
      for (size_t k = 1; k < unit.values.size() && k < set.languages.size(); ++k) {
        unit.values[k].clear();
      }
    }
  }
  return set;
}

// The units with each one's values, cut after the last non-empty one, for comparing sets whose
// entries may differ only in trailing empty columns.
std::vector<std::string> Described(const TTranslationSet& set) {
  std::vector<std::string> lines;
  for (const TWindow& window : set.windows) {
    for (const TUnit& unit : window.units) {
      std::string line = UnitContext(window, unit) + " type " + std::to_string(unit.type) + ":";
      size_t count = unit.values.size();
      while (count > 0 && unit.values[count - 1].empty()) --count;
      for (size_t k = 0; k < count; ++k) line += " [" + unit.values[k] + "]";
      lines.push_back(line);
    }
  }
  return lines;
}

class ExchangeRoundTripTest : public ql::engine_test::EngineTest {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("qlconvert_rt_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Exports languages 2 and 3 of from through files of format ("po" or "xlf") and imports them
  // into the untranslated copy of from; returns that copy.
  TTranslationSet ThroughExchangeFiles(const TTranslationSet& from, const std::string& format) {
    TTranslationSet into = Untranslated(from);
    for (int language = 2; language <= 3; ++language) {
      const TExchangeFile out = ExportLanguage(from, language, 0, nullptr);
      const std::string path = (dir_ / ("out." + std::to_string(language) + "." + format)).string();
      TExchangeFile in;
      if (format == "po") {
        plat::ReplaceFileContents(path, PoFileBytes(out));
        in = ReadPoFile(path);
      } else {
        plat::ReplaceFileContents(path, XliffText(out, "test"));
        in = ReadXliff(path, plat::ReadFileContents(path));
      }
      EXPECT_EQ(in.target_language, from.languages[static_cast<size_t>(language - 1)]);
      const TImportReport report = ImportLanguage(into, in, path, "", 0);
      EXPECT_TRUE(report.stale.empty()) << report.messages.front();
    }
    return into;
  }

  fs::path dir_;
};

TEST_F(ExchangeRoundTripTest, FormThroughPoAndBackLosesNothing) {
  const std::string demo = ReadSource("demo/Unit1.form");
  const TTranslationSet tricky = TrickySet(false);
  // The tricky set written into the demo's form and read back from it.
  const std::string form = WriteFormFile("Unit1.form", demo, tricky);
  TTranslationSet from;
  ReadFormFile("Unit1.form", form, from, nullptr);
  ASSERT_EQ(Described(from), Described(tricky));

  const TTranslationSet back = ThroughExchangeFiles(from, "po");
  EXPECT_EQ(Described(back), Described(from));
  // And into the form again: the same form.
  EXPECT_EQ(WriteFormFile("Unit1.form", form, back), form);
}

TEST_F(ExchangeRoundTripTest, TextFileThroughXliffAndBackLosesNothing) {
  const std::string text = WriteTextFile("", TrickySet(true), "~!@#");
  TTranslationSet from;
  ReadTextFile("demo.lng", text, from, nullptr);
  ASSERT_EQ(Described(from), Described(TrickySet(true)));

  const TTranslationSet back = ThroughExchangeFiles(from, "xlf");
  EXPECT_EQ(Described(back), Described(from));
  EXPECT_EQ(WriteTextFile("", back, "~!@#"), text);
}

TEST_F(ExchangeRoundTripTest, BinaryFileThroughPoAndXliffAndBackLosesNothing) {
  const std::string path = (dir_ / "demo.qlb").string();
  plat::ReplaceFileContents(path, QlbFileBytes(TrickySet(false)));
  TTranslationSet from;
  ReadQlbFile(path, from, nullptr);
  ASSERT_EQ(Described(from), Described(TrickySet(false)));

  for (const std::string format : {"po", "xlf"}) {
    SCOPED_TRACE(format);
    const TTranslationSet back = ThroughExchangeFiles(from, format);
    EXPECT_EQ(Described(back), Described(from));
    EXPECT_EQ(QlbFileBytes(back), QlbFileBytes(from));
  }
}

TEST_F(ExchangeRoundTripTest, ValuesAreUtf8InTheExchangeFileInTheirLanguagesCodePage) {
  const TTranslationSet set = TrickySet(false);
  const TExchangeFile german = ExportLanguage(set, 2, 0, nullptr);
  const TExchangeFile russian = ExportLanguage(set, 3, 0, nullptr);
  auto find = [](const TExchangeFile& file, const std::string& context) {
    for (const TExchangeUnit& unit : file.units) {
      if (unit.context == context) return unit;
    }
    return TExchangeUnit{};
  };
  EXPECT_EQ(find(german, "TForm1|Captions|Button5").source, "Größe €");
  EXPECT_EQ(find(german, "TForm1|Captions|Button5").target, "Äußerst ß");
  EXPECT_EQ(find(russian, "TForm1|Captions|Button1").target, "Тест с ресурсом");
  EXPECT_EQ(find(russian, "TForm1|Strings|IDS_HELLO").target, "Привет");
  EXPECT_EQ(find(german, "TForm1|Extended|Button1.Width").type, "tkInteger");
  EXPECT_EQ(find(german, "TForm1|Captions|Button8").target, "");
  // A forced code page reads every column in it.
  EXPECT_EQ(find(ExportLanguage(set, 3, 1252, nullptr), "TForm1|Strings|IDS_HELLO").target,
            plat::AnsiToUtf8(Cp1251("Привет")));
}

TEST_F(ExchangeRoundTripTest, ExtendedTranslationsKeepTheirTypeKindIntoAnEmptyWindow) {
  const TTranslationSet from = TrickySet(false);
  TTranslationSet into;
  into.languages = {"English"};
  into.windows.push_back(TWindow{"TForm1", false, {}});
  for (const std::string format : {"po", "xlf"}) {
    SCOPED_TRACE(format);
    const std::string path = (dir_ / ("german." + format)).string();
    const TExchangeFile out = ExportLanguage(from, 2, 0, nullptr);
    plat::ReplaceFileContents(path, format == "po" ? PoFileBytes(out) : XliffText(out, "t"));
    const TExchangeFile in =
        format == "po" ? ReadPoFile(path) : ReadXliff(path, plat::ReadFileContents(path));
    TTranslationSet copy = into;
    const TImportReport report = ImportLanguage(copy, in, path, "", 0);
    EXPECT_EQ(report.added, static_cast<int>(from.windows[0].units.size()));
    EXPECT_EQ(copy.languages, (std::vector<std::string>{"English", "German"}));
    const TUnit* width = copy.windows[0].FindUnit(kExtendedKind, "Button1.Width");
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(width->type, plat::tkInteger);
    EXPECT_EQ(width->values, (std::vector<std::string>{"75", "90"}));
    const TUnit* help = copy.windows[0].FindUnit(kExtendedKind, "TForm1.HelpFile");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->type, plat::tkLString);
    EXPECT_EQ(help->values, (std::vector<std::string>{"", "hilfe.chm"}));
  }
}

TEST_F(ExchangeRoundTripTest, AnUnchangedFormIsWrittenBackAsTheFormConverterWritesIt) {
  const std::string demo = ReadSource("demo/Unit1.form");
  TTranslationSet set;
  ReadFormFile("Unit1.form", demo, set, nullptr);
  EXPECT_EQ(WriteFormFile("Unit1.form", demo, set),
            plat::ObjectBinaryToText(plat::ObjectTextToBinary(demo)));
}

TEST_F(ExchangeRoundTripTest, AFormKeepsWhatItsComponentCouldNotReadAlone) {
  // The second demo's language component names its dispatcher (a sibling the component read on
  // its own cannot resolve); here it stores a list one by one as well.
  std::string demo = ReadSource("demo/Unit2.form");
  const std::string lang_end = "    TranslateType = ttGetDefault\n  end";
  ASSERT_NE(demo.find(lang_end), std::string::npos);
  demo.replace(demo.find(lang_end), lang_end.size(),
               "    TranslateType = ttGetDefault\n"
               "    Captions.Strings = (\n"
               "      'TForm2'#1'Dispatcher demo'#1'Dispatcher-Demo'#1\n"
               "      'Button1'#1'Show windows'#1'Fenster anzeigen'#1)\n"
               "  end");
  TTranslationSet set;
  ReadFormFile("Unit2.form", demo, set, nullptr);
  EXPECT_EQ(plat::ObjectTextToBinary(WriteFormFile("Unit2.form", demo, set)),
            plat::ObjectTextToBinary(demo));

  TUnit* button = set.windows.at(0).FindUnit(ql::stCaptions, "Button1");
  ASSERT_NE(button, nullptr);
  button->SetValue(2, "Fenster zeigen");
  const std::string changed = WriteFormFile("Unit2.form", demo, set);
  EXPECT_NE(changed.find("LangDispatcher = qlLangDispatcher1"), std::string::npos) << changed;
  EXPECT_EQ(changed.find("Captions.Strings"), std::string::npos) << changed;
  TTranslationSet back;
  ReadFormFile("Unit2.form", changed, back, nullptr);
  EXPECT_EQ(Described(back), Described(set));
}

TEST_F(ExchangeRoundTripTest, TheTextFileWriterRefusesValuesItCouldNotGiveBack) {
  TTranslationSet set = TrickySet(false);
  EXPECT_THROW(WriteTextFile("", set, "~!@#"), plat::Exception);
  EXPECT_NO_THROW(WriteTextFile("", set, "<|>"));
}

}  // namespace
}  // namespace qlconvert
