// The qlcapture command on copies of the demo's form: what it adds, that a second run changes
// nothing, the dry run, and its answers to bad input.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/tool_run.h"

namespace {

namespace fs = std::filesystem;

using plat::test::ReadFile;
using plat::test::WriteFile;

struct Result {
  int exit_code = -1;
  std::string output;  // stdout and stderr
};

Result RunTool(const std::string& args) {
  const plat::test::CommandRun run =
      plat::test::RunCommand(std::string(QLCAPTURE) + " " + args + " 2>&1");
  return {run.exit_code, run.out};
}

// The lines of the language component's embedded translation data, delimiters shown as '|'.
std::vector<std::string> TranslationLines(const std::string& form) {
  const size_t start = form.find("TranslationData = {");
  if (start == std::string::npos) return {};
  const size_t end = form.find('}', start);
  std::string hex;
  for (size_t i = start + 19; i < end; ++i) {
    if (std::isxdigit(static_cast<unsigned char>(form[i]))) hex += form[i];
  }
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t eol = bytes.find("\r\n", pos);
    if (eol == std::string::npos) eol = bytes.size();
    std::string line = bytes.substr(pos, eol - pos);
    for (char& c : line) {
      if (c == '\x01') c = '|';
    }
    lines.push_back(line);
    pos = eol + 2;
  }
  return lines;
}

// The form text without its translation data.
std::string WithoutTranslationData(const std::string& form) {
  const size_t start = form.find("TranslationData = {");
  if (start == std::string::npos) return form;
  return form.substr(0, start) + form.substr(form.find('}', start) + 1);
}

std::string WithLabel(const std::string& form) {
  const std::string anchor = "  object qlLang1: TqlLang\n";
  std::string result = form;
  result.insert(result.find(anchor),
                "  object Label1: TLabel\n"
                "    Left = 32\n"
                "    Top = 24\n"
                "    Width = 60\n"
                "    Height = 13\n"
                "    Caption = 'Pick a language'\n"
                "  end\n");
  return result;
}

class QlCaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("qlcapture_test_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    demo = ReadFile(DEMO_FORM);
    ASSERT_NE(demo.find("object qlLang1: TqlLang"), std::string::npos);
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path dir;
  std::string demo;
};

TEST_F(QlCaptureTest, AddedLabelGetsItsEntriesAndASecondRunChangesNothing) {
  // The demo's form as the tool finds it, and the same form with a label added.
  const fs::path plain = dir / "Plain.form";
  const fs::path labelled = dir / "Unit1.form";
  WriteFile(plain, demo);
  WriteFile(labelled, WithLabel(demo));

  Result first_plain = RunTool(plain.string());
  ASSERT_EQ(first_plain.exit_code, 0) << first_plain.output;
  Result first = RunTool(labelled.string());
  ASSERT_EQ(first.exit_code, 0) << first.output;

  // Against the same form captured without the label, the label's entries are the only
  // difference in the translation data.
  std::vector<std::string> without = TranslationLines(ReadFile(plain));
  std::vector<std::string> with = TranslationLines(ReadFile(labelled));
  std::vector<std::string> added;
  for (const std::string& line : with) {
    if (std::find(without.begin(), without.end(), line) == without.end()) added.push_back(line);
  }
  EXPECT_EQ(added, (std::vector<std::string>{"Label1|Pick a language||", "Label1|||"}));
  EXPECT_EQ(with.size(), without.size() + added.size());
  auto caption_at = std::find(with.begin(), with.end(), "Label1|Pick a language||");
  auto hints_at = std::find(with.begin(), with.end(), "stHints");
  EXPECT_LT(caption_at, hints_at);  // the caption entry is in the Captions section

  // Outside the translation data the form is as it was given (the demo's form is already in the
  // converter's form).
  EXPECT_EQ(WithoutTranslationData(ReadFile(labelled)), WithoutTranslationData(WithLabel(demo)));

  // A second run finds nothing to do and leaves the file's bytes alone.
  const std::string after_first = ReadFile(labelled);
  Result second = RunTool(labelled.string());
  EXPECT_EQ(second.exit_code, 0) << second.output;
  EXPECT_NE(second.output.find("no changes"), std::string::npos) << second.output;
  EXPECT_EQ(ReadFile(labelled), after_first);
}

