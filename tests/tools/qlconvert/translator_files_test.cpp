// What qlconvert keeps of a translator's file and how it names languages: XLIFF approval both
// ways and carriage returns as character references; PO headers, LF line breaks and the mapping
// of an empty source; technical entries left out unless asked for; language codes both ways; the
// stale units' marks edited into the file that was read; all outputs or none; what merge and
// import report, and identifiers the target lacks.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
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

// TForm1 in English, German and French (the names in Windows-1252, "Français" with its c
// cedilla), with a two-line caption, an entry whose English is empty and a font entry.
TTranslationSet Window() {
  TTranslationSet set;
  set.languages = {"English", "German", plat::Utf8ToAnsi("Français")};
  TWindow window;
  window.class_name = "TForm1";
  window.units = {
      TUnit{ql::stCaptions, "Button1", plat::tkUnknown, {"Open", "Öffnen", "Ouvrir"}},
      TUnit{ql::stCaptions, "Label1", plat::tkUnknown, {"One\r\nTwo", "Eins\r\nZwei", ""}},
      TUnit{ql::stHints, "Button1", plat::tkUnknown, {"", "Nur Deutsch", ""}},
      TUnit{ql::stFonts, "TForm1", plat::tkUnknown, {"Tahoma", "Arial", "Tahoma"}},
  };
  for (TUnit& unit : window.units) {
    for (std::string& value : unit.values) value = plat::Utf8ToAnsi(value);
  }
  set.windows.push_back(std::move(window));
  return set;
}

class TranslatorFilesTest : public ql::engine_test::EngineTest {
 protected:
  void SetUp() override {
    WriteFile(P("app.lng"), TranslationsFileBytes(P("app.lng"), Window(), ""));
  }

  std::string P(const std::string& name) const { return (dir_ / name).string(); }

  using ToolRun = plat::test::ToolRun;
  ToolRun Qlconvert(const std::string& args) {
    return plat::test::RunProgram(QLCONVERT, args, dir_);
  }
  const TUnit& Unit(int kind, const std::string& identifier) {
    app_ = TTranslationSet();
    ReadTranslations(P("app.lng"), app_, nullptr);
    return *app_.windows.at(0).FindUnit(kind, identifier);
  }

  plat::test::ScopedTempDir scratch_;
  fs::path dir_ = scratch_.Path();
  TTranslationSet app_;
};

TEST_F(TranslatorFilesTest, XliffApprovesTranslatedUnitsAndWritesCarriageReturnsAsReferences) {
  ASSERT_EQ(Qlconvert("export -l German -o " + P("de.xlf") + " " + P("app.lng")).exit_code, 0);
  const std::string xlf = ReadFile(P("de.xlf"));
  EXPECT_EQ(xlf.find('\r'), std::string::npos) << "no raw CR, which a reader turns into LF";
  EXPECT_NE(xlf.find("One&#13;\nTwo"), std::string::npos) << xlf;
  EXPECT_NE(
      xlf.find("<trans-unit id=\"TForm1|Captions|Button1\" resname=\"TForm1|Captions|Button1\" "
               "xml:space=\"preserve\" approved=\"yes\">"),
      std::string::npos)
      << xlf;
  const TExchangeFile file = ReadXliff(P("de.xlf"), xlf);
  ASSERT_GE(file.units.size(), 2u);
  EXPECT_EQ(file.units[1].source, "One\r\nTwo");
  EXPECT_FALSE(file.units[0].needs_review);

  // A target without approval is a suggestion: read as marked for review and not applied.
  std::string unapproved = xlf;
  const std::string approval = " approved=\"yes\"";
  unapproved.erase(unapproved.find(approval), approval.size());
  const std::string translated = ">Öffnen<";
  const size_t at = unapproved.find(translated);
  ASSERT_NE(at, std::string::npos);
  unapproved.replace(at, translated.size(), ">Aufmachen<");
  WriteFile(P("unapproved.xlf"), unapproved);
  EXPECT_TRUE(ReadXliff(P("unapproved.xlf"), unapproved).units[0].needs_review);
  ASSERT_EQ(Qlconvert("import " + P("app.lng") + " " + P("unapproved.xlf")).exit_code, 0);
  EXPECT_EQ(Unit(ql::stCaptions, "Button1").Value(2), plat::Utf8ToAnsi("Öffnen"));
}

