// A translator's round trip, as a user would make it: both demos exported, the German file edited
// with outside tools (one value changed and one cleared with sed, one marked fuzzy with gettext's
// msgattrib), imported back; the translation file differs from the shipped one by exactly those
// edits (the fuzzy one is not applied), and what passed through another tool still fills German.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/rtl/codepage.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/scoped_temp_dir.h"
#include "tests/support/tool_run.h"
#include "tools/qlconvert/translation_files.h"

namespace qlconvert {
namespace {

namespace fs = std::filesystem;

using plat::test::ReadFile;
using plat::test::WriteFile;

// The lines of text that differ from those of base, each as "-line" or "+line", in order (texts
// of equal line counts).
std::vector<std::string> ChangedLines(const std::string& base, const std::string& text) {
  auto lines = [](const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < s.size()) {
      size_t end = s.find('\n', start);
      if (end == std::string::npos) end = s.size();
      out.push_back(s.substr(start, end - start));
      start = end + 1;
    }
    return out;
  };
  const std::vector<std::string> a = lines(base);
  const std::vector<std::string> b = lines(text);
  std::vector<std::string> changed;
  if (a.size() != b.size()) return {"line counts differ"};
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) {
      changed.push_back("-" + a[i]);
      changed.push_back("+" + b[i]);
    }
  }
  return changed;
}

class TranslatorRoundTripTest : public ql::engine_test::EngineTest {
 protected:
  void SetUp() override {
    if (std::string(CLIENT_MSGATTRIB).empty() || std::string(CLIENT_MSGGREP).empty()) {
      GTEST_SKIP()
          << "gettext's msgattrib or msggrep is not installed: the translator's edit is not "
             "made";
    }
  }
  std::string P(const std::string& name) const { return (dir_ / name).string(); }

  int Shell(const std::string& command) {
    return plat::test::RunCommand(command + " 2>" + P("stderr.txt")).exit_code;
  }
  std::string Err() const { return ReadFile(dir_ / "stderr.txt"); }

  // The translator's edits of the German PO file po: change (the msgstr of context change_at),
  // clear (that of clear_at) and mark fuzzy (fuzzy_at, with a new text that must not arrive).
  void Edit(const std::string& po, const std::string& change_at, const std::string& new_text,
            const std::string& clear_at, const std::string& fuzzy_at) {
    // sed: the msgstr line after each msgctxt line; a unit's comments come before its msgctxt.
    auto after = [](const std::string& context, const std::string& replacement) {
      return "-e '/^msgctxt \"" + context + "\"$/,/^msgstr/ s/^msgstr \".*\"$/msgstr \"" +
             replacement + "\"/'";
    };
    ASSERT_EQ(Shell("sed -i " + after(change_at, new_text) + " " + after(clear_at, "") + " " +
                    after(fuzzy_at, "Nicht übernehmen") + " " + po),
              0)
        << Err();
    // msgattrib marks the one message that a file of its own names.
    ASSERT_EQ(Shell(std::string(CLIENT_MSGGREP) + " -J -F -e '" + fuzzy_at + "' " + po + " -o " +
                    P("fuzzy.po")),
              0)
        << Err();
    ASSERT_EQ(Shell(std::string(CLIENT_MSGATTRIB) + " --set-fuzzy --only-file=" + P("fuzzy.po") +
                    " " + po + " -o " + po),
              0)
        << Err();
  }

  plat::test::ScopedTempDir scratch_;
  fs::path dir_ = scratch_.Path();
};

TEST_F(TranslatorRoundTripTest, TheSecondDemosFileChangesByExactlyTheTranslatorsEdits) {
  const std::string lng = P("Project2.lng");
  fs::copy_file(DEMO2_TRANSLATIONS, lng);
  // The file as the writer lays it out (the shipped one lacks the empty line the writer puts
  // after its last section): the import must change nothing but the edited values.
  TTranslationSet unedited;
  ReadTranslations(lng, unedited, nullptr);
  const std::string shipped = TranslationsFileBytes(lng, unedited, "");
  ASSERT_EQ(Shell(std::string(QLCONVERT) + " export -o " + P("demo2.po") + " " + lng), 0) << Err();
  // One file per language, named by its code; the Russian one too (its name is Windows-1251 in
  // the translation file, UTF-8 in the PO file).
  ASSERT_TRUE(fs::exists(P("demo2.de.po")));
  ASSERT_TRUE(fs::exists(P("demo2.ru.po")));
  EXPECT_NE(ReadFile(P("demo2.ru.po")).find("X-Qltranslate-Language: Русский"), std::string::npos);
  EXPECT_NE(ReadFile(P("demo2.ru.po")).find("X-Qltranslate-Code-Page: 1251"), std::string::npos);

  Edit(P("demo2.de.po"), "TForm2|Captions|Button1", "Alle Fenster zeigen", "TForm3|Captions|Label1",
       "TForm4|Captions|Button1");
  ASSERT_EQ(Shell(std::string(QLCONVERT) + " import --apply-empty " + lng + " " + P("demo2.de.po") +
                  " " + P("demo2.ru.po")),
            0)
      << Err();
  EXPECT_NE(Err().find("(1 changed), 0 added, 1 emptied"), std::string::npos) << Err();

  // Exactly the two edits; the fuzzy unit, the Russian bytes and everything else as shipped.
  const std::vector<std::string> changed = ChangedLines(shipped, ReadFile(lng));
  ASSERT_EQ(changed.size(), 4u) << ::testing::PrintToString(changed);
  EXPECT_NE(changed[1].find("TForm2.Button1=Show windows~!@#Alle Fenster zeigen~!@#"),
            std::string::npos)
      << changed[1];
  EXPECT_NE(changed[3].find("TForm3.Label1=Name:~!@#~!@#"), std::string::npos) << changed[3];

  // What the second demo reads from the file: the new German caption.
  TTranslationSet set;
  ReadTranslations(lng, set, nullptr);
  EXPECT_EQ(set.FindWindow("TForm2")->FindUnit(ql::stCaptions, "Button1")->Value(2),
            "Alle Fenster zeigen");
  EXPECT_EQ(set.FindWindow("TForm4")->FindUnit(ql::stCaptions, "Button1")->Value(2),
            plat::Utf8ToAnsi("Übernehmen"));
}

