// The entries of one control, of every list kind that names controls and of the extended
// translations; an edit of each kind applied to the lists and saved into its key line.
#include "engine/translate_in_place/control_entries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/component/lang_component.h"
#include "engine/extended/extended_items.h"
#include "engine/translate_in_place/in_place_edit.h"
#include "platform/rtl/replace_file.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/scoped_temp_dir.h"

namespace ql::engine_test {
namespace {

class ControlEntriesTest : public EngineTest {
 protected:
  void SetUp() override {
    window.reset(new TTestWindow());
    window->SetName("TestWindow");
    button = new TTestControl(window.get());
    button->SetName("Button1");
    button->caption = "OK";
    button->hint = "Accept";
    button->Items()->Add();
    other = new TTestControl(window.get());
    other->SetName("Button2");
    lang = new TqlLang(window.get());
    lang->SetNumOfLanguages(2);
    SetLines(lang->Captions(),
             {"TTestWindow|Window|Fenster|", "Button1|OK|Gut|", "Button2|No|Nein|"});
    // The window's own entry stands first in its caption and hint lists.
    SetLines(lang->Hints(), {"TTestWindow|||", "Button1|Accept||"});
    SetLines(lang->OtherStrings(), {"Button1.Hint|Accept|Annehmen|", "Button10.Hint|x|y|"});
    SetLines(lang->Collections(), {"Button1.Items[0].Caption|first|erste|"});
    SetLines(lang->Fonts(), {"Button1|Tahoma|Tahoma|"});
    AddExtended("Button1.Caption", plat::tkLString, "Go|Los|");
    AddExtended("Button1.Tag", plat::tkInteger, "1|2|");
    AddExtended("Button2.Caption", plat::tkLString, "Stop|Halt|");
    lang->SetActiveLanguage(2);
  }
  void AddExtended(const std::string& id, plat::TTypeKind type, std::string_view values) {
    TqlExtendedItem* item = lang->ExtendedTranslations()->Add();
    item->SetIdentifier(id);
    item->SetPropertyType(type);
    item->SetValues(D(values));
  }
  static std::vector<std::string> Describe(const std::vector<TControlEntry>& entries) {
    std::vector<std::string> out;
    for (const TControlEntry& e : entries) {
      out.push_back(std::string(e.extended ? "extended" : std::to_string(e.kind)) + " " +
                    e.identifier + " " + e.property + (e.exists ? "" : " new") + " [" + e.source +
                    "|" + e.value + "]");
    }
    return out;
  }

  plat::Owned<TTestWindow> window;
  TTestControl* button = nullptr;
  TTestControl* other = nullptr;
  TqlLang* lang = nullptr;
};

TEST_F(ControlEntriesTest, EveryListKindOfAControlAndItsTextExtendedTranslations) {
  // Fonts are no text; Button10 and Button2 are other controls; an integer is no text.
  EXPECT_EQ(Describe(FindControlEntries(*lang, button)),
            (std::vector<std::string>{"0 Button1 Caption [OK|Gut]", "1 Button1 Hint [Accept|]",
                                      "7 Button1.Hint Hint [Accept|Annehmen]",
                                      "9 Button1.Items[0].Caption Items[0].Caption [first|erste]",
                                      "extended Button1.Caption Caption [Go|Los]"}));
  EXPECT_EQ(Describe(FindControlEntries(*lang, window.get())),
            (std::vector<std::string>{"0 TTestWindow Caption [Window|Fenster]",
                                      "1 TTestWindow Hint [|]"}));
  // A hint the control shows without an entry is offered; an empty one is not.
  other->hint = "Refuse";
  EXPECT_EQ(Describe(FindControlEntries(*lang, other)),
            (std::vector<std::string>{"0 Button2 Caption [No|Nein]", "1 Button2 Hint new [Refuse|]",
                                      "extended Button2.Caption Caption [Stop|Halt]"}));
  // A component of another window, and none at all.
  plat::Owned<TTestWindow> stranger{new TTestWindow()};
  EXPECT_TRUE(FindControlEntries(*lang, new TTestControl(stranger.get())).empty());
  EXPECT_TRUE(FindControlEntries(*lang, nullptr).empty());
}

TEST_F(ControlEntriesTest, EditsOfEachKindAreAppliedAndSavedToTheirKeys) {
  plat::test::ScopedTempDir temp;
  const std::string file = temp.File("Window.lng");
  // The file the program names for a window without a dispatcher: made by the first save.
  TInPlaceEdit edit(*lang, button, file);
  ASSERT_EQ(edit.Target(), TEditTarget::TextFile);
  ASSERT_EQ(edit.Count(), 5);
  edit.SetValueText(1, "Annehmen");
  edit.SetValueText(3, "Erste");
  edit.SetValueText(4, "Start");
  EXPECT_THROW(edit.SetValueText(0, D("a|b")), ELanguageError);
  edit.Apply();
  EXPECT_EQ(Lines(lang->Hints()),
            (std::vector<std::string>{"TTestWindow|||", "Button1|Accept|Annehmen|"}));
  EXPECT_EQ(Lines(lang->Collections()),
            (std::vector<std::string>{"Button1.Items[0].Caption|first|Erste|"}));
  EXPECT_EQ(Bars(lang->ExtendedTranslations()->Items(0)->Values()), "Go|Start|");
  EXPECT_EQ(button->hint, "Annehmen");
  EXPECT_EQ(plat::CastTo<TTestItem>(button->Items()->Items(0))->caption, "Erste");
  edit.Save();
  EXPECT_EQ(plat::ReadFileContents(file),
            "[Hints]\r\nTTestWindow.Button1=Accept~!@#Annehmen~!@#\r\n\r\n"
            "[Collections]\r\nTTestWindow.Button1.Items-0+.Caption=first~!@#Erste~!@#\r\n\r\n"
            "[Extended]\r\nTTestWindow.Button1.Caption=Go~!@#Start~!@#\r\n\r\n");
}

}  // namespace
}  // namespace ql::engine_test
