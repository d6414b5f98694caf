// Reading entries and keeping the lists in step: columns, delimiters, pruning and removals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/component/lang_component.h"
#include "engine/component/list_pruning.h"
#include "tests/engine/engine_fixture.h"

namespace ql::engine_test {
namespace {

using plat::Owned;
using Strings = std::vector<std::string>;

// Fixture with two languages. Only the window is held by Owned; the language component and the
// three controls get the window as owner, and their names are what list entries refer to.
class LangListsTest : public EngineTest {
 protected:
  void SetUp() override {
    // Two languages mean two columns after the identifier, so padding turns "A" into "A|||" and
    // the built-in dialog captions get an empty second column.
    lang->SetNumOfLanguages(2);
    button = new TTestControl(window.get());
    button->SetName("Button1");
    label = new TTestControl(window.get());
    label->SetName("Label1");
    grid = new TTestGrid(window.get());
    grid->SetName("Grid1");
  }

  // Declared before lang, so the window already exists when the language component is created with
  // it as owner.
  Owned<TTestWindow> window{new TTestWindow()};
  TqlLang* lang = new TqlLang(window.get());
  TTestControl* button = nullptr;
  TTestControl* label = nullptr;
  TTestGrid* grid = nullptr;
};

TEST_F(LangListsTest, GetLanguageValueFallsBackToTheDefaultLanguage) {
  struct Row {
    const char* rule;
    bool use_default;
    int default_language;
    std::string entry;
    int lang;
    std::string expected;
  };
  // With use_default, an empty column of another language takes the default language's column:
  // "A|x||" read for language 2 with default 1 gives "x". Reading the default language itself
  // gives its own column, even when that column is empty.
  const Row rows[] = {
      {"plain column", false, 1, "A|x|y|", 2, "y"},
      {"missing column is empty", false, 1, "A|x", 2, ""},
      {"empty column without fallback", false, 1, "A||y|", 1, ""},
      {"fallback for another language", true, 1, "A|x||", 2, "x"},
      {"no fallback for the default language itself", true, 1, "A||y|", 1, ""},
      {"fallback to language 2", true, 2, "A||y|", 1, "y"},
      {"a value of its own wins", true, 1, "A|x|y|", 2, "y"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    // Both settings are set on every row, so no row depends on the one before it.
    lang->SetUseDefaultLanguage(row.use_default);
    lang->SetDefaultLanguage(row.default_language);
    // The rows write the delimiter as '|', and D gives the entry with the '\x01' byte that the
    // call splits on.
    EXPECT_EQ(lang->GetLanguageValue(D(row.entry), '\x01', row.lang), row.expected);
  }
}

TEST_F(LangListsTest, FindEntryValueMatchesIdentifiersWithAsciiCaseFolded) {
  // Two entries match "Button1" once ASCII case is folded; the checks below show that the earlier
  // one, "button1", answers for both spellings.
  SetLines(lang->Captions(), {"Label1|first|", "button1|b-en|b-de|", "Button1|second|", "\xE4|u|"});
  EXPECT_EQ(lang->FindEntryValue(lang->Captions(), "BUTTON1", 2), "b-de");
  EXPECT_EQ(lang->FindEntryValue(lang->Captions(), "Button1", 1), "b-en");
  EXPECT_EQ(lang->FindEntryValue(lang->Captions(), "\xC4", 1), "");  // only ASCII letters fold
  EXPECT_EQ(lang->FindEntryValue(lang->Captions(), "Nothing", 1), "");
  // A null list gives an empty string.
  EXPECT_EQ(lang->FindEntryValue(nullptr, "Label1", 1), "");
}

TEST_F(LangListsTest, FindTranslationByIndexReadsTheActiveLanguage) {
  // The index counts list positions, with 0 being "S1"; language 2 is the active column, and S2
  // has it empty.
  SetLines(lang->Strings(), {"S1|one|eins|", "S2|two||"});
  lang->SetActiveLanguage(2);
  struct Row {
    const char* rule;
    int index;
    bool fall_back;
    std::string expected;
  };
  // Fallback reads column 1 when the active column is empty; an index outside 0..Count-1 gives an
  // empty string even with fallback on.
  const Row rows[] = {
      {"active column", 0, false, "eins"},
      {"empty active column", 1, false, ""},
      {"empty active column falls back to the first", 1, true, "two"},
      {"index below 0", -1, true, ""},
      {"index past the end", 2, true, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    EXPECT_EQ(lang->FindTranslationByIndex(lang->Strings(), row.index, row.fall_back),
              row.expected);
  }
}

TEST_F(LangListsTest, CommonStringsWithoutDispatcherGiveNothingForDialogsAndLocales) {
  // With external common strings and no dispatcher set, dialog captions give "" even for index 0,
  // while Strings is still read from the component's own list.
  lang->SetOptions({loUseExtCommonStrings});
  EXPECT_EQ(lang->FindTranslationByIndex(lang->DlgsCaptions(), 0, true), "");
  SetLines(lang->Strings(), {"S1|one|"});
  EXPECT_EQ(lang->FindTranslationByIndex(lang->Strings(), 0, true), "one");
}

TEST_F(LangListsTest, GetTranslationListFollowsThePublishedLists) {
  // Every kind from 0 up to stCharSets has a list, and stListView_TreeView_Items has none; the two
  // identity checks show that the kinds map to their own lists.
  for (int kind = 0; kind <= stCharSets; ++kind) {
    SCOPED_TRACE(kStringsTypeNames[kind]);
    EXPECT_NE(lang->GetTranslationList(static_cast<TStringsType>(kind)), nullptr);
  }
  EXPECT_EQ(lang->GetTranslationList(stListView_TreeView_Items), nullptr);
  EXPECT_EQ(lang->GetTranslationList(stDlgsCaptions), lang->DlgsCaptions());
  EXPECT_EQ(lang->GetTranslationList(stCharSets), lang->CharSets());

  // The base class publishes none of the lists.
  Owned<TqlCustomLang> custom{new TqlCustomLang(nullptr)};
  // This loop runs to kStringsTypeCount, past stCharSets, so every kind is covered.
  for (int kind = 0; kind < kStringsTypeCount; ++kind) {
    EXPECT_EQ(custom->GetTranslationList(static_cast<TStringsType>(kind)), nullptr);
  }
}

TEST_F(LangListsTest, ChangeDelimiterRewritesEveryList) {
  SetLines(lang->Captions(), {"A|x|y|"});
  SetLines(lang->Collections(), {"Grid1.Items[0].Caption|c|"});
  // Each '\x01' byte in every list becomes '\x02', trailing ones included, in collections and in
  // the built-in dialog captions alike.
  lang->ChangeDelimiter('\x01', '\x02');
  EXPECT_EQ(lang->Captions()->Strings(0), "A\x02x\x02y\x02");
  EXPECT_EQ(lang->Collections()->Strings(0),
            "Grid1.Items[0].Caption\x02"
            "c\x02");
  // Padded to two languages when the count was raised.
  EXPECT_EQ(lang->DlgsCaptions()->Strings(14), "Help\x02&Help\x02\x02");
}

TEST_F(LangListsTest, TruncateLanguageColumnsCutsAfterTheCount) {
  struct Row {
    std::string entry;
    std::string expected;
  };
  // Keeping one column cuts after that column's delimiter: "A|x|y" becomes "A|x|" with a delimiter
  // added, and "A||y|z|" keeps only the empty first column. Entries with no second column, such as
  // "A|x", stay as they are.
  const Row rows[] = {
      {"A|x|y|", "A|x|"}, {"A|x|", "A|x|"},   {"A|x", "A|x"}, {"A", "A"},
      {"A|x|y", "A|x|"},  {"A||y|z|", "A||"}, {"", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.entry);
    SetLines(lang->Hints(), {row.entry});
    // The count is the number of language columns kept after the identifier.
    lang->TruncateLanguageColumns(1);
    EXPECT_EQ(Bars(lang->Hints()->Strings(0)), row.expected);
  }
}

TEST_F(LangListsTest, PadLanguageColumnsCompletesStringsDialogsAndLocales) {
  struct Row {
    std::string entry;
    std::string expected;
  };
  // Padding fills each entry out to two language columns plus a trailing delimiter, so "A|x"
  // becomes "A|x||"; entries with more columns than languages are not cut.
  const Row rows[] = {
      {"A", "A|||"},        {"A|x", "A|x||"},         {"A|x|", "A|x||"},
      {"A|x|y|", "A|x|y|"}, {"A|x|y|z|", "A|x|y|z|"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.entry);
    SetLines(lang->Strings(), {row.entry});
    SetLines(lang->Locales(), {row.entry});
    SetLines(lang->DlgsCaptions(), {row.entry});
    SetLines(lang->Captions(), {row.entry});
    // No count is passed; the fixture's two languages set the width.
    lang->PadLanguageColumns();
    EXPECT_EQ(Bars(lang->Strings()->Strings(0)), row.expected);
    EXPECT_EQ(Bars(lang->Locales()->Strings(0)), row.expected);
    EXPECT_EQ(Bars(lang->DlgsCaptions()->Strings(0)), row.expected);
    EXPECT_EQ(Bars(lang->Captions()->Strings(0)), row.entry);  // other lists stay
  }
}

TEST_F(LangListsTest, PruneMovesEntriesOfVanishedComponents) {
  // An entry stays when its identifier names the owner's class or a child component. An unknown
  // name, an empty identifier and an entry with no delimiter at all name nothing.
  SetLines(lang->Captions(), {"TTestWindow|Form|", "Gone|g|", "Button1|b|", "|nameless|",
                              "NoDelimiter", "Label1|l|"});
  lang->PruneTranslationList(lang->Captions(), stCaptions);
  EXPECT_EQ(Lines(lang->Captions()), (Strings{"TTestWindow|Form|", "Button1|b|", "Label1|l|"}));
  // The moved entries leave Captions and keep their list order among the orphans.
  EXPECT_EQ(Lines(OrphanEntriesOf(*lang)), (Strings{"Gone|g|", "|nameless|", "NoDelimiter"}));

  // Orphans accumulate in pruning order across lists.
  SetLines(lang->Fonts(), {"TTestWindow|Tahoma|", "Vanished|Arial|"});
  lang->PruneTranslationList(lang->Fonts(), stFonts);
  EXPECT_EQ(Lines(lang->Fonts()), Strings{"TTestWindow|Tahoma|"});
  // The new orphan is appended after the three from Captions.
  EXPECT_EQ(Lines(OrphanEntriesOf(*lang)).back(), "Vanished|Arial|");
}

TEST_F(LangListsTest, PruneSkipsTheOwnerEntryOnlyWhenTheOwnerHasTheProperty) {
  // A module has no caption, hint or font: its class-name entry is an entry like any other.
  Owned<TTestModule> module{new TTestModule()};
  // The module gets its own language component, apart from the fixture's.
  auto* module_lang = new TqlLang(module.get());
  // For each of these kinds the window's class-name entry survives, while the module's is pruned
  // away and leaves an empty list.
  for (TStringsType kind : {stCaptions, stHints, stFonts, stCharSets}) {
    SCOPED_TRACE(kStringsTypeNames[kind]);
    plat::TStrings* list = lang->GetTranslationList(kind);
    SetLines(list, {"TTestWindow|x|", "Button1|y|"});
    lang->PruneTranslationList(list, kind);
    EXPECT_EQ(Lines(list), (Strings{"TTestWindow|x|", "Button1|y|"}));

    plat::TStrings* module_list = module_lang->GetTranslationList(kind);
    SetLines(module_list, {"TTestModule|x|"});
    module_lang->PruneTranslationList(module_list, kind);
    EXPECT_EQ(module_list->Count(), 0);
  }
}

TEST_F(LangListsTest, PruneOfPathKindsLooksAtTheComponentBeforeTheDot) {
  // Path kinds are matched on the part before the first '.', so "Gone.Caption" is judged by the
  // component Gone and not by the property.
  SetLines(lang->OtherStrings(), {"TTestWindow.HelpFile|h|", "Button1.Hint|b|", "Gone.Caption|g|",
                                  "button1.Caption|c|", "ttestwindow.X|w|"});
  lang->PruneTranslationList(lang->OtherStrings(), stOtherStrings);
  // The owner's class name must match exactly; component names ignore ASCII case.
  EXPECT_EQ(Lines(lang->OtherStrings()),
            (Strings{"TTestWindow.HelpFile|h|", "Button1.Hint|b|", "button1.Caption|c|"}));
  EXPECT_EQ(Lines(OrphanEntriesOf(*lang)), (Strings{"Gone.Caption|g|", "ttestwindow.X|w|"}));
}

// Once Button1 has an action, its entries leave Captions and Hints, while the path entry
// "Button1.Caption" in OtherStrings stays.
TEST_F(LangListsTest, PruneDeletesCaptionsAndHintsOfActionLinkedComponents) {
  auto* action = new TTestControl(window.get());
  action->SetName("Action1");
  // Label1 has no action, so its caption entry stays.
  button->action = action;
  SetLines(lang->Captions(), {"TTestWindow|F|", "Button1|b|", "Label1|l|"});
  SetLines(lang->Hints(), {"TTestWindow|F|", "Button1|b|"});
  SetLines(lang->OtherStrings(), {"Button1.Caption|b|"});
  lang->PruneTranslationList(lang->Captions(), stCaptions);
  lang->PruneTranslationList(lang->Hints(), stHints);
  lang->PruneTranslationList(lang->OtherStrings(), stOtherStrings);
  EXPECT_EQ(Lines(lang->Captions()), (Strings{"TTestWindow|F|", "Label1|l|"}));
  EXPECT_EQ(Lines(lang->Hints()), Strings{"TTestWindow|F|"});
  EXPECT_EQ(Lines(lang->OtherStrings()), Strings{"Button1.Caption|b|"});
  EXPECT_EQ(OrphanEntriesOf(*lang)->Count(), 0);  // deleted, not moved
}

TEST_F(LangListsTest, PruneLeavesDialogsStringsAndLocalesAlone) {
  // These identifiers name no component, and the test expects all of them to stay all the same.
  SetLines(lang->Strings(), {"IDS_RES_1|x|"});
  SetLines(lang->Locales(), {"Currency String|$|"});
  for (TStringsType kind : {stDlgsCaptions, stStrings, stLocales}) {
    lang->PruneTranslationList(lang->GetTranslationList(kind), kind);
  }
  EXPECT_EQ(lang->Strings()->Count(), 1);
  EXPECT_EQ(lang->Locales()->Count(), 1);
  // All 15 built-in dialog captions are still there.
  EXPECT_EQ(lang->DlgsCaptions()->Count(), 15);
  // Nothing was moved, and no orphan list exists.
  EXPECT_EQ(OrphanEntriesOf(*lang), nullptr);
}

TEST_F(LangListsTest, PruneOfCollectionsChecksTheItemIndex) {
  // Button1 has two items and Grid1's nested Columns has one, so the indexes in range are 0..1 and
  // 0.
  button->Items()->Add();
  button->Items()->Add();
  grid->Properties()->Columns()->Add();
  SetLines(lang->Collections(), {
                                    "Button1.Items[0].Caption|a|",
                                    "Button1.Items[1].Caption|b|",
                                    "Button1.Items[5].Caption|past the end|",
                                    "Button1.Items[2].Caption|just past|",
                                    "Gone.Items[0].Caption|gone|",
                                    "Grid1.Properties.Columns[0].Caption|col|",
                                    "Grid1.Properties.Columns[1].Caption|col past|",
                                    "Label1.Properties.Columns[9].Caption|no holder|",
                                    "Button1.items[9].Caption|name not exact|",
                                    "Button1.Caption[9].X|not a collection|",
                                    "Button1.Items[x].Caption|index no number|",
                                    "Grid1.Properties.Columns[].Caption|empty index|",
                                    "Button1.Caption|no index|",
                                    "Gone.Items[x].Caption|gone, no number|",
                                });
  // Entries whose collection can't be found stay. Once the collection is found, an index that is
  // past its count, not a number, empty or absent sends the entry to the orphans, and so does a
  // vanished component.
  lang->PruneTranslationList(lang->Collections(), stCollections);
  // Label1 has no Properties holder, "items" differs from "Items" in case, and Caption is no
  // collection, so these three entries stay.
  EXPECT_EQ(Lines(lang->Collections()),
            (Strings{"Button1.Items[0].Caption|a|", "Button1.Items[1].Caption|b|",
                     "Grid1.Properties.Columns[0].Caption|col|",
                     "Label1.Properties.Columns[9].Caption|no holder|",
                     "Button1.items[9].Caption|name not exact|",
                     "Button1.Caption[9].X|not a collection|"}));
  EXPECT_EQ(
      Lines(OrphanEntriesOf(*lang)),
      (Strings{"Button1.Items[5].Caption|past the end|", "Button1.Items[2].Caption|just past|",
               "Gone.Items[0].Caption|gone|", "Grid1.Properties.Columns[1].Caption|col past|",
               "Button1.Items[x].Caption|index no number|",
               "Grid1.Properties.Columns[].Caption|empty index|", "Button1.Caption|no index|",
               "Gone.Items[x].Caption|gone, no number|"}));
}

TEST_F(LangListsTest, RemovalDeletesEntriesInTheDesignerOnly) {
  // The lists are refilled before the second removal because the first removal already changed
  // DoNotTranslate.
  auto fill = [&] {
    SetLines(lang->Captions(), {"TTestWindow|F|", "Button1|b|", "Button10|c|", "button1|d|"});
    SetLines(lang->OtherStrings(), {"Button1.Hint|h|", "Button10.Hint|h|"});
    SetLines(lang->CharSets(), {"Button1|ANSI_CHARSET|"});
    SetLines(lang->Collections(), {"Button1.Items[0].Caption|i|"});
    lang->SmartExcludeProps()->SetText("Button1.Caption\nLabel1.Caption\n");
    lang->DoNotTranslate()->SetText("Label1\nbutton1\nButton1\n");
  };
  fill();
  button->Free(button);  // at run time only the DoNotTranslate line goes
  EXPECT_EQ(lang->Captions()->Count(), 4);
  // Of "button1" and "Button1" only one line goes, the earlier in list order, matched with ASCII
  // case folded.
  EXPECT_EQ(Lines(lang->DoNotTranslate()), (Strings{"Label1", "Button1"}));

  // In the designer a freed component also takes its entries from the lists checked below.
  window->SetDesigning(true);
  // A new Button1 stands in for the freed one; the fixture's button pointer is not used again.
  auto* again = new TTestControl(window.get());
  again->SetName("Button1");
  fill();
  again->Free(again);
  // Only "Button1|b|" goes: "Button10" is no prefix match, and "button1|d|" in other case stays.
  EXPECT_EQ(Lines(lang->Captions()), (Strings{"TTestWindow|F|", "Button10|c|", "button1|d|"}));
  EXPECT_EQ(Lines(lang->OtherStrings()), Strings{"Button10.Hint|h|"});
  EXPECT_EQ(lang->CharSets()->Count(), 0);
  EXPECT_EQ(lang->Collections()->Count(), 0);
  // Only Button1's exclusion goes, and Label1's stays.
  EXPECT_EQ(Lines(lang->SmartExcludeProps()), Strings{"Label1.Caption"});
  // DoNotTranslate loses the same single line as at run time.
  EXPECT_EQ(Lines(lang->DoNotTranslate()), (Strings{"Label1", "Button1"}));
}

TEST_F(LangListsTest, RemoveComponentEntriesNamesTheOwnerByItsClass) {
  // The window itself is passed as the component, and its entries are found by its class name.
  window->SetDesigning(true);
  SetLines(lang->Captions(), {"TTestWindow|F|", "Button1|b|"});
  SetLines(lang->OtherStrings(), {"TTestWindow.HelpFile|h|"});
  // Only "TTestWindow|F|" goes; "Button1" names another component.
  lang->RemoveComponentEntries(lang->Captions(), window.get(), stCaptions, plat::opRemove);
  lang->RemoveComponentEntries(lang->OtherStrings(), window.get(), stOtherStrings, plat::opRemove);
  EXPECT_EQ(Lines(lang->Captions()), Strings{"Button1|b|"});
  EXPECT_EQ(lang->OtherStrings()->Count(), 0);

  // An insertion, or a list whose first entry is empty, is left alone.
  SetLines(lang->Captions(), {"Button1|b|"});
  lang->RemoveComponentEntries(lang->Captions(), button, stCaptions, plat::opInsert);
  EXPECT_EQ(lang->Captions()->Count(), 1);
  // The empty first line stops the removal, so even the matching "Button1|b|" stays.
  SetLines(lang->Captions(), {"", "Button1|b|"});
  lang->RemoveComponentEntries(lang->Captions(), button, stCaptions, plat::opRemove);
  EXPECT_EQ(lang->Captions()->Count(), 2);
}

}  // namespace
}  // namespace ql::engine_test
