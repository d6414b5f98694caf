// The translated dialog's behaviour: titles and captions from DlgsCaptions in the active language,
// the buttons' names, results and default and cancel rules, the classes it is built from, the Help
// button, and the release of the dialog after showing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "dialog_fixture.h"
#include "engine/lists/lang_types.h"
#include "platform/classes/class_registry.h"
#include "platform/controls/control_types.h"
#include "platform/controls/image.h"
#include "platform/controls/publish_controls.h"
#include "platform/graphics/icon.h"
#include "platform/rtl/exception.h"
#include "platform/typinfo/publish.h"

namespace ql::dialog_test {

// Classes a program might build its dialogs from.
class TTestDialogForm : public plat::TForm {
  QL_CLASS(TTestDialogForm, plat::TForm)

 public:
  explicit TTestDialogForm(plat::TComponent* owner) : TForm(owner) {}
};
plat::TClass TTestDialogForm::StaticClass() {
  // Registers the class by name with no published properties; DialogClassSettings installs it as
  // the form class and expects the dialog to be an instance of it.
  return plat::DefineClass<TTestDialogForm>("TTestDialogForm");
}

// A static text with a caption and nothing else: no WordWrap.
class TPlainLabel : public plat::TGraphicControl {
  QL_CLASS(TPlainLabel, plat::TGraphicControl)

 public:
  explicit TPlainLabel(plat::TComponent* owner) : TGraphicControl(owner) {}
};
void DescribePlainLabel(plat::TTypeBuilder& b) {
  // Publishes Caption alone, so the dialog can set the message text but finds no WordWrap;
  // DialogClassSettings expects such a label to be used and placed like the standard one.
  plat::PublishCaption<TPlainLabel>(b);
}
plat::TClass TPlainLabel::StaticClass() {
  return plat::DefineClass<TPlainLabel>("TPlainLabel", &DescribePlainLabel);
}

// A label whose Caption is a wide string.
class TWideLabel : public plat::TGraphicControl {
  QL_CLASS(TWideLabel, plat::TGraphicControl)

 public:
  explicit TWideLabel(plat::TComponent* owner) : TGraphicControl(owner) {}
  std::u16string wide_caption;
};
void DescribeWideLabel(plat::TTypeBuilder& b) {
  // Maps the published Caption to a UTF-16 field, so the dialog's narrow message text has to be
  // converted on assignment.
  plat::Publish<TWideLabel>(b).Property("Caption", &TWideLabel::wide_caption);
}
plat::TClass TWideLabel::StaticClass() {
  return plat::DefineClass<TWideLabel>("TWideLabel", &DescribeWideLabel);
}

// A push button with a caption but no ModalResult, Default or Cancel.
class TPlainButton : public plat::TWinControl {
  QL_CLASS(TPlainButton, plat::TWinControl)

