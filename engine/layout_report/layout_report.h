// The layout report: the visible controls of a window whose text (translated or, in test mode,
// pseudo-translated) is wider than the room its control gives it. It checks what the window shows
// now; switching the language or test mode first is the caller's part.
#pragma once

#include <string>
#include <vector>

namespace plat {
class TCustomForm;
class TControl;
class TCustomListControl;
}  // namespace plat

namespace ql {

struct TLayoutIssue {
  std::string window;     // the window's Name
  std::string component;  // the control's Name (the window's own for its caption)
  std::string property;   // "Caption", or "Items[<index>]"
  std::string text;       // the text as shown, in the window's code page
  int text_width = 0;     // pixels the text needs in the control's font
  int room = 0;           // pixels the control gives it
  plat::TControl* control = nullptr;
};

// Pixels a button's frame takes from its caption's room, on both sides together.
inline constexpr int kButtonMargin = 8;
// Pixels a check box's box and gap take from its caption's room.
inline constexpr int kCheckBoxMark = 20;
// Pixels a list's frame and text indent take from an item's room.
inline constexpr int kListMargin = 6;
// Pixels a title bar keeps for its icon and its three buttons.
inline constexpr int kTitleBarReserve = 110;

// The issues of form in the order of its components (the form's own caption first): captions of
// buttons, check boxes and of labels that neither size themselves nor wrap, items of list boxes and
// combo boxes, and the form caption against its title bar. Only controls that are visible, with all
// their parents below the window, are checked (the window itself may be hidden); the ampersand of a
// caption's accelerator takes no room.
std::vector<TLayoutIssue> ReportTruncatedTexts(plat::TCustomForm* form);
// The rules the report measures by, for callers that check a text before it is shown:
// The pixels control gives its caption (a form: its title bar), or -1 for controls whose caption
// the report does not check (labels that size themselves or wrap, controls without a caption).
int CaptionRoom(const plat::TControl* control);
// The pixels a list box or combo box gives each of its items.
int ItemRoom(const plat::TCustomListControl* list);
// The pixels text needs in control's font.
int TextWidthIn(plat::TControl* control, std::string_view text);
// The caption as it shows: "&&" shows one ampersand, a single "&" none.
std::string ShownCaption(std::string_view caption);

// One line per issue: "<window>.<component>.<property>: needs <w> px, has <r> px: <text>".
std::string FormatLayoutIssue(const TLayoutIssue& issue);

}  // namespace ql
