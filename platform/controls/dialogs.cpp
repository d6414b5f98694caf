/*
 * Builds and runs the platform's message dialog. A fixed table turns each button kind into a
 * component name, a caption resource and a modal result. MeasureMessageDialog derives every size
 * from the dialog's font. CreateMessageDialog loads the captions, measures, sizes and centres the
 * form, and then places an optional icon, the message label and the buttons. The MessageDlg family
 * creates the dialog, applies the help settings and any explicit position, shows it modally and
 * frees it.
 */
#include "platform/controls/dialogs.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/classes/resstrings.h"
#include "platform/controls/application.h"
#include "platform/controls/image.h"
#include "platform/controls/screen.h"
#include "platform/controls/std_controls.h"
#include "platform/graphics/icon.h"
#include "platform/graphics/text_layout.h"

namespace plat {

namespace {

// One row per button kind: the component name, the resource id of its caption, and the modal
// result the button sets.
struct TButtonKind {
  std::string_view name;
  uint16_t caption;
  TModalResult result;
};

// Indexed directly by TMsgDlgBtn, so the eleven rows must keep the enum's order from mbYes (0) to
// mbHelp (10).
constexpr std::array<TButtonKind, 11> kButtons = {{
    {"Yes", SMsgDlgYes, mrYes},
    {"No", SMsgDlgNo, mrNo},
    {"OK", SMsgDlgOK, mrOk},
    {"Cancel", SMsgDlgCancel, mrCancel},
    {"Abort", SMsgDlgAbort, mrAbort},
    {"Retry", SMsgDlgRetry, mrRetry},
    {"Ignore", SMsgDlgIgnore, mrIgnore},
    {"All", SMsgDlgAll, mrAll},
    {"NoToAll", SMsgDlgNoToAll, mrNoToAll},
    {"YesToAll", SMsgDlgYesToAll, mrYesToAll},
    {"Help", SMsgDlgHelp, mrNone},
}};

// Each call goes through LoadResString, and nothing is cached, so every dialog picks up the
// current strings.
std::string LoadPlatformString(uint16_t id) {
  TResStringRec rec(PlatformInstance(), id);
  return LoadResString(&rec);
}

}  // namespace

TModalResult MsgDlgButtonResult(TMsgDlgBtn button) {
  return kButtons[button].result;
}
std::string_view MsgDlgButtonName(TMsgDlgBtn button) {
  return kButtons[button].name;
}
uint16_t MsgDlgButtonCaptionId(TMsgDlgBtn button) {
  return kButtons[button].caption;
}

// mtCustom and any other value give 0; CreateMessageDialog never loads a title for mtCustom and
// uses the application's title instead.
uint16_t MsgDlgTitleId(TMsgDlgType type) {
  switch (type) {
    case mtWarning:
      return SMsgDlgWarning;
    case mtError:
      return SMsgDlgError;
    case mtInformation:
      return SMsgDlgInformation;
    case mtConfirmation:
      return SMsgDlgConfirm;
    default:
      return 0;
  }
}

// A result of 0 means no icon: the caller then measures without one and creates no Image
// component.
int MsgDlgIconId(TMsgDlgType type) {
  switch (type) {
    case mtWarning:
      return IDI_EXCLAMATION;
    case mtError:
      return IDI_HAND;
    case mtInformation:
      return IDI_ASTERISK;
    case mtConfirmation:
      return IDI_QUESTION;
    default:
      return 0;
  }
}

TMessageDialogLayout MeasureMessageDialog(TCanvas& canvas, std::string_view message, bool has_icon,
                                          std::span<const std::string> button_captions,
                                          int screen_width) {
  TSize letters = canvas.TextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // Example: if the 52 letters measure 416 x 16 pixels, then dux is 8 and duy is 16, which gives
  // HorzMargin 16, HorzSpacing 20, ButtonWidth 100, ButtonSpacing 8, VertMargin 16, VertSpacing 20
  // and ButtonHeight 28.
  int dux = letters.cx / 52;
  int duy = letters.cy;
  TMessageDialogLayout l;
  l.HorzMargin = MulDiv(8, dux, 4);
  l.VertMargin = MulDiv(8, duy, 8);
  l.HorzSpacing = MulDiv(10, dux, 4);
  l.VertSpacing = MulDiv(10, duy, 8);
  l.ButtonWidth = MulDiv(50, dux, 4);
  for (const std::string& caption : button_captions) {
    // An empty rectangle with DT_CALCRECT makes DrawText measure instead of draw and widens r to
    // the caption's extent; 8 pixels of padding are then added.
    TRect r = Rect(0, 0, 0, 0);
    canvas.DrawText(caption, r, DT_CALCRECT | DT_LEFT | DT_SINGLELINE);
    l.ButtonWidth = std::max(l.ButtonWidth, r.Right - r.Left + 8);
  }
  l.ButtonHeight = MulDiv(14, duy, 8);
  l.ButtonSpacing = MulDiv(4, dux, 4);
  // The width is fixed at half the screen and the height starts at 0; DT_WORDBREAK wraps the
  // message within that width, and DT_CALCRECT sets Right and Bottom to the wrapped extent, so a
  // short message comes out narrower than the limit.
  TRect text = Rect(0, 0, screen_width / 2, 0);
  canvas.DrawText(message, text, DT_EXPANDTABS | DT_CALCRECT | DT_WORDBREAK);
  l.TextWidth = text.Right;
  l.TextHeight = text.Bottom;
  l.IconTextWidth = l.TextWidth;
  l.IconTextHeight = l.TextHeight;
  if (has_icon) {
    // The 32-pixel icon sits to the left of the text, one HorzSpacing away, and the block is at
    // least as tall as the icon.
    l.IconTextWidth += 32 + l.HorzSpacing;
    l.IconTextHeight = std::max(l.IconTextHeight, 32);
  }
  int n = static_cast<int>(button_captions.size());
  // Example: three 100-pixel buttons with spacing 8 give 3*100 + 2*8 = 316; the n == 0 case avoids
  // a negative width of -8.
  l.ButtonRowWidth = n == 0 ? 0 : n * l.ButtonWidth + (n - 1) * l.ButtonSpacing;
  // Example: text 200 wide with an icon gives IconTextWidth 252; against a 316 button row this
  // makes the client 316 + 2*16 = 348 wide.
  l.ClientWidth = std::max(l.IconTextWidth, l.ButtonRowWidth) + 2 * l.HorzMargin;
  l.ClientHeight = l.IconTextHeight + l.ButtonHeight + l.VertSpacing + 2 * l.VertMargin;
  return l;
}

void CentreMessageDialog(TCustomForm& dialog) {
  TMonitor* monitor = nullptr;
  // The global Screen may be null, and so may the result; either way the fixed size below is used.
  if (TScreen* screen = Screen; screen != nullptr) {
    monitor = screen->ActiveForm() != nullptr
                  ? screen->MonitorFromRect(screen->ActiveForm()->BoundsRect())
                  : screen->PrimaryMonitor();
  }
  int mon_w = monitor != nullptr ? monitor->Width() : 1280;
  int mon_h = monitor != nullptr ? monitor->Height() : 1024;
  dialog.SetLeft(mon_w / 2 - dialog.Width() / 2);
  dialog.SetTop(mon_h / 2 - dialog.Height() / 2);
}

TMsgDlgBtn DefaultMsgDlgButton(TMsgDlgButtons buttons) {
  if (buttons.Contains(mbOK)) return mbOK;
  if (buttons.Contains(mbYes)) return mbYes;
  // If the set holds neither OK nor Yes, mbRetry is returned even when it is not in the set; then
  // no button is made default and no ActiveControl is set.
  return mbRetry;
}

TMsgDlgBtn CancelMsgDlgButton(TMsgDlgButtons buttons) {
  if (buttons.Contains(mbCancel)) return mbCancel;
  if (buttons.Contains(mbNo)) return mbNo;
  return mbOK;
}

TForm* CreateMessageDialog(std::string_view message, TMsgDlgType type, TMsgDlgButtons buttons) {
  Owned<TForm> dialog(new TForm(Application));
  dialog->SetBiDiMode(Application != nullptr ? Application->BiDiMode() : bdLeftToRight);
  dialog->SetBorderStyle(bsDialog);
  dialog->SetPosition(poDesigned);
  TCanvas* canvas = dialog->Canvas();
  // The canvas must carry the dialog's font before measuring, or the dialog units would come from
  // a different font.
  canvas->Font()->Assign(dialog->Font());

  std::vector<TMsgDlgBtn> kinds;
  std::vector<std::string> captions;
  // The loop runs in enum order, so the buttons always appear as Yes, No, OK, ... Help whatever
  // order the set was written in; kinds and captions stay parallel by index.
  for (int k = mbYes; k <= mbHelp; ++k) {
    auto kind = static_cast<TMsgDlgBtn>(k);
    if (!buttons.Contains(kind)) continue;
    kinds.push_back(kind);
    captions.push_back(LoadPlatformString(MsgDlgButtonCaptionId(kind)));
  }
  int icon_id = MsgDlgIconId(type);
  int screen_width = Screen != nullptr ? Screen->Width() : 1280;
  TMessageDialogLayout l =
      MeasureMessageDialog(*canvas, message, icon_id != 0, captions, screen_width);

  dialog->SetClientWidth(l.ClientWidth);
  dialog->SetClientHeight(l.ClientHeight);
  // Centring reads Width and Height, so it has to follow the client sizing.
  CentreMessageDialog(*dialog);

  if (type == mtCustom) {
    dialog->SetCaption(Application != nullptr ? Application->Title() : std::string());
  } else {
    dialog->SetCaption(LoadPlatformString(MsgDlgTitleId(type)));
  }

  if (icon_id != 0) {
    auto* image = new TImage(dialog.get());
    image->SetName("Image");
    image->SetParent(dialog.get());
    image->Picture()->Icon()->LoadSystemIcon(icon_id);
    image->SetBounds(l.HorzMargin, l.VertMargin, 32, 32);
  }

  auto* label = new TLabel(dialog.get());
  label->SetName("Message");
  label->SetParent(dialog.get());
  label->SetWordWrap(true);
  label->SetCaption(std::string(message));
  // The label is sized once first so that Width() holds the text width when the right-to-left
  // mirror below is computed.
  label->SetBounds(0, 0, l.TextWidth, l.TextHeight);
  label->SetBiDiMode(dialog->BiDiMode());
  // The text is placed at the right of the icon-and-text block. Example: IconTextWidth 252 and
  // TextWidth 200 give left = 16 + 52 = 68; with no icon the difference is 0.
  int left = l.HorzMargin + (l.IconTextWidth - l.TextWidth);
  // For right-to-left reading, the position is mirrored across the client area: 348 - 68 - 200 =
  // 80.
  if (label->UseRightToLeftReading()) left = l.ClientWidth - left - label->Width();
  label->SetBounds(left, l.VertMargin, l.TextWidth, l.TextHeight);

  TMsgDlgBtn default_button = DefaultMsgDlgButton(buttons);
  TMsgDlgBtn cancel_button = CancelMsgDlgButton(buttons);
  // Starting x centres the button row; with a 348 client and a 316 row, it is 16.
  int x = (l.ClientWidth - l.ButtonRowWidth) / 2;
  int top = l.IconTextHeight + l.VertMargin + l.VertSpacing;
  for (size_t i = 0; i < kinds.size(); ++i) {
    TMsgDlgBtn kind = kinds[i];
    auto* button = new TButton(dialog.get());
    button->SetName(std::string(MsgDlgButtonName(kind)));
    button->SetParent(dialog.get());
    button->SetCaption(captions[i]);
    button->SetModalResult(MsgDlgButtonResult(kind));
    if (kind == default_button) {
      button->SetDefault(true);
      dialog->SetActiveControl(button);
    }
    if (kind == cancel_button) button->SetCancel(true);
    button->SetBounds(x, top, l.ButtonWidth, l.ButtonHeight);
    x += l.ButtonWidth + l.ButtonSpacing;
    // The Help button's modal result is mrNone, so a click does not close the dialog; the handler
    // captures the form, which owns the button and so outlives it.
    if (kind == mbHelp) {
      TForm* form = dialog.get();
      button->OnClick = [form](TObject*) {
        if (Application != nullptr) Application->HelpContext(form->HelpContext());
      };
    }
  }
  return dialog.release();
}

int MessageDlg(std::string_view message, TMsgDlgType type, TMsgDlgButtons buttons, int help_ctx) {
  return MessageDlgPosHelp(message, type, buttons, help_ctx, -1, -1, std::string());
}

int MessageDlgPos(std::string_view message, TMsgDlgType type, TMsgDlgButtons buttons, int help_ctx,
                  int x, int y) {
  return MessageDlgPosHelp(message, type, buttons, help_ctx, x, y, std::string());
}

int MessageDlgPosHelp(std::string_view message, TMsgDlgType type, TMsgDlgButtons buttons,
                      int help_ctx, int x, int y, const std::string& help_file) {
  // The Owned guard frees the dialog whether ShowModal returns or throws.
  Owned<TForm> dialog(CreateMessageDialog(message, type, buttons));
  dialog->SetHelpContext(help_ctx);
  dialog->SetHelpFile(help_file);
  // Only a coordinate of 0 or more overrides the centring done at creation, one axis at a time.
  if (x >= 0) dialog->SetLeft(x);
  if (y >= 0) dialog->SetTop(y);
  return dialog->ShowModal();
}

void ShowMessage(std::string_view message) {
  MessageDlg(message, mtCustom, {mbOK}, 0);
}

}  // namespace plat
