// Capturing what a window being designed shows into the translation lists: new entries, the
// columns that are and are not refreshed, the owner's own entries, renamed components through
// the orphans, what is never captured, and the frame of a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/component/list_pruning.h"
#include "engine/extended/extended_items.h"
#include "platform/controls/actions.h"
#include "platform/controls/menus.h"
#include "platform/graphics/font.h"
#include "platform/rtl/exception.h"
#include "platform/typinfo/publish.h"
#include "tests/engine/design/design_fixture.h"

namespace ql::engine_test {
namespace {

using Strings = std::vector<std::string>;

// Splits the list with the fixture's Lines helper and compares whole lines, so "Button1|OK||" does
// not match "Button10|OK||".
bool HasLine(const plat::TStrings* list, const std::string& line) {
  Strings lines = Lines(list);
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Callers pass the name with its trailing bar, such as "Label1|", so entries of "Label10" are not
// counted as entries of "Label1".
bool HasLineStarting(const plat::TStrings* list, const std::string& prefix) {
  for (const std::string& line : Lines(list)) {
    if (line.starts_with(prefix)) return true;
  }
  return false;
}

// A component whose collection cannot be read: its getter raises a platform error.
class TUnreadableItems : public plat::TComponent {
  QL_CLASS(TUnreadableItems, plat::TComponent)

 public:
  explicit TUnreadableItems(plat::TComponent* owner) : TComponent(owner) {}
  // Items throws on every call, so any read of the published Items property raises; the error test
  // below relies on capture reaching this property.
  plat::TCollection* Items() const { throw plat::EInvalidOperation("the items are unreadable"); }
};
void DescribeUnreadableItems(plat::TTypeBuilder& b) {
  // Items is the only published property, so capture sees a collection property whose getter
  // throws.
  plat::Publish<TUnreadableItems>(b).Property("Items", &TUnreadableItems::Items);
}
// Registers the class under its name with the describer above, so the type information lists the
// throwing Items property.
plat::TClass TUnreadableItems::StaticClass() {
  return plat::DefineClass<TUnreadableItems>("TUnreadableItems", &DescribeUnreadableItems);
}

// Uses the designed TForm1 from DesignTest: design mode is on and two languages are set.
class CaptureTest : public DesignTest {};

TEST_F(CaptureTest, NewComponentLandsInLanguageOneWhateverIsActive) {
  lang->SetActiveLanguage(2);  // in the designer: captures language 1 first, then switches
  auto* button = Add<plat::TButton>("Button1");
  button->SetCaption("OK");
  // Although language 2 is active, the new button's text goes only into column 1 and its column 2
  // stays empty.
  lang->CaptureLanguage();
  // The owner's caption is written into the active column too.
  EXPECT_EQ(Lines(lang->Captions()), (Strings{"TForm1|Form1|Form1|", "Button1|OK||"}));
}

TEST_F(CaptureTest, ExistingEntriesRefreshLanguageOneButNeverFillAnEmptyColumn) {
  struct Row {
    const char* rule;
    int active;
    const char* stored;
    const char* shown;
    const char* expected;
  };
  // Each row gives a stored button entry, the language made active, and the text the button shows.
  // For example, in row 2 column 2 already holds "Gut", so capture replaces it with "Prima". In
  // row 1 column 2 is empty and stays empty.
  const Row rows[] = {
      {"empty column of language 2 stays empty", 2, "Button1|OK||", "Okay", "Button1|OK||"},
      {"translated column of language 2 follows the control", 2, "Button1|OK|Gut|", "Prima",
       "Button1|OK|Prima|"},
      {"language 1 is refreshed", 1, "Button1|OK|Gut|", "Okay", "Button1|Okay|Gut|"},
      {"language 1 is refreshed even when empty", 1, "Button1||Gut|", "Okay", "Button1|Okay|Gut|"},
      {"same text writes nothing", 2, "Button1|OK|Gut|", "Gut", "Button1|OK|Gut|"},
  };
  auto* button = Add<plat::TButton>("Button1");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    // The lists are reset on every row, so no row sees what an earlier row captured.
    SetLines(lang->Captions(), {"TForm1|Form1|Form1|", row.stored});
    // In the designer a switch first captures the language being left and then applies the new
    // one, as the switching test shows. Leaving design mode first keeps the stored row as the
    // table gives it.
    form->SetDesigning(false);  // switch without capturing
    lang->SetActiveLanguage(row.active);
    form->SetDesigning(true);
    // The caption is set after the switch, because the switch may have put stored text on the
    // button.
    button->SetCaption(row.shown);
    lang->CaptureLanguage();
    // Index 1 is the button's row; index 0 holds the owner's row.
    EXPECT_EQ(Bars(lang->Captions()->Strings(1)), row.expected);
  }
}

// Outside design, capture does not refresh existing rows: Button1 keeps "OK" although it shows
// "Changed". Label1 has no row yet, so it gets a new one.
TEST_F(CaptureTest, OutsideDesignExistingEntriesStayAndNewOnesAreAdded) {
  form->SetDesigning(false);
  auto* button = Add<plat::TButton>("Button1");
  auto* label = Add<plat::TLabel>("Label1");
  button->SetCaption("Changed");
  label->SetCaption("New");
  SetLines(lang->Captions(), {"TForm1|Form1||", "Button1|OK||"});
  lang->CaptureLanguage();
  EXPECT_EQ(Lines(lang->Captions()), (Strings{"TForm1|Form1||", "Button1|OK||", "Label1|New||"}));
}

// This differs from other components: with an empty column 2, the owner's caption "Formular" is
// still written there, while a button's empty column 2 would stay empty.
TEST_F(CaptureTest, OwnerCaptionAlwaysOverwritesTheActiveColumn) {
  SetLines(lang->Captions(), {"TForm1|Form1||"});
  form->SetDesigning(false);
  lang->SetActiveLanguage(2);
  form->SetDesigning(true);
  form->SetCaption("Formular");
  lang->CaptureLanguage();
  EXPECT_EQ(Lines(lang->Captions()), (Strings{"TForm1|Form1|Formular|"}));
}

TEST_F(CaptureTest, OwnerEntryIsRekeyedToTheClassNameOrInserted) {
  struct Row {
    const char* rule;
    const char* first;
    Strings expected;
  };
  // Row 1: the "Form1" key is rewritten to the class name, column 1 is refreshed from "Old" to
  // "Form1", and "Alt" is kept. Row 2: the "Window" row is taken as the owner's because its column
  // 1 holds the caption. Row 3: no row matches, so the owner's row is inserted and Label9's row is
  // pruned.
  const Row rows[] = {
      {"keyed by the owner's name", "Form1|Old|Alt|", {"TForm1|Form1|Alt|"}},
      {"keyed by something else but holding the caption",
       "Window|Form1|Fenster|",
       {"TForm1|Form1|Fenster|"}},
      {"an entry of a vanished component: the owner's goes first, the other is pruned",
       "Label9|Text||",
       {"TForm1|Form1||"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    SetLines(lang->Captions(), {row.first});
    // The font and charset lists are checked after the loop, so they hold what the last capture
    // wrote.
    lang->CaptureLanguage();
    EXPECT_EQ(Lines(lang->Captions()), row.expected);
  }
  // The owner's font and charset entries lead their lists.
  EXPECT_EQ(Bars(lang->Fonts()->Strings(0)), "TForm1|Tahoma||");
  EXPECT_TRUE(Bars(lang->CharSets()->Strings(0)).starts_with("TForm1|"));
}

TEST_F(CaptureTest, RenamedComponentTakesOverItsOrphanedColumns) {
  auto* label = Add<plat::TLabel>("Label1");
  label->SetCaption("Hello");
  label->SetParentFont(false);
  label->Font()->SetName("Arial");
  SetLines(lang->Captions(), {"TForm1|Form1||", "Label1|Hello|Hallo|"});
  SetLines(lang->Fonts(), {"TForm1|Tahoma||", "Label1|Arial|Verdana|"});
  SetLines(lang->CharSets(),
           {"TForm1|DEFAULT_CHARSET||", "Label1|ANSI_CHARSET|EASTEUROPE_CHARSET|"});
  // The rename leaves the Label1 rows without a component. Capture hands their translated columns
  // ("Hallo", "Verdana", "EASTEUROPE_CHARSET") to the new Label2 rows instead of starting them
  // empty.
  label->SetName("Label2");
  lang->CaptureLanguage();
  EXPECT_EQ(Lines(lang->Captions()), (Strings{"TForm1|Form1||", "Label2|Hello|Hallo|"}));
  EXPECT_EQ(Lines(lang->Fonts()), (Strings{"TForm1|Tahoma||", "Label2|Arial|Verdana|"}));
  EXPECT_TRUE(HasLine(lang->CharSets(), "Label2|ANSI_CHARSET|EASTEUROPE_CHARSET|"));
  EXPECT_FALSE(HasLineStarting(lang->CharSets(), "Label1|"));
  // The orphans are gone with the run.
  EXPECT_EQ(OrphanEntriesOf(*lang), nullptr);
}

TEST_F(CaptureTest, SeparatorsAndActionLinkedControlsGetNoCaptionEntries) {
  auto* menu = Add<plat::TMainMenu>("MainMenu1");
  // Owned by the form, so the item is among the form's components and capture visits it.
  auto* separator = new plat::TMenuItem(form.get());
  separator->SetName("N1");
  // A caption of "-" makes this item a separator, which gets no caption row.
  separator->SetCaption("-");
  menu->Items()->Add(separator);
  auto* file = new plat::TMenuItem(form.get());
  file->SetName("File1");
  file->SetCaption("&File");
  menu->Items()->Add(file);
  auto* action = Add<plat::TAction>("Action1");
  action->SetCaption("Open");
  auto* linked = Add<plat::TButton>("Button1");
  // Button1 is linked to the action, so it gets neither a caption row nor a hint row. The text
  // lives in the action's own row.
  linked->SetAction(action);
  auto* plain = Add<plat::TButton>("Button2");
  plain->SetCaption("Plain");
  // Button2 has no action, so both its caption and its hint are captured.
  plain->SetHint("Tip");

  lang->CaptureLanguage();
  EXPECT_FALSE(HasLineStarting(lang->Captions(), "N1|"));
  EXPECT_TRUE(HasLine(lang->Captions(), "File1|&File||"));
  EXPECT_FALSE(HasLineStarting(lang->Captions(), "Button1|"));
  EXPECT_FALSE(HasLineStarting(lang->Hints(), "Button1|"));
  EXPECT_TRUE(HasLine(lang->Captions(), "Action1|Open||"));
  EXPECT_TRUE(HasLine(lang->Captions(), "Button2|Plain||"));
  EXPECT_TRUE(HasLine(lang->Hints(), "Button2|Tip||"));
}

TEST_F(CaptureTest, ParentFontRemovesFontAndCharsetEntries) {
  auto* label = Add<plat::TLabel>("Label1");
  // A font row is captured only while ParentFont is off.
  label->SetParentFont(false);
  label->Font()->SetName("Arial");
  lang->CaptureLanguage();
  EXPECT_TRUE(HasLine(lang->Fonts(), "Label1|Arial||"));
  EXPECT_TRUE(HasLineStarting(lang->CharSets(), "Label1|"));

  // With ParentFont back on, the next capture deletes the font row and the charset row rather than
  // leaving them stale.
  label->SetParentFont(true);
  lang->CaptureLanguage();
  EXPECT_FALSE(HasLineStarting(lang->Fonts(), "Label1|"));
  EXPECT_FALSE(HasLineStarting(lang->CharSets(), "Label1|"));
}

TEST_F(CaptureTest, OtherStringsLeaveOutNameAndTheListedTexts) {
  auto* control = Add<TTestControl>("Control1");
  control->caption = "Cap";
  control->hint = "Tip";
  form->SetHelpFile("help.chm");
  lang->CaptureLanguage();
  // Properties of the owner are keyed by its class name, not by its component name.
  EXPECT_TRUE(HasLine(lang->OtherStrings(), "TForm1.HelpFile|help.chm||"));
  // Name is always excluded, and Caption and Hint have lists of their own, so no OtherStrings line
  // may hold them.
  for (const std::string& line : Lines(lang->OtherStrings())) {
    SCOPED_TRACE(line);
    EXPECT_EQ(line.find(".Name|"), std::string::npos);
    EXPECT_EQ(line.find(".Caption|"), std::string::npos);
    EXPECT_EQ(line.find(".Hint|"), std::string::npos);
  }
}

TEST_F(CaptureTest, MultiLinesAndCollectionsWithTheirExclusions) {
  auto* memo = Add<plat::TMemo>("Memo1");
  memo->Lines()->Add("one");
  memo->Lines()->Add("two words");
  auto* control = Add<TTestControl>("Control1");
  for (const char* caption : {"First", "Second"}) {
    auto* item = static_cast<TTestItem*>(control->Items()->Add());
    item->caption = caption;
  }
  auto* grid = Add<TTestGrid>("Grid1");
  static_cast<TTestItem*>(grid->Properties()->Columns()->Add())->caption = "Col";

  lang->CaptureLanguage();
  // The memo's lines are joined with commas into one entry; the line containing a space is quoted.
  EXPECT_TRUE(HasLine(lang->MultiLines(), "Memo1.Lines|one,\"two words\"||"));
  EXPECT_TRUE(HasLine(lang->Collections(), "Control1.Items[0].Caption|First||"));
  EXPECT_TRUE(HasLine(lang->Collections(), "Control1.Items[1].Caption|Second||"));
  // The grid's collection sits behind its Properties object, so the key has two property steps
  // before the index.
  EXPECT_TRUE(HasLine(lang->Collections(), "Grid1.Properties.Columns[0].Caption|Col||"));

  // An excluded item property loses its entries for every item of the component's collections.
  lang->ExcludedProperties()->Add("Caption");
  // This second capture runs after Caption was added to the excluded properties.
  lang->CaptureLanguage();
  EXPECT_FALSE(HasLineStarting(lang->Collections(), "Control1.Items["));
  // Behind "Properties" there is no exclusion test.
  EXPECT_TRUE(HasLine(lang->Collections(), "Grid1.Properties.Columns[0].Caption|Col||"));
}

TEST_F(CaptureTest, ExtendedTranslationsFollowTheWindowAndLoseDeletedComponents) {
  auto* button = Add<plat::TButton>("Button1");
  // The shown width of 80 differs from the stored column 1 value of 75.
  button->SetWidth(80);
  TqlExtendedItem* width = lang->ExtendedTranslations()->Add();
  width->SetIdentifier("Button1.Width");
  width->SetValues(D("75|90|"));
  TqlExtendedItem* other = lang->ExtendedTranslations()->Add();
  other->SetIdentifier("Ghost1.Width");  // no such component
  other->SetValues(D("75|90|"));

  lang->CaptureLanguage();
  // Ghost1.Width has no component, so its item is deleted; only Button1.Width remains.
  ASSERT_EQ(lang->ExtendedTranslations()->Count(), 1);
  EXPECT_EQ(lang->ExtendedTranslations()->Items(0)->Identifier(), "Button1.Width");
  // Column 1 is refreshed from 75 to the shown 80, and the translated 90 is kept.
  EXPECT_EQ(Bars(lang->ExtendedTranslations()->Items(0)->Values()), "80|90|");
}

TEST_F(CaptureTest, AnErrorEndsTheRunQuietlyAndRestoresTheFrame) {
  auto* control = Add<TTestControl>("Control1");
  control->Items()->Add();
  control->hint = "Tip";
  // Turned on to show that capture swallows the error and still leaves this setting as it was.
  lang->SetDoRaiseExceptions(true);
  // Reading the unreadable collection raises a platform error after the hints were captured.
  Add<TUnreadableItems>("Unreadable1");
  // The index "x" is not a number. The entry survives only because the run stops before
  // collections are written and before validation.
  SetLines(lang->Collections(), {"Control1.Items[x].Caption|A||"});
  SetLines(lang->Captions(), {"TForm1|Form1||"});
  EXPECT_NO_THROW(lang->CaptureLanguage());
  EXPECT_TRUE(lang->DoRaiseExceptions());
  // The orphan list is released even when the run fails.
  EXPECT_EQ(OrphanEntriesOf(*lang), nullptr);
  // The lists before the failing one were captured; validation never ran.
  EXPECT_TRUE(HasLine(lang->Hints(), "Control1|Tip||"));
  EXPECT_EQ(Lines(lang->Collections()), (Strings{"Control1.Items[x].Caption|A||"}));
}

TEST_F(CaptureTest, SwitchingLanguageInTheDesignerSavesTheLanguageBeingLeft) {
  auto* button = Add<plat::TButton>("Button1");
  SetLines(lang->Captions(), {"TForm1|Form1|Formular|", "Button1|OK|Gut|"});
  button->SetCaption("Okay");
  // The switch first captures language 1, writing "Okay" into column 1. It then applies column 2:
  // the button shows "Gut" and the form shows "Formular".
  lang->SetActiveLanguage(2);
  EXPECT_EQ(Bars(lang->Captions()->Strings(1)), "Button1|Okay|Gut|");
  EXPECT_EQ(button->Caption(), "Gut");
  EXPECT_EQ(form->Caption(), "Formular");

  // Outside the designer a switch captures nothing.
  form->SetDesigning(false);
  button->SetCaption("Changed");
  // The row still holds "Okay", because "Changed" was never captured.
  lang->SetActiveLanguage(1);
  EXPECT_EQ(Bars(lang->Captions()->Strings(1)), "Button1|Okay|Gut|");
}

TEST_F(CaptureTest, DoNotTranslateAndSuspensionKeepComponentsOut) {
  auto* button = Add<plat::TButton>("Button1");
  button->SetCaption("OK");
  // Listing the component's name keeps all its texts out of capture.
  lang->DoNotTranslate()->Add("Button1");
  lang->CaptureLanguage();
  EXPECT_FALSE(HasLineStarting(lang->Captions(), "Button1|"));

  lang->DoNotTranslate()->Clear();
  // While suspended, capture adds no row for the button; once resumed, the next capture adds
  // "Button1|OK||".
  lang->SetSuspended(true);
  lang->CaptureLanguage();
  EXPECT_FALSE(HasLineStarting(lang->Captions(), "Button1|"));
  lang->SetSuspended(false);
  lang->CaptureLanguage();
  EXPECT_TRUE(HasLine(lang->Captions(), "Button1|OK||"));
}

}  // namespace
}  // namespace ql::engine_test
