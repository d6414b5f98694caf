// What the tools share: the windows of an input and the refusal of one that holds none, output
// written all or nothing, and the wording of the command line's answers.
#include <gtest/gtest.h>
#include <CLI/CLI.hpp>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/files/qlb_file_manager.h"
#include "engine/unit.h"
#include "platform/classes/streams.h"
#include "platform/rtl/exception.h"
#include "tests/support/scoped_temp_dir.h"
#include "tests/support/tool_run.h"
#include "tools/common/command_line.h"
#include "tools/common/file_windows.h"
#include "tools/common/staged_output.h"

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// Each test gets its own ScopedTempDir, which is removed with everything in it when the test ends,
// so files written through P never leak into the next test.
class ToolsCommonTest : public ::testing::Test {
 protected:
  // The engine units are started before each test because ListFileWindows and TQLBFileManager work
  // on the engine layer, and the test entry starts only the core units.
  void SetUp() override { ql::StartEngineUnits(); }
  // Builds a path inside the test's folder as a string; the file need not exist yet.
  std::string P(const std::string& name) const { return dir.File(name); }

  plat::test::ScopedTempDir dir;
};

TEST_F(ToolsCommonTest, ListsTheWindowsOfEachKindOfInput) {
  const std::string demo = plat::test::ReadFile(DEMO_FORM);
  ql::TQLBFileManager empty_manager;
  plat::TStringStream empty_qlb;
  // A manager holding no window is saved, and its bytes become empty.qlb, a binary file whose
  // directory is empty.
  empty_manager.SaveToStream(empty_qlb);
  plat::test::WriteFile(P("empty.qlb"), empty_qlb.DataString());
  // These 11 bytes are not a saved manager; both .qlb cases below pass empty bytes, so they rely
  // on the files written here under their names.
  plat::test::WriteFile(P("random.qlb"), std::string("\x01\x02garbage\xff", 11));

  struct Row {
    const char* rule;
    std::string file;
    std::string bytes;
    // An empty list means the row expects a refusal whose message must equal the text exactly; a
    // row with windows expects no exception.
    Strings windows;  // empty: refused with message
    std::string message;
  };
  // The suffix shared by every text-file refusal; the .dfm row extends it with the hint naming the
  // text form Unit1.form.
  const std::string no_windows = ": the text translation file holds no window's translations";
  const std::vector<Row> rows = {
      {"a form: its window", "Unit1.form", demo, {"TForm1"}, ""},
      {"a text file: the model's windows",
       "all.lng",
       "[Captions]\r\nTForm1.Button1=a\r\nForm1.Button2=b\r\nTForm2.X=c\r\n",
       {"TForm1", "TForm2"},
       ""},
      {"a text file without a window's key",
       "none.lng",
       "[Captions]\r\nButton1=x\r\n",
       {},
       "none.lng" + no_windows},
      {"random bytes",
       "random.lng",
       std::string("\x7f\x00\x13garbage\xfe", 11),
       {},
       "random.lng" + no_windows},
      {"a binary form under .dfm",
       "Unit1.dfm",
       "TPF0\x06TForm1",
       {},
       "Unit1.dfm" + no_windows +
           "; forms are read from .form text forms: save this form as the text form Unit1.form"},
      {"a form without a language component",
       "bare.form",
       "object Form1: TForm1\n  Caption = 'x'\nend\n",
       {},
       "bare.form: the window TForm1 holds no language component"},
      {"a binary file with an empty directory",
       P("empty.qlb"),
       "",
       {},
       P("empty.qlb") +
           ": the binary translation file holds no window's translations (its directory is "
           "empty)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    try {
      // If a row that expects a refusal does not throw but returns an empty list, this check
      // passes, and the next one fails on the non-empty message.
      EXPECT_EQ(qltools::ListFileWindows(row.file, row.bytes), row.windows);
      EXPECT_TRUE(row.message.empty());
    } catch (const plat::Exception& e) {
      EXPECT_EQ(e.Message(), row.message);
    }
  }
  // A damaged binary file is refused with its name.
  try {
    // Only the file name is required in the message, not its full wording.
    qltools::ListFileWindows(P("random.qlb"), "");
    ADD_FAILURE() << "no error";
  } catch (const plat::Exception& e) {
    EXPECT_NE(e.Message().find(P("random.qlb")), std::string::npos) << e.Message();
  }
}

