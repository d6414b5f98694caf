// The platform's message dialog: a modal form with an icon, a word-wrapped message and a row of
// buttons, titled and captioned with the platform's resource strings (loaded through
// LoadResString while the dialog is built, so a redirection of resource strings reaches them).
//
// Layout, in dialog units of the dialog's font (DUx: the average width of the 52 letters A-Z a-z
// measured together, DUy: their height): margins 8/4 DUx and 8/8 DUy, spacings 10/4 DUx and
// 10/8 DUy, buttons at least 50/4 DUx wide (and as wide as the widest caption plus 8), 14/8 DUy
// high, 4/4 DUx apart; the message wrapped to half the screen's width beside a 32 x 32 icon; the
// dialog centred on the active form's monitor (else the primary one). The default button is OK,
// else Yes, else Retry; the cancel button Cancel, else No, else OK.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/controls/form.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/enum_names.h"
#include "platform/rtl/set.h"

namespace plat {

enum TMsgDlgType : uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
inline constexpr std::string_view kMsgDlgTypeNames[] = {"mtWarning", "mtError", "mtInformation",
                                                        "mtConfirmation", "mtCustom"};
constexpr TEnumNames DescribeEnum(TMsgDlgType) {
  return {"TMsgDlgType", kMsgDlgTypeNames};
}

enum TMsgDlgBtn : uint8_t {
  mbYes,
  mbNo,
  mbOK,
  mbCancel,
  mbAbort,
  mbRetry,
  mbIgnore,
  mbAll,
  mbNoToAll,
  mbYesToAll,
  mbHelp
};
inline constexpr std::string_view kMsgDlgBtnNames[] = {
    "mbYes",    "mbNo",  "mbOK",      "mbCancel",   "mbAbort", "mbRetry",
    "mbIgnore", "mbAll", "mbNoToAll", "mbYesToAll", "mbHelp"};
constexpr TEnumNames DescribeEnum(TMsgDlgBtn) {
  return {"TMsgDlgBtn", kMsgDlgBtnNames, "TMsgDlgButtons"};
}
using TMsgDlgButtons = TSet<TMsgDlgBtn>;
inline constexpr TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline constexpr TMsgDlgButtons mbYesAllNoAllCancel{mbYes, mbYesToAll, mbNo, mbNoToAll, mbCancel};
inline constexpr TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline constexpr TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};
inline constexpr TMsgDlgButtons mbAbortIgnore{mbAbort, mbIgnore};

// The modal result of a button kind (mbHelp: mrNone, it does not close the dialog), the name of
// its component in the dialog ("Yes", "NoToAll", ...), and the resource string of its caption.
TModalResult MsgDlgButtonResult(TMsgDlgBtn button);
std::string_view MsgDlgButtonName(TMsgDlgBtn button);
uint16_t MsgDlgButtonCaptionId(TMsgDlgBtn button);
// The resource string of a dialog kind's title (mtCustom has none: 0), and its system icon (0).
uint16_t MsgDlgTitleId(TMsgDlgType type);
int MsgDlgIconId(TMsgDlgType type);

// The figures of a message dialog's layout (see the file comment), for the given canvas font.
struct TMessageDialogLayout {
  int HorzMargin = 0;
  int VertMargin = 0;
  int HorzSpacing = 0;
  int VertSpacing = 0;
  int ButtonWidth = 0;
  int ButtonHeight = 0;
  int ButtonSpacing = 0;
  int TextWidth = 0;  // of the wrapped message
  int TextHeight = 0;
  int IconTextWidth = 0;
  int IconTextHeight = 0;
  int ButtonRowWidth = 0;
  int ClientWidth = 0;
  int ClientHeight = 0;
};
// Measures with canvas's font: the message wrapped to half of screen_width (tabs expanded), the
// button captions on one line with "&" as the mnemonic prefix.
TMessageDialogLayout MeasureMessageDialog(TCanvas& canvas, std::string_view message, bool has_icon,
                                          std::span<const std::string> button_captions,
                                          int screen_width);

// Centres dialog by its outer size on the monitor of the active form, else on the primary monitor
// (1280 x 1024 without a screen): Left = monitor width / 2 - Width / 2, Top likewise. The monitor's
// own position on the desktop is not added.
void CentreMessageDialog(TCustomForm& dialog);

// The dialog's default and cancel buttons among buttons (see the file comment).
TMsgDlgBtn DefaultMsgDlgButton(TMsgDlgButtons buttons);
TMsgDlgBtn CancelMsgDlgButton(TMsgDlgButtons buttons);

// Builds the dialog (owned by the application, not shown): components "Image" (without one for
// mtCustom), "Message" and one button per kind in the set, named by MsgDlgButtonName.
TForm* CreateMessageDialog(std::string_view message, TMsgDlgType type, TMsgDlgButtons buttons);
// Shows a message dialog modally and returns the modal result of the button that closed it. X and
// Y below 0 keep the centring on that axis. The dialog is freed before returning.
int MessageDlg(std::string_view message, TMsgDlgType type, TMsgDlgButtons buttons, int help_ctx);
int MessageDlgPos(std::string_view message, TMsgDlgType type, TMsgDlgButtons buttons, int help_ctx,
                  int x, int y);
int MessageDlgPosHelp(std::string_view message, TMsgDlgType type, TMsgDlgButtons buttons,
                      int help_ctx, int x, int y, const std::string& help_file);
// A message dialog of kind mtCustom with an OK button.
void ShowMessage(std::string_view message);

}  // namespace plat
