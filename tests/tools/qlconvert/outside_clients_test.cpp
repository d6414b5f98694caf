// The exchange files qlconvert writes, read by the tools translators and their platforms use:
// gettext's msgfmt, Qt's lconvert, xmllint against the strict XLIFF 1.2 schema plus qlconvert's
// extension schema, and translate-toolkit's pocount. Each export of both demos and of a window of
// hard values must pass them. A test whose client is missing skips, naming the client.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rtl/codepage.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/scoped_temp_dir.h"
#include "tests/support/tool_run.h"
#include "tools/qlconvert/exchange_units.h"
#include "tools/qlconvert/po_file.h"
#include "tools/qlconvert/translation_files.h"
#include "tools/qlconvert/xliff_file.h"

namespace qlconvert {
namespace {

namespace fs = std::filesystem;

using plat::test::ReadFile;
using plat::test::WriteFile;

std::string Cp1251(std::string_view utf8) {
  return plat::WideToAnsi(plat::Utf8ToWide(utf8), 1251);
}
std::string Cp1252(std::string_view utf8) {
  return plat::WideToAnsi(plat::Utf8ToWide(utf8), 1252);
}

// A window whose values are the ones clients get wrong: quotes, a backslash, a tab, CR LF, LF,
// the euro sign, Cyrillic under RUSSIAN_CHARSET, leading blanks, an empty source, an untranslated
// unit and a typed extended value; and one technical entry of each list.
TTranslationSet HardValues() {
  TTranslationSet set;
  set.languages = {"English", "German", Cp1251("Русский")};
  TWindow window;
  window.class_name = "TForm1";
  auto add = [&](int kind, std::string identifier, std::string english, std::string german,
                 std::string russian_utf8, plat::TTypeKind type = plat::tkUnknown) {
    window.units.push_back(TUnit{kind,
                                 std::move(identifier),
                                 type,
                                 {std::move(english), std::move(german), Cp1251(russian_utf8)}});
  };
  add(ql::stCaptions, "TForm1", "Hard values", "Schwierige Werte", "Трудные значения");
  add(ql::stCaptions, "Quotes", "Say \"hi\"", "Sag \"hallo\"", "Скажи \"привет\"");
  add(ql::stCaptions, "Backslash", "C:\\dir\\", "C:\\Ordner\\", "C:\\папка\\");
  add(ql::stCaptions, "Tab", "a\tb", "x\ty", "д\tе");
  add(ql::stMultiLines, "CRLF", "Line 1\r\nLine 2", "Zeile 1\r\nZeile 2", "Строка 1\r\nСтрока 2");
  add(ql::stMultiLines, "LF", "one\ntwo", "eins\nzwei", "один\nдва");
  add(ql::stCaptions, "Euro", Cp1252("Price €"), Cp1252("Preis €"), "Цена €");
  add(ql::stCaptions, "Blanks", "  two", "  zwei", "  два");
  add(ql::stHints, "EmptySource", "", "Nur Deutsch", "Только русский");
  add(ql::stCaptions, "Untranslated", "Only English", "", "");
  add(ql::stFonts, "TForm1", "Tahoma", "Tahoma", "Tahoma");
  add(ql::stCharSets, "TForm1", "DEFAULT_CHARSET", "DEFAULT_CHARSET", "RUSSIAN_CHARSET");
  add(kExtendedKind, "Button1.Width", "75", "90", "110", plat::tkInteger);
  set.windows.push_back(std::move(window));
  return set;
}

using plat::test::ToolRun;

class OutsideClientsTest : public ql::engine_test::EngineTest {
 protected:
  void SetUp() override {
    fs::copy_file(DEMO_GERMAN_FORM, dir_ / "Unit1.form");
    fs::copy_file(DEMO2_TRANSLATIONS, dir_ / "Project2.lng");
    const TTranslationSet hard = HardValues();
    WriteFile(dir_ / "hard.lng", TranslationsFileBytes(P("hard.lng"), hard, ""));
  }
  std::string P(const std::string& name) const { return (dir_ / name).string(); }

  ToolRun Command(const std::string& program, const std::string& args) {
    return plat::test::RunProgram(program, args, dir_);
  }
  ToolRun Qlconvert(const std::string& args) { return Command(QLCONVERT, args); }

