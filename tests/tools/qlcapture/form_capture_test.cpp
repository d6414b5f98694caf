// qlcapture's work as a library: what a capture changes and reports, the form's line ends kept,
// and a form with nothing to capture given back byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combo/unit.h"
#include "engine/unit.h"
#include "platform/rtl/exception.h"
#include "tests/support/tool_run.h"
#include "tools/qlcapture/form_capture.h"

namespace {

// Puts '\r' before every '\n', so "a\nb\n" becomes "a\r\nb\r\n"; the input must use LF alone, or a
// CR already there would be doubled.
std::string WithCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  return out;
}

class FormCaptureTest : public ::testing::Test {
 protected:
  // The engine and combo units are started before each capture.
  void SetUp() override {
    ql::StartEngineUnits();
    ql::InitializeLangComboUnit();
    demo = plat::test::ReadFile(DEMO_FORM);
    // Both tests insert text before the language component's object line; ASSERT stops here if the
    // demo form lacks it, before a find of npos could reach insert.
    ASSERT_NE(demo.find("object qlLang1: TqlLang"), std::string::npos);
  }
  std::string demo;
};

TEST_F(FormCaptureTest, KeepsLineEndsAndLeavesAFormWithNothingToCaptureAlone) {
  const std::string anchor = "  object qlLang1: TqlLang\n";
  std::string labelled = demo;
  // The label goes inside the form ahead of the language component, so its caption is one the
  // component does not yet hold.
  labelled.insert(labelled.find(anchor),
                  "  object Label1: TLabel\n    Caption = 'Pick a language'\n  end\n");
  for (const bool crlf : {false, true}) {
    SCOPED_TRACE(crlf ? "CR LF" : "LF");
    const std::string form = crlf ? WithCrLf(labelled) : labelled;
    const qlcapture::TCaptureResult first = qlcapture::CaptureForm("Unit1.form", form, {});
    EXPECT_TRUE(first.changed);
    // A change is reported as "+ section: identifier" followed by its values, each after a '|'.
    EXPECT_NE(std::find(first.changes.begin(), first.changes.end(),
                        "+ Captions: Label1|Pick a language||"),
              first.changes.end());
    // Every line end is the form's own.
    const size_t lf = std::count(first.text.begin(), first.text.end(), '\n');
    // Counts non-overlapping "\r\n" pairs; with CR LF input each '\n' must follow a '\r' (count
    // equal to lf), and with LF input none may.
    const size_t crlfs = [&] {
      size_t n = 0;
      for (size_t at = first.text.find("\r\n"); at != std::string::npos;
           at = first.text.find("\r\n", at + 2)) {
        ++n;
      }
      return n;
    }();
    EXPECT_EQ(crlfs, crlf ? lf : 0u);

    // Captured again, nothing changes and the bytes are given back as they are.
    const qlcapture::TCaptureResult second = qlcapture::CaptureForm("Unit1.form", first.text, {});
    // Capturing its own output must be a no-op: no change, no report lines, identical bytes.
    EXPECT_FALSE(second.changed);
    EXPECT_TRUE(second.changes.empty());
    EXPECT_EQ(second.text, first.text);
  }
}

TEST_F(FormCaptureTest, RefusesWhatItCannotCapture) {
  struct Row {
    const char* rule;
    std::string form;
    // The options hold the language (by number or by name, nullopt for none) and the rename pairs,
    // old name before new name.
    qlcapture::TCaptureOptions options;
    std::string message;
  };
  const std::vector<Row> rows = {
      {"not a form", "object Form1: TForm1\n  Caption = \n", {}, "in.form: not a valid text form"},
      {"no language component",
       "object Form1: TForm1\nend\n",
       {},
       "in.form: the form has no language component"},
      {"language out of range", demo, {std::string("7"), {}}, "language 7 is out of range"},
      {"unknown language", demo, {std::string("Klingon"), {}}, "no language named 'Klingon'"},
      {"rename to a missing component",
       demo,
       {std::nullopt, {{"A", "B"}}},
       "--rename A=B: the form has no component named B"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    try {
      // The source name "in.form" is the prefix of the form refusals; the messages are matched as
      // parts of the full text.
      qlcapture::CaptureForm("in.form", row.form, row.options);
      ADD_FAILURE() << "no error";
    } catch (const plat::Exception& e) {
      EXPECT_NE(e.Message().find(row.message), std::string::npos) << e.Message();
    }
  }
}

// A form given under a designer's name (.dfm, .lfm; binary or text) is refused with the hint that
// forms are read from .form text forms; a .form is refused without it.
TEST_F(FormCaptureTest, DesignerFormNamesGetTheTextFormHint) {
  struct Row {
    std::string source;
    std::string form;
    std::string message;
  };
  const std::string hint =
      "; forms are read from .form text forms: save this form as the text form ";
  const std::vector<Row> rows = {
      {"Unit1.dfm", "object Form1: TForm1\nend\n",
       "Unit1.dfm: the form has no language component" + hint + "Unit1.form"},
      {"Unit1.LFM", "object Form1: TForm1\nend\n",
       "Unit1.LFM: the form has no language component" + hint + "Unit1.form"},
      {"Unit1.dfm",
       std::string("TPF0\x06TForm1\x05"
                   "Form1\0\0",
                   18),
       hint + "Unit1.form"},
      {"Unit1.form", "object Form1: TForm1\nend\n",
       "Unit1.form: the form has no language component"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.source);
    try {
      qlcapture::CaptureForm(row.source, row.form, {});
      ADD_FAILURE() << "no error";
    } catch (const plat::Exception& e) {
      EXPECT_NE(e.Message().find(row.message), std::string::npos) << e.Message();
      // The hint must appear exactly when the name is not .form; Unit1.LFM shows that an
      // upper-case extension is still recognized.
      EXPECT_EQ(e.Message().find(hint) != std::string::npos, row.source != "Unit1.form")
          << e.Message();
    }
  }
}

}  // namespace
