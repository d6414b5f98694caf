// The platform's message dialog: its parts, layout, captions from the resource strings, results
// through the modal-form hook, and the application's exception handler that shows it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/classes/resstrings.h"
#include "platform/controls/application.h"
#include "platform/controls/dialogs.h"
#include "platform/controls/image.h"
#include "platform/controls/std_controls.h"
#include "platform/rtl/exception.h"
#include "tests/support/scoped_modal_hook.h"

namespace plat {

using plat::test::ScopedModalHook;
namespace {

// Looks up a child by its component name and casts it with As; the dialog names each button after
// its kind, such as "YesToAll" or "Cancel".
TButton* ButtonNamed(TCustomForm& form, const char* name) {
  return As<TButton>(form.FindComponent(name));
}

// With the headless metrics (characters 5 x 13 pixels) a confirmation with No, OK, Cancel and
// Yes to All has: DUx 5, DUy 13; margins 10 and 13; spacings 13 and 16; buttons 63 x 23, 5
// apart; message 65 x 13; icon block 110 x 32; client 287 x 97.
TEST(MessageDialogTest, ConfirmationWithFourButtons) {
  // Collects the caption of every dialog the hook sees, so the end can check that exactly one
  // dialog ran and that a confirmation gets the "Confirm" caption.
  std::vector<std::string> seen;
  ScopedModalHook hook([&](TCustomForm& dlg) {
    seen.push_back(dlg.Caption());
    // From the numbers above: four buttons of 63 with three gaps of 5 make a row of 4 × 63 + 3 × 5
    // = 267, plus margins of 2 × 10 gives 287; the height is 13 + 32 + 16 + 23 + 13 = 97.
    EXPECT_EQ(dlg.ClientWidth(), 287);
    EXPECT_EQ(dlg.ClientHeight(), 97);
    // Centring on the headless 1280 x 1024 screen uses the outer Width and Height, not the client
    // size.
    EXPECT_EQ(dlg.Left(), 1280 / 2 - dlg.Width() / 2);
    EXPECT_EQ(dlg.Top(), 1024 / 2 - dlg.Height() / 2);
    auto* image = As<TImage>(dlg.FindComponent("Image"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->BoundsRect(), Bounds(10, 13, 32, 32));
    EXPECT_EQ(image->Picture()->Width(), 32);
    auto* label = As<TLabel>(dlg.FindComponent("Message"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Caption(), "Test message!");
    EXPECT_TRUE(label->WordWrap());
    // The message starts after the icon: margin 10 + icon 32 + spacing 13 = 55.
    EXPECT_EQ(label->BoundsRect(), Bounds(55, 13, 65, 13));
    struct Row {
      const char* name;
      const char* caption;
      int left;
      TModalResult result;
    } rows[] = {{"No", "&No", 10, mrNo},
                {"OK", "OK", 78, mrOk},
                {"Cancel", "Cancel", 146, mrCancel},
                {"YesToAll", "Yes to &All", 214, mrYesToAll}};
    // Lefts step by button width plus gap, 63 + 5 = 68, from the margin of 10. Every top is 13 +
    // 32 + 16 = 61, below the icon block.
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      TButton* b = ButtonNamed(dlg, row.name);
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->Caption(), row.caption);
      EXPECT_EQ(b->BoundsRect(), Bounds(row.left, 61, 63, 23));
      EXPECT_EQ(b->ModalResult(), row.result);
    }
    // Only the requested kinds get a button.
    EXPECT_EQ(dlg.FindComponent("Yes"), nullptr);
    // OK is both the default and the focused control, and Cancel answers Escape; the next test
    // covers the fallbacks when these buttons are absent.
    EXPECT_TRUE(ButtonNamed(dlg, "OK")->Default());
    EXPECT_EQ(dlg.ActiveControl(), ButtonNamed(dlg, "OK"));
    EXPECT_TRUE(ButtonNamed(dlg, "Cancel")->Cancel());
    // Clicking gives the dialog the button's modal result, which ends the modal run and becomes
    // MessageDlg's return value.
    ButtonNamed(dlg, "YesToAll")->Click();
  });
  int result = MessageDlg("Test message!", mtConfirmation, {mbNo, mbOK, mbCancel, mbYesToAll}, 0);
  EXPECT_EQ(result, mrYesToAll);
  EXPECT_EQ(seen, (std::vector<std::string>{"Confirm"}));
}

TEST(MessageDialogTest, EnterAndEscapeAnswerDefaultAndCancel) {
  struct Row {
    const char* rule;
    TMsgDlgButtons buttons;
    uint16_t key;
    TModalResult result;
  } rows[] = {
      {"Enter presses OK", {mbOK, mbCancel}, VK_RETURN, mrOk},
      {"Escape presses Cancel", {mbOK, mbCancel}, VK_ESCAPE, mrCancel},
      {"without OK, Yes is the default", {mbYes, mbNo}, VK_RETURN, mrYes},
      {"without Cancel, No answers Escape", {mbYes, mbNo}, VK_ESCAPE, mrNo},
      {"without Cancel and No, OK answers Escape", {mbOK}, VK_ESCAPE, mrOk},
      {"Retry is the last choice of default", {mbAbort, mbRetry, mbIgnore}, VK_RETURN, mrRetry},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    // DialogKey must report the key as handled, and the button it presses decides MessageDlg's
    // result.
    ScopedModalHook hook([&](TCustomForm& dlg) { EXPECT_TRUE(dlg.DialogKey(row.key)); });
    EXPECT_EQ(MessageDlg("m", mtWarning, row.buttons, 0), row.result);
  }
}

// Returns text only for the four identifiers the test translates; any other id gets null, so
// GermanHook falls back to the normal string.
const char* GermanDialogText(uintptr_t id) {
  switch (id) {
    case SMsgDlgConfirm:
      return "Best\xE4tigen";
    case SMsgDlgNo:
      return "&Nein";
    case SMsgDlgCancel:
      return "&Ausgang";
    case SMsgDlgYesToAll:
      return "Ja zu &allen";
    default:
      return nullptr;
  }
}

std::string GermanHook(const TResStringRec* rec) {
  // A record holding a text pointer instead of an identifier is never looked up by id and goes
  // straight to ReadResString.
  if (rec != nullptr && !rec->IsTextPointer()) {
    if (const char* text = GermanDialogText(rec->Identifier)) return text;
  }
  return ReadResString(rec);
}

TEST(MessageDialogTest, CaptionsComeThroughTheResourceStringHook) {
  // The string hook is global, so the previous one is saved and put back; the inner scope removes
  // the modal hook before that.
  TResStringHook old = GetResStringHook();
  SetResStringHook(&GermanHook);
  std::vector<std::string> captions;
  {
    ScopedModalHook hook([&](TCustomForm& dlg) {
      captions.push_back(dlg.Caption());
      for (const char* name : {"No", "OK", "Cancel", "YesToAll"}) {
        captions.push_back(ButtonNamed(dlg, name)->Caption());
      }
      // Setting the result directly closes the dialog without pressing any button.
      dlg.SetModalResult(mrOk);
    });
    MessageDlg("Test message in German!", mtConfirmation, TMsgDlgButtons::FromBits(0x20E), 0);
  }
  SetResStringHook(old);
  // "OK" stays in English because GermanDialogText has no entry for it, which shows that each
  // caption is fetched through the hook on its own.
  EXPECT_EQ(captions,
            (std::vector<std::string>{"Best\xE4tigen", "&Nein", "OK", "&Ausgang", "Ja zu &allen"}));
}

TEST(MessageDialogTest, CustomKindHelpButtonAndPosition) {
  Application->SetTitle("Demo");
  std::vector<std::pair<std::string, int>> help;
  // SetHelpHandler returns the previous handler, which is put back at the end so later tests don't
  // record help calls.
  THelpHandler old = Application->SetHelpHandler([&](const std::string& file, int ctx) {
    help.emplace_back(file, ctx);
    return true;
  });
  ScopedModalHook hook([&](TCustomForm& dlg) {
    // A custom kind has no caption of its own, so the application title is used; it also has no
    // icon, so the message starts at the left margin of 10.
    EXPECT_EQ(dlg.Caption(), "Demo");
    EXPECT_EQ(dlg.FindComponent("Image"), nullptr);
    EXPECT_EQ(dlg.FindComponent("Message")->Is<TLabel>(), true);
    EXPECT_EQ(As<TLabel>(dlg.FindComponent("Message"))->Left(), 10);
    // The given X of 10 is used as it is, while the Y of -1 keeps the vertical centring.
    EXPECT_EQ(dlg.Left(), 10);
    EXPECT_EQ(dlg.Top(), 1024 / 2 - dlg.Height() / 2) << "a negative Y keeps the centring";
    // Help calls the handler with the help file and the context 77 but leaves the modal result at
    // mrNone.
    ButtonNamed(dlg, "Help")->Click();
    EXPECT_EQ(dlg.ModalResult(), mrNone) << "Help does not close the dialog";
    dlg.SetModalResult(mrOk);
  });
  EXPECT_EQ(MessageDlgPosHelp("m", mtCustom, {mbOK, mbHelp}, 77, 10, -1, "demo.hlp"), mrOk);
  Application->SetHelpHandler(std::move(old));
  EXPECT_EQ(help, (std::vector<std::pair<std::string, int>>{{"demo.hlp", 77}}));
}

TEST(MessageDialogTest, EmptyButtonSetAndLongCaptions) {
  TCanvas canvas;
  std::vector<std::string> none;
  // MeasureMessageDialog works out the layout without building a form; an empty caption list gives
  // a button row of width 0.
  TMessageDialogLayout empty = MeasureMessageDialog(canvas, "abc", false, none, 1280);
  EXPECT_EQ(empty.ButtonRowWidth, 0);
  // "abc" is 3 characters of 5 pixels, so 15 wide.
  EXPECT_EQ(empty.ClientWidth, 15 + 2 * empty.HorzMargin) << "the message alone sets the width";
  std::vector<std::string> captions = {"OK", "A very long single caption"};
  TMessageDialogLayout wide = MeasureMessageDialog(canvas, "abc", false, captions, 1280);
  // "A very long single caption" has 26 characters: 26 × 5 + 8 = 138, used for every button, "OK"
  // included.
  EXPECT_EQ(wide.ButtonWidth, 26 * 5 + 8) << "the widest caption widens every button";
}

TEST(ApplicationTest, HandleExceptionShowsTheMessageAndAbortStaysSilent) {
  std::vector<std::string> shown;
  ScopedModalHook hook([&](TCustomForm& dlg) {
    shown.push_back(dlg.Caption() + ": " + As<TLabel>(dlg.FindComponent("Message"))->Caption());
    dlg.SetModalResult(mrOk);
  });
  try {
    throw EConvertError("'x' is not a valid integer value");
  } catch (...) {
    // Called inside the catch block, it reports the exception being handled: caption "Error", and
    // a full stop is added to the message.
    Application->HandleException(nullptr);
  }
  try {
    throw EAbort();
  } catch (...) {
    // EAbort is silent: no dialog appears for it.
    Application->HandleException(nullptr);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Error: 'x' is not a valid integer value."}));

  std::vector<std::string> handled;
  // With OnException set, Protect passes the exception to the handler instead of a dialog, and the
  // handler gets the message with no full stop added.
  Application->OnException = [&](TObject*, const Exception& e) { handled.push_back(e.Message()); };
  Application->Protect(nullptr, [] { throw EListError("boom"); });
  Application->OnException = nullptr;
  EXPECT_EQ(handled, (std::vector<std::string>{"boom"}));
}

// Once the message loop has ended, no one may be there to close a dialog: an error goes to
// standard error and neither to a dialog nor to OnException.
TEST(ApplicationTest, ErrorsWhileEndingGoToStandardError) {
  // A separate application, so ending its message loop leaves the global Application running for
  // the other tests.
  Owned<TApplication> owned{new TApplication(nullptr)};
  TApplication& app = *owned;
  EXPECT_FALSE(app.Ending());
  std::vector<std::string> shown;
  ScopedModalHook hook([&](TCustomForm& dlg) {
    shown.push_back(dlg.Caption());
    dlg.SetModalResult(mrOk);
  });
  std::vector<std::string> handled;
  app.OnException = [&](TObject*, const Exception& e) { handled.push_back(e.Message()); };
  app.Run();  // no main form: the loop ends at once
  EXPECT_TRUE(app.Ending());
  ::testing::internal::CaptureStderr();
  // After the loop has ended, the message goes to standard error followed by a newline; the EAbort
  // below writes nothing.
  app.Protect(nullptr, [] { throw EWriteError("Cannot write file \"x\". No space left"); });
  app.Protect(nullptr, [] { throw EAbort(); });
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Cannot write file \"x\". No space left\n");
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(handled.empty());
}

}  // namespace
}  // namespace plat