 public:
  explicit TPlainButton(plat::TComponent* owner) : TWinControl(owner) {}
};
void DescribePlainButton(plat::TTypeBuilder& b) {
  // Only Caption is published, so the dialog finds no ModalResult, Default or Cancel to set.
  // Clicking such a button leaves the result at mrNone, yet the button that would be the default
  // still gets the focus.
  plat::PublishCaption<TPlainButton>(b);
}
plat::TClass TPlainButton::StaticClass() {
  return plat::DefineClass<TPlainButton>("TPlainButton", &DescribePlainButton);
}

namespace {

using plat::TMsgDlgButtons;

// This button set is shared by the demo tests, which expect it to give, left to right, the buttons
// No, OK, Cancel and Yes_To_All.
constexpr TMsgDlgButtons kDemoButtons = TMsgDlgButtons::FromBits(0x20E);

// The buttons of a dialog, left to right.
std::vector<plat::TButton*> ButtonsLeftToRight(plat::TCustomForm& dlg) {
  std::vector<plat::TButton*> buttons;
  for (int i = 0; i < dlg.ComponentCount(); ++i) {
    // Components that As does not return as a TButton, such as the label and the image, are
    // skipped.
    if (auto* b = plat::As<plat::TButton>(dlg.Components(i))) buttons.push_back(b);
  }
  // Sorting by Left gives the order on screen; std::sort leaves equal Left values in unspecified
  // order.
  std::sort(buttons.begin(), buttons.end(),
            [](plat::TButton* a, plat::TButton* b) { return a->Left() < b->Left(); });
  return buttons;
}

// Restores the default dialog classes at the end of a scope.
struct ScopedDialogClasses {
  ~ScopedDialogClasses() {
    // Null puts each setting back to its default class, so custom classes cannot reach later tests
    // even when an ASSERT ends the test early.
    SetDlgFormClass(nullptr);
    SetDlgLabelClass(nullptr);
    SetDlgButtonClass(nullptr);
  }
};

// Shows the demo dialog once per language. The modal hook inspects the dialog while it is shown,
// then presses Escape, and the captured values are checked after ShowTranslatedMessage returns.
TEST_F(TranslatedDialogTest, DemoDialogInBothLanguages) {
  struct Row {
    const char* rule;
    int language;
    const char* msg;
    const char* title;
    std::vector<std::string> captions;
  } rows[] = {
      // clang-format off
      {"German: the demo's translated title and captions", 2, "Test message in German!",
       "Best\xE4tigen", {"&Nein", "OK", "&Ausgang", "Ja zu &allen"}},
      {"English: language 1 holds the platform's own texts", 1, "Test message!",
       "Confirm", {"&No", "OK", "Cancel", "Yes to &All"}},
      // clang-format on
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    lang_->SetActiveLanguage(row.language);
    std::string title;
    std::vector<std::string> captions;
    plat::TWinControl* focused = nullptr;
    plat::TButton* default_button = nullptr;
    // The hook runs while ShowTranslatedMessage shows the dialog and captures by reference, so its
    // findings are read only after the call returns.
    ScopedModalHook hook([&](plat::TCustomForm& dlg) {
      title = dlg.Caption();
      EXPECT_EQ(Named<plat::TLabel>(dlg, "Message")->Caption(), row.msg);
      for (plat::TButton* b : ButtonsLeftToRight(dlg)) captions.push_back(b->Caption());
      focused = dlg.ActiveControl();
      default_button = dlg.DefaultButton();
      EXPECT_EQ(default_button, Named<plat::TButton>(dlg, "OK"));
      // DialogKey must handle Escape; the dialog then ends with mrCancel, the result checked
      // below.
      EXPECT_TRUE(dlg.DialogKey(plat::VK_ESCAPE));
    });
    int result = lang_->ShowTranslatedMessage(row.msg, plat::mtConfirmation, kDemoButtons, 0);
    EXPECT_EQ(result, plat::mrCancel) << "Escape answers Cancel";
    EXPECT_EQ(title, row.title);
    EXPECT_EQ(captions, row.captions);
    EXPECT_NE(default_button, nullptr);
    EXPECT_EQ(focused, default_button) << "the default button has the focus";
  }
}

// Builds a dialog with every button kind the set yields, without showing it. The expected captions
// are the language-2 texts seen in the German demo row, and Help carries mrNone because it does
// not close the dialog.
TEST_F(TranslatedDialogTest, EachButtonKindHasItsNameCaptionAndResult) {
  struct Row {
    const char* name;
    const char* caption;
    plat::TModalResult result;
  } rows[] = {
      {"Yes", "&Ja", plat::mrYes},
      {"No", "&Nein", plat::mrNo},
      {"OK", "OK", plat::mrOk},
      {"Cancel", "&Ausgang", plat::mrCancel},
      {"Abort", "A&bbrechen", plat::mrAbort},
      {"Retry", "&Wiederholen", plat::mrRetry},
      {"Ignore", "&Ignorieren", plat::mrIgnore},
      {"All", "A&lle", plat::mrAll},
      {"No_To_All", "N&ein zu allen", plat::mrNoToAll},
      {"Yes_To_All", "Ja zu &allen", plat::mrYesToAll},
      {"Help", "&Hilfe", plat::mrNone},
  };
  plat::Owned<plat::TForm> dlg(
      lang_->CreateTranslatedMessageDialog("m", plat::mtWarning, TMsgDlgButtons::FromBits(0x7FF)));
  std::vector<plat::TButton*> in_order = ButtonsLeftToRight(*dlg);
  // An ASSERT rather than an EXPECT keeps the indexing below in range.
  ASSERT_EQ(in_order.size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(in_order[i]->Name(), row.name) << "kinds stand in enumeration order";
    EXPECT_EQ(in_order[i]->Caption(), row.caption);
    EXPECT_EQ(in_order[i]->ModalResult(), row.result);
  }
}

// Each click runs in its own showing: the hook clicks the named button and the call returns that
// button's ModalResult. The results are written as plain integers here, so their numeric values
// are pinned too.
TEST_F(TranslatedDialogTest, DemoButtonsAnswerWithTheirResults) {
  struct Row {
    const char* name;
    plat::TModalResult result;
  } rows[] = {{"No", 7}, {"OK", 1}, {"Cancel", 2}, {"Yes_To_All", 10}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ScopedModalHook hook(
        [&](plat::TCustomForm& dlg) { Named<plat::TButton>(dlg, row.name)->Click(); });
    EXPECT_EQ(lang_->ShowTranslatedMessage("m", plat::mtConfirmation, kDemoButtons, 0), row.result);
  }
}

// When the default or cancel argument names a kind in the set, that button is marked. When the
// argument is OK or Cancel but absent, a computed choice applies. Any other absent kind marks no
// button.
TEST_F(TranslatedDialogTest, DefaultAndCancelButtonArguments) {
  using plat::mbAbort, plat::mbCancel, plat::mbIgnore, plat::mbNo, plat::mbOK, plat::mbRetry,
      plat::mbYes;
  struct Row {
    const char* rule;
    TMsgDlgButtons buttons;
    plat::TMsgDlgBtn default_arg, cancel_arg;
    const char* default_name;  // null: no button is the default
    const char* cancel_name;   // null: no button is the cancel button
  } rows[] = {
      // clang-format off
      {"OK and Cancel leave the computed choice",
       {mbOK, mbCancel}, mbOK, mbCancel, "OK", "Cancel"},
      {"without OK, Yes is the computed default; without Cancel, No the cancel button",
       {mbYes, mbNo}, mbOK, mbCancel, "Yes", "No"},
      {"DefaultButton Yes overrides OK",
       {mbYes, mbOK}, mbYes, mbCancel, "Yes", "OK"},
      {"Retry is the last computed choice of default; OK the last of cancel",
       {mbAbort, mbRetry, mbIgnore}, mbOK, mbCancel, "Retry", nullptr},
      {"DefaultButton Ignore overrides Retry",
       {mbAbort, mbRetry, mbIgnore}, mbIgnore, mbCancel, "Ignore", nullptr},
      {"CancelButton No overrides Cancel",
       {mbYes, mbNo, mbCancel}, mbOK, mbNo, "Yes", "No"},
      {"one button may be both",
       {mbOK, mbCancel}, mbCancel, mbCancel, "Cancel", "Cancel"},
      {"a kind missing from the set marks nothing",
       {mbOK, mbCancel}, mbYes, mbNo, nullptr, nullptr},
      // clang-format on
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    plat::Owned<plat::TForm> dlg(lang_->CreateTranslatedMessageDialog(
        "m", plat::mtConfirmation, row.buttons, row.default_arg, row.cancel_arg));
    std::vector<std::string> defaults, cancels;
    for (plat::TButton* b : ButtonsLeftToRight(*dlg)) {
      if (b->Default()) defaults.push_back(b->Name());
      if (b->Cancel()) cancels.push_back(b->Name());
    }
    // Turns the row's nullable name into a list of zero or one names, so the check also fails if
    // two buttons carry the flag.
    auto expected = [](const char* name) {
      return name != nullptr ? std::vector<std::string>{name} : std::vector<std::string>{};
    };
    EXPECT_EQ(defaults, expected(row.default_name));
    EXPECT_EQ(cancels, expected(row.cancel_name));
    // The focus follows the default button; when there is no default, no control is active.
    plat::TComponent* focused = dlg->ActiveControl();
    EXPECT_EQ(focused,
              row.default_name != nullptr ? dlg->FindComponent(row.default_name) : nullptr);
  }
}

// For each dialog kind, checks the title and border style, and whether an Image holds the matching
// system icon, compared pixel by pixel.
TEST_F(TranslatedDialogTest, TitlesAndIconsByKind) {
  // The title is set first because the custom kind takes the application's title as its own.
  plat::Application->SetTitle("Demo-Programm");
  struct Row {
    const char* rule;
    plat::TMsgDlgType type;
    const char* title;
    int icon;  // 0: none
  } rows[] = {
      {"warning", plat::mtWarning, "Warnung", plat::IDI_EXCLAMATION},
      {"error", plat::mtError, "Fehler", plat::IDI_HAND},
      {"information", plat::mtInformation, "Information", plat::IDI_ASTERISK},
      {"confirmation", plat::mtConfirmation, "Best\xE4tigen", plat::IDI_QUESTION},
      {"custom: the application's title, no icon", plat::mtCustom, "Demo-Programm", 0},
      {"a kind outside 0..4: no title, no icon", static_cast<plat::TMsgDlgType>(7), "", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    plat::Owned<plat::TForm> dlg(lang_->CreateTranslatedMessageDialog("m", row.type, {}));
    EXPECT_EQ(dlg->Caption(), row.title);
    EXPECT_EQ(dlg->BorderStyle(), plat::bsDialog);
    auto* image = Named<plat::TImage>(*dlg, "Image");
    // The Image exists exactly when the row expects an icon; the custom kind and kind 7 have none.
    ASSERT_EQ(image != nullptr, row.icon != 0);
    if (image == nullptr) continue;
    plat::TIcon system;
    system.LoadSystemIcon(row.icon);
    const plat::TBitmap& shown = image->Picture()->Icon()->Image();
    // The size is asserted before the loops, which read all 32 by 32 pixels of both images.
    ASSERT_EQ(shown.Width(), 32);
    ASSERT_EQ(shown.Height(), 32);
    bool same = true;
    for (int y = 0; y < 32 && same; ++y) {
      for (int x = 0; x < 32 && same; ++x) same = shown.Pixel(x, y) == system.Image().Pixel(x, y);
    }
    EXPECT_TRUE(same) << "the system icon " << row.icon;
  }
}

TEST_F(TranslatedDialogTest, MissingCaptionsFallBackOrStayEmpty) {
  // An empty German value counts as missing, so the language-1 text appears instead, both for the
  // Warning title and for the OK caption.
  SetGerman(lang_, "Warning", "");
  SetGerman(lang_, "OK", "");
  plat::TStrings* list = lang_->DlgsCaptions();
  // Walks backwards so that Delete does not shift lines still to be visited; each matched line
  // begins with the identifier followed by \x01.
  for (int i = list->Count() - 1; i >= 0; --i) {
    if (list->Strings(i).starts_with("Cancel\x01") || list->Strings(i).starts_with("Error\x01")) {
      list->Delete(i);
    }
  }
  struct Row {
    const char* rule;
    plat::TMsgDlgType type;
    const char* title;
    std::vector<std::string> captions;
  } rows[] = {
      {"an empty German value falls back to language 1", plat::mtWarning, "Warning", {"OK", ""}},
      {"an identifier missing from the list gives an empty text", plat::mtError, "", {"OK", ""}},
  };
  // With raising off, the removed Error and Cancel identifiers give an empty title and an empty
  // Cancel caption.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    plat::Owned<plat::TForm> dlg(
        lang_->CreateTranslatedMessageDialog("m", row.type, {plat::mbOK, plat::mbCancel}));
    EXPECT_EQ(dlg->Caption(), row.title);
    std::vector<std::string> captions;
    for (plat::TButton* b : ButtonsLeftToRight(*dlg)) captions.push_back(b->Caption());
    EXPECT_EQ(captions, row.captions);
  }