TEST_F(QlCaptureTest, ACrLfFormWithNothingToCaptureKeepsItsBytes) {
  const fs::path form = dir / "Unit1.form";
  WriteFile(form, demo);
  ASSERT_EQ(RunTool(form.string()).exit_code, 0);  // whatever the demo's form lacked is captured
  std::string crlf;
  for (char c : ReadFile(form)) {
    if (c == '\n') crlf.push_back('\r');
    crlf.push_back(c);
  }
  WriteFile(form, crlf);
  Result run = RunTool(form.string());
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_NE(run.output.find("no changes"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("written"), std::string::npos) << run.output;
  EXPECT_EQ(ReadFile(form), crlf);
}

TEST_F(QlCaptureTest, DryRunReportsWithoutWriting) {
  const fs::path form = dir / "Unit1.form";
  WriteFile(form, WithLabel(demo));
  Result dry = RunTool("--dry-run " + form.string());
  EXPECT_EQ(dry.exit_code, 0) << dry.output;
  EXPECT_NE(dry.output.find("+ Captions: Label1|Pick a language||"), std::string::npos)
      << dry.output;
  EXPECT_EQ(ReadFile(form), WithLabel(demo));
}

TEST_F(QlCaptureTest, LanguageByNameAndRenamedComponents) {
  const fs::path form = dir / "Unit1.form";
  std::string text = demo;
  // Button1 was renamed OkButton in the form; its entries follow with --rename.
  for (size_t at = text.find("Button1"); at != std::string::npos; at = text.find("Button1", at)) {
    if (text.compare(at, 12, "Button1Click") == 0) {
      at += 12;
      continue;
    }
    text.replace(at, 7, "OkButton");
  }
  text.replace(text.find("Caption = 'Test with TqlLang'"), 29, "Caption = 'Mit TqlLang testen'");
  WriteFile(form, text);
  Result run = RunTool("--language German --rename Button1=OkButton " + form.string());
  ASSERT_EQ(run.exit_code, 0) << run.output;
  std::vector<std::string> lines = TranslationLines(ReadFile(form));
  auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has("OkButton|Test with resource||||")) << run.output;
  EXPECT_FALSE(has("Button1|Test with resource||||"));
  // German's column of Button2 was empty and stays so: what the control shows is not German.
  EXPECT_TRUE(has("Button2|Test with TqlLang||||"));
}

// A form reached through a symbolic link is captured into the link's target, the link staying a
// link; a form its owner made read-only is refused and left as it was.
TEST_F(QlCaptureTest, LinksAreFollowedAndReadOnlyFormsRefused) {
  const fs::path real = dir / "Unit1.form";
  const fs::path link = dir / "Link.form";
  WriteFile(real, WithLabel(demo));
  fs::create_symlink(real.filename(), link);
  Result linked = RunTool(link.string());
  ASSERT_EQ(linked.exit_code, 0) << linked.output;
  EXPECT_TRUE(fs::is_symlink(link));
  const std::vector<std::string> lines = TranslationLines(ReadFile(real));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Label1|Pick a language||"), lines.end());

  const fs::path locked = dir / "Locked.form";
  WriteFile(locked, WithLabel(demo));
  fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  Result refused = RunTool(locked.string());
  EXPECT_EQ(refused.exit_code, 1) << refused.output;
  EXPECT_NE(refused.output.find("read-only"), std::string::npos) << refused.output;
  EXPECT_EQ(ReadFile(locked), WithLabel(demo));
  fs::permissions(locked, fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(QlCaptureTest, BadInputIsRefusedAndTheFormLeftAlone) {
  const fs::path form = dir / "Unit1.form";
  WriteFile(form, demo);
  struct Row {
    const char* rule;
    std::string args;
    int exit_code;
    const char* message;
  };
  const std::vector<Row> rows = {
      {"no form", "", 2, "no form given"},
      {"unknown option", "--frobnicate " + form.string(), 2, "unknown option"},
      {"bad rename", "--rename Button1 " + form.string(), 2, "OLD=NEW"},
      {"missing file", (dir / "none.form").string(), 1, "cannot open"},
      {"language out of range", "-l 3 " + form.string(), 1, "out of range"},
      {"unknown language name", "-l Klingon " + form.string(), 1, "no language named"},
      {"rename to a missing component", "-r A=B " + form.string(), 1, "no component named B"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    Result result = RunTool(row.args);
    EXPECT_EQ(result.exit_code, row.exit_code) << result.output;
    EXPECT_NE(result.output.find(row.message), std::string::npos) << result.output;
    EXPECT_EQ(ReadFile(form), demo);
  }
  const fs::path broken = dir / "Broken.form";
  WriteFile(broken, "object Form1: TForm1\n  Caption = \n");
  Result result = RunTool(broken.string());
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.output.find("not a valid text form"), std::string::npos) << result.output;
  EXPECT_EQ(ReadFile(broken), "object Form1: TForm1\n  Caption = \n");

  // A form under a designer's name is refused with the hint that forms are read from text forms.
  const fs::path dfm = dir / "Unit1.dfm";
  WriteFile(dfm, "object Form1: TForm1\nend\n");
  result = RunTool(dfm.string());
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.output.find("forms are read from .form text forms"), std::string::npos)
      << result.output;

  Result help = RunTool("--help");
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.output.find("Usage: qlcapture"), std::string::npos);
}

}  // namespace
