// Translation mode on the second demo's windows, driven by the input events the window system
// reports (pointer entering a control, a press, a key chord), and the editor it opens: its
// controls, the width check as the translator types, OK and Cancel.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/translate_in_place/in_place_edit.h"
#include "engine/translate_in_place/in_place_editor.h"
#include "platform/controls/std_controls.h"
#include "platform/rtl/replace_file.h"
#include "tests/demo/demo2_fixture.h"
#include "tests/support/scoped_modal_hook.h"

namespace {

using plat::Owned;
namespace fs = std::filesystem;

class Demo2TranslateModeTest : public demo2_test::Demo2WindowsTest {
 protected:
  // Each test starts from the fixture's folder; EnterFolder is given true here, as the fixture
  // defines that flag.
  void SetUp() override { EnterFolder(true); }
  // The windows, made while the program allows translating in place or not.
  void OpenWindows(bool allowed) {
    // The permission is read while MakeWindows builds the windows: the first test shows that
    // windows built under false keep the mode off. It is set back to true at once so this static
    // setting does not carry into later tests.
    TForm2::AllowTranslateInPlace(allowed);
    MakeWindows();
    TForm2::AllowTranslateInPlace(true);
  }
  // Dereferences main without a check, so call this only after OpenWindows has made the windows.
  ql::TTranslateMode& Mode() { return *main->TranslateMode(); }
  bool Send(plat::TInputKind kind, plat::TControl* control, uint16_t key = 0,
            plat::TShiftState shift = {}) {
    // The result tells whether translate mode took the event. It is true when the mode swallowed
    // it (a press that opens the editor, Escape). It is false when the event went on to the
    // control as usual (a pointer entering, a press while the mode is off, a press on the
    // program's own check box).
    return plat::InputFromPeer({kind, control, key, shift});
  }
  bool Chord() {
    // The chord is Ctrl+Shift with the mode's key, sent to the main window; the result is true
    // only when the mode handled it.
    return Send(plat::TInputKind::KeyDown, main.get(), ql::kTranslateModeKey,
                {plat::ssCtrl, plat::ssShift});
  }
  plat::TControl* Control(plat::TComponent* form, const char* name) {
    // Looks the control up by its component name on the given window; the cast expects the
    // component to exist and be a control.
    return plat::CastTo<plat::TControl>(form->FindComponent(name));
  }
  void German() {
    // Item 1 is the second language of the combo box. Change() is called explicitly so the combo's
    // change handling runs as if the user had picked the entry.
    main->qlLangCombo1->SetItemIndex(1);
    main->qlLangCombo1->Change();
  }
};

TEST_F(Demo2TranslateModeTest, ChordDoesNothingUnlessTheProgramAllowsIt) {
  OpenWindows(false);
  // With the mode forbidden, the program's own switch for it is greyed out.
  EXPECT_FALSE(main->CheckBox2->Enabled());
  EXPECT_FALSE(Chord());
  EXPECT_FALSE(Mode().Active());
  // Switching the mode on in code is ignored too, not only the chord.
  Mode().SetActive(true);
  EXPECT_FALSE(Mode().Active());
  // A press goes to the control as always.
  EXPECT_FALSE(Send(plat::TInputKind::PointerPress, Control(customer.get(), "Button1")));
  EXPECT_TRUE(customer->Outlines().empty());
}

TEST_F(Demo2TranslateModeTest, ModeOutlinesThePointedControlAndMarksUntranslatedTexts) {
  OpenWindows(true);
  German();
  EXPECT_TRUE(Chord());
  EXPECT_TRUE(Mode().Active());
  EXPECT_TRUE(main->CheckBox2->Checked()) << "the program's check box follows";

  plat::TControl* button = Control(customer.get(), "Button1");
  // Entering a control is not swallowed: the mode only records it as the hovered control and
  // passes the event on.
  EXPECT_FALSE(Send(plat::TInputKind::PointerEnter, button));
  EXPECT_EQ(Mode().Hovered(), button);
  // The status line reads class name, control name, property in parentheses, then the current text
  // in quotes.
  EXPECT_EQ(Mode().StatusText(), "TForm3.Button1 (Caption): \"Speichern\"");
  EXPECT_EQ(main->Label5->Caption(), Mode().StatusText());
  // The pointed control: a blue frame around it with its key; Label2 has no German text.
  const std::vector<plat::TOutline>& marks = customer->Outlines();
  // True when some outline has exactly the control's bounds in form coordinates and the given
  // colour, so hover and untranslated marks are told apart by colour alone.
  auto has = [&](plat::TControl* control, plat::TColor color) {
    const plat::TRect bounds = ql::BoundsInForm(control);
    for (const plat::TOutline& mark : marks) {
      if (mark.bounds == bounds && mark.color == color) return true;
    }
    return false;
  };
  EXPECT_TRUE(has(button, ql::kHoverOutlineColor));
  EXPECT_TRUE(has(Control(customer.get(), "Label2"), ql::kUntranslatedOutlineColor));
  // The hovered button has a German text, so it carries only the hover frame and no untranslated
  // mark.
  EXPECT_FALSE(has(button, ql::kUntranslatedOutlineColor));
  // Each window keeps its own outline list; the settings window is marked even though the pointer
  // never entered it.
  EXPECT_TRUE(settings->Outlines().size() >= 1) << "Form4.Button2 has no German text";

  // A press opens the editor instead of clicking.
  int opened = 0;
  // Replacing RunEditor stands in for the modal editor. Returning false leaves the texts as they
  // are, and the counter proves the press reached it with the pressed control.
  Mode().RunEditor = [&](ql::TInPlaceEdit& edit) {
    ++opened;
    EXPECT_EQ(edit.Control(), button);
    return false;
  };
  int clicks = 0;
  button->OnClick = [&](plat::TObject*) { ++clicks; };
  EXPECT_TRUE(Send(plat::TInputKind::PointerPress, button));
  EXPECT_EQ(opened, 1);
  // The program's own switch keeps working, and Escape leaves the mode.
  EXPECT_FALSE(Send(plat::TInputKind::PointerPress, main->CheckBox2));
  EXPECT_TRUE(Send(plat::TInputKind::KeyDown, button, plat::VK_ESCAPE));
  EXPECT_FALSE(Mode().Active());
  EXPECT_FALSE(main->CheckBox2->Checked());
  EXPECT_TRUE(customer->Outlines().empty());
  // Once the mode is off, a press is no longer swallowed and the editor is not opened again.
  EXPECT_FALSE(Send(plat::TInputKind::PointerPress, button));
  EXPECT_EQ(opened, 1);
}

TEST_F(Demo2TranslateModeTest, PointedControlFreedWithItsWindowIsForgotten) {
  OpenWindows(true);
  // A fourth window with no owner, so resetting the Owned pointer frees it while the mode still
  // points at its button.
  Owned<TForm3> another{plat::CastTo<TForm3>(plat::CreateForm(TForm3::StaticClass(), nullptr))};
  // Its language component is tied to the main window's dispatcher, as the fixture's windows are.
  plat::CastTo<ql::TqlLang>(another->FindComponent("qlLang1"))
      ->SetLangDispatcher(main->qlLangDispatcher1);
  Mode().SetActive(true);
  Send(plat::TInputKind::PointerEnter, Control(another.get(), "Button1"));
  ASSERT_EQ(Mode().Hovered(), Control(another.get(), "Button1"));
  another.reset();
  // Marking the windows again does not touch the freed control.
  Mode().Refresh();
  EXPECT_EQ(Mode().Hovered(), nullptr);
  EXPECT_EQ(Mode().StatusText(), "");
  // The mode keeps working after forgetting the control: a new hover fills the status text again.
  Send(plat::TInputKind::PointerEnter, Control(customer.get(), "Label1"));
  EXPECT_EQ(Mode().StatusText(), "TForm3.Label1 (Caption): \"Name:\"");
}

TEST_F(Demo2TranslateModeTest, EditorOkAppliesAndSavesCancelChangesNothing) {
  OpenWindows(true);
  German();
  // Checking the program's box is another way in; the assertion below shows it switches the mode
  // on.
  main->CheckBox2->SetChecked(true);
  ASSERT_TRUE(Mode().Active());
  // A snapshot of the translation file, so Cancel can be shown to leave it byte for byte
  // unchanged.
  const std::string old_file = plat::ReadFileContents("Project2.lng");
  plat::TControl* button = Control(customer.get(), "Button1");

  // Cancel, after typing.
  {
    // The hook runs when the editor is shown modally. It types a new value and presses Cancel, so
    // the press returns only after the editor closes.
    plat::test::ScopedModalHook hook([](plat::TCustomForm& form) {
      auto* editor = plat::CastTo<ql::TqlInPlaceEditor>(&form);
      editor->Rows()[0].value->EditFromPeer("Sichern");
      editor->CancelButton->Click();
    });
    EXPECT_TRUE(Send(plat::TInputKind::PointerPress, button));
  }
  EXPECT_EQ(button->Caption(), "Speichern");
  EXPECT_EQ(plat::ReadFileContents("Project2.lng"), old_file);

  // OK: the editor is in German, shows both texts and checks the width as the text changes.
  std::string width_short, width_long, ok_caption, cancel_caption, header, target;
  bool long_red = false;
  {
    plat::test::ScopedModalHook hook([&](plat::TCustomForm& form) {
      auto* editor = plat::CastTo<ql::TqlInPlaceEditor>(&form);
      ok_caption = editor->OkButton->Caption();
      cancel_caption = editor->CancelButton->Caption();
      header = editor->Caption();
      target = editor->TargetFileLabel->Caption();
      const ql::TqlInPlaceEditor::TRow& row = editor->Rows().at(0);
      EXPECT_EQ(row.source->Lines()->Strings(0), "Save");
      EXPECT_EQ(row.value->Lines()->Strings(0), "Speichern");
      // A long value makes the width label turn red. The short value afterwards must change the
      // label again, which shows the check runs on each edit.
      row.value->EditFromPeer("Speichern unter einem sehr langen Namen");
      width_long = row.width->Caption();
      long_red = row.width->Font()->Color() == plat::clRed;
      row.value->EditFromPeer("Sichern");
      width_short = row.width->Caption();
      editor->OkButton->Click();
    });
    EXPECT_TRUE(Send(plat::TInputKind::PointerPress, button));
  }
  // The literal is split after the hex escape; otherwise the following b would be read as part of
  // the escape.
  EXPECT_EQ(header,
            "Direkt \xFC"
            "bersetzen");
  EXPECT_EQ(ok_caption, "OK");
  EXPECT_EQ(cancel_caption, "Abbrechen");
  EXPECT_EQ(target, "Project2.lng");
  EXPECT_TRUE(long_red) << width_long;
  EXPECT_NE(width_short, width_long);
  EXPECT_NE(width_short.find(" / 67 px"), std::string::npos) << width_short;
  EXPECT_EQ(button->Caption(), "Sichern");
  std::string expected = old_file;
  // Only the entry for this text changes: 4 bytes of Save, 4 of delimiter, 9 of Speichern and 4
  // more of delimiter make the 21 bytes replaced. Every other byte of the file must stay as it
  // was.
  expected.replace(expected.find("Save~!@#Speichern~!@#"), 21, "Save~!@#Sichern~!@#");
  EXPECT_EQ(plat::ReadFileContents("Project2.lng"), expected);
}

TEST_F(Demo2TranslateModeTest, EditorOfAWindowWithoutAFileOffersToSaveOne) {
  // Without the project's file, the editor has no file to write and offers a per-form file
  // instead.
  fs::remove("Project2.lng");
  OpenWindows(true);
  Mode().SetActive(true);
  // The flags start opposite to the expected values, so the assertions fail if the hook never ran.
  bool says_form = false, says_file = true;
  std::string offered, value;
  plat::test::ScopedModalHook hook([&](plat::TCustomForm& form) {
    auto* editor = plat::CastTo<ql::TqlInPlaceEditor>(&form);
    says_form = editor->TargetFormLabel->Visible();
    says_file = editor->TargetTextLabel->Visible();
    offered = editor->FileNameMemo->Lines()->Strings(0);
    value = editor->ValueText(0);
    editor->Rows().at(0).value->EditFromPeer("Store");
    editor->FileNameMemo->EditFromPeer("Customer.lng");
    editor->SaveFileButton->Click();
  });
  EXPECT_TRUE(Send(plat::TInputKind::PointerPress, Control(customer.get(), "Button1")));
  EXPECT_TRUE(says_form);
  EXPECT_FALSE(says_file);
  // The offered name is built from the window's class name, TForm3 here.
  EXPECT_EQ(offered, "TForm3.lng");
  EXPECT_EQ(value, "Save") << "language 1 is active: its text is the one shown";
  EXPECT_EQ(Control(customer.get(), "Button1")->Caption(), "Store");
  // Saving goes only to the file named in the editor; the removed project file is not made again.
  EXPECT_FALSE(fs::exists("Project2.lng"));
  EXPECT_NE(plat::ReadFileContents("Customer.lng").find("TForm3.Button1=Store~!@#"),
            std::string::npos);
}

}  // namespace