  // With raising on, a dialog needing the removed Cancel identifier throws ELanguageError before
  // it is shown, and the Application is left owning no extra component.
  lang_->SetDoRaiseExceptions(true);
  int owned_before = plat::Application->ComponentCount();
  bool shown = false;
  ScopedModalHook hook([&](plat::TCustomForm&) { shown = true; });
  EXPECT_THROW(lang_->ShowTranslatedMessage("m", plat::mtWarning, {plat::mbCancel}, 0),
               ELanguageError);
  EXPECT_FALSE(shown) << "no dialog is shown";
  EXPECT_EQ(plat::Application->ComponentCount(), owned_before) << "and none is left behind";
}

TEST_F(TranslatedDialogTest, CommonStringsWithoutDispatcherLeaveTitleAndCaptionsEmpty) {
  // With loUseExtCommonStrings set, the dialog does not take its texts from the own DlgsCaptions
  // lines.
  lang_->SetOptions(TqlLangOptions{loUseExtCommonStrings});
  // Asserting that the list is not empty shows the empty texts come from the option, not from an
  // empty list.
  ASSERT_GT(lang_->DlgsCaptions()->Count(), 0) << "the own list still has lines at run time";
  plat::Owned<plat::TForm> dlg(
      lang_->CreateTranslatedMessageDialog("m", plat::mtConfirmation, {plat::mbNo, plat::mbOK}));
  EXPECT_EQ(dlg->Caption(), "");
  std::vector<std::string> captions;
  for (plat::TButton* b : ButtonsLeftToRight(*dlg)) captions.push_back(b->Caption());
  EXPECT_EQ(captions, (std::vector<std::string>{"", ""}));
}

TEST_F(TranslatedDialogTest, DialogClassSettings) {
  // Restores all three classes on every exit from the test.
  ScopedDialogClasses restore;
  EXPECT_EQ(DlgFormClass(), plat::TForm::StaticClass());
  EXPECT_EQ(DlgLabelClass(), plat::TLabel::StaticClass());
  EXPECT_EQ(DlgButtonClass(), plat::TButton::StaticClass());

  // The layout a dialog of the default classes has, for comparison.
  plat::Owned<plat::TForm> standard(
      lang_->CreateTranslatedMessageDialog("Nachricht", plat::mtWarning, {plat::mbOK, plat::mbNo}));

  // The standard dialog above uses the default classes; the custom dialog below must match its
  // bounds.
  SetDlgFormClass(TTestDialogForm::StaticClass());
  SetDlgLabelClass(TPlainLabel::StaticClass());
  SetDlgButtonClass(TPlainButton::StaticClass());
  plat::Owned<plat::TForm> dlg(
      lang_->CreateTranslatedMessageDialog("Nachricht", plat::mtWarning, {plat::mbOK, plat::mbNo}));
  EXPECT_TRUE(dlg->Is<TTestDialogForm>());
  EXPECT_EQ(dlg->Caption(), "Warnung");
  auto* label = Named<TPlainLabel>(*dlg, "Message");
  ASSERT_NE(label, nullptr) << "a label class without WordWrap still serves";
  EXPECT_EQ(label->Caption(), "Nachricht");
  // The label gets the same bounds as the standard one, even though its class has no WordWrap.
  EXPECT_EQ(label->BoundsRect(), Named<plat::TControl>(*standard, "Message")->BoundsRect());
  for (const char* name : {"OK", "No"}) {
    SCOPED_TRACE(name);
    auto* button = Named<TPlainButton>(*dlg, name);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->BoundsRect(), Named<plat::TControl>(*standard, name)->BoundsRect());
    button->Click();
    // TPlainButton publishes no ModalResult, so the click cannot end the dialog.
    EXPECT_EQ(dlg->ModalResult(), plat::mrNone) << "no ModalResult to set";
  }
  EXPECT_EQ(Named<TPlainButton>(*dlg, "No")->Caption(), "&Nein");
  EXPECT_EQ(dlg->ActiveControl(), Named<TPlainButton>(*dlg, "OK")) << "Default skipped, focus not";