TEST_F(TranslatorFilesTest, PoHeadersLineBreaksAndTheEmptySource) {
  ASSERT_EQ(Qlconvert("export -o " + P("app.po") + " " + P("app.lng")).exit_code, 0);
  // Two languages: one file each, named by the language's code.
  ASSERT_TRUE(fs::exists(P("app.de.po")));
  ASSERT_TRUE(fs::exists(P("app.fr.po")));
  const std::string po = ReadFile(P("app.fr.po"));
  for (const char* field :
       {"\"PO-Revision-Date: 2", "\"X-Generator: qlconvert 1.0\\n\"", "\"Language: fr\\n\"",
        "\"X-Qltranslate-Language: Français\\n\"", "\"X-Qltranslate-Code-Page: 1252\\n\""}) {
    EXPECT_NE(po.find(field), std::string::npos) << field << "\n" << po;
  }
  EXPECT_EQ(po.find("\\r"), std::string::npos) << "line breaks are \\n";
  EXPECT_NE(po.find("msgid \"\"\n\"One\\n\"\n\"Two\"\n"), std::string::npos) << po;
  // The empty English hint: its identifier stands for it, marked, never a msgid "".
  EXPECT_NE(po.find("#. empty source\nmsgctxt \"TForm1|Hints|Button1\"\nmsgid \"Button1\""),
            std::string::npos)
      << po;
  // Technical entries only when asked for.
  EXPECT_EQ(po.find("TForm1|Fonts|TForm1"), std::string::npos);
  ASSERT_EQ(Qlconvert("export --technical -l fr -o " + P("all.po") + " " + P("app.lng")).exit_code,
            0);
  EXPECT_NE(ReadFile(P("all.po")).find("TForm1|Fonts|TForm1"), std::string::npos);

  // Back in: the line breaks are the entry's own again, the empty source matches, and the font
  // entry the file lacks is left as it was.
  std::string edited = ReadFile(P("app.de.po"));
  edited.replace(edited.find("\"Eins\\n\""), 9, "\"Erste\\n\"");
  edited.replace(edited.find("msgstr \"Nur Deutsch\""), 20, "msgstr \"Nur auf Deutsch\"");
  WriteFile(P("app.de.po"), edited);
  const ToolRun run = Qlconvert("import " + P("app.lng") + " " + P("app.de.po"));
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(Unit(ql::stCaptions, "Label1").Value(2), "Erste\r\nZwei");
  EXPECT_EQ(Unit(ql::stHints, "Button1").values,
            (std::vector<std::string>{"", "Nur auf Deutsch", ""}));
  EXPECT_EQ(Unit(ql::stFonts, "TForm1").Value(2), "Arial");
}

TEST_F(TranslatorFilesTest, LanguagesAreFoundByNameInUtf8OrByCode) {
  const std::string francais = "Français";
  struct Row {
    const char* rule;
    std::string language;
  };
  for (const Row& row : {Row{"the name in UTF-8", francais}, Row{"the code", "fr"},
                         Row{"the name in its own language", "français"}}) {
    SCOPED_TRACE(row.rule);
    const ToolRun run =
        Qlconvert("export -l '" + row.language + "' -o " + P("one.xlf") + " " + P("app.lng"));
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::string xlf = ReadFile(P("one.xlf"));
    EXPECT_NE(xlf.find("target-language=\"fr\""), std::string::npos);
    EXPECT_NE(xlf.find("ql:target-language-name=\"Français\""), std::string::npos);
  }
  // A file that names its language by the code alone fills that language's column.
  WriteFile(P("coded.po"),
            "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
            "\"Language: de\\n\"\n\nmsgctxt \"TForm1|Captions|Button1\"\nmsgid \"Open\"\n"
            "msgstr \"Auf\"\n");
  const ToolRun run = Qlconvert("import " + P("app.lng") + " " + P("coded.po"));
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(Unit(ql::stCaptions, "Button1").values,
            (std::vector<std::string>{"Open", "Auf", plat::Utf8ToAnsi("Ouvrir")}));
  EXPECT_EQ(app_.languages.size(), 3u);
}

