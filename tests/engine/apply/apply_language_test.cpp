// Applying the active language to a window: the value rules, the owner's own entries, the entry
// walk of every kind, string lists replaced in place, collections, actions and the scope.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/apply/apply_language.h"
#include "engine/component/list_pruning.h"
#include "platform/controls/actions.h"
#include "platform/controls/menus.h"
#include "platform/graphics/font.h"
#include "platform/rtl/filenames.h"
#include "tests/engine/apply_fixture.h"

namespace ql::engine_test {
namespace {

using Strings = std::vector<std::string>;

// Copies the list's lines in index order into a plain vector, so whole lists can be compared with
// one EXPECT_EQ.
Strings LinesOf(const plat::TStrings* list) {
  Strings lines;
  for (int i = 0; i < list->Count(); ++i) lines.push_back(list->Strings(i));
  return lines;
}

// Each row switches from language 1 to language 2 and reads the label's caption. For example,
// "Label1|One||Tri|" with ttGetDefault and no default language finds column 2 empty and falls back
// to language 1, giving "One".
TEST_F(ApplyTest, ValueOfAnEntryWithTheFallbacks) {
  struct Row {
    const char* rule;
    TTranslateType type;
    bool use_default;
    int default_language;
    const char* entry;
    const char* expected;
  };
  // An entry is the component name followed by one column per language, each ended by "|". "Name"
  // as the expected value means the label kept the caption set just before the switch.
  const Row rows[] = {
      {"own column", ttNoChange, false, 1, "Label1|One|Zwei|Tri|", "Zwei"},
      {"empty column keeps the text with ttNoChange", ttNoChange, false, 1, "Label1|One||Tri|",
       "Name"},
      {"empty column shows language 1 with ttGetDefault", ttGetDefault, false, 1,
       "Label1|One||Tri|", "One"},
      {"UseDefaultLanguage takes the default language", ttNoChange, true, 3, "Label1|One||Tri|",
       "Tri"},
      {"UseDefaultLanguage before ttGetDefault", ttGetDefault, true, 3, "Label1|One||Tri|", "Tri"},
      {"all empty changes nothing", ttGetDefault, true, 3, "Label1||||", "Name"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    label->SetCaption("Name");
    lang->SetTranslateType(row.type);
    lang->SetUseDefaultLanguage(row.use_default);
    lang->SetDefaultLanguage(row.default_language);
    // Language 1 is made active first because selecting the language already active does nothing,
    // so the switch to 2 below always applies.
    lang->SetActiveLanguage(1);
    SetLines(lang->Captions(), {row.entry});
    // The switch to 1 ran while the captions list still held the previous row's entry, so the
    // caption is put back to "Name" after it.
    label->SetCaption("Name");
    lang->SetActiveLanguage(2);
    EXPECT_EQ(label->Caption(), row.expected);
  }
}

// The owner's entries are keyed by its class name rather than a component name. Charset columns
// hold charset names that map to the platform constants.
TEST_F(ApplyTest, OwnerCaptionHintAndFontAndDoNotTranslate) {
  lang->SetNumOfLanguages(2);
  SetLines(lang->Captions(), {"TApplyWindow|Window|Fenster|", "Label1|Name|Vorname|"});
  SetLines(lang->Hints(), {"tapplywindow|Tip|Tipp|"});  // the hint entry ignores case
  SetLines(lang->Fonts(), {"TApplyWindow|Tahoma|Verdana|"});
  SetLines(lang->CharSets(), {"TApplyWindow|DEFAULT_CHARSET|ANSI_CHARSET|"});
  lang->SetActiveLanguage(2);
  EXPECT_EQ(window->Caption(), "Fenster");
  EXPECT_EQ(window->Hint(), "Tipp");
  EXPECT_EQ(window->Font()->Name(), "Verdana");
  EXPECT_EQ(window->Font()->Charset(), plat::ANSI_CHARSET);
  EXPECT_EQ(label->Caption(), "Vorname");
  lang->SetActiveLanguage(1);
  EXPECT_EQ(window->Caption(), "Window");
  EXPECT_EQ(window->Font()->Name(), "Tahoma");
  EXPECT_EQ(window->Font()->Charset(), plat::DEFAULT_CHARSET);

  // The owner's class name in DoNotTranslate keeps the owner's caption, hint and font; a
  // component's name keeps that component.
  lang->DoNotTranslate()->Add("TApplyWindow");
  lang->DoNotTranslate()->Add("Label1");
  // With both names excluded, the switch to 2 leaves the window with language 1's caption, hint
  // and font, and the label with its language 1 caption.
  lang->SetActiveLanguage(2);
  EXPECT_EQ(window->Caption(), "Window");
  EXPECT_EQ(window->Hint(), "Tip");
  EXPECT_EQ(window->Font()->Name(), "Tahoma");
  EXPECT_EQ(label->Caption(), "Name");

  // SmartExcludeProps keeps a single property of the owner.
  lang->DoNotTranslate()->Clear();
  lang->SmartExcludeProps()->Add("TApplyWindow.Caption");
  // Switching to 1 first makes the switch to 2 a real change. Only the owner's caption is
  // excluded, so its hint still changes while its caption stays.
  lang->SetActiveLanguage(1);
  lang->SetActiveLanguage(2);
  EXPECT_EQ(window->Caption(), "Window");
  EXPECT_EQ(window->Hint(), "Tipp");
}

TEST_F(ApplyTest, FontsEntriesSetCharsetThenNameAndLeaveParentFontAlone) {
  lang->SetNumOfLanguages(2);
  // Label2's font is never touched, so it keeps following its parent's font.
  auto* follower = Add<plat::TLabel>("Label2");  // ParentFont stays on
  ASSERT_TRUE(follower->ParentFont());
  // Setting a font property turns ParentFont off for Label1.
  label->Font()->SetName("Arial");
  ASSERT_FALSE(label->ParentFont());
  SetLines(lang->CharSets(),
           {"Label1|DEFAULT_CHARSET|russian_charset|", "Label2|DEFAULT_CHARSET|GREEK_CHARSET|"});
  SetLines(lang->Fonts(), {"Label1|Arial|Courier New|", "Label2|Tahoma|Times|"});
  // Label1 takes both its charset and its font name. Label2 still follows its parent, so neither
  // its "Times" column nor its GREEK_CHARSET column is written.
  lang->SetActiveLanguage(2);
  EXPECT_EQ(label->Font()->Charset(), plat::RUSSIAN_CHARSET);  // any letter case for components
  EXPECT_EQ(label->Font()->Name(), "Courier New");
  // A component's charset entry does not change the language component's active charset, and no
  // owner entry sets it here.
  EXPECT_EQ(ActiveCharsetOf(*lang), plat::DEFAULT_CHARSET);
  EXPECT_TRUE(follower->ParentFont());
  EXPECT_EQ(follower->Font()->Name(), "Tahoma");
  EXPECT_EQ(follower->Font()->Charset(), plat::DEFAULT_CHARSET);
}

TEST_F(ApplyTest, ActionsKeepTheCaptionsAndHintsTheyGive) {
  lang->SetNumOfLanguages(2);
  // The action, action list, main menu and item are all owned by the window. The item and Button1
  // both link to OpenAction.
  auto* actions = new plat::TActionList(window.get());
  auto* action = new plat::TAction(window.get());
  action->SetName("OpenAction");
  action->SetActionList(actions);
  action->SetCaption("&Open");
  auto* menu = new plat::TMainMenu(window.get());
  auto* item = new plat::TMenuItem(window.get());
  item->SetName("Open1");
  menu->Items()->Add(item);
  item->SetAction(action);
  button->SetAction(action);
  ASSERT_EQ(button->Caption(), "&Open");
  // Button1 and Open1 have their own entries, but as they are linked to the action both show the
  // action's translated caption instead of "Gut" or "Auf".
  SetLines(lang->Captions(), {"TApplyWindow|Window|Fenster|", "Button1|OK|Gut|", "Open1|Open|Auf|",
                              "OpenAction|&Open|&\xD6"
                              "ffnen|"});
  SetLines(lang->Hints(), {"Button1|h|Hinweis|"});
  lang->SetActiveLanguage(2);
  EXPECT_EQ(action->Caption(),
            "&\xD6"
            "ffnen");
  EXPECT_EQ(button->Caption(),
            "&\xD6"
            "ffnen");
  EXPECT_EQ(item->Caption(),
            "&\xD6"
            "ffnen");
  // Button1's "Hinweis" entry is not applied either; the button keeps the action's empty hint.
  EXPECT_EQ(button->Hint(), "");
  // Pruning drops the entries of action-linked components; the owner's entry leads the list.
  EXPECT_EQ(Lines(lang->Captions()), (Strings{"TApplyWindow|Window|Fenster|",
                                              "OpenAction|&Open|&\xD6"
                                              "ffnen|"}));
}

TEST_F(ApplyTest, MultiLinesReplaceLinesInPlace) {
  lang->SetNumOfLanguages(2);
  list_box->Items()->SetCommaText("Red,Green,Blue,Black");
  // Index 2 points at "Blau", which stays at index 2 when the four lines become three.
  list_box->SetItemIndex(2);
  plat::TStrings* items = list_box->Items();
  holder->Lines()->SetCommaText("b,a");
  // Values are comma texts, and a quoted part loses its quotes. Holder1's value is written into a
  // sorted list.
  SetLines(lang->MultiLines(), {"ListBox1.Items|Red,Green,Blue,Black|Rot,\"Gr\xFCn\",Blau|",
                                "Holder1.Lines|a,b|Zebra,Apple,Mango|"});
  lang->SetActiveLanguage(2);
  EXPECT_EQ(LinesOf(list_box->Items()), (Strings{"Rot", "Gr\xFCn", "Blau"}));
  EXPECT_EQ(list_box->Items(), items);  // the same list object
  EXPECT_EQ(list_box->ItemIndex(), 2);
  // The sorted list reorders the lines as written, "Zebra,Apple,Mango".
  EXPECT_EQ(LinesOf(holder->Lines()), (Strings{"Apple", "Mango", "Zebra"}));
  EXPECT_TRUE(plat::As<plat::TStringList>(holder->Lines())->Sorted());
  holder->Lines()->Add("Banana");
  // "Banana" lands between "Apple" and "Mango", so the rewritten list kept Sorted on.
  EXPECT_EQ(holder->Lines()->Strings(1), "Banana");  // still sorted
}

TEST_F(ApplyTest, OtherStringsWithSubPropertiesAndFileNames) {
  lang->SetNumOfLanguages(2);
  // The help file is set to the expanded full path of the relative name used in the entry.
  const std::string full = plat::ExpandFileName(".\\help.hlp");
  window->SetHelpFile(full);
  const int size = label->Font()->Size();
  // Paths may name sub-properties such as Font.Name. "Label1.Nope" names no property, yet the
  // switch still completes without throwing.
  SetLines(lang->OtherStrings(),
           {"TApplyWindow.HelpFile|.\\help.hlp|.\\help.hlp|", "Label1.Font.Name|Arial|Verdana|",
            "Label1.Hint|a|Hinweis|", "Label1.Font.Size|8|12|", "Label1.Nope|a|b|"});
  lang->SetActiveLanguage(2);
  EXPECT_EQ(window->HelpFile(), full);  // the same file under its full name is not rewritten
  EXPECT_EQ(label->Font()->Name(), "Verdana");
  EXPECT_EQ(label->Hint(), "Hinweis");
  EXPECT_EQ(label->Font()->Size(), size);  // not a string: skipped without an error

  // After another file is set, switching to 1 writes the entry's relative name as it stands,
  // unexpanded.
  window->SetHelpFile("other.hlp");
  lang->SetActiveLanguage(1);
  EXPECT_EQ(window->HelpFile(), ".\\help.hlp");
}

TEST_F(ApplyTest, CollectionsWriteItemsAndDropWhatDoesNotResolve) {
  lang->SetNumOfLanguages(2);
  // There is one column in the grid's Items and one in the nested Properties.Columns collection,
  // each reached through an index path in the entries.
  auto* column = static_cast<apply_window::TColumn*>(grid->Items()->Add());
  auto* inner = static_cast<apply_window::TColumn*>(grid->Properties()->Columns()->Add());
  column->Values()->SetCommaText("x");
  // The "\r\n" in the Values entry becomes two lines of the column's Values list.
  SetLines(lang->Collections(),
           {"Grid1.Items[0].Caption|Size|Gr\xF6\xDF"
            "e|",
            "Grid1.Items[0].Nope|a|b|", "Grid1.Properties.Columns[0].Caption|Price|Preis|",
            "Grid1.Items[0].Values|x|eins\r\nzwei|", "Grid1.Items[3].Caption|a|b|"});
  lang->SetActiveLanguage(2);
  EXPECT_EQ(column->caption,
            "Gr\xF6\xDF"
            "e");
  EXPECT_EQ(inner->caption, "Preis");
  EXPECT_EQ(LinesOf(column->Values()), (Strings{"eins", "zwei"}));
  // After the switch, the entry for a property the item lacks is gone. The entry for item 3, which
  // does not exist, is moved to the orphan list rather than dropped.
  EXPECT_EQ(Lines(lang->Collections()), (Strings{"Grid1.Items[0].Caption|Size|Gr\xF6\xDF"
                                                 "e|",
                                                 "Grid1.Properties.Columns[0].Caption|Price|Preis|",
                                                 "Grid1.Items[0].Values|x|eins\r\nzwei|"}));
  ASSERT_NE(OrphanEntriesOf(*lang), nullptr);
  EXPECT_EQ(Lines(OrphanEntriesOf(*lang)), (Strings{"Grid1.Items[3].Caption|a|b|"}));
}

TEST_F(ApplyTest, AssigningAListRefreshesOnlyItAndTheOwnersEntries) {
  lang->SetNumOfLanguages(2);
  int fired = 0;
  // The handler checks that the language component is the sender and counts its calls.
  lang->SetOnChangeLanguage([&](plat::TObject* sender) {
    EXPECT_EQ(sender, lang);
    ++fired;
  });
  SetLines(lang->Captions(), {"TApplyWindow|Window|Fenster|", "Label1|Name|Vorname|"});
  lang->SetActiveLanguage(2);
  EXPECT_EQ(fired, 1);
  // Both captions are put back by hand, so the list assignment below shows which entries it
  // applies again.
  window->SetCaption("Window");
  label->SetCaption("Name");

  plat::TStringList hints;
  hints.Add(D("Label1|tip|Tipp|"));
  // Assigning a list narrows the apply scope to that list and applies it at once, firing
  // OnChangeLanguage.
  lang->SetHints(&hints);
  EXPECT_EQ(ApplyScopeOf(*lang), stHints);
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(label->Hint(), "Tipp");
  EXPECT_EQ(label->Caption(), "Name");      // captions are not in the scope
  EXPECT_EQ(window->Caption(), "Fenster");  // the owner's caption always is

  // Selecting the active language again does nothing at all.
  label->SetHint("mine");
  // Language 2 is still active, so the hint "mine" is not overwritten and the handler is not
  // called.
  lang->SetActiveLanguage(2);
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(label->Hint(), "mine");
}

// The window holds its repaints while the lists apply and repaints once at the end: the
// OnChangeLanguage handler and everything after it find the window out of its update.
TEST_F(ApplyTest, TheWindowsUpdateEndsBeforeTheHandler) {
  lang->SetNumOfLanguages(2);
  SetLines(lang->Captions(), {"Label1|Name|Vorname|"});
  std::vector<bool> updating;
  // At each handler call, this records whether the window is still inside its update.
  lang->SetOnChangeLanguage([&](plat::TObject*) { updating.push_back(window->InUpdate()); });
  lang->SetActiveLanguage(2);
  lang->SetActiveLanguage(1);
  EXPECT_EQ(updating, (std::vector<bool>{false, false}));
  EXPECT_FALSE(window->InUpdate());
  // Switching back to 1 also restored the label's caption from the language 1 column.
  EXPECT_EQ(label->Caption(), "Name");
}

TEST_F(ApplyTest, EqualValuesAreNotWrittenAgain) {
  lang->SetNumOfLanguages(2);
  int changes = 0;
  list_box->Items()->SetCommaText("a,b");
  SetLines(lang->MultiLines(), {"ListBox1.Items|a,b|a,b|"});
  label->Font()->SetName("Arial");
  SetLines(lang->Fonts(), {"Label1|Arial|Arial|"});
  // The counter is hooked only after the font name is set, so it counts only writes made by the
  // switch. The font entry's column 2 equals the current name.
  label->Font()->SetOnChange([&](plat::TObject*) { ++changes; });
  lang->SetActiveLanguage(2);
  EXPECT_EQ(changes, 0);
}

TEST_F(ApplyTest, SuspendedOrUnownedComponentAppliesNothing) {
  lang->SetNumOfLanguages(2);
  SetLines(lang->Captions(), {"Label1|Name|Vorname|"});
  // While suspended, the switch writes nothing to the label.
  lang->SetSuspended(true);
  lang->SetActiveLanguage(2);
  EXPECT_EQ(label->Caption(), "Name");
  lang->SetSuspended(false);

  // Without an owner the switch stores the index and stops: no pruning (which would move the
  // entry of a component it cannot find to the orphans) and no OnChangeLanguage.
  TqlLang loose(nullptr);
  loose.SetNumOfLanguages(2);
  SetLines(loose.Captions(), {"Label1|Name|Vorname|"});
  int fired = 0;
  loose.SetOnChangeLanguage([&](plat::TObject*) { ++fired; });
  loose.SetActiveLanguage(2);
  EXPECT_EQ(loose.ActiveLanguage(), 2);
  EXPECT_EQ(Lines(loose.Captions()), std::vector<std::string>{"Label1|Name|Vorname|"});
  EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace ql::engine_test

namespace ql::engine_test {
namespace {

TEST_F(ApplyTest, LoadedHookAppliesOnlyForAnInheritedOwner) {
  lang->SetNumOfLanguages(2);
  SetLines(lang->Captions(), {"Label1|Name|Vorname|"});
  lang->SetLoading(true);
  lang->SetActiveLanguage(2);  // while streaming: stored only
  EXPECT_EQ(label->Caption(), "Name");
  lang->Loaded();
  EXPECT_EQ(label->Caption(), "Name");  // no language is applied at start-up

  lang->SetIsInheritedOwner(true);
  lang->SetLoading(true);
  // With an inherited owner, Loaded applies the language stored while loading (2), so the label
  // shows column 2.
  lang->Loaded();
  EXPECT_EQ(label->Caption(), "Vorname");
}

}  // namespace
}  // namespace ql::engine_test