  // Only the label class changes here; the form and button classes stay custom.
  SetDlgLabelClass(TWideLabel::StaticClass());
  // The literal is split so that the e is not read as part of the preceding hex escape; the narrow
  // text must reach the u16string field as the wide literal below.
  plat::Owned<plat::TForm> wide(
      lang_->CreateTranslatedMessageDialog("Gr\xFC\xDF"
                                           "e",
                                           plat::mtCustom, {plat::mbOK}));
  EXPECT_EQ(Named<TWideLabel>(*wide, "Message")->wide_caption, u"Gr\u00FC\u00DFe");

  // Each setter is given a class of the wrong kind; it must throw EInvalidCast and keep the
  // current class, which at this point is still a custom one.
  struct Row {
    const char* rule;
    void (*set)(plat::TClass);
    plat::TClass (*get)();
    plat::TClass wrong;
  } rows[] = {
      {"the form class must be a form", &SetDlgFormClass, &DlgFormClass,
       plat::TCustomForm::StaticClass()},
      {"the label class must be a control", &SetDlgLabelClass, &DlgLabelClass,
       TMessageForm::StaticClass()},
      {"the button class must be a windowed control", &SetDlgButtonClass, &DlgButtonClass,
       plat::TLabel::StaticClass()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    plat::TClass before = row.get();
    EXPECT_THROW(row.set(row.wrong), plat::EInvalidCast);
    EXPECT_EQ(row.get(), before) << "the setting stays";
  }
  SetDlgFormClass(nullptr);
  EXPECT_EQ(DlgFormClass(), plat::TForm::StaticClass()) << "null restores the default";
}

// Shows an information dialog with a Help button and a help file, and lets the hook press Help and
// then OK. It then checks the help request, the dialog's TMessageForm component and the result.
TEST_F(TranslatedDialogTest, HelpButtonAsksForHelpAndKeepsTheDialogOpen) {
  EXPECT_EQ(plat::GetClass("TMessageForm"), TMessageForm::StaticClass());
  std::vector<std::pair<std::string, int>> help;
  // The replacement handler records each file and context and returns true; the old handler is
  // kept so it can be restored.
  plat::THelpHandler old = plat::Application->SetHelpHandler([&](const std::string& file, int ctx) {
    help.emplace_back(file, ctx);
    return true;
  });
  int helpers = -1;
  plat::TModalResult after_help = -1;
  ScopedModalHook hook([&](plat::TCustomForm& dlg) {
    helpers = 0;
    // Counts the components that are TMessageForm, so that exactly one is found when the dialog
    // has a Help button.
    for (int i = 0; i < dlg.ComponentCount(); ++i) helpers += dlg.Components(i)->Is<TMessageForm>();
    Named<plat::TButton>(dlg, "Help")->Click();
    // Read right after Help: mrNone means the dialog is still open, and OK then ends it.
    after_help = dlg.ModalResult();
    Named<plat::TButton>(dlg, "OK")->Click();
  });
  // 77 and dialog.hlp must reach the handler exactly once, as context and file.
  int result = lang_->ShowTranslatedMessagePos("m", plat::mtInformation, {plat::mbOK, plat::mbHelp},
                                               77, -1, -1, "dialog.hlp");
  // Restored before the assertions so that later tests do not call the recording lambda, whose
  // captures end with this test.
  plat::Application->SetHelpHandler(std::move(old));
  EXPECT_EQ(helpers, 1) << "one TMessageForm, owned by the dialog";
  EXPECT_EQ(after_help, plat::mrNone) << "Help does not close the dialog";
  EXPECT_EQ(result, plat::mrOk);
  EXPECT_EQ(help, (std::vector<std::pair<std::string, int>>{{"dialog.hlp", 77}}));

  plat::Owned<plat::TForm> no_help(
      lang_->CreateTranslatedMessageDialog("m", plat::mtInformation, {plat::mbOK}));
  for (int i = 0; i < no_help->ComponentCount(); ++i) {
    EXPECT_FALSE(no_help->Components(i)->Is<TMessageForm>()) << "only with a Help button";
  }
}

// After showing, the dialog must be queued for release whether the call returns, the hook throws,
// or nobody answers; the Application owns it until messages are processed.
TEST_F(TranslatedDialogTest, DialogIsReleasedAfterShowingHoweverShowingEnds) {
  struct Row {
    const char* rule;
    // Runs while the dialog is shown; the rows store captureless lambdas here.
    plat::TModalFormHook hook;
    bool throws;
  } rows[] = {
      {"answered", [](plat::TCustomForm& dlg) { dlg.SetModalResult(plat::mrOk); }, false},
      {"the hook throws", [](plat::TCustomForm&) { throw plat::Exception("boom"); }, true},
      {"nobody answers: the headless modal loop refuses to wait", [](plat::TCustomForm&) {}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    int owned_before = plat::Application->ComponentCount();
    int pending_before = plat::Application->PendingReleaseCount();
    {
      // The hook's scope closes before the counts are checked, so ProcessMessages runs with no
      // hook installed.
      ScopedModalHook hook(row.hook);
      if (row.throws) {
        EXPECT_THROW(lang_->ShowTranslatedMessage("m", plat::mtWarning, {plat::mbOK}, 0),
                     plat::Exception);
      } else {
        EXPECT_EQ(lang_->ShowTranslatedMessage("m", plat::mtWarning, {plat::mbOK}, 0), plat::mrOk);
      }
    }
    // Exactly one release is pending and the Application owns one more component, the dialog.
    EXPECT_EQ(plat::Application->PendingReleaseCount(), pending_before + 1);
    EXPECT_EQ(plat::Application->ComponentCount(), owned_before + 1) << "freed later, not now";
    // Processing messages performs the pending release and brings both counts back.
    plat::Application->ProcessMessages();
    EXPECT_EQ(plat::Application->PendingReleaseCount(), pending_before);
    EXPECT_EQ(plat::Application->ComponentCount(), owned_before);
  }
}

}  // namespace
}  // namespace ql::dialog_test