// The file that was read is edited: the translator's header fields, comments, flags, notes and
// attributes stay; only the marks of the unit whose source changed are new.
TEST_F(TranslatorFilesTest, MarkingAStaleUnitEditsTheFileThatWasRead) {
  ASSERT_EQ(Qlconvert("export -l German -o " + P("de.po") + " " + P("app.lng")).exit_code, 0);
  ASSERT_EQ(Qlconvert("export -l German -o " + P("de.xlf") + " " + P("app.lng")).exit_code, 0);
  std::string po = ReadFile(P("de.po"));
  po.replace(po.find("Last-Translator: "), 17, "Last-Translator: Erika <erika@example.org>");
  po.replace(po.find("msgctxt \"TForm1|Captions|Button1\""), 0,
             "# Erika: short, as on the button\n#, c-format\n");
  WriteFile(P("de.po"), po);
  std::string xlf = ReadFile(P("de.xlf"));
  xlf.replace(xlf.find("</trans-unit>"), 0, "<note from=\"Erika\">short, as on the button</note>");
  xlf.replace(xlf.find("<file "), 6, "<file product-name=\"Demo\" ");
  WriteFile(P("de.xlf"), xlf);

  // The developer changes the English caption.
  TTranslationSet set = Window();
  set.windows[0].FindUnit(ql::stCaptions, "Button1")->SetValue(1, "Open file");
  WriteFile(P("app.lng"), TranslationsFileBytes(P("app.lng"), set, ""));

  for (const std::string name : {"de.po", "de.xlf"}) {
    SCOPED_TRACE(name);
    const std::string before = ReadFile(P(name));
    const ToolRun run = Qlconvert("import " + P("app.lng") + " " + P(name));
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE(run.err.find("the source changed from \"Open\" to \"Open file\""), std::string::npos)
        << run.err;
    const std::string after = ReadFile(P(name));
    ASSERT_NE(after, before);
    if (name == "de.po") {
      for (const char* kept : {"Last-Translator: Erika <erika@example.org>",
                               "# Erika: short, as on the button\n", "#, fuzzy, c-format\n",
                               "#| msgid \"Open\"\nmsgctxt \"TForm1|Captions|Button1\"\n"
                               "msgid \"Open file\""}) {
        EXPECT_NE(after.find(kept), std::string::npos) << kept << "\n" << after;
      }
    } else {
      for (const char* kept :
           {"<note from=\"Erika\">short, as on the button</note>", "product-name=\"Demo\"",
            "ql:previous-source=\"Open\"", "<source>Open file</source>",
            "<target state=\"needs-review-translation\">Öffnen</target>"}) {
        EXPECT_NE(after.find(kept), std::string::npos) << kept << "\n" << after;
      }
      // Nothing else changed: the file less the marked unit is the same.
      const size_t unit_at = after.find("<trans-unit id=\"TForm1|Captions|Button1\"");
      EXPECT_EQ(after.substr(0, unit_at), before.substr(0, unit_at));
      EXPECT_EQ(after.substr(after.find("</trans-unit>", unit_at)),
                before.substr(before.find("</trans-unit>", unit_at)));
    }
  }
}

