// Importing one language from a text translation file: the column taken, the column written, new
// languages, extended translations, and a language the file does not name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/component/lang_component.h"
#include "engine/extended/extended_items.h"
#include "engine/files/batch_loading.h"
#include "engine/files/text_file_format.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/replace_file.h"
#include "platform/typinfo/type_kind.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/scoped_temp_dir.h"

namespace ql::engine_test {
namespace {

using plat::Owned;
using Strings = std::vector<std::string>;

// English and German values of this window's keys and of another window's.
constexpr std::string_view kEnglishGerman =
    "[Language names - for internal use only!]\r\n"
    "Language_1=English\r\n"
    "Language_2=German\r\n"
    "[Captions]\r\n"
    "TTestWindow.Button1=OK~!@#Gut~!@#\r\n"
    "TTestWindow.Label1=Two\x19\x1Alines~!@#Zwei\x19\x1AZeilen~!@#\r\n"
    "TOther.Button1=Other~!@#Anders~!@#\r\n"
    "ttestwindow.Label1=another case of the class name is another window~!@#x~!@#\r\n"
    "[Collections]\r\n"
    "TTestWindow.Button1.Items-0+.Caption=Item~!@#Eintrag~!@#\r\n"
    "[Strings]\r\n"
    "TTestWindow.IDS_1=One~!@#Eins~!@#\r\n"
    "[Extended]\r\n"
    "TTestWindow.Button1.Tag=1~!@#2~!@#\r\n"
    "TTestWindow.Button1.Tag_TypeKind=tkInteger\r\n"
    "TTestWindow.Label1.Hint=h~!@#Hinweis~!@#\r\n"
    "TTestWindow.Label1.Hint_TypeKind=tkNoSuchKind\r\n"
    "TOther.Label1.Hint=x~!@#y~!@#\r\n";

// Each test gets a window named Window1 that owns Button1, which holds one collection item, and
// Label1, plus a TqlLang owned by the same window. The file's keys start with TTestWindow, the
// window's class, not with its name Window1. Keys under TOther or the lower-case ttestwindow are
// never taken.
class TranslationImportTest : public EngineTest {
 protected:
  void SetUp() override {
    window->SetName("Window1");
    button = new TTestControl(window.get());
    button->SetName("Button1");
    new TTestItem(button->Items());
    label = new TTestControl(window.get());
    label->SetName("Label1");
    // The English/German file is rewritten before every test, so each test starts from the same
    // text, and the first test can check that an import leaves it unchanged.
    plat::ReplaceFileContents(file, kEnglishGerman);
  }
  // Loads a CR/LF-separated name list into a string list and hands it to the component, which sets
  // the language names before anything is imported.
  void SetNames(const std::string& names) {
    plat::TStringList list;
    list.SetText(names);
    lang->SetLangNames(&list);
  }

