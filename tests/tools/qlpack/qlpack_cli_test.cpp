// The qlpack command as built: a packed file that the engine's reader opens, and its answers to
// usage errors (exit code 2) and refused input (exit code 1, the input named, nothing written).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/qlb_file_manager.h"
#include "tests/support/scoped_temp_dir.h"
#include "tests/support/tool_run.h"

namespace {

namespace fs = std::filesystem;

using plat::test::ReadFile;
using plat::test::WriteFile;

// Each test gets its own temporary directory through dir_, so every path built by P lies inside it
// and one test's files never meet another's.
class QlpackCliTest : public ::testing::Test {
 protected:
  // Exit code and everything the program printed.
  plat::test::CommandRun Qlpack(const std::string& args) {
    // "2>&1" sends the program's error stream into the captured output, so usage and refusal
    // messages can be searched in run.out.
    return plat::test::RunCommand(std::string(QLPACK) + " " + args + " 2>&1");
  }
  std::string P(const std::string& name) const { return dir_.File(name); }

  plat::test::ScopedTempDir dir_;
};

TEST_F(QlpackCliTest, PacksTheDemoFormIntoAFileTheEngineReads) {
  const plat::test::CommandRun run = Qlpack("-o " + P("demo.qlb") + " " + DEMO_GERMAN_FORM);
  ASSERT_EQ(run.exit_code, 0) << run.out;
  EXPECT_NE(run.out.find("with 1 window: TForm1"), std::string::npos) << run.out;
  ql::TQLBFileManager manager;
  // Reading the packed file back with the engine's own manager checks the file's format itself,
  // not only the tool's report of "TForm1".
  EXPECT_EQ(manager.ReadWindowClasses(P("demo.qlb")), std::vector<std::string>{"TForm1"});
}

TEST_F(QlpackCliTest, UsageErrorsAndRefusedInputsWriteNothing) {
  WriteFile(P("empty.lng"), "[OPTIONS]\r\nDELIMITER=~!@#\r\n");
  // The explicit length of 12 keeps the zero byte and the bytes after it, which a plain C string
  // would cut off at the zero.
  WriteFile(P("noise.bin"), std::string("\x01\xff\x00\x7f garbage", 12));
  struct Row {
    const char* rule;
    std::string args;
    int exit_code;
    const char* message;
  };
  const std::vector<Row> rows = {
      {"no output named", std::string(DEMO_GERMAN_FORM), 2, "--output"},
      {"no input", "-o " + P("out.qlb"), 2, "inputs"},
      {"unknown option", "--frobnicate -o " + P("out.qlb") + " " + DEMO_GERMAN_FORM, 2,
       "--frobnicate"},
      {"a text file with no window", "-o " + P("out.qlb") + " " + P("empty.lng"), 1, "empty.lng"},
      {"random bytes", "-o " + P("out.qlb") + " " + P("noise.bin"), 1, "noise.bin"},
      {"a binary form", "-o " + P("out.qlb") + " " + P("Unit1.dfm"), 1, ".form"},
      {"a missing input", "-o " + P("out.qlb") + " " + P("none.lng"), 1, "none.lng"},
  };
  // The ".dfm" file is written before the loop runs. Its name is neither ".form" nor ".qlb", so it
  // is taken as a text translation file, and its refusal is expected to carry the ".form" hint
  // that FormFileHint gives ".dfm" names.
  WriteFile(P("Unit1.dfm"),
            "TPF0\x06TForm1\x05"
            "Form1\x00\x00");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    const plat::test::CommandRun run = Qlpack(row.args);
    EXPECT_EQ(run.exit_code, row.exit_code) << run.out;
    EXPECT_NE(run.out.find(row.message), std::string::npos) << run.out;
    // Every row fails, so after each run no output file may exist; a refused or mistaken run
    // leaves nothing behind.
    EXPECT_FALSE(fs::exists(P("out.qlb")));
  }
  // --version exits with 0 and prints the program name followed by the tools' version.
  const plat::test::CommandRun version = Qlpack("--version");
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_NE(version.out.find("qlpack"), std::string::npos) << version.out;
}

}  // namespace
