// The qlconvert command as built: export and import through files, review marks for changed
// sources, statistics, refused input (exit code 1, the file and line named, nothing written) and
// usage errors (exit code 2).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/rtl/codepage.h"
#include "platform/streaming/form_text.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/tool_run.h"
#include "tools/qlconvert/po_file.h"
#include "tools/qlconvert/translation_files.h"
#include "tools/qlconvert/xliff_file.h"

namespace qlconvert {
namespace {

namespace fs = std::filesystem;

using plat::test::ReadFile;
using plat::test::WriteFile;

using Result = plat::test::ToolRun;
using plat::test::RunProgram;

// Fixture for running the built qlconvert command: each test gets a temporary directory of its own
// holding a copy of the German demo form as Unit1.form, runs the command with that directory as
// working directory, and deletes the directory afterwards.
class QlconvertCliTest : public ql::engine_test::EngineTest {
 protected:
  void SetUp() override {
    // The directory name joins the process id and the test's name, so two test processes, or two
    // tests of one process, do not write into the same directory.
    dir_ = fs::temp_directory_path() /
           ("qlconvert_cli_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    form_ = dir_ / "Unit1.form";
    // Commands only ever touch this copy, so tests can compare against DEMO_GERMAN_FORM as the
    // untouched original.
    fs::copy_file(DEMO_GERMAN_FORM, form_);
  }
  // Removes the directory with everything the commands wrote into it, including files of tests
  // that failed halfway.
  void TearDown() override { fs::remove_all(dir_); }

  // The whole argument string goes to RunProgram, and the result carries the exit code and the
  // captured out and err texts that the tests check.
  Result Qlconvert(const std::string& args) { return RunProgram(QLCONVERT, args, dir_); }
  // Builds the full path of a file in the test directory, so arguments and error messages name the
  // same path.
  std::string P(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
  fs::path form_;
};

TEST_F(QlconvertCliTest, ExportsEditsAndImportsAGermanCaption) {
  Result r = Qlconvert("export -o " + P("demo.po") + " " + form_.string());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::string po = ReadFile(P("demo.po"));
  const std::string old_entry =
      "msgctxt \"TForm1|Captions|Button1\"\nmsgid \"Test with resource\"\nmsgstr \"Test mit "
      "Ressource\"";
  ASSERT_NE(po.find(old_entry), std::string::npos) << po;
  // 27 is the length of the text `msgstr "Test mit Ressource"`: 6 for msgstr, 1 for the space, 2
  // for the quotes and 18 for the caption. Only the first occurrence is replaced; the ASSERT above
  // proves that it exists.
  po.replace(po.find("msgstr \"Test mit Ressource\""), 27, "msgstr \"Mit Ressource prüfen\"");
  WriteFile(P("demo.po"), po);

  r = Qlconvert("import -o " + P("out.form") + " " + form_.string() + " " + P("demo.po"));
  ASSERT_EQ(r.exit_code, 0) << r.err;
  TTranslationSet set;
  ReadTranslations(P("out.form"), set, nullptr);
  // Value(2) is the German column. The form holds its text in the ANSI code page, so the UTF-8
  // literal is converted to the same bytes before comparing.
  EXPECT_EQ(set.windows.at(0).FindUnit(ql::stCaptions, "Button1")->Value(2),
            plat::WideToAnsi(plat::Utf8ToWide("Mit Ressource prüfen")));
  // The target itself was not written: -o named another file.
  EXPECT_EQ(ReadFile(form_), ReadFile(DEMO_GERMAN_FORM));
}

TEST_F(QlconvertCliTest, TheDemoThroughPoOrXliffIntoAnUntranslatedCopyIsTheDemoAgain) {
  TTranslationSet set;
  ReadTranslations(form_.string(), set, nullptr);
  // Every language but the first emptied; columns beyond the languages belong to none of them.
  for (TUnit& unit : set.windows[0].units) {
    // k starts at 1 so that the first language keeps its text. k stops at the number of languages,
    // so a unit with more columns than languages keeps those extra columns untouched.
    for (size_t k = 1; k < unit.values.size() && k < set.languages.size(); ++k) {
      unit.values[k].clear();
    }
  }
  const std::string untranslated = TranslationsFileBytes(form_.string(), set, "");
  // Guards that emptying changed something; otherwise the import below could pass without doing
  // anything.
  ASSERT_NE(untranslated, ReadFile(form_));
  // The binary round trip puts the demo into the text layout that the command writes, so the
  // expected bytes match a form that went through import.
  const std::string canonical = plat::ObjectBinaryToText(plat::ObjectTextToBinary(ReadFile(form_)));
  for (const std::string format : {"po", "xlf"}) {
    SCOPED_TRACE(format);
    // The copy is rewritten for each format, so the xlf pass also starts from the untranslated
    // form and not from the result of the po pass.
    WriteFile(P("copy.form"), untranslated);
    // The technical entries (fonts, charsets) are asked for: the copy lacks them too.
    ASSERT_EQ(
        Qlconvert("export --technical -o " + P("demo." + format) + " " + form_.string()).exit_code,
        0);
    // Without -o, import writes into copy.form itself.
    const Result r = Qlconvert("import " + P("copy.form") + " " + P("demo." + format));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // Entry for entry, columns beyond the languages included: the form is the demo's again.
    EXPECT_EQ(ReadFile(P("copy.form")), canonical);
  }
}

TEST_F(QlconvertCliTest, AChangedSourceIsReportedMarkedForReviewAndNotApplied) {
  for (const std::string format : {"po", "xlf"}) {
    SCOPED_TRACE(format);
    const std::string exchange = P("demo." + format);
    ASSERT_EQ(Qlconvert("export -o " + exchange + " " + form_.string()).exit_code, 0);
    // The translator changes the German caption; meanwhile the developer changes the English one.
    TExchangeFile file =
        format == "po" ? ReadPoFile(exchange) : ReadXliff(exchange, ReadFile(exchange));
    for (TExchangeUnit& unit : file.units) {
      // A context is the window class, the list and the identifier, joined by bars.
      if (unit.context == "TForm1|Captions|Button1") unit.target = "Neu";
    }
    WriteFile(exchange, format == "po" ? PoFileBytes(file) : XliffText(file, "t"));
    // The form keeps its lists in its translation data; the entry is changed through the library.
    TTranslationSet set;
    ReadTranslations(form_.string(), set, nullptr);
    // Column 1 is the English source. Changing it here makes the exchange file's recorded source
    // differ from the form's.
    set.windows[0].FindUnit(ql::stCaptions, "Button1")->SetValue(1, "Try the resource");
    WriteFile(P("changed.form"), TranslationsFileBytes(form_.string(), set, ""));

    const Result r = Qlconvert("import " + P("changed.form") + " " + exchange);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // The changed source is only reported on err; the import still exits with 0.
    EXPECT_NE(r.err.find("TForm1|Captions|Button1: the source changed from \"Test with "
                         "resource\" to \"Try the resource\""),
              std::string::npos)
        << r.err;
    TTranslationSet after;
    ReadTranslations(P("changed.form"), after, nullptr);
    // The translator's "Neu" is not applied: the German column keeps its old text because its
    // source changed.
    EXPECT_EQ(after.windows[0].FindUnit(ql::stCaptions, "Button1")->Value(2), "Test mit Ressource");
    // The exchange file marks the unit for review, with the new source and the old one.
    const TExchangeFile marked =
        format == "po" ? ReadPoFile(exchange) : ReadXliff(exchange, ReadFile(exchange));
    bool found = false;
    for (const TExchangeUnit& unit : marked.units) {
      if (unit.context != "TForm1|Captions|Button1") continue;
      found = true;
      // Import also rewrites the exchange file, marking the unit and keeping both sources, so the
      // translator can recheck it.
      EXPECT_TRUE(unit.needs_review);
      EXPECT_EQ(unit.source, "Try the resource");
      EXPECT_EQ(unit.previous_source, "Test with resource");
      EXPECT_EQ(unit.target, "Neu");
    }
    EXPECT_TRUE(found);
    const std::string raw = ReadFile(exchange);
    // The raw marker is checked too, as gettext and XLIFF tools see it: the fuzzy flag in PO, the
    // review state in XLIFF.
    EXPECT_NE(raw.find(format == "po" ? "#, fuzzy" : "state=\"needs-review-translation\""),
              std::string::npos);
  }
}

TEST_F(QlconvertCliTest, StatisticsAreWordedAsMsgfmtWordsThem) {
  ASSERT_EQ(Qlconvert("export -o " + P("demo.po") + " " + form_.string()).exit_code, 0);
  const Result ours = Qlconvert("--statistics " + P("demo.po"));
  ASSERT_EQ(ours.exit_code, 0) << ours.err;
  // The statistics output starts with the file name and ": ". Only the counts after that are kept,
  // so they can be compared with other output.
  const std::string line = ours.out.substr(ours.out.find(": ") + 2);
  EXPECT_NE(line.find(" translated message"), std::string::npos) << line;
  // Statistics of a form name the form and its language in brackets, then give the same counts as
  // its exported PO file.
  EXPECT_EQ(Qlconvert("statistics " + form_.string()).out, form_.string() + " [German]: " + line);
  // gettext's own msgfmt checks the file and counts the same.
  if (std::string(CLIENT_MSGFMT).empty()) GTEST_SKIP() << "gettext's msgfmt is not installed";
  const Result msgfmt =
      RunProgram(CLIENT_MSGFMT, "--check --statistics -o /dev/null " + P("demo.po"), dir_);
  EXPECT_EQ(msgfmt.exit_code, 0) << msgfmt.err;
  // msgfmt prints its statistics on err, so our line must appear there word for word.
  EXPECT_NE(msgfmt.err.find(line), std::string::npos) << msgfmt.err << "\nours: " << line;
}

TEST_F(QlconvertCliTest, QtsLconvertReadsTheXliffWithEveryUnit) {
  if (std::string(CLIENT_LCONVERT).empty()) GTEST_SKIP() << "Qt's lconvert is not installed";
  ASSERT_EQ(Qlconvert("export -o " + P("demo.xlf") + " " + form_.string()).exit_code, 0);
  const Result r = RunProgram(CLIENT_LCONVERT, "-i " + P("demo.xlf") + " -o " + P("demo.ts"), dir_);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;
  // Counts occurrences, moving on by one character after each match.
  auto count = [](const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  const int units = count(ReadFile(P("demo.xlf")), "<trans-unit ");
  // Guards against an export with no units, which would make the equal counts below pass
  // trivially.
  EXPECT_GT(units, 40);
  EXPECT_EQ(count(ReadFile(P("demo.ts")), "<message "), units);
}

TEST_F(QlconvertCliTest, BadExchangeFilesAreRefusedNamingFileAndLineAndChangeNothing) {
  ASSERT_EQ(Qlconvert("export -o " + P("good.po") + " " + form_.string()).exit_code, 0);
  ASSERT_EQ(Qlconvert("export -o " + P("good.xlf") + " " + form_.string()).exit_code, 0);
  const std::string po = ReadFile(P("good.po"));
  const std::string xlf = ReadFile(P("good.xlf"));
  // Replaces only the first occurrence of from; each case changes a good file in exactly one
  // place.
  auto with = [](std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const size_t unit_at = po.find("msgctxt \"TForm1|Captions|Button1\"");
  // A PO entry runs from its msgctxt up to the blank line that separates it from the next entry.
  const std::string one_unit = po.substr(unit_at, po.find("\n\n", unit_at) - unit_at);
  const size_t xunit_at = xlf.find("<trans-unit id=\"TForm1|Captions|Button1\"");
  const std::string one_xunit =
      xlf.substr(xunit_at, xlf.find("</trans-unit>", xunit_at) + 13 - xunit_at);
  struct Case {
    const char* rule;
    std::string name;
    std::string content;
    std::string message;  // what the error says after the file name
  };
  const std::vector<Case> cases = {
      {"PO syntax error", "bad.po", po + "\nmsgctxt \"X\"\nmsgid \"unterminated\n", "bad.po:"},
      {"PO duplicate context", "dup.po", po + "\n" + one_unit + "\n", "dup.po:"},
      {"PO unit of an unknown window", "other.po",
       with(po, "TForm1|Captions|Button1", "TForm9|Captions|Button1"),
       "TForm9|Captions|Button1: there is no window TForm9"},
      {"PO context that names no list", "nolist.po",
       with(po, "TForm1|Captions|Button1", "TForm1|Buttons|Button1"), "not a unit context"},
      {"XML not well-formed", "bad.xlf", with(xlf, "</body>", "</bod>"), "not well-formed XML"},
      {"XLIFF duplicate id", "dup.xlf", with(xlf, "</body>", one_xunit + "</body>"),
       "the unit appears twice"},
      {"XLIFF unit of an unknown window", "other.xlf",
       with(xlf, "id=\"TForm1|Captions|Button1\"", "id=\"TForm9|Captions|Button1\""),
       "there is no window TForm9"},
      {"not XLIFF", "root.xlf", "<?xml version=\"1.0\"?>\n<html/>\n", "not an XLIFF 1.2 file"},
  };
  const std::string before = ReadFile(form_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    WriteFile(P(c.name), c.content);
    const Result r = Qlconvert("import " + form_.string() + " " + P(c.name));
    EXPECT_EQ(r.exit_code, 1) << r.err;
    // The file and a line number of it are named.
    EXPECT_NE(r.err.find(P(c.name) + ":"), std::string::npos) << r.err;
    // Line numbers start at 1, so ":0" would mean that no line was found.
    EXPECT_TRUE(r.err.find(P(c.name) + ":0") == std::string::npos) << r.err;
    // Points just past "name:", where the line number must begin.
    const size_t line_at = r.err.find(P(c.name) + ":") + P(c.name).size() + 1;
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(r.err[line_at]))) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // A refused import leaves the form as it was and does not rewrite the exchange file.
    EXPECT_EQ(ReadFile(form_), before);
    EXPECT_EQ(ReadFile(P(c.name)), c.content);
  }
}

TEST_F(QlconvertCliTest, UsageErrorsExitWithTwoAndWriteNothing) {
  // Each case is a misuse of the command line, which must fail with exit code 2 before any file is
  // read or written.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"no command", ""},
      {"unknown option", "export --bogus -o " + P("x.po") + " " + form_.string()},
      {"export without output", "export " + form_.string()},
      {"export to a form", "export -o " + P("x.form") + " " + form_.string()},
      {"import into a PO file", "import " + P("x.po") + " " + P("y.po")},
      {"import of a form", "import " + form_.string() + " " + form_.string()},
      {"convert to PO", "convert -o " + P("x.po") + " " + form_.string()},
      {"unknown command", "frobnicate " + form_.string()},
  };
  for (const auto& [rule, args] : cases) {
    SCOPED_TRACE(rule);
    const Result r = Qlconvert(args);
    EXPECT_EQ(r.exit_code, 2) << r.err;
    EXPECT_FALSE(r.err.empty());
    // x.po and x.form are the only outputs the cases name; neither may appear.
    EXPECT_FALSE(fs::exists(P("x.po")));
    EXPECT_FALSE(fs::exists(P("x.form")));
  }
  // Help is not a usage error: it exits with 0 and lists the commands on out.
  const Result help = Qlconvert("--help");
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.out.find("export"), std::string::npos);
}

TEST_F(QlconvertCliTest, MergesAFileIntoAFormAndImportsOneLanguage) {
  // A text translation file with one caption changed and one entry of its own.
  TTranslationSet file;
  file.languages = {"English", "German"};
  // Fields in order: class name, not UTF-8, units. Button1 differs from the form; the form has no
  // Button3.
  file.windows.push_back(
      TWindow{"TForm1",
              false,
              {TUnit{ql::stCaptions, "Button1", plat::tkUnknown, {"Changed", "Geaendert"}},
               TUnit{ql::stCaptions, "Button3", plat::tkUnknown, {"Third", "Dritter"}}}});
  WriteFile(P("file.lng"), TranslationsFileBytes(P("file.lng"), file, ""));

  // The file's entry Button3, which the form lacks, is added as asked.
  Result r = Qlconvert("merge --add-new -o " + P("merged.form") + " " + form_.string() + " " +
                       P("file.lng"));
  ASSERT_EQ(r.exit_code, 0) << r.err;
  TTranslationSet original;
  TTranslationSet merged;
  ReadTranslations(form_.string(), original, nullptr);
  ReadTranslations(P("merged.form"), merged, nullptr);
  const TWindow& window = merged.windows.at(0);
  EXPECT_EQ(window.FindUnit(ql::stCaptions, "Button1")->values,
            (std::vector<std::string>{"Changed", "Geaendert"}));
  EXPECT_EQ(window.FindUnit(ql::stCaptions, "Button3")->Value(2), "Dritter");
  EXPECT_EQ(window.FindUnit(ql::stCaptions, "Button2")->values,
            original.windows[0].FindUnit(ql::stCaptions, "Button2")->values);
  // Exactly one unit more: Button3. Button1 was replaced, not added a second time.
  EXPECT_EQ(window.units.size(), original.windows[0].units.size() + 1);

  const std::string before = ReadFile(form_);
  // No -o, so a successful run would write into the form; French is not among the file's
  // languages, so the command fails and the form stays byte for byte.
  r = Qlconvert("import-language -l French " + form_.string() + " " + P("file.lng"));
  EXPECT_EQ(r.exit_code, 1) << r.err;
  EXPECT_NE(r.err.find("French not found in " + P("file.lng")), std::string::npos) << r.err;
  EXPECT_EQ(ReadFile(form_), before);

  r = Qlconvert("import-language -l German -o " + P("imported.form") + " " + form_.string() + " " +
                P("file.lng"));
  ASSERT_EQ(r.exit_code, 0) << r.err;
  TTranslationSet imported;
  ReadTranslations(P("imported.form"), imported, nullptr);
  // Only the German column: English stays as the form had it.
  EXPECT_EQ(imported.windows.at(0).FindUnit(ql::stCaptions, "Button1")->Value(1),
            "Test with resource");
  EXPECT_EQ(imported.windows.at(0).FindUnit(ql::stCaptions, "Button1")->Value(2), "Geaendert");
}

TEST_F(QlconvertCliTest, ConvertsAFormToTextAndBinaryFilesAndBack) {
  // A chain of conversions: form to text file, text file to binary file, then binary file back
  // into a copy of the form.
  ASSERT_EQ(Qlconvert("convert -o " + P("demo.lng") + " " + form_.string()).exit_code, 0);
  ASSERT_EQ(Qlconvert("convert -o " + P("demo.qlb") + " " + P("demo.lng")).exit_code, 0);
  WriteFile(P("blank.form"), ReadFile(form_));
  // The output form already exists as a copy; the conversion writes the translations into it.
  ASSERT_EQ(Qlconvert("convert -o " + P("blank.form") + " " + P("demo.qlb")).exit_code, 0);
  TTranslationSet original;
  TTranslationSet back;
  ReadTranslations(form_.string(), original, nullptr);
  ReadTranslations(P("blank.form"), back, nullptr);
  ASSERT_EQ(back.windows.size(), 1u);
  EXPECT_EQ(back.languages, original.languages);
  const TWindow& a = original.windows[0];
  const TWindow& b = back.windows[0];
  ASSERT_EQ(a.units.size(), b.units.size());
  for (const TUnit& unit : a.units) {
    const TUnit* other = b.FindUnit(unit.kind, unit.identifier);
    ASSERT_NE(other, nullptr) << unit.identifier;
    // The text file has no empty trailing columns beyond the languages; compare those.
    for (int k = 1; k <= static_cast<int>(original.languages.size()); ++k) {
      EXPECT_EQ(other->Value(k), unit.Value(k)) << unit.identifier;
    }
  }
}

// Every command refuses an input that holds no window, with its name and why, and writes nothing.
TEST_F(QlconvertCliTest, InputsWithoutAWindowAreRefusedByEveryCommand) {
  // A section with an entry but no window in it.
  WriteFile(P("empty.lng"), "[Captions]\r\nButton1=x\r\n");
  // The length is given because the bytes hold a NUL; twelve bytes in all.
  WriteFile(P("random.lng"), std::string("\x7f\x00\x13 no text\xfe", 12));
  // Binary bytes under a .dfm name. The expected message adds that forms are read from .form text
  // forms.
  WriteFile(P("Unit1.dfm"), "TPF0\x06TForm1\x05Form1");
  // demo.lng serves as the target of merge and import-language; it must stay unchanged after every
  // refusal.
  ASSERT_EQ(Qlconvert("convert -o " + P("demo.lng") + " " + form_.string()).exit_code, 0);
  const std::string demo_lng = ReadFile(P("demo.lng"));
  const std::string no_window = ": the text translation file holds no window's translations";
  struct Row {
    const char* rule;
    std::string args;
    std::string message;
  };
  const std::vector<Row> rows = {
      {"export", "export -o " + P("x.po") + " " + P("empty.lng"), P("empty.lng") + no_window},
      {"random bytes", "export -o " + P("x.po") + " " + P("random.lng"),
       P("random.lng") + no_window},
      {"a .dfm form", "convert -o " + P("x.qlb") + " " + P("Unit1.dfm"),
       P("Unit1.dfm") + no_window + "; forms are read from .form text forms"},
      {"statistics", "statistics " + P("empty.lng"), P("empty.lng") + no_window},
      {"merge", "merge " + P("demo.lng") + " " + P("empty.lng"), P("empty.lng") + no_window},
      {"import-language", "import-language -l German " + P("demo.lng") + " " + P("empty.lng"),
       P("empty.lng") + no_window},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    const Result r = Qlconvert(row.args);
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_NE(r.err.find(row.message), std::string::npos) << r.err;
    // No output file is created by any refused command.
    EXPECT_FALSE(fs::exists(P("x.po")));
    EXPECT_FALSE(fs::exists(P("x.qlb")));
    EXPECT_EQ(ReadFile(P("demo.lng")), demo_lng);
  }
  const Result version = Qlconvert("--version");
  EXPECT_EQ(version.exit_code, 0);
  // The version is printed exactly, with one line break, on out.
  EXPECT_EQ(version.out, "qlconvert 1.0\n");
}

}  // namespace
}  // namespace qlconvert
