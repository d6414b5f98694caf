// The translated dialog's layout: rows whose sizes and rectangles are worked out by hand from the
// fixture's measuring (written out beside each row) and compared with the built dialog; where a
// long message wraps; where the dialog is placed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "platform/controls/data_module.h"
#include "platform/controls/image.h"
#include "platform/controls/screen.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/text_layout.h"

namespace ql::dialog_test {
namespace {

using plat::TMsgDlgButtons;
using plat::TRect;

// Worked figures of the rows below. TUnevenBackend measures a character of code c as base + c % 5
// pixels, base being the headless width (5h + 5) / 11 of a font of height -h, and a line as
// h + h / 5 pixels. The 52 letters A..Z (codes 65..90: residues 0 1 2 3 4 five times, then 0; sum
// 50) and a..z (97..122: 2 3 4 0 1 five times, then 2; sum 52) measure 52 * base + 102, so DUx is
// base + 1 and DUy the line height. MulDiv rounds halves up:
//
//   font  base  DUx  DUy | margin h, v | spacing h, v      | button min width, height | gap
//   -11   5     6    13  | 12, 13      | 15, 16 (16.25)    | 75, 23 (22.75)           | 6
//   -13   6     7    15  | 14, 15      | 18 (17.5), 19     | 88 (87.5), 26 (26.25)    | 7
//   -19   9     10   22  | 20, 22      | 25, 28 (27.5)     | 125, 39 (38.5)           | 10
//
// A text of n characters is n * base + (its residues) wide; a caption is measured without its
// ampersand, plus 8. With an icon the block is text + 32 + spacing h wide and at least 32 high.
// Client width = max(block, button row) + 2 margin h; client height = block height + button
// height + spacing v + 2 margin v. The label's left is margin h + block - text (mirrored: client
// width - that - text); the buttons start at (client width - row) / 2, at block height + margin v
// + spacing v. The -11 captions: Nein 3+1+0+0 -> 24, OK 4+0 -> 14, Ja 4+2 -> 16, Ausgang
// 0+2+0+3+2+0+3 -> 45, Ja zu allen 4+2+2+2+2+2+2+3+3+1+0 -> 78.
TEST_F(TranslatedDialogTest, LayoutFollowsTheMeasuredFont) {
  struct Row {
    const char* rule;
    plat::TMsgDlgType type;
    TMsgDlgButtons buttons;
    const char* msg;
    int owner_font_height;  // 0: the component's owner is no form
    const char* german_ok;  // the German caption of OK
    bool right_to_left;
    const char* font_name;  // the dialog's font
    int font_height;
    int client_width, client_height;
    TRect image;  // empty: no icon
    TRect label;
    int button_top, button_width, button_height;
    std::vector<int> button_lefts;  // in kind order
  };
  const Row rows[] = {
      // clang-format off
      // -11: "Test message in German!" 4+1+0+1 +2 +4+1+0+0+2+3+1 +2 +0+0 +2 +1+1+4+4+2+0+3 = 38:
      // 23 x 5 + 38 = 153 x 13; block 153 + 32 + 15 = 200 x 32.
      // No, OK, Cancel, Yes to all: widest Ja zu allen 78 + 8 = 86 > 75; row 4 x 86 + 3 x 6 = 362.
      // Client 362 + 24 = 386 x 32 + 23 + 16 + 26 = 97; label 12 + 200 - 153 = 59; buttons from
      // (386 - 362) / 2 = 12 every 92, at 32 + 13 + 16 = 61.
      {"the demo's confirmation with No, OK, Cancel and Yes to all",
       plat::mtConfirmation, TMsgDlgButtons::FromBits(0x20E), "Test message in German!", -11, "OK",
       false, "Arial", -11, 386, 97, plat::Bounds(12, 13, 32, 32), plat::Bounds(59, 13, 153, 13),
       61, 86, 23, {12, 104, 196, 288}},
      // -19: "Achtung" 0+4+4+1+2+0+3: 7 x 9 + 14 = 77 x 22; block 77 + 32 + 25 = 134 x 32.
      // OK 2 x 9 + 4 + 8 = 30, Ausgang 7 x 9 + 10 + 8 = 81: both below 125; row 2 x 125 + 10 = 260.
      // Client 260 + 40 = 300 x 32 + 39 + 28 + 44 = 143; label 20 + 134 - 77 = 77; buttons from
      // (300 - 260) / 2 = 20 and 155, at 32 + 22 + 28 = 82.
      {"the owner form's font sets the dialog units",
       plat::mtWarning, {plat::mbOK, plat::mbCancel}, "Achtung", -19, "OK", false,
       "Arial", -19, 300, 143, plat::Bounds(20, 22, 32, 32), plat::Bounds(77, 22, 77, 22),
       82, 125, 39, {20, 155}},
      // The platform's default font of a form, -11: "Fehler" 0+1+4+3+1+4: 6 x 5 + 13 = 43; block
      // 43 + 47 = 90 x 32. Ja 24, Nein 32: 75 each; row 2 x 75 + 6 = 156. Client 156 + 24 = 180 x
      // 97; label 12 + 90 - 43 = 59; buttons from (180 - 156) / 2 = 12 and 93, at 61.
      {"an owner that is no form leaves the dialog its own font",
       plat::mtError, {plat::mbYes, plat::mbNo}, "Fehler", 0, "OK", false,
       "MS Sans Serif", -11, 180, 97, plat::Bounds(12, 13, 32, 32), plat::Bounds(59, 13, 43, 13),
       61, 75, 23, {12, 93}},
      // -11: "Nur eine Nachricht ohne Knoepfe" 31 x 5 + (9+2+2+2+26+2+6+2+7 = 58) = 213; block
      // 213 + 47 = 260 x 32; no row. Client 260 + 24 = 284 x 32 + 23 + 16 + 26 = 97 (the button
      // height counts without buttons); label 12 + 47 = 59.
      {"an empty button set: the message block alone sets the width",
       plat::mtInformation, {}, "Nur eine Nachricht ohne Knoepfe", -11, "OK", false,
       "Arial", -11, 284, 97, plat::Bounds(12, 13, 32, 32), plat::Bounds(59, 13, 213, 13),
       0, 0, 0, {}},
      // -11: "Eigenes" 4+0+3+1+0+1+0: 7 x 5 + 9 = 44 x 13, no icon: block 44 x 13. OK 75; row 75.
      // Client 75 + 24 = 99 x 13 + 23 + 16 + 26 = 78; label at the margin 12; button at
      // (99 - 75) / 2 = 12, 13 + 13 + 16 = 42.
      {"custom kind: no icon, the label at the margin",
       plat::mtCustom, {plat::mbOK}, "Eigenes", -11, "OK", false,
       "Arial", -11, 99, 78, TRect{}, plat::Bounds(12, 13, 44, 13), 42, 75, 23, {12}},
      // -11: "m" 5 + 4 = 9; block 9 + 47 = 56 x 32. "Selbstverst\xE4ndlichkeitspr\xFC" "fung", 30
      // characters, residues 3+1+3+3+0+1 +3+1+4+0+1 +3 (0xE4) +0+0+3+0+4+4+2+1+0+1+0 +2+4
      // +2 (0xFC) +2+2+0+3 = 53: 150 + 53 + 8 = 211 for Yes, OK and Cancel; row 3 x 211 + 12 =
      // 645. Client 645 + 24 = 669 x 97; label 12 + 56 - 9 = 59; buttons from 12 every 217.
      {"a long single-word caption widens every button",
       plat::mtConfirmation, {plat::mbYes, plat::mbOK, plat::mbCancel}, "m", -11,
       "Selbstverst\xE4ndlichkeitspr\xFC" "fung", false,
       "Arial", -11, 669, 97, plat::Bounds(12, 13, 32, 32), plat::Bounds(59, 13, 9, 13),
       61, 211, 23, {12, 229, 446}},
      // -11: "m" as above. Widest of the eleven: Nein zu allen 13 x 5 + (3+1+0+0+2+2+2+2+2+3+3+1
      // +0 = 21) + 8 = 94 (Ja zu allen 86, Wiederholen 80, Ausgang 53); row 11 x 94 + 10 x 6 =
      // 1094. Client 1094 + 24 = 1118 x 97; buttons from 12 every 100.
      {"a row of all eleven buttons is wider than the message",
       plat::mtWarning, TMsgDlgButtons::FromBits(0x7FF), "m", -11, "OK", false,
       "Arial", -11, 1118, 97, plat::Bounds(12, 13, 32, 32), plat::Bounds(59, 13, 9, 13),
       61, 94, 23, {12, 112, 212, 312, 412, 512, 612, 712, 812, 912, 1012}},
      // -13: "Spiegel" 3+2+0+1+3+1+3: 7 x 6 + 13 = 55 x 15; block 55 + 32 + 18 = 105 x 32. OK
      // 16 + 8 = 24: 88; row 88. Client 105 + 28 = 133 x 32 + 26 + 19 + 30 = 107. The label's
      // left 14 + 105 - 55 = 64 mirrored: 133 - 64 - 55 = 14; the icon is mirrored with it:
      // 133 - 14 - 32 = 87, the spacing of 18 between them. Button
      // at (133 - 88) / 2 = 22, 32 + 15 + 19 = 66.
      {"right to left: the label and the icon are mirrored in the client area",
       plat::mtConfirmation, {plat::mbOK}, "Spiegel", -13, "OK", true,
       "Arial", -13, 133, 107, plat::Bounds(87, 15, 32, 32), plat::Bounds(14, 15, 55, 15),
       66, 88, 26, {22}},
      // clang-format on
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    plat::Owned<plat::TComponent> owner;
    if (row.owner_font_height != 0) {
      auto* form = new plat::TForm(nullptr);
      form->Font()->SetName("Arial");
      form->Font()->SetHeight(row.owner_font_height);
      owner.reset(form);
    } else {
      owner.reset(new plat::TDataModule(nullptr));
    }
    TqlLang* lang = MakeGermanLang(owner.get());
    SetGerman(lang, "OK", row.german_ok);
    plat::Application->SetBiDiMode(row.right_to_left ? plat::bdRightToLeft : plat::bdLeftToRight);

    plat::Owned<plat::TForm> dlg(
        lang->CreateTranslatedMessageDialog(row.msg, row.type, row.buttons));

    EXPECT_EQ(dlg->Font()->Name(), row.font_name);
    EXPECT_EQ(dlg->Font()->Height(), row.font_height);
    EXPECT_EQ(dlg->ClientWidth(), row.client_width);
    EXPECT_EQ(dlg->ClientHeight(), row.client_height);
    EXPECT_EQ(dlg->Left(), 1280 / 2 - dlg->Width() / 2);
    EXPECT_EQ(dlg->Top(), 1024 / 2 - dlg->Height() / 2);
    auto* image = Named<plat::TImage>(*dlg, "Image");
    EXPECT_EQ(image != nullptr, !row.image.IsEmpty());
    if (image != nullptr) {
      EXPECT_EQ(image->BoundsRect(), row.image);
    }
    auto* label = Named<plat::TLabel>(*dlg, "Message");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->BoundsRect(), row.label);
    EXPECT_EQ(label->Caption(), row.msg);
    EXPECT_TRUE(label->WordWrap());
    std::vector<TRect> buttons, expected;
    for (int i = 0; i < dlg->ComponentCount(); ++i) {
      if (auto* b = plat::As<plat::TButton>(dlg->Components(i))) buttons.push_back(b->BoundsRect());
    }
    for (int left : row.button_lefts) {
      expected.push_back(plat::Bounds(left, row.button_top, row.button_width, row.button_height));
    }
    EXPECT_EQ(buttons, expected);
  }
}

TEST_F(TranslatedDialogTest, LongMessageWrapsAtHalfTheScreenWidth) {
  std::string msg;
  for (int i = 0; i < 60; ++i) msg += "Wort ";
  plat::Owned<plat::TForm> dlg(
      lang_->CreateTranslatedMessageDialog(msg, plat::mtInformation, {plat::mbOK}));
  plat::TCanvas canvas;
  canvas.Font()->Assign(dlg->Font());
  int line_height = canvas.TextHeight("Wort");
  auto* label = Named<plat::TLabel>(*dlg, "Message");
  ASSERT_NE(label, nullptr);
  EXPECT_LE(label->Width(), 1280 / 2);
  EXPECT_GT(label->Width(), 1280 / 2 - canvas.TextWidth("Wort "));
  EXPECT_GE(label->Height(), 2 * line_height);
  EXPECT_EQ(label->Height() % line_height, 0) << "whole lines";
}

TEST_F(TranslatedDialogTest, PositionArgumentsReplaceTheCentringPerAxis) {
  struct Row {
    const char* rule;
    int x, y;
    bool centred_x, centred_y;
  } rows[] = {
      {"X = 10, Y = -1: left at 10, centred vertically", 10, -1, false, true},
      {"X = -1, Y = 20: centred horizontally, top at 20", -1, 20, true, false},
      {"0 is a position, not the centring", 0, 0, false, false},
      {"both negative keep the centring", -5, -1, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    int left = -1000, top = -1000;
    ScopedModalHook hook([&](plat::TCustomForm& dlg) {
      left = dlg.Left();
      top = dlg.Top();
      dlg.SetModalResult(plat::mrOk);
    });
    lang_->ShowTranslatedMessagePos("Ort", plat::mtWarning, {plat::mbOK}, 0, row.x, row.y, "");
    plat::Owned<plat::TForm> same(
        lang_->CreateTranslatedMessageDialog("Ort", plat::mtWarning, {plat::mbOK}));
    EXPECT_EQ(left, row.centred_x ? 1280 / 2 - same->Width() / 2 : row.x);
    EXPECT_EQ(top, row.centred_y ? 1024 / 2 - same->Height() / 2 : row.y);
  }
}

TEST_F(TranslatedDialogTest, CentredOnTheActiveFormsMonitorElseThePrimaryOne) {
  plat::TMonitorInfo left_primary{plat::Bounds(0, 0, 1280, 1024), plat::Bounds(0, 0, 1280, 984),
                                  true};
  plat::TMonitorInfo right_wide{plat::Bounds(1280, 0, 1920, 1080),
                                plat::Bounds(1280, 0, 1920, 1040), false};
  struct Row {
    const char* rule;
    std::vector<plat::TMonitorInfo> monitors;
    bool active_form_on_right;
    int monitor_width, monitor_height;
  } rows[] = {
      {"the active form's monitor, its desktop position not added",
       {left_primary, right_wide},
       true,
       1920,
       1080},
      {"no active form: the primary monitor, though listed second",
       {right_wide, left_primary},
       false,
       1280,
       1024},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    TMonitorsWindowSystem ws(plat::WindowSystem(), row.monitors);
    plat::TWindowSystem* old = plat::SetWindowSystem(&ws);
    plat::TCustomForm* old_active = plat::Screen->ActiveForm();
    window_->SetBounds(1500, 100, 400, 300);
    plat::Screen->SetActiveForm(row.active_form_on_right ? window_.get() : nullptr);

    plat::Owned<plat::TForm> dlg(
        lang_->CreateTranslatedMessageDialog("Monitor", plat::mtWarning, {plat::mbOK}));
    EXPECT_EQ(dlg->Left(), row.monitor_width / 2 - dlg->Width() / 2);
    EXPECT_EQ(dlg->Top(), row.monitor_height / 2 - dlg->Height() / 2);

    plat::Screen->SetActiveForm(old_active);
    plat::SetWindowSystem(old);
  }
}

}  // namespace
}  // namespace ql::dialog_test
