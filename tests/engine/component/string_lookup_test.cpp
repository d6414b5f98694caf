// Finding texts by identifier: the sorted copy of Strings at run time, the text search of other
// lists and of the designer, the fallbacks and their order, delegation through a dispatcher,
// SetTranslation's rebuild of one column, and the dialog caption list's completion.
#include <string>
#include <vector>

#include "engine/component/lang_dispatcher.h"
#include "engine/strings/string_collection.h"
#include "platform/rtl/exception.h"
#include "tests/engine/engine_fixture.h"

namespace ql::engine_test {
namespace {

using plat::Owned;

// SetUp builds a fresh window and component with two languages for each test, so no test sees
// another's lines.
class StringLookupTest : public EngineTest {
 protected:
  void SetUp() override {
    window_.reset(new TTestWindow());
    lang_ = new TqlLang(window_.get());
    lang_->SetNumOfLanguages(2);
  }
  // Fills Strings with the lines and refills the sorted copies, as the end of loading does.
  void SetStrings(std::initializer_list<std::string_view> lines) {
    SetLines(lang_->Strings(), lines);
    lang_->RebuildStringCollections();
  }

  // lang_ is a raw pointer to a component built on window_; nothing here deletes it.
  Owned<TTestWindow> window_;
  TqlLang* lang_ = nullptr;
};

TEST_F(StringLookupTest, DemoEntryInBothLanguagesIgnoringCase) {
  SetStrings({"IDS_RES_65275|Test message!|Test message in German!|"});
  // The identifier matches regardless of case. Both lookups return the active language's column.
  EXPECT_EQ(lang_->LookupStringWithFallback("IDS_RES_65275"), "Test message!");
  EXPECT_EQ(lang_->LookupStringWithFallback("ids_res_65275"), "Test message!");
  lang_->SetActiveLanguage(2);
  EXPECT_EQ(lang_->LookupStringWithFallback("IDS_RES_65275"), "Test message in German!");
  EXPECT_EQ(lang_->LookupString("Ids_Res_65275"), "Test message in German!");
}

// The same questions asked of the sorted copy (Strings at run time) and of the text search (any
// other list, here a list of the test holding the same lines) give the same answers.
TEST_F(StringLookupTest, SnapshotAndTextSearchAgree) {
  const std::initializer_list<std::string_view> lines = {
      "First|one|eins|", "IDS_RES_65275|Test message!|Test message in German!|",
      "Empty|only English||", "Last|zwei|two|"};
  // Strings gets its sorted copy through SetStrings; the plain list is only ever searched by text.
  SetStrings(lines);
  Owned<plat::TStringList> other(new plat::TStringList());
  SetLines(other.get(), lines);
  struct Row {
    const char* rule;
    const char* name;
    int language;
    bool get_default;
    const char* expected;
  };
  // "IDS_RES_6527" and "IDS_RES_652751" differ from the identifier by one character at the end.
  // Both must miss, so a match has to end exactly at the delimiter.
  const Row rows[] = {
      {"the first line is found by the direct comparison", "first", 2, false, "eins"},
      {"a later line is found after a line break", "LAST", 1, false, "zwei"},
      {"a prefix of an identifier is not that identifier", "IDS_RES_6527", 1, true, ""},
      {"a longer name than the identifier is not found", "IDS_RES_652751", 1, true, ""},
      {"an unknown name is empty", "Missing", 2, true, ""},
      {"an empty value stays empty without the default", "Empty", 2, false, ""},
      {"an empty value falls back to language 1 with the default", "Empty", 2, true,
       "only English"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    lang_->SetActiveLanguage(row.language);
    // The third argument decides whether an empty value falls back to language 1.
    EXPECT_EQ(lang_->FindTranslation(lang_->Strings(), row.name, row.get_default), row.expected);
    EXPECT_EQ(lang_->FindTranslation(other.get(), row.name, row.get_default), row.expected);
  }
}

TEST_F(StringLookupTest, TextSearchEdges) {
  struct Row {
    const char* rule;
    std::vector<const char*> lines;
    const char* name;
    int language;
    const char* expected;
  };
  // In the third row, "A|x|" has no second value, and the search stops at the line's end rather
  // than reading "B". In the sixth row, "A" and "a" match alike, and the earlier line wins.
  const Row rows[] = {
      {"the last language ends at the entry's trailing delimiter",
       {"A|x|y|", "B|p|q|"},
       "A",
       2,
       "y"},
      {"without its trailing delimiter the last value ends at the end of its line",
       {"A|x|y", "B|p|q|"},
       "A",
       2,
       "y"},
      {"a column the entry lacks reads as empty, not as the next line's identifier",
       {"A|x|", "B|p|q|"},
       "A",
       2,
       ""},
      {"found after a line break, the entry still ends with its line",
       {"C|c|", "A|x|", "B|p|q|"},
       "A",
       2,
       ""},
      {"a value holding a line break stays whole", {"A|x|y\r\nz|", "B|p|q|"}, "A", 2, "y\r\nz"},
      {"two entries of one identifier: the first in list order wins",
       {"A|x|y|", "a|p|q|"},
       "A",
       1,
       "x"},
      {"a name that only appears inside a value is not an identifier",
       {"A|B|y|", "C|p|q|"},
       "B",
       1,
       ""},
  };
  // One list is reused across rows and cleared before each row's lines go in.
  Owned<plat::TStringList> list(new plat::TStringList());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    list->Clear();
    for (const char* line : row.lines) list->Add(D(line));
    lang_->SetActiveLanguage(row.language);
    EXPECT_EQ(lang_->FindTranslation(list.get(), row.name, false), row.expected);
  }
}

TEST_F(StringLookupTest, DesignerSearchesStringsByText) {
  SetLines(lang_->Strings(), {"A|x|y|"});
  lang_->SetDesigning(true);
  lang_->RebuildStringCollections();
  // Even with no sorted copy, FindTranslation on Strings still finds "A" by text, regardless of
  // case.
  EXPECT_EQ(lang_->StringsById()->Count(), 0) << "the designer fills no sorted copy";
  EXPECT_EQ(lang_->FindTranslation(lang_->Strings(), "a", false), "x");
}

TEST_F(StringLookupTest, FallbackChains) {
  SetStrings({"Both|one|two|three|", "OnlyFirst|one|||", "OnlySecond||two||", "OnlyThird|||three|",
              "FirstAndThird|one||three|"});
  // Raising the count to three after the lines are set also rebuilds the sorted copies.
  lang_->SetNumOfLanguages(3);
  struct Row {
    const char* rule;
    TTranslateType translate_type;
    bool use_default;
    int default_language;
    int active;
    const char* name;
    const char* lookup;
    const char* with_fallback;
  };
  // In the fifth row, ttGetDefault tries language 1 ("one") before default language 3. In the
  // sixth, ttNoChange leaves LookupString empty while the fallback tries default 3 first and gets
  // "three". In the eighth, active 3 and default 2 are empty, so language 1 answers.
  const Row rows[] = {
      {"a value of the active language is taken", ttNoChange, false, 1, 2, "Both", "two", "two"},
      {"ttNoChange keeps the empty value; the fallback takes language 1", ttNoChange, false, 1, 3,
       "OnlyFirst", "", "one"},
      {"ttGetDefault falls back to language 1", ttGetDefault, false, 1, 3, "OnlyFirst", "one",
       "one"},
      {"the default language is tried second", ttNoChange, true, 2, 1, "OnlySecond", "", "two"},
      {"with ttGetDefault language 1 comes before the default language", ttGetDefault, true, 3, 2,
       "FirstAndThird", "one", "one"},
      {"with ttNoChange the default language comes before language 1", ttNoChange, true, 3, 2,
       "FirstAndThird", "", "three"},
      {"ttGetDefault: an empty language 1 lets the default language answer", ttGetDefault, true, 3,
       2, "OnlyThird", "", "three"},
      {"neither active nor default: language 1 at last", ttNoChange, true, 2, 3, "OnlyFirst", "",
       "one"},
      {"nothing anywhere stays empty", ttNoChange, true, 2, 3, "Missing", "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    lang_->SetTranslateType(row.translate_type);
    lang_->SetUseDefaultLanguage(row.use_default);
    lang_->SetDefaultLanguage(row.default_language);
    lang_->SetActiveLanguage(row.active);
    EXPECT_EQ(lang_->LookupString(row.name), row.lookup);
    EXPECT_EQ(lang_->LookupStringWithFallback(row.name), row.with_fallback);
    // Any language switched to during a fallback is switched back before the call returns.
    EXPECT_EQ(lang_->ActiveLanguage(), row.active) << "the switch lasts only for the call";
  }
}

TEST_F(StringLookupTest, MissingIdentifierRaisesOnlyWhenAsked) {
  SetStrings({"Empty|||"});
  Owned<plat::TStringList> other(new plat::TStringList());
  SetLines(other.get(), {"Empty|||"});
  // Without raising, a missing identifier quietly gives an empty string.
  EXPECT_EQ(lang_->LookupString("Missing"), "");
  lang_->SetDoRaiseExceptions(true);
  // The cast gives the braced list one element type; both the sorted-copy path and the text search
  // must raise the same error.
  for (plat::TStrings* list : {lang_->Strings(), static_cast<plat::TStrings*>(other.get())}) {
    try {
      lang_->FindTranslation(list, "Missing", true);
      ADD_FAILURE() << "no error for a missing identifier";
    } catch (const ELanguageError& e) {
      EXPECT_EQ(e.Message(), "String identifier \"Missing\" not found!");
    }
    EXPECT_EQ(lang_->FindTranslation(list, "EMPTY", true), "") << "an empty value is no error";
  }
}

TEST_F(StringLookupTest, SetTranslationRebuildsOneColumn) {
  struct Row {
    const char* line;
    int language;
    const char* expected;
  };
  // The name "a" matches "A". Only the active language's column is replaced; "A|x|" has an empty
  // second column that becomes "z". A third column that does not exist, or a line with no '|' at
  // all, is left unchanged.
  const Row rows[] = {
      {"A|x|y|", 2, "A|x|z|"}, {"A|x|y|", 1, "A|z|y|"}, {"A|x", 1, "A|z"},
      {"A|x|", 2, "A|x|z"},    {"A|x|", 3, "A|x|"},     {"A", 1, "A"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.line) + " language " + std::to_string(row.language));
    // The matching line appears twice after an unrelated "B" line, so the check shows only the
    // first match is edited.
    SetLines(lang_->OtherStrings(), {"B|x|y|", row.line, row.line});
    lang_->SetTranslation(lang_->OtherStrings(), "z", "a", row.language);
    EXPECT_EQ(Lines(lang_->OtherStrings()),
              (std::vector<std::string>{"B|x|y|", row.expected, row.line}))
        << "only the first matching line changes";
  }
  SetLines(lang_->OtherStrings(), {"A|x|y|"});
  lang_->SetTranslation(lang_->OtherStrings(), "z", "Missing", 1);
  EXPECT_EQ(Lines(lang_->OtherStrings()), std::vector<std::string>{"A|x|y|"})
      << "no line is added for an unknown name";
}

TEST_F(StringLookupTest, SetTranslationEditsTheSortedCopiesInPlace) {
  SetStrings({"B|b1|b2|", "A|a1|a2|"});
  lang_->SetActiveLanguage(2);
  plat::TStrings* list = lang_->Strings();
  // Editing Strings by reference also updates the sorted copy, so the next lookup sees "new"
  // without a rebuild.
  lang_->SetTranslationByRef(list, "new", "a", 2);
  EXPECT_EQ(Lines(lang_->Strings()), (std::vector<std::string>{"B|b1|b2|", "A|a1|new|"}));
  EXPECT_EQ(lang_->LookupString("A"), "new");
  // Lines edited directly reach the sorted copy only at the next rebuild, which a change of the
  // number of languages runs.
  SetLines(lang_->Strings(), {"A|a1|direct|x3|"});
  EXPECT_EQ(lang_->LookupString("A"), "new");
  lang_->SetNumOfLanguages(3);
  // The rebuild also reads the new third column, which language 3 returns below.
  EXPECT_EQ(lang_->LookupString("A"), "direct");
  lang_->SetActiveLanguage(3);
  EXPECT_EQ(lang_->LookupString("A"), "x3");
}

TEST_F(StringLookupTest, DelegationThroughDispatcher) {
  SetStrings({"Msg|own|eigen|"});
  Owned<TTestWindow> other_window(new TTestWindow());
  auto* other = new TqlLang(other_window.get());
  other->SetNumOfLanguages(2);
  SetLines(other->Strings(), {"Msg|shared|geteilt|"});
  Owned<TTestWindow> empty_window(new TTestWindow());
  auto* empty = new TqlLang(empty_window.get());
  // Clearing empty's dialog captions leaves it with no lines in either list, so it is passed over
  // in both delegation checks.
  empty->DlgsCaptions()->Clear();

  lang_->SetOptions(TqlLangOptions{loUseExtUDStrings});
  lang_->SetActiveLanguage(2);
  EXPECT_EQ(lang_->LookupString("Msg"), "") << "delegation without a dispatcher finds nothing";

  Owned<TqlLangDispatcher> dispatcher(new TqlLangDispatcher(nullptr));
  dispatcher->SetNumOfLanguages(2);
  // The dispatcher's own active language is also 2.
  dispatcher->SetActiveLanguage(2);
  // The component itself, first in link order, is no candidate; one with an empty list is
  // passed over; the next one answers with this component's active language.
  for (TqlCustomLang* c : {lang_, empty, other}) c->SetLangDispatcher(dispatcher.get());
  EXPECT_EQ(lang_->LookupString("Msg"), "geteilt");
  // Once a delegated list answers, a name missing from it is not looked up in the own list.
  EXPECT_EQ(lang_->LookupString("Unknown"), "") << "the answering list is the only one asked";

  other->SetLangDispatcher(nullptr);
  // The only other linked component, empty, has no lines, so lookup falls back to the own Strings.
  EXPECT_EQ(lang_->LookupString("Msg"), "eigen") << "no other list has lines: the own one answers";

  // Common strings: the dialog captions of the first other component with lines.
  SetLines(other->DlgsCaptions(), {"Confirm|Confirm|Bestätigen|"});
  lang_->SetOptions(TqlLangOptions{loUseExtCommonStrings});
  // Unlinking and relinking appends lang_ again, leaving the link order empty, other, lang_, which
  // the ASSERT confirms.
  lang_->SetLangDispatcher(nullptr);
  other->SetLangDispatcher(dispatcher.get());
  lang_->SetLangDispatcher(dispatcher.get());
  ASSERT_EQ(dispatcher->LinkedLang(2), lang_);
  // "confirm" matches "Confirm" regardless of case, and language 2 reads other's second column.
  EXPECT_EQ(lang_->FindTranslation(lang_->DlgsCaptions(), "confirm", true), "Bestätigen");
  EXPECT_EQ(lang_->LookupString("Msg"), "eigen") << "Strings is not delegated by this option";

  dispatcher.reset();
  EXPECT_EQ(lang_->LangDispatcher(), nullptr) << "the removal of the dispatcher is heard";
  // With no dispatcher, delegated captions give nothing, as with Strings earlier.
  EXPECT_EQ(lang_->FindTranslation(lang_->DlgsCaptions(), "Confirm", true), "");
}

TEST_F(StringLookupTest, NeedAllDialogsCompletesAndTrims) {
  plat::TStrings* list = lang_->DlgsCaptions();
  ASSERT_EQ(list->Count(), 15);
  lang_->SetNeedAllDlgs(true);
  // Turning it on appends the full caption set after the 15 base entries.
  ASSERT_EQ(list->Count(), 82);
  EXPECT_EQ(Bars(list->Strings(16)), "Look in:|Look &in:|");
  EXPECT_EQ(Bars(list->Strings(28)), "|Solid||S&olid|");
  EXPECT_EQ(Bars(list->Strings(81)), "(None)|(None)|");

  // Trimming keeps the base entries where they are, also when they were moved.
  list->Move(0, 40);
  lang_->SetNeedAllDlgs(false);
  ASSERT_EQ(list->Count(), 15);
  // (The base entries carry two columns: the component has two languages.)
  EXPECT_EQ(Bars(list->Strings(0)), "Error|Error||");
  EXPECT_EQ(Bars(list->Strings(14)), "Warning|Warning||");

  // Another count than 15 or 82 is left alone.
  list->Add("Mine|mine|");
  // With 16 lines the list is neither the base nor the full set, so both switches leave it
  // unchanged.
  lang_->SetNeedAllDlgs(true);
  EXPECT_EQ(list->Count(), 16);
  lang_->SetNeedAllDlgs(false);
  lang_->SetNeedAllDlgs(true);
  EXPECT_EQ(list->Count(), 16);
}

}  // namespace
}  // namespace ql::engine_test
