// Validation deletes entries whose component or property is gone or of the wrong kind; renaming
// re-keys a component's entries, its setting lines and its extended translations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/extended/extended_items.h"
#include "platform/controls/std_controls.h"
#include "tests/engine/design/design_fixture.h"

namespace ql::engine_test {
namespace {

using Strings = std::vector<std::string>;

// Uses the designed TForm1 from DesignTest; Label1 is never added, so its rows count as those of a
// deleted component.
class ValidationTest : public DesignTest {};

TEST_F(ValidationTest, EntriesOfMissingComponentsAndPropertiesAreDeleted) {
  Add<plat::TButton>("Button1");
  Add<plat::TMemo>("Memo1");
  Add<TTestGrid>("Grid1");
  struct Row {
    const char* rule;
    plat::TStrings* list;
    const char* entry;
    bool kept;
  };
  // An entry is kept only if its component exists (the owner by class name or by name) and its
  // property exists with the right kind. Fonts and charsets need a Font property, MultiLines a
  // string list, OtherStrings a string property (so MaxLength fails), and Collections a collection
  // reached through an existing holder.
  const Row rows[] = {
      {"caption of an existing button", lang->Captions(), "Button1|OK||", true},
      {"caption of a deleted component", lang->Captions(), "Label1|Name||", false},
      {"owner by class name", lang->Captions(), "TForm1|Form1||", true},
      {"owner by its name", lang->Hints(), "Form1|Tip||", true},
      {"empty component name", lang->Hints(), "|Tip||", false},
      {"font of a component without Font", lang->Fonts(), "Grid1|Arial||", false},
      {"charset checked like the font", lang->CharSets(), "Button1|ANSI_CHARSET||", true},
      {"string list property", lang->MultiLines(), "Memo1.Lines|a||", true},
      {"MultiLines entry of a string property", lang->MultiLines(), "Button1.Hint|a||", false},
      {"other string of an existing property", lang->OtherStrings(), "Button1.Hint|a||", true},
      {"other string of a missing property", lang->OtherStrings(), "Memo1.Nope|a||", false},
      {"other string of a number property", lang->OtherStrings(), "Memo1.MaxLength|5||", false},
      {"collection behind Properties", lang->Collections(),
       "Grid1.Properties.Columns[0].Caption|a||", true},
      {"collection property missing", lang->Collections(), "Grid1.Rows[0].Caption|a||", false},
      {"holder property missing", lang->Collections(), "Button1.Properties.Columns[0].X|a||",
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    // Each row checks one entry alone; clearing before and after keeps the other lists empty for
    // later rows.
    row.list->Clear();
    row.list->Add(D(row.entry));
    lang->ValidateTranslationLists();
    EXPECT_EQ(row.list->Count(), row.kept ? 1 : 0);
    row.list->Clear();
  }
}

// Gone1 and Gone2 have no components. Even with Caption excluded, capture deletes their rows and
// leaves only the owner's row.
TEST_F(ValidationTest, ExcludedCaptionsOfDeletedComponentsGoOnCapture) {
  lang->ExcludedProperties()->Add("Caption");
  SetLines(lang->Captions(), {"TForm1|Form1||", "Gone1|x||", "Gone2|y||"});
  lang->CaptureLanguage();
  EXPECT_EQ(Lines(lang->Captions()), (Strings{"TForm1|Form1||"}));
}

class RenameTest : public DesignTest {};

TEST_F(RenameTest, OwnerRenameRewritesClassKeyedLinesButNotExtendedIdentifiers) {
  // "TForm10" shares the prefix but not the whole key, so it stays unchanged.
  SetLines(lang->Captions(), {"TForm1|Form1||", "TForm10|x||"});
  SetLines(lang->OtherStrings(), {"TForm1.HelpFile|h||"});
  lang->DoNotTranslate()->Add("TForm1");
  lang->SmartExcludeProps()->Add("TForm1.Caption");
  TqlExtendedItem* item = lang->ExtendedTranslations()->Add();
  item->SetIdentifier("TForm1.Width");
  TqlExtendedItem* own = lang->ExtendedTranslations()->Add();
  own->SetIdentifier("Form1.Width");

  // Class-keyed rows and settings change from TForm1 to TMainForm. Extended identifiers change
  // only when keyed by the component name: "TForm1.Width" stays, while "Form1.Width" becomes
  // "MainForm.Width".
  lang->RenameComponentEntries("Form1", "MainForm");
  EXPECT_EQ(Lines(lang->Captions()), (Strings{"TMainForm|Form1||", "TForm10|x||"}));
  EXPECT_EQ(Lines(lang->OtherStrings()), (Strings{"TMainForm.HelpFile|h||"}));
  EXPECT_EQ(lang->DoNotTranslate()->Strings(0), "TMainForm");
  EXPECT_EQ(lang->SmartExcludeProps()->Strings(0), "TMainForm.Caption");
  EXPECT_EQ(item->Identifier(), "TForm1.Width");
  EXPECT_EQ(own->Identifier(), "MainForm.Width");
}

TEST_F(RenameTest, ComponentRenameChangesOnlyTheIdentifier) {
  SetLines(lang->Captions(), {"Button1|Button1|Button1|", "Button10|x||"});
  SetLines(lang->Collections(), {"Button1.Items[0].Caption|Button1||"});
  TqlExtendedItem* item = lang->ExtendedTranslations()->Add();
  item->SetIdentifier("Button1.Width");
  // Only the key field changes; column values equal to the old name stay, and "Button10" is
  // untouched.
  lang->RenameComponentEntries("Button1", "OkButton");
  EXPECT_EQ(Lines(lang->Captions()), (Strings{"OkButton|Button1|Button1|", "Button10|x||"}));
  EXPECT_EQ(Lines(lang->Collections()), (Strings{"OkButton.Items[0].Caption|Button1||"}));
  EXPECT_EQ(item->Identifier(), "OkButton.Width");

  lang->RenameComponentEntries("OkButton", "");  // an empty new name does nothing
  EXPECT_EQ(Bars(lang->Captions()->Strings(0)), "OkButton|Button1|Button1|");
}

}  // namespace
}  // namespace ql::engine_test