TEST_F(ToolsCommonTest, StagedOutputIsWrittenAllOrNothing) {
  plat::test::WriteFile(P("old.txt"), "old");
  {
    // The inner scope ends the first TStagedOutput before the files are read back.
    qltools::TStagedOutput staged;
    staged.Stage(P("old.txt"), "new");
    staged.Stage(P("fresh.txt"), "fresh");
    // Staging a name again replaces its content but keeps its first place, so FileNames lists
    // old.txt once and ahead of fresh.txt.
    staged.Stage(P("old.txt"), "newer");  // the last staging counts
    EXPECT_EQ(staged.FileNames(), (Strings{P("old.txt"), P("fresh.txt")}));
    staged.Commit();
    EXPECT_TRUE(staged.Empty());
  }
  EXPECT_EQ(plat::test::ReadFile(P("old.txt")), "newer");
  EXPECT_EQ(plat::test::ReadFile(P("fresh.txt")), "fresh");

  // The third output cannot be written (its folder is missing): the first two are given back.
  qltools::TStagedOutput staged;
  // Here old.txt holds "newer", other.txt does not exist and the folder missing does not exist, so
  // the third write fails after the first two names.
  staged.Stage(P("old.txt"), "lost");
  staged.Stage(P("other.txt"), "lost");
  staged.Stage(P("missing/out.txt"), "lost");
  EXPECT_THROW(staged.Commit(), plat::Exception);
  // Giving back means old.txt holds its earlier content and other.txt, which did not exist before,
  // is removed again.
  EXPECT_EQ(plat::test::ReadFile(P("old.txt")), "newer");
  EXPECT_FALSE(fs::exists(P("other.txt")));
  EXPECT_FALSE(fs::exists(P("missing/out.txt")));
}

TEST_F(ToolsCommonTest, CommandLinesAnswerInOneWording) {
  struct Row {
    const char* rule;
    std::vector<const char*> argv;
    // nullopt means parsing went on and the tool should run; a number is the exit code to return
    // at once.
    std::optional<int> result;
    std::string out;
    // A text that must appear in standard error; an empty string is found in any text, so those
    // rows check nothing there.
    std::string err;
  };
  const std::vector<Row> rows = {
      {"goes on", {"tool", "-o", "x", "in"}, std::nullopt, "", ""},
      {"version", {"tool", "--version"}, 0, "tool 1.0\n", ""},
      {"unknown option", {"tool", "--bogus", "in"}, 2, "", "--bogus"},
      {"missing value", {"tool", "in", "-o"}, 2, "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    CLI::App app{"A tool.", "tool"};
    // The version flag makes --version print the app's name and version to out and end with 0.
    qltools::AddVersionFlag(app);
    std::string output;
    std::vector<std::string> inputs;
    app.add_option("-o,--output", output);
    app.add_option("inputs", inputs);
    std::ostringstream out, err;
    const auto result = qltools::ParseCommandLine(app, static_cast<int>(row.argv.size()),
                                                  row.argv.data(), out, err);
    EXPECT_EQ(result, row.result);
    EXPECT_EQ(out.str(), row.out);
    EXPECT_NE(err.str().find(row.err), std::string::npos) << err.str();
    if (row.rule == std::string("unknown option")) {
      EXPECT_TRUE(err.str().starts_with("tool: unknown option or unexpected argument ("))
          << err.str();
    }
    // Every usage error (exit code 2 in these rows) has one frame: the tool's name first, then the
    // hint to --help at the end.
    if (result == qltools::kExitUsage) {
      EXPECT_TRUE(err.str().starts_with("tool: ")) << err.str();
      EXPECT_TRUE(err.str().ends_with("(tool --help shows the usage)\n")) << err.str();
    }
  }
  std::ostringstream help;
  CLI::App app{"A tool.", "tool"};
  const char* argv[] = {"tool", "--help"};
  // This app has no version flag and writes out and err into one stream; --help answers 0 with the
  // usage text.
  EXPECT_EQ(qltools::ParseCommandLine(app, 2, argv, help, help), 0);
  EXPECT_NE(help.str().find("Usage: tool"), std::string::npos) << help.str();
}

}  // namespace
