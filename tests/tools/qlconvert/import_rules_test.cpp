// What importing one language's units does to a translation set, rule by rule: applied, kept,
// refused before anything changes, and left for review.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/codepage.h"
#include "platform/rtl/exception.h"
#include "tests/engine/engine_fixture.h"
#include "tools/qlconvert/exchange_units.h"
#include "tools/qlconvert/translation_set.h"

namespace qlconvert {
namespace {

// TForm1 with a caption entry Button1 (English "Open", German "Öffnen") and a two-line hint.
TTranslationSet Window() {
  TTranslationSet set;
  set.languages = {"English", "German"};
  TWindow window;
  window.class_name = "TForm1";
  // The set stores values as code-page bytes, so the German text goes in through Utf8ToAnsi, and
  // every check reads it back through AnsiToUtf8 to compare against UTF-8 literals.
  window.units.push_back(
      TUnit{ql::stCaptions, "Button1", plat::tkUnknown, {"Open", plat::Utf8ToAnsi("Öffnen")}});
  // The hint keeps CR LF in English and is empty in German, so a row can show an LF source
  // matching and the imported target being stored with CR LF.
  window.units.push_back(TUnit{ql::stHints, "Button1", plat::tkUnknown, {"One\r\nTwo", ""}});
  set.windows.push_back(std::move(window));
  return set;
}

// Builds one exchange unit whose context reads window|list|identifier. Here needs_review marks the
// unit for review, and type names a type kind for extended values.
TExchangeUnit U(std::string context, std::string source, std::string target,
                bool needs_review = false, std::string type = "") {
  TExchangeUnit unit;
  unit.context = std::move(context);
  unit.source = std::move(source);
  unit.target = std::move(target);
  unit.needs_review = needs_review;
  unit.type = std::move(type);
  return unit;
}

// Wraps the units in an English-to-German file; the import finds the German column by
// target_language.
TExchangeFile German(std::vector<TExchangeUnit> units) {
  TExchangeFile file;
  file.source_language = "English";
  file.target_language = "German";
  file.units = std::move(units);
  return file;
}

class ImportRulesTest : public ql::engine_test::EngineTest {};

TEST_F(ImportRulesTest, AppliesKeepsOrLeavesForReview) {
  struct Row {
    const char* rule;
    TExchangeUnit unit;
    std::string caption;  // German caption of Button1 afterwards (UTF-8)
    std::string hint;     // German hint of Button1 afterwards (UTF-8)
    // Expected count of stale units; the loop also expects exactly one message per stale unit, so
    // rows that apply or keep a value report nothing.
    int stale;
  };
  const std::vector<Row> rows = {
      {"a matching source applies the target", U("TForm1|Captions|Button1", "Open", "Aufmachen"),
       "Aufmachen", "", 0},
      {"an empty target keeps the value", U("TForm1|Captions|Button1", "Open", ""), "Öffnen", "",
       0},
      {"a unit the file marks for review is not applied",
       U("TForm1|Captions|Button1", "Open", "Aufmachen", true), "Öffnen", "", 0},
      {"a changed source is reported, not applied",
       U("TForm1|Captions|Button1", "Opens", "Aufmachen"), "Öffnen", "", 1},
      {"the source compared byte for byte: case counts",
       U("TForm1|Captions|Button1", "open", "Aufmachen"), "Öffnen", "", 1},
      {"LF for CR LF matches; the target takes CR LF",
       U("TForm1|Hints|Button1", "One\nTwo", "Eins\nZwei"), "Öffnen", "Eins\r\nZwei", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    // A fresh set for each row, so no row sees another row's change.
    TTranslationSet set = Window();
    const TImportReport report = ImportLanguage(set, German({row.unit}), "de.po", "", 0);
    EXPECT_EQ(static_cast<int>(report.stale.size()), row.stale);
    // Each stale unit yields one message; for example, "Opens" against the stored "Open" gives one
    // stale unit, one message and an unchanged caption "Öffnen".
    EXPECT_EQ(static_cast<int>(report.messages.size()), row.stale);
    const TWindow& window = set.windows[0];
    // Value(2) is the German column (values[1]); Value is indexed from 1 with English as 1.
    EXPECT_EQ(plat::AnsiToUtf8(window.FindUnit(ql::stCaptions, "Button1")->Value(2)), row.caption);
    EXPECT_EQ(plat::AnsiToUtf8(window.FindUnit(ql::stHints, "Button1")->Value(2)), row.hint);
  }
}

// Each row puts a valid unit first and a bad one after it. The caption must still read "Öffnen"
// afterwards, so the import has to check every unit before it applies any.
TEST_F(ImportRulesTest, RefusesBeforeChangingAnything) {
  struct Row {
    const char* rule;
    std::vector<TExchangeUnit> units;
    std::string message;
  };
  const TExchangeUnit good = U("TForm1|Captions|Button1", "Open", "Aufmachen");
  // The control-character target is split into "a\x01" "b" because C++ would otherwise read \x01b
  // as one hex escape. The Cyrillic target cannot be encoded in the German column's code page
  // 1252, and "\xC3(" is a lead byte followed by a non-continuation byte.
  const std::vector<Row> rows = {
      {"a character the code page lacks",
       {good, U("TForm1|Hints|Button1", "One\r\nTwo", "Один")},
       "cannot be written in code page 1252"},
      {"a control character (the list delimiter)",
       {good, U("TForm1|Hints|Button1", "One\r\nTwo",
                "a\x01"
                "b")},
       "control characters"},
      {"text that is not UTF-8",
       {good, U("TForm1|Hints|Button1", "One\r\nTwo", "\xC3(")},
       "is not UTF-8"},
      {"a type kind that does not exist",
       {good, U("TForm1|Extended|Button1.Width", "75", "80", false, "tkBogus")},
       "is not a type kind"},
      {"a unit given twice", {good, good}, "the unit appears twice"},
      {"a window the set lacks",
       {good, U("TForm2|Captions|Button1", "x", "y")},
       "there is no window TForm2"},
      {"a context without a list", {good, U("TForm1|Button1", "x", "y")}, "not a unit context"},
      {"a list kind without a list",
       {good, U("TForm1|ListView_TreeView_Items|x", "x", "y")},
       "holds no entries"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    TTranslationSet set = Window();
    try {
      ImportLanguage(set, German(row.units), "de.po", "", 0);
      ADD_FAILURE() << "accepted";
    } catch (const plat::Exception& e) {
      // Every refusal message names the file it came from, here "de.po", as well as the rule it
      // broke.
      EXPECT_NE(e.Message().find("de.po"), std::string::npos) << e.Message();
      EXPECT_NE(e.Message().find(row.message), std::string::npos) << e.Message();
    }
    EXPECT_EQ(plat::AnsiToUtf8(set.windows[0].FindUnit(ql::stCaptions, "Button1")->Value(2)),
              "Öffnen");
  }
}

// A target language the set lacks is appended as a new column. A unit for a control the window
// lacks, Button2, is added, with its English taken from the source and an empty German value.
TEST_F(ImportRulesTest, ANewLanguageIsAppendedAndFilled) {
  TTranslationSet set = Window();
  TExchangeFile file = German({U("TForm1|Captions|Button1", "Open", "Ouvrir"),
                               U("TForm1|Captions|Button2", "Close", "Fermer")});
  file.target_language = "French";
  const TImportReport report = ImportLanguage(set, file, "fr.po", "", 0);
  EXPECT_EQ(set.languages, (std::vector<std::string>{"English", "German", "French"}));
  // Button1 counts as applied and Button2 as added.
  EXPECT_EQ(report.applied, 1);
  EXPECT_EQ(report.added, 1);
  EXPECT_EQ(set.windows[0].FindUnit(ql::stCaptions, "Button1")->values,
            (std::vector<std::string>{"Open", plat::Utf8ToAnsi("Öffnen"), "Ouvrir"}));
  EXPECT_EQ(set.windows[0].FindUnit(ql::stCaptions, "Button2")->values,
            (std::vector<std::string>{"Close", "", "Fermer"}));
}

// Each category is worded singular or plural by its count. Fuzzy and untranslated counts are left
// out when zero, but the translated count is always shown, even at 0.
TEST_F(ImportRulesTest, StatisticsAreWordedAsMsgfmtWordsThem) {
  struct Row {
    TStatistics statistics;
    const char* line;
  };
  const Row rows[] = {
      {{3, 0, 0}, "3 translated messages."},
      {{1, 1, 1}, "1 translated message, 1 fuzzy translation, 1 untranslated message."},
      {{0, 0, 2}, "0 translated messages, 2 untranslated messages."},
      {{2, 5, 0}, "2 translated messages, 5 fuzzy translations."},
  };
  for (const Row& row : rows) EXPECT_EQ(StatisticsLine(row.statistics), row.line);
  // The four units are: translated; marked for review with a target, which counts as fuzzy;
  // untranslated; and marked for review with an empty target. The last one counts as untranslated,
  // giving 1, 1 and 2.
  const TExchangeFile file = German({U("a|Captions|x", "s", "t"), U("a|Captions|y", "s", "t", true),
                                     U("a|Captions|z", "s", ""), U("a|Captions|w", "s", "", true)});
  const TStatistics counted = CountUnits(file);
  EXPECT_EQ(counted.translated, 1);
  EXPECT_EQ(counted.fuzzy, 1);
  EXPECT_EQ(counted.untranslated, 2);
}

}  // namespace
}  // namespace qlconvert