TEST_F(TranslatorFilesTest, ARunWritesAllItsOutputsOrNone) {
  // Export of two languages whose second file cannot be written: neither is.
  WriteFile(P("app.fr.po"), "old");
  ASSERT_EQ(chmod(P("app.fr.po").c_str(), 0444), 0);
  ToolRun run = Qlconvert("export -o " + P("app.po") + " " + P("app.lng"));
  EXPECT_EQ(run.exit_code, 1) << run.err;
  EXPECT_FALSE(fs::exists(P("app.de.po")));
  EXPECT_EQ(ReadFile(P("app.fr.po")), "old");

  // Import whose marked file cannot be written: the target is not written either.
  ASSERT_EQ(Qlconvert("export -l German -o " + P("de.po") + " " + P("app.lng")).exit_code, 0);
  TTranslationSet set = Window();
  set.windows[0].FindUnit(ql::stCaptions, "Button1")->SetValue(1, "Open file");
  set.windows[0].FindUnit(ql::stCaptions, "Label1")->SetValue(2, "changed");
  WriteFile(P("app.lng"), TranslationsFileBytes(P("app.lng"), set, ""));
  const std::string target = ReadFile(P("app.lng"));
  const std::string po = ReadFile(P("de.po"));
  ASSERT_EQ(chmod(P("de.po").c_str(), 0444), 0);
  run = Qlconvert("import " + P("app.lng") + " " + P("de.po"));
  EXPECT_EQ(run.exit_code, 1) << run.err;
  EXPECT_NE(run.err.find("read-only"), std::string::npos) << run.err;
  EXPECT_EQ(ReadFile(P("app.lng")), target);
  EXPECT_EQ(ReadFile(P("de.po")), po);
}

TEST_F(TranslatorFilesTest, MergeAndImportReportWhatTheyChangedAndWhatTheTargetLacks) {
  // A text file with Button1 changed, Label1's German emptied, and Button3 of its own.
  const std::string ouvrir = "Ouvrir";
  TTranslationSet file;
  file.languages = Window().languages;
  file.windows.push_back(
      TWindow{"TForm1",
              false,
              {TUnit{ql::stCaptions, "Button1", plat::tkUnknown, {"Open", "Auf", ouvrir}},
               TUnit{ql::stCaptions, "Label1", plat::tkUnknown, {"One\r\nTwo", "", ""}},
               TUnit{ql::stCaptions, "Button3", plat::tkUnknown, {"Third", "Dritter", ""}}}});
  WriteFile(P("file.lng"), TranslationsFileBytes(P("file.lng"), file, ""));
  ToolRun run = Qlconvert("merge -o " + P("merged.lng") + " " + P("app.lng") + " " + P("file.lng"));
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.err.find("file.lng: 1 applied, 0 added, 1 emptied, 1 not in the target"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("TForm1|Captions|Button3: the target has no such entry; not added"),
            std::string::npos)
      << run.err;
  TTranslationSet merged;
  ReadTranslations(P("merged.lng"), merged, nullptr);
  EXPECT_EQ(merged.windows.at(0).FindUnit(ql::stCaptions, "Button3"), nullptr);
  EXPECT_EQ(merged.windows.at(0).FindUnit(ql::stCaptions, "Button1")->Value(2), "Auf");

  // Import: a unit of an identifier the target lacks is reported, and added with --add-new.
  WriteFile(P("new.po"),
            "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
            "\"Language: de\\n\"\n\nmsgctxt \"TForm1|Captions|Button9\"\nmsgid \"Ninth\"\n"
            "msgstr \"Neunter\"\n");
  const std::string before = ReadFile(P("app.lng"));
  run = Qlconvert("import --no-mark " + P("app.lng") + " " + P("new.po"));
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.err.find("1 not in the target"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("TForm1|Captions|Button9: the target has no such entry"),
            std::string::npos)
      << run.err;
  ASSERT_EQ(Qlconvert("import --add-new " + P("app.lng") + " " + P("new.po")).exit_code, 0);
  EXPECT_EQ(Unit(ql::stCaptions, "Button9").values, (std::vector<std::string>{"Ninth", "Neunter"}));
  EXPECT_NE(before, ReadFile(P("app.lng")));
}

}  // namespace
}  // namespace qlconvert