  // The sources every client test reads: both demos and the hard values.
  std::vector<std::string> Sources() const {
    return {P("Unit1.form"), P("Project2.lng"), P("hard.lng")};
  }

  // Exports every language but the first of source to one file per language of format ("po" or
  // "xlf"); returns their names.
  std::vector<std::string> Export(const std::string& source, const std::string& format,
                                  const std::string& options = "") {
    const std::string stem = fs::path(source).stem().string();
    const ToolRun run =
        Qlconvert("export " + options + " -o " + P(stem + "." + format) + " " + source);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with(stem + ".") && entry.path().extension() == "." + format) {
        files.push_back(entry.path().string());
      }
    }
    EXPECT_FALSE(files.empty()) << source;
    return files;
  }

  plat::test::ScopedTempDir scratch_;
  fs::path dir_ = scratch_.Path();
};

#define SKIP_WITHOUT(client)                                               \
  if (std::string(client).empty()) {                                       \
    GTEST_SKIP() << #client " is not installed: this client is not tried"; \
  }

TEST_F(OutsideClientsTest, MsgfmtChecksEveryPoExportWithoutAWarning) {
  SKIP_WITHOUT(CLIENT_MSGFMT);
  SKIP_WITHOUT(CLIENT_MSGCAT);
  SKIP_WITHOUT(CLIENT_MSGMERGE);
  for (const std::string& source : Sources()) {
    for (const std::string options : {"", "--technical"}) {
      for (const std::string& po : Export(source, "po", options)) {
        SCOPED_TRACE(po + " " + options);
        const ToolRun run = Command(CLIENT_MSGFMT, "--check -o /dev/null " + po);
        EXPECT_EQ(run.exit_code, 0) << run.err;
        EXPECT_EQ(run.err, "") << "no warning";
        // msgcat and msgmerge read it without a warning either (they warn of CR in texts).
        const ToolRun cat = Command(CLIENT_MSGCAT, po + " -o /dev/null");
        EXPECT_EQ(cat.exit_code, 0) << cat.err;
        EXPECT_EQ(cat.err, "");
        const ToolRun merge = Command(CLIENT_MSGMERGE, "--quiet -o /dev/null " + po + " " + po);
        EXPECT_EQ(merge.exit_code, 0) << merge.err;
        EXPECT_EQ(merge.err, "");
      }
    }
  }
}

TEST_F(OutsideClientsTest, XmllintValidatesEveryXliffExportAgainstTheStrictSchema) {
  SKIP_WITHOUT(CLIENT_XMLLINT);
  for (const std::string& source : Sources()) {
    for (const std::string& xlf : Export(source, "xlf", "--technical")) {
      SCOPED_TRACE(xlf);
      const ToolRun run =
          Command(CLIENT_XMLLINT, "--noout --nonet --schema " XLIFF_SCHEMA " " + xlf);
      EXPECT_EQ(run.exit_code, 0) << run.err;
      EXPECT_NE(run.err.find(xlf + " validates"), std::string::npos) << run.err;
    }
  }
  // The schema is not a check that cannot fail: an attribute the extension does not declare, or
  // a value the strict schema does not allow, is refused.
  const std::string good = ReadFile(Export(P("hard.lng"), "xlf").front());
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"ql:type=", "ql:kind="},
                                 {"approved=\"yes\"", "approved=\"maybe\""}}) {
    SCOPED_TRACE(to);
    std::string bad = good;
    ASSERT_NE(bad.find(from), std::string::npos);
    bad.replace(bad.find(from), from.size(), to);
    WriteFile(P("bad.xlf"), bad);
    EXPECT_NE(Command(CLIENT_XMLLINT, "--noout --nonet --schema " XLIFF_SCHEMA " " + P("bad.xlf"))
                  .exit_code,
              0);
  }
}

// pocount's counts (translated, fuzzy, untranslated) from its CSV line.
std::vector<int> PocountCounts(const std::string& csv) {
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);  // the heading
  std::getline(lines, line);
  std::vector<int> fields;
  std::istringstream cells(line);
  std::string cell;
  while (std::getline(cells, cell, ',')) {
    try {
      fields.push_back(std::stoi(cell));
    } catch (const std::exception&) {
      fields.push_back(-1);  // the file name
    }
  }
  // File, translated, its source words, its target words, fuzzy, its words, untranslated, ...
  if (fields.size() < 7) return {};
  return {fields[1], fields[4], fields[6]};
}