  Owned<TTestWindow> window{new TTestWindow()};
  TqlLang* lang = new TqlLang(window.get());
  TTestControl* button = nullptr;
  TTestControl* label = nullptr;
  // dir is declared before file, so it is constructed first; file's initializer calls dir.File and
  // depends on that order.
  plat::test::ScopedTempDir dir;
  std::string file = dir.File("translations.lng");
};

TEST_F(TranslationImportTest, TakesTheLanguagesColumnOfThisWindowsKeys) {
  SetNames("English\r\nGERMAN\r\n");  // found without regard to case: no new language
  // Each list line is identifier|column 1|column 2|. Button1 starts with the German value "alt",
  // which the import must overwrite.
  SetLines(lang->Captions(), {"TTestWindow|Window|Fenster|", "Button1|Button|alt|"});
  SetBatchLoading(*lang, true);  // the import alone
  // "German" is column 2 of the file and matches "GERMAN" in the component, so it fills column 2.
  // Button1's "alt" becomes "Gut", and Label1 is added with an empty column 1. The owner's own
  // TTestWindow entry keeps "Fenster" because the file has no key for it.
  lang->ImportLanguageKind(stCaptions, file, "German");
  EXPECT_EQ(Lines(lang->Captions()), (Strings{"TTestWindow|Window|Fenster|", "Button1|Button|Gut|",
                                              "Label1||Zwei\r\nZeilen|"}));
  // No language was added, and the component keeps its own spelling "GERMAN" rather than the
  // file's.
  EXPECT_EQ(lang->NumOfLanguages(), 2);
  EXPECT_EQ(Lines(lang->LangNames()), (Strings{"English", "GERMAN"}));

  // Item indexes come back as brackets; column 1 goes to column 1.
  lang->ImportLanguageKind(stCollections, file, "English");
  // Collections started empty, so the only entry is the imported one, and column 2 stays blank
  // because only English was read.
  EXPECT_EQ(Lines(lang->Collections()), (Strings{"Button1.Items[0].Caption|Item||"}));
  // The file stays as it was.
  EXPECT_EQ(plat::ReadFileContents(file), kEnglishGerman);
}

TEST_F(TranslationImportTest, NewLanguageBecomesTheLastColumn) {
  SetNames("English\r\n");
  SetLines(lang->Captions(), {"Button1|OK|"});
  // German is not among the component's names, so it is appended as language 2. Existing Button1
  // gains a column holding "Gut", and Label1 arrives with an empty English column.
  lang->ImportLanguageKind(stCaptions, file, "German");
  EXPECT_EQ(Lines(lang->LangNames()), (Strings{"English", "German"}));
  EXPECT_EQ(lang->NumOfLanguages(), 2);
  EXPECT_EQ(Lines(lang->Captions()), (Strings{"Button1|OK|Gut", "Label1||Zwei\r\nZeilen|"}));

  // A third language from another file: entries with fewer columns still take the value.
  const std::string french = dir.File("french.lng");
  plat::ReplaceFileContents(
      french,
      "[Language names - for internal use only!]\r\nLanguage_1=English\r\n"
      "Language_2=French\r\n[Captions]\r\nTTestWindow.Button1=OK~!@#Bien~!@#\r\n"
      "TTestWindow.Label1=x~!@#Deux lignes~!@#\r\n");
  // French is column 2 in its file but lands in column 3 here, after English and German; the
  // component's column is chosen by name, not by the file's position.
  lang->ImportLanguageKind(stCaptions, french, "French");
  EXPECT_EQ(lang->NumOfLanguages(), 3);
  EXPECT_EQ(Lines(lang->Captions()),
            (Strings{"Button1|OK|Gut|Bien", "Label1||Zwei\r\nZeilen|Deux lignes"}));
  // Not batch loading: applied in the active language.
  EXPECT_EQ(button->caption, "OK");
  // Switching to language 3 re-applies the captions, so the French value imported above reaches
  // the control.
  lang->SetActiveLanguage(3);
  EXPECT_EQ(button->caption, "Bien");
}

TEST_F(TranslationImportTest, ExtendedTranslationsKeepTheirOtherColumns) {
  SetNames("English\r\nGerman\r\nFrench\r\n");
  // An existing extended item with three language values whose first is empty. The import must
  // replace only the German column of it.
  TqlExtendedItem* tag = lang->ExtendedTranslations()->Add();
  tag->SetIdentifier("Button1.Tag");
  tag->SetPropertyType(plat::tkInteger);
  tag->SetValues(D("|80|90|"));  // language 1's value is empty
  SetBatchLoading(*lang, true);
  // The German column of [Extended] replaces 80 with 2 in Button1.Tag. Label1.Hint becomes a
  // second item, and TOther.Label1.Hint is skipped, which leaves a count of 2.
  lang->ImportLanguageExtended(file, "German");
  ASSERT_EQ(lang->ExtendedTranslations()->Count(), 2);
  EXPECT_EQ(Bars(tag->Values()), "|2|90|");
  // The existing item keeps its own property type; the tkInteger line in the file does not change
  // it.
  EXPECT_EQ(tag->PropertyType(), plat::tkInteger);
  TqlExtendedItem* hint = lang->ExtendedTranslations()->Items(1);
  EXPECT_EQ(hint->StoredIdentifier(), "Label1.Hint");
  // The new item gets one value per language, three here, with only the German column filled.
  EXPECT_EQ(Bars(hint->Values()), "|Hinweis||");
  EXPECT_EQ(hint->PropertyType(), plat::tkUnknown);  // the file names no such kind
  // Importing English into the same item fills the empty column 1 with 1 and leaves 2 and 90 as
  // they were.
  lang->ImportLanguageExtended(file, "English");
  EXPECT_EQ(Bars(tag->Values()), "1|2|90|");
}

TEST_F(TranslationImportTest, WholeImportRunsTheFollowUpsOnce) {
  SetNames("English\r\nGerman\r\n");
  // Language 2 is made active so that the applying step after the import shows the German values
  // on the controls.
  lang->SetActiveLanguage(2);
  // Ghost1 names no control on the window, so the import's follow-up prunes it.
  SetLines(lang->Captions(), {"Button1|OK||", "Ghost1|g|h|"});
  SetLines(lang->Strings(), {"IDS_1|One||"});
  // The string collections are built from the old empty German value, so the lookup below proves
  // they were rebuilt after the import.
  lang->RebuildStringCollections();
  // The whole import reads every kind with the batch flag on, then prunes, rebuilds and applies
  // once; the flag is off again afterwards.
  lang->ImportLanguage(file, "German");
  EXPECT_FALSE(IsBatchLoading(*lang));
  EXPECT_EQ(Lines(lang->Captions()), (Strings{"Button1|OK|Gut|", "Label1||Zwei\r\nZeilen|"}));
  EXPECT_EQ(Lines(lang->Strings()), (Strings{"IDS_1|One|Eins|"}));
  EXPECT_EQ(lang->LookupString("IDS_1"), "Eins");  // string collections rebuilt
  EXPECT_EQ(button->caption, "Gut");               // applied
  EXPECT_EQ(label->caption, "Zwei\r\nZeilen");
  // The extended items come from the file's two TTestWindow keys, Button1.Tag and Label1.Hint;
  // TOther.Label1.Hint is not counted.
  EXPECT_EQ(lang->ExtendedTranslations()->Count(), 2);
}

TEST_F(TranslationImportTest, LanguageTheFileDoesNotNameChangesNothing) {
  SetNames("English\r\nGerman\r\n");
  SetLines(lang->Captions(), {"Button1|OK|Gut|"});
  const Strings captions = Lines(lang->Captions());
  struct Row {
    const char* rule;
    std::string language;
  };
  // "german" fails although the component's own names match without regard to case ("GERMAN" in
  // the first test); the name inside the file must match exactly.
  const Row rows[] = {{"a name the file lacks", "Spanish"},
                      {"file names are compared with case", "german"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    // With raising switched off, all three entry points return silently for an unknown language,
    // and the checks after the loop show that nothing changed.
    lang->SetDoRaiseExceptions(false);
    lang->ImportLanguage(file, row.language);
    lang->ImportLanguageKind(stCaptions, file, row.language);
    lang->ImportLanguageExtended(file, row.language);
    lang->SetDoRaiseExceptions(true);
    // For example: "Spanish not found in " followed by the temp file's full path.
    const std::string expected = row.language + " not found in " + file;
    // Each pass runs exactly one of the three entry points, which must throw plat::Exception;
    // ADD_FAILURE is reached only when a call returned normally.
    for (int call = 0; call < 3; ++call) {
      try {
        if (call == 0) lang->ImportLanguage(file, row.language);
        if (call == 1) lang->ImportLanguageKind(stCaptions, file, row.language);
        if (call == 2) lang->ImportLanguageExtended(file, row.language);
        ADD_FAILURE() << "no error from call " << call;
      } catch (const plat::Exception& e) {
        EXPECT_EQ(e.Message(), expected);
      }
    }
    EXPECT_EQ(Lines(lang->Captions()), captions);
    EXPECT_EQ(Lines(lang->LangNames()), (Strings{"English", "German"}));
    EXPECT_EQ(lang->NumOfLanguages(), 2);
    // No extended items appear, so the extended import added nothing before it failed.
    EXPECT_EQ(lang->ExtendedTranslations()->Count(), 0);
    EXPECT_FALSE(IsBatchLoading(*lang));
  }
  // Nothing at all for a missing file, an empty name or a kind without a list.
  lang->ImportLanguage(dir.File("missing.lng"), "German");
  lang->ImportLanguageKind(stCaptions, file, "");
  lang->ImportLanguageKind(stListView_TreeView_Items, file, "Spanish");
  EXPECT_EQ(Lines(lang->Captions()), captions);
}

TEST_F(TranslationImportTest, BuildLanguageColumns) {
  SetNames("English\r\nGerman\r\nFrench\r\n");
  // With three languages the value goes to the numbered column and the others stay empty.
  EXPECT_EQ(Bars(lang->BuildLanguageColumns("v", 1)), "v|||");
  EXPECT_EQ(Bars(lang->BuildLanguageColumns("v", 3)), "||v|");
  // Column 4 is beyond NumOfLanguages 3, so no column takes the value.
  EXPECT_EQ(Bars(lang->BuildLanguageColumns("v", 4)), "|||");
}

// ValueColumn counts columns from 1 and splits the entry at each delimiter. A closing delimiter is
// optional. Text without any delimiter counts as columns 1 and 2 but not 3, and an empty delimiter
// gives the whole value back.
TEST(TextFileValueColumnTest, ColumnsAsTheEntryReaderGivesThem) {
  struct Row {
    const char* rule;
    std::string value;
    std::string delimiter;
    int column;
    std::string expected;
  };
  const Row rows[] = {
      {"first column", "a~!@#b~!@#", "~!@#", 1, "a"},
      {"second column", "a~!@#b~!@#", "~!@#", 2, "b"},
      {"an empty column", "~!@#b~!@#", "~!@#", 1, ""},
      {"past the last column", "a~!@#b~!@#", "~!@#", 3, ""},
      {"past the last column without a closing delimiter", "a~!@#b", "~!@#", 3, ""},
      {"the last column without a closing delimiter", "a~!@#b", "~!@#", 2, "b"},
      {"no delimiter fills column 1", "plain", "~!@#", 1, "plain"},
      {"no delimiter fills column 2", "plain", "~!@#", 2, "plain"},
      {"no delimiter fills no column 3", "plain", "~!@#", 3, ""},
      {"an empty delimiter", "a~!@#b", "", 2, "a~!@#b"},
      {"another delimiter", "a;;b;;c;;", ";;", 3, "c"},
      {"line breaks stay encoded", "a\x19\x1A~!@#", "~!@#", 1, "a\x19\x1A"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    EXPECT_EQ(text_file::ValueColumn(row.value, row.delimiter, row.column), row.expected);
  }
}

}  // namespace
}  // namespace ql::engine_test
