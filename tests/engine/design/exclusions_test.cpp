// Exclusion rules of capture and the removal of the entries they concern; the settings' setters
// and what they do outside and inside form loading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/std_controls.h"
#include "tests/engine/design/design_fixture.h"

namespace ql::engine_test {
namespace {

using Strings = std::vector<std::string>;

// Uses the designed TForm1 with two languages from DesignTest.
class ExclusionTest : public DesignTest {};

TEST_F(ExclusionTest, PropertyExclusion) {
  lang->ExcludedProperties()->Clear();
  struct Row {
    const char* rule;
    const char* excluded;
    const char* smart;
    const char* component;
    const char* property;
    bool expected;
  };
  // A bare name in the excluded properties applies to every component and ignores case. A
  // Component.Property entry in the smart list applies to that one component. The owner is named
  // by its class. Name is excluded even with empty lists, but only when spelled exactly "Name".
  const Row rows[] = {
      {"Name always, even with empty lists", "", "", "Button1", "Name", true},
      {"name is exact for Name", "", "", "Button1", "name", false},
      {"listed name on any component", "Lines", "", "Memo7", "Lines", true},
      {"listed name ignores case", "LINES", "", "Memo7", "Lines", true},
      {"one component's property", "", "Memo1.Lines", "Memo1", "Lines", true},
      {"another component keeps it", "", "Memo1.Lines", "Memo2", "Lines", false},
      {"the owner by class name", "", "TForm1.Caption", "TForm1", "Caption", true},
      {"nothing listed", "", "", "Button1", "Caption", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    // SetText replaces the whole list, so rows do not accumulate exclusions.
    lang->ExcludedProperties()->SetText(row.excluded);
    lang->SmartExcludeProps()->SetText(row.smart);
    EXPECT_EQ(lang->IsPropertyExcluded(row.component, row.property), row.expected);
  }
}

TEST_F(ExclusionTest, RemoveCapturedEntriesByKind) {
  struct Row {
    const char* rule;
    TStringsType kind;
    const char* ident;
    const char* property;
    Strings before;
    Strings after;
  };
  // Row 1: only the last "Button1|" line goes; "Button10|b|" never matches, because the prefix
  // includes the bar. Row 2: the prefix "Edit1.Text|" spares "Edit1.TextHint". Row 3: every line
  // starting "ListView1.Columns[" goes. Row 4: "button1" does not match "Button1".
  const Row rows[] = {
      {"captions: only the last match",
       stCaptions,
       "Button1",
       "Caption",
       {"Button1|a|", "Button10|b|", "Button1|c|"},
       {"Button1|a|", "Button10|b|"}},
      {"other strings: component.property and the delimiter",
       stOtherStrings,
       "Edit1",
       "Text",
       {"Edit1.Text|a|", "Edit1.TextHint|b|"},
       {"Edit1.TextHint|b|"}},
      {"collections: every entry with the prefix",
       stCollections,
       "ListView1",
       "Columns[",
       {"ListView1.Columns[0].Caption|a|", "ListView2.Columns[0].Caption|x|",
        "ListView1.Columns[1].Caption|b|"},
       {"ListView2.Columns[0].Caption|x|"}},
      {"prefix is case-sensitive",
       stCaptions,
       "button1",
       "Caption",
       {"Button1|a|"},
       {"Button1|a|"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    plat::TStringList list;
    for (const std::string& line : row.before) list.Add(D(line));
    lang->RemoveCapturedEntries(&list, row.ident, row.kind, row.property);
    EXPECT_EQ(Lines(&list), row.after);
  }
  // A null list must return without raising.
  lang->RemoveCapturedEntries(nullptr, "Button1", stCaptions, "Caption");  // nothing to do
}

TEST_F(ExclusionTest, RemoveExcludedEntries) {
  struct Row {
    const char* rule;
    const char* excluded;
    const char* smart;
    Strings multi_lines;
    Strings collections;
    Strings multi_lines_after;
    Strings collections_after;
  };
  // For MultiLines the property after the dot is checked. For Collections both the collection
  // property (before the bracket) and the item property (after it) are checked, so excluding
  // either "Columns" or "Title" removes "ListView1.Columns[0].Title".
  const Row rows[] = {
      {"a name removes the property on every component",
       "Lines",
       "",
       {"Memo1.Lines|a|", "Memo2.Lines|b|", "Memo2.Items|c|"},
       {},
       {"Memo2.Items|c|"},
       {}},
      {"one component's property",
       "",
       "Memo1.Lines",
       {"Memo1.Lines|a|", "Memo2.Lines|b|"},
       {},
       {"Memo2.Lines|b|"},
       {}},
      {"the item property of a collection entry (field 4)",
       "Title",
       "",
       {},
       {"ListView1.Columns[0].Title|a|", "ListView1.Columns[0].Width|b|"},
       {},
       {"ListView1.Columns[0].Width|b|"}},
      {"the collection property itself (field 2)",
       "Columns",
       "",
       {},
       {"ListView1.Columns[0].Title|a|", "ListView1.Items[0].Caption|b|"},
       {},
       {"ListView1.Items[0].Caption|b|"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    lang->ExcludedProperties()->SetText(row.excluded);
    lang->SmartExcludeProps()->SetText(row.smart);
    plat::TStringList multi_lines;
    plat::TStringList collections;
    // RemoveExcludedEntries works on the component's own lists, so the rows are added there.
    for (const std::string& line : row.multi_lines) lang->MultiLines()->Add(D(line));
    for (const std::string& line : row.collections) lang->Collections()->Add(D(line));
    lang->RemoveExcludedEntries();
    EXPECT_EQ(Lines(lang->MultiLines()), row.multi_lines_after);
    EXPECT_EQ(Lines(lang->Collections()), row.collections_after);
    // Emptied so that the next row starts from nothing.
    lang->MultiLines()->Clear();
    lang->Collections()->Clear();
  }
}

TEST_F(ExclusionTest, LoadedHookEmptiesTheListsOfExcludedKinds) {
  struct Row {
    const char* excluded;
    bool captions, hints, fonts, charsets;
  };
  // Excluding Font empties both Fonts and CharSets, while excluding Charset empties only CharSets.
  const Row rows[] = {{"Caption", true, false, false, false},
                      {"Hint", false, true, false, false},
                      {"Font", false, false, true, true},
                      {"Charset", false, false, false, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.excluded);
    SetLines(lang->Captions(), {"TForm1|Form1||"});
    SetLines(lang->Hints(), {"TForm1|Tip||"});
    SetLines(lang->Fonts(), {"TForm1|Tahoma||"});
    SetLines(lang->CharSets(), {"TForm1|DEFAULT_CHARSET||"});
    lang->ExcludedProperties()->SetText(row.excluded);
    // Loaded runs with the loading state set, as after the component is read from a stream.
    lang->SetLoading(true);
    lang->Loaded();
    EXPECT_EQ(lang->Captions()->Count() == 0, row.captions);
    EXPECT_EQ(lang->Hints()->Count() == 0, row.hints);
    EXPECT_EQ(lang->Fonts()->Count() == 0, row.fonts);
    EXPECT_EQ(lang->CharSets()->Count() == 0, row.charsets);
  }
}

TEST_F(ExclusionTest, DoNotTranslateRemovesEntriesOnlyInTheDesigner) {
  auto* memo = Add<plat::TMemo>("Memo1");
  (void)memo;
  auto fill = [&] {
    SetLines(lang->Captions(), {"TForm1|Form1||", "Memo1|x||"});
    SetLines(lang->MultiLines(), {"Memo1.Lines|a||"});
    SetLines(lang->OtherStrings(), {"TForm1.HelpFile|h||", "Memo1.Text|t||"});
  };
  plat::TStringList names;
  names.Add("Memo1");
  names.Add("TForm1");

  // Outside the designer the setter only stores the names: both lists keep their two rows.
  form->SetDesigning(false);
  fill();
  lang->SetDoNotTranslate(&names);
  EXPECT_EQ(lang->Captions()->Count(), 2);
  EXPECT_EQ(lang->OtherStrings()->Count(), 2);

  // In the designer the same names remove every row of Memo1 and of the owner, which is keyed as
  // TForm1. This empties all three lists.
  form->SetDesigning(true);
  lang->DoNotTranslate()->Clear();
  lang->SetDoNotTranslate(&names);
  EXPECT_EQ(lang->Captions()->Count(), 0);
  EXPECT_EQ(lang->MultiLines()->Count(), 0);
  EXPECT_EQ(lang->OtherStrings()->Count(), 0);
}

TEST_F(ExclusionTest, SettersOnlyStoreWhileLoading) {
  auto* button = Add<plat::TButton>("Button1");
  button->SetCaption("OK");
  plat::TStringList excluded;
  excluded.Add("Hint");
  SetLines(lang->Hints(), {"TForm1|Tip||"});

  // While loading, the setters only copy their lists: Hints keeps its row and no capture fills
  // Captions.
  lang->SetLoading(true);
  lang->SetExcludedProperties(&excluded);
  lang->SetSmartExcludeProps(&excluded);
  lang->SetStringsTypes(&excluded);
  EXPECT_EQ(lang->Hints()->Count(), 1);
  EXPECT_EQ(lang->Captions()->Count(), 0);
  EXPECT_EQ(lang->ExcludedProperties()->Text(), excluded.Text());
  lang->SetLoading(false);

  // Outside loading: excluded entries go, then the window is captured.
  lang->ExcludedProperties()->Clear();
  // Outside loading, the setter deletes the hint rows and then captures the window, adding the
  // owner's and the button's caption rows.
  lang->SetExcludedProperties(&excluded);
  EXPECT_EQ(lang->Hints()->Count(), 0);
  EXPECT_EQ(Lines(lang->Captions()), (Strings{"TForm1|Form1||", "Button1|OK||"}));

  // Giving a setter the component's own list changes nothing.
  button->SetCaption("Changed");
  // Passing the component's own list is a no-op, so "Changed" is not captured here.
  lang->SetStringsTypes(lang->StringsTypes());
  lang->SetSmartExcludeProps(lang->SmartExcludeProps());
  EXPECT_EQ(Bars(lang->Captions()->Strings(1)), "Button1|OK||");
  plat::TStringList smart;
  smart.Add("Button1.Hint");
  // A different list triggers a capture, which refreshes column 1 to "Changed".
  lang->SetSmartExcludeProps(&smart);
  EXPECT_EQ(Bars(lang->Captions()->Strings(1)), "Button1|Changed||");
}

}  // namespace
}  // namespace ql::engine_test
