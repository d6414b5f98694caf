// The translated dialog's layout: every figure is worked out here from what the dialog's font
// measures (dialog units from the 52 letters, caption widths without their mnemonic ampersand,
// the message's extent), then compared with the built dialog; and where the dialog is placed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// x * y / z rounded half away from zero (the inputs here are positive).
int Scaled(int x, int y, int z) {
  return static_cast<int>(std::lround(static_cast<double>(x) * y / z));
}

std::string WithoutAmpersands(std::string_view caption) {
  std::string s;
  for (char c : caption) {
    if (c != '&') s += c;
  }
  return s;
}

constexpr const char* kCaptionIdents[] = {"Yes",       "No",         "OK",     "Cancel",
                                          "Abort",     "Retry",      "Ignore", "All",
                                          "No To All", "Yes To All", "Help"};

std::string GermanCaption(std::string_view ident) {
  for (const TCaptionRow& row : kGermanCaptions) {
    if (ident == row.ident) return row.german;
  }
  return {};
}

struct TExpectedLayout {
  int client_width = 0;
  int client_height = 0;
  TRect image;  // empty without an icon
  TRect label;
  std::vector<TRect> buttons;  // in kind order
};

// The layout of a one-line message in font: margins 8/4 DUx and 8/8 DUy, spacings 10/4 DUx and
// 10/8 DUy, buttons 50/4 DUx wide or the widest caption plus 8, 14/8 DUy high and 4/4 DUx apart,
// a 32-pixel icon, the button row centred under the message block.
TExpectedLayout ExpectedLayout(plat::TFont* font, const std::string& msg, bool icon,
                               const std::vector<std::string>& captions, bool right_to_left) {
  plat::TCanvas canvas;
  canvas.Font()->Assign(font);
  plat::TSize letters = canvas.TextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  int dux = letters.cx / 52;
  int duy = letters.cy;
  int horz_margin = Scaled(8, dux, 4);
  int vert_margin = Scaled(8, duy, 8);
  int horz_spacing = Scaled(10, dux, 4);
  int vert_spacing = Scaled(10, duy, 8);
  int button_width = Scaled(50, dux, 4);
  for (const std::string& caption : captions) {
    button_width = std::max(button_width, canvas.TextWidth(WithoutAmpersands(caption)) + 8);
  }
  int button_height = Scaled(14, duy, 8);
  int button_spacing = Scaled(4, dux, 4);
  plat::TSize text = canvas.TextExtent(msg);
  int block_width = text.cx + (icon ? 32 + horz_spacing : 0);
  int block_height = icon ? std::max(text.cy, 32) : text.cy;
  int n = static_cast<int>(captions.size());
  int row_width = n == 0 ? 0 : n * button_width + (n - 1) * button_spacing;

  TExpectedLayout e;
  e.client_width = std::max(block_width, row_width) + 2 * horz_margin;
  e.client_height = block_height + button_height + vert_spacing + 2 * vert_margin;
  if (icon) e.image = plat::Bounds(horz_margin, vert_margin, 32, 32);
  int label_left = horz_margin + block_width - text.cx;
  if (right_to_left) label_left = e.client_width - label_left - text.cx;
  e.label = plat::Bounds(label_left, vert_margin, text.cx, text.cy);
  int x = (e.client_width - row_width) / 2;
  for (int i = 0; i < n; ++i) {
    e.buttons.push_back(
        plat::Bounds(x, block_height + vert_margin + vert_spacing, button_width, button_height));
    x += button_width + button_spacing;
  }
  return e;
}

TEST_F(TranslatedDialogTest, LayoutFollowsTheMeasuredFont) {
  struct Row {
    const char* rule;
    plat::TMsgDlgType type;
    TMsgDlgButtons buttons;
    const char* msg;
    int owner_font_height;  // 0: the component's owner is no form
    const char* german_ok;  // the German caption of OK
    bool right_to_left;
  } rows[] = {
      // clang-format off
      {"the demo's confirmation with No, OK, Cancel and Yes to all",
       plat::mtConfirmation, TMsgDlgButtons::FromBits(0x20E), "Test message in German!", -11, "OK",
       false},
      {"the owner form's font sets the dialog units",
       plat::mtWarning, {plat::mbOK, plat::mbCancel}, "Achtung", -19, "OK", false},
      {"an owner that is no form leaves the dialog its own font",
       plat::mtError, {plat::mbYes, plat::mbNo}, "Fehler", 0, "OK", false},
      {"an empty button set: the message block alone sets the width",
       plat::mtInformation, {}, "Nur eine Nachricht ohne Knoepfe", -11, "OK", false},
      {"custom kind: no icon, the label at the margin",
       plat::mtCustom, {plat::mbOK}, "Eigenes", -11, "OK", false},
      {"a long single-word caption widens every button",
       plat::mtConfirmation, {plat::mbYes, plat::mbOK, plat::mbCancel}, "m", -11,
       "Selbstverst\xE4ndlichkeitspr\xFC" "fung", false},
      {"a row of all eleven buttons is wider than the message",
       plat::mtWarning, TMsgDlgButtons::FromBits(0x7FF), "m", -11, "OK", false},
      {"right to left: the label is mirrored in the client area",
       plat::mtConfirmation, {plat::mbOK}, "Spiegel", -13, "OK", true},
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

    plat::Owned<plat::TForm> plain(new plat::TForm(nullptr));  // the font a dialog has of its own
    plat::TFont* font =
        row.owner_font_height != 0 ? static_cast<plat::TForm*>(owner.get())->Font() : plain->Font();
    EXPECT_EQ(dlg->Font()->Height(), font->Height());
    EXPECT_EQ(dlg->Font()->Name(), font->Name());
    std::vector<std::string> captions;
    for (int k = plat::mbYes; k <= plat::mbHelp; ++k) {
      if (!row.buttons.Contains(static_cast<plat::TMsgDlgBtn>(k))) continue;
      captions.push_back(k == plat::mbOK ? row.german_ok : GermanCaption(kCaptionIdents[k]));
    }
    bool icon = row.type != plat::mtCustom;
    TExpectedLayout e = ExpectedLayout(font, row.msg, icon, captions, row.right_to_left);

    EXPECT_EQ(dlg->ClientWidth(), e.client_width);
    EXPECT_EQ(dlg->ClientHeight(), e.client_height);
    EXPECT_EQ(dlg->Left(), 1280 / 2 - dlg->Width() / 2);
    EXPECT_EQ(dlg->Top(), 1024 / 2 - dlg->Height() / 2);
    auto* image = Named<plat::TImage>(*dlg, "Image");
    EXPECT_EQ(image != nullptr, icon);
    if (image != nullptr) {
      EXPECT_EQ(image->BoundsRect(), e.image);
    }
    auto* label = Named<plat::TLabel>(*dlg, "Message");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->BoundsRect(), e.label);
    EXPECT_EQ(label->Caption(), row.msg);
    EXPECT_TRUE(label->WordWrap());
    std::vector<TRect> buttons;
    for (int i = 0; i < dlg->ComponentCount(); ++i) {
      if (auto* b = plat::As<plat::TButton>(dlg->Components(i))) buttons.push_back(b->BoundsRect());
    }
    EXPECT_EQ(buttons, e.buttons);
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