TEST_F(OutsideClientsTest, PocountCountsWhatQlconvertCounts) {
  SKIP_WITHOUT(CLIENT_POCOUNT);
  // A file with each state: one unit marked for review, one untranslated.
  const std::string marked = P("marked.lng");
  TTranslationSet set = HardValues();
  WriteFile(marked, TranslationsFileBytes(marked, set, ""));
  for (const std::string format : {"po", "xlf"}) {
    std::vector<std::string> files;
    for (const std::string& source : Sources()) {
      for (const std::string& file : Export(source, format, "--technical")) files.push_back(file);
    }
    // One file with a unit left for review as well.
    const std::string review = P("review." + format);
    ASSERT_EQ(Qlconvert("export -l German -o " + review + " " + marked).exit_code, 0);
    TExchangeFile file = format == "po" ? ReadPoFile(review) : ReadXliff(review, ReadFile(review));
    file.units.at(1).needs_review = true;
    WriteFile(review, format == "po" ? PoFileBytes(file) : XliffText(file, "review"));
    files.push_back(review);
    for (const std::string& name : files) {
      SCOPED_TRACE(name);
      const ToolRun ours = Qlconvert("--statistics " + name);
      ASSERT_EQ(ours.exit_code, 0) << ours.err;
      const TStatistics counted =
          format == "po" ? CountUnits(ReadPoFile(name))
                         : CountUnits(ReadXliff(name, ReadFile(name)), /*forms_apart=*/true);
      EXPECT_NE(ours.out.find(StatisticsLine(counted)), std::string::npos) << ours.out;
      const ToolRun theirs = Command(CLIENT_POCOUNT, "--csv " + name);
      ASSERT_EQ(theirs.exit_code, 0) << theirs.err;
      EXPECT_EQ(PocountCounts(theirs.out),
                (std::vector<int>{counted.translated, counted.fuzzy, counted.untranslated}))
          << theirs.out;
    }
  }
}

TEST_F(OutsideClientsTest, LconvertKeepsEveryUnitFromPoToTsAndBack) {
  SKIP_WITHOUT(CLIENT_LCONVERT);
  for (const std::string& source : Sources()) {
    for (const std::string& po : Export(source, "po", "--technical")) {
      SCOPED_TRACE(po);
      const std::string ts = po + ".ts";
      const std::string back = po + ".back.po";
      ToolRun run = Command(CLIENT_LCONVERT, "-i " + po + " -o " + ts);
      ASSERT_EQ(run.exit_code, 0) << run.err;
      EXPECT_EQ(run.err, "");
      run = Command(CLIENT_LCONVERT, "-i " + ts + " -o " + back);
      ASSERT_EQ(run.exit_code, 0) << run.err;
      const TExchangeFile before = ReadPoFile(po);
      const TExchangeFile after = ReadPoFile(back);
      ASSERT_EQ(after.units.size(), before.units.size());
      for (size_t i = 0; i < before.units.size(); ++i) {
        EXPECT_EQ(after.units[i].context, before.units[i].context);
        EXPECT_EQ(after.units[i].source, before.units[i].source);
        EXPECT_EQ(after.units[i].target, before.units[i].target);
        EXPECT_EQ(after.units[i].plural_targets, before.units[i].plural_targets);
      }
    }
  }
}

// lconvert takes approved units for finished ones: only the untranslated unit is unfinished.
TEST_F(OutsideClientsTest, LconvertTakesApprovedXliffUnitsForFinished) {
  SKIP_WITHOUT(CLIENT_LCONVERT);
  ASSERT_EQ(Qlconvert("export -l German -o " + P("de.xlf") + " " + P("hard.lng")).exit_code, 0);
  const ToolRun run = Command(CLIENT_LCONVERT, "-i " + P("de.xlf") + " -o " + P("de.ts"));
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::string ts = ReadFile(P("de.ts"));
  size_t unfinished = 0;
  for (size_t at = ts.find("type=\"unfinished\""); at != std::string::npos;
       at = ts.find("type=\"unfinished\"", at + 1)) {
    ++unfinished;
  }
  EXPECT_EQ(unfinished, 1u) << ts;
  EXPECT_NE(ts.find("<source>Only English</source>\n        <translation type=\"unfinished\">"),
            std::string::npos)
      << ts;
}

}  // namespace
}  // namespace qlconvert