TEST_F(TranslatorRoundTripTest, TheFirstDemosFormChangesByExactlyTheTranslatorsEdits) {
  const std::string form = P("Unit1.form");
  fs::copy_file(DEMO_GERMAN_FORM, form);
  TTranslationSet before;
  ReadTranslations(form, before, nullptr);
  ASSERT_EQ(Shell(std::string(QLCONVERT) + " export -o " + P("demo1.po") + " " + form), 0) << Err();
  Edit(P("demo1.po"), "TForm1|Captions|Button1", "Mit Ressource prüfen",
       "TForm1|DlgsCaptions|Warning", "TForm1|DlgsCaptions|Error");
  ASSERT_EQ(Shell(std::string(QLCONVERT) + " import --apply-empty " + form + " " + P("demo1.po")),
            0)
      << Err();
  TTranslationSet after;
  ReadTranslations(form, after, nullptr);
  ASSERT_EQ(after.windows.size(), 1u);
  ASSERT_EQ(after.windows[0].units.size(), before.windows[0].units.size());
  std::vector<std::string> changed;
  for (size_t i = 0; i < before.windows[0].units.size(); ++i) {
    const TUnit& a = before.windows[0].units[i];
    const TUnit& b = after.windows[0].units[i];
    if (a.values != b.values) changed.push_back(UnitContext(after.windows[0], b));
  }
  EXPECT_EQ(changed,
            (std::vector<std::string>{"TForm1|Captions|Button1", "TForm1|DlgsCaptions|Warning"}));
  EXPECT_EQ(after.windows[0].FindUnit(ql::stCaptions, "Button1")->Value(2),
            plat::Utf8ToAnsi("Mit Ressource prüfen"));
  EXPECT_EQ(after.windows[0].FindUnit(ql::stDlgsCaptions, "Warning")->Value(2), "");
}

// A file that another tool passed through keeps the language's code only (Qt's lconvert drops
// qlconvert's own attributes, the language's name among them): "de" fills German.
TEST_F(TranslatorRoundTripTest, AFileAnotherToolPassedThroughFillsGermanByItsCode) {
  if (std::string(CLIENT_LCONVERT).empty()) GTEST_SKIP() << "Qt's lconvert is not installed";
  const std::string lng = P("Project2.lng");
  fs::copy_file(DEMO2_TRANSLATIONS, lng);
  ASSERT_EQ(Shell(std::string(QLCONVERT) + " export -l de -o " + P("de.xlf") + " " + lng), 0)
      << Err();
  ASSERT_EQ(Shell(std::string(CLIENT_LCONVERT) + " -i " + P("de.xlf") + " -o " + P("passed.xlf")),
            0)
      << Err();
  const std::string passed = ReadFile(P("passed.xlf"));
  ASSERT_EQ(passed.find("ql:target-language-name"), std::string::npos) << "the tool dropped it";
  ASSERT_NE(passed.find("target-language=\"de\""), std::string::npos) << passed;
  ASSERT_EQ(Shell("sed -i 's/>Fenster anzeigen</>Fenster zeigen</' " + P("passed.xlf")), 0);
  ASSERT_EQ(Shell(std::string(QLCONVERT) + " import " + lng + " " + P("passed.xlf")), 0) << Err();
  TTranslationSet set;
  ReadTranslations(lng, set, nullptr);
  EXPECT_EQ(set.languages.size(), 3u) << "no language \"de\" added";
  EXPECT_EQ(set.FindWindow("TForm2")->FindUnit(ql::stCaptions, "Button1")->Value(2),
            "Fenster zeigen");
}

}  // namespace
}  // namespace qlconvert
