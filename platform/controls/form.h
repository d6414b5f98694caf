// TCustomForm and TForm: a top-level window with a caption, a border, a position, a window state,
// an active control and a modal result. Its Left and Top are screen coordinates and Width and
// Height its outer size; its controls sit in its client area, which the border insets (see
// NonClientInsets).
//
// Showing: Show makes the window visible (creating the peers of the whole tree). ShowModal shows it
// modally and runs a modal loop until ModalResult is not zero, then hides it and returns the
// result; before the loop waits, the process-wide modal-form hook (if set) is given the form, so a
// test can look at it and close it by setting ModalResult or clicking one of its buttons (without a
// window system, a modal form the hook leaves open raises EInvalidOperation rather than wait
// forever). Close asks OnCloseQuery and OnClose; a modal form then gets ModalResult mrCancel.
// Release frees the form once control is back in the message loop (deferred, so a form may release
// itself from its own handler).
//
// Keys: Enter clicks the focused button, or else the form's default button; Escape clicks the
// cancel button (DialogKey).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/controls/win_control.h"
#include "platform/graphics/canvas.h"

namespace plat {

class TMainMenu;
class TButton;

enum TFormBorderStyle : uint8_t {
  bsNone,
  bsSingle,
  bsSizeable,
  bsDialog,
  bsToolWindow,
  bsSizeToolWin
};
inline constexpr std::string_view kFormBorderStyleNames[] = {
    "bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"};
constexpr TEnumNames DescribeEnum(TFormBorderStyle) {
  return {"TFormBorderStyle", kFormBorderStyleNames};
}

enum TPosition : uint8_t {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};
inline constexpr std::string_view kPositionNames[] = {
    "poDesigned",     "poDefault",       "poDefaultPosOnly", "poDefaultSizeOnly",
    "poScreenCenter", "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"};
constexpr TEnumNames DescribeEnum(TPosition) {
  return {"TPosition", kPositionNames};
}

enum TWindowState : uint8_t { wsNormal, wsMinimized, wsMaximized };
inline constexpr std::string_view kWindowStateNames[] = {"wsNormal", "wsMinimized", "wsMaximized"};
constexpr TEnumNames DescribeEnum(TWindowState) {
  return {"TWindowState", kWindowStateNames};
}

enum TFormStyle : uint8_t { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
inline constexpr std::string_view kFormStyleNames[] = {"fsNormal", "fsMDIChild", "fsMDIForm",
                                                       "fsStayOnTop"};
constexpr TEnumNames DescribeEnum(TFormStyle) {
  return {"TFormStyle", kFormStyleNames};
}

enum TCloseAction : uint8_t { caNone, caHide, caFree, caMinimize };
inline constexpr std::string_view kCloseActionNames[] = {"caNone", "caHide", "caFree",
                                                         "caMinimize"};
constexpr TEnumNames DescribeEnum(TCloseAction) {
  return {"TCloseAction", kCloseActionNames};
}

using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
inline constexpr TModalResult mrAll = 8;
inline constexpr TModalResult mrNoToAll = 9;
inline constexpr TModalResult mrYesToAll = 10;

// A frame a form draws above all its controls: a program's marks on them (the control under the
// pointer, texts that do not fit, ...).
struct TOutline {
  TRect bounds;  // client coordinates of the marked area; the frame is drawn around it
  TColor color = clRed;
  int width = 2;
  std::string label;  // when not empty, shown in a box below the frame (8-bit text of the form's
                      // font charset)
};

using TCloseEvent = TEvent<TObject*, TCloseAction&>;
using TCloseQueryEvent = TEvent<TObject*, bool&>;

class TCustomForm : public TWinControl {
  QL_CLASS(TCustomForm, TWinControl)

 public:
  // A form without any form resource (the platform's "create new").
  explicit TCustomForm(TComponent* owner);
  ~TCustomForm() override;
  void BeforeDestruction() override;

  TFormBorderStyle BorderStyle() const noexcept { return border_style_; }
  void SetBorderStyle(TFormBorderStyle v);
  TPosition Position() const noexcept { return position_; }
  void SetPosition(TPosition v) noexcept { position_ = v; }
  TWindowState WindowState() const noexcept { return window_state_; }
  void SetWindowState(TWindowState v);
  TFormStyle FormStyle() const noexcept { return form_style_; }
  void SetFormStyle(TFormStyle v) noexcept { form_style_ = v; }
  const std::string& HelpFile() const noexcept { return help_file_; }
  void SetHelpFile(const std::string& v) { help_file_ = v; }
  TWinControl* ActiveControl() const noexcept { return active_control_; }
  // Raises EInvalidOperation "Cannot focus a disabled or invisible window" for a control that is
  // not on this form or cannot take the focus (while not loading).
  void SetActiveControl(TWinControl* control);
  TMainMenu* Menu() const noexcept { return menu_; }
  void SetMenu(TMainMenu* menu);
  TModalResult ModalResult() const noexcept { return modal_result_; }
  void SetModalResult(TModalResult v);
  bool KeyPreview() const noexcept { return key_preview_; }
  void SetKeyPreview(bool v) noexcept { key_preview_ = v; }
  bool OldCreateOrder() const noexcept { return old_create_order_; }
  void SetOldCreateOrder(bool v) noexcept { old_create_order_ = v; }
  int PixelsPerInch() const noexcept { return pixels_per_inch_; }
  void SetPixelsPerInch(int v) noexcept { pixels_per_inch_ = v; }
  int TextHeight() const noexcept { return text_height_; }
  void SetTextHeight(int v) noexcept { text_height_ = v; }
  bool Scaled() const noexcept { return scaled_; }
  void SetScaled(bool v) noexcept { scaled_ = v; }

  // Border widths of the window frame: Left, Top (caption bar included), Right, Bottom.
  TRect NonClientInsets() const;
  int ClientWidth() const override;
  int ClientHeight() const override;
  void SetClientWidth(int v) override;
  void SetClientHeight(int v) override;

  // The frames drawn above every control, replacing those set before (empty: none). They belong to
  // the window's picture (SaveToPng) like its controls.
  void SetOutlines(std::vector<TOutline> outlines);
  const std::vector<TOutline>& Outlines() const noexcept { return outlines_; }

  // The canvas for OnPaint; it draws while the window paints and measures at any time.
  TCanvas* Canvas() noexcept { return &canvas_; }

  void Show();
  TModalResult ShowModal();
  void Close();
  void Release();
  bool Modal() const noexcept { return modal_; }
  void SetVisible(bool value) override;

  // Enter: clicks the focused button or else the default button; Escape: the cancel button. True
  // when a button was clicked.
  virtual bool DialogKey(uint16_t key);
  TButton* DefaultButton() const;
  TButton* CancelButton() const;

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnPaint;
  TNotifyEvent OnResize;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

  // Runs OnCreate (CreateForm calls it once the form is read).
  virtual void DoCreate();
  // From the window system: the user asked to close the window; it became the active window;
  // it must paint its client area through device; its size changed.
  void CloseFromPeer() { Close(); }
  void ActivateFromPeer();
  void PaintFromPeer(TCanvasDevice& device);
  void ResizeFromPeer(int client_width, int client_height);
  // From the window system: the user moved the window (Left and Top follow); the user maximized,
  // minimized or restored it (WindowState follows, without being applied to the window again).
  void MoveFromPeer(int left, int top);
  void WindowStateFromPeer(TWindowState state) noexcept { window_state_ = state; }

  // Writes the form's client area as it shows now to a PNG file (creating its window when needed);
  // false without a window system that can.
  bool SaveToPng(const std::string& file_name);

  bool CloseQuery();
  // The controls first, then the components of root that have no parent (menus, action lists,
  // non-visual components).
  void GetChildren(const TGetChildProc& proc, TComponent* root) override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  // Places the form by its Position when it is first shown: centred on the primary monitor, the
  // main form or the owner form; the other positions leave the bounds alone.
  void ApplyPosition();

  TFormBorderStyle border_style_ = bsSizeable;
  TPosition position_ = poDesigned;
  TWindowState window_state_ = wsNormal;
  TFormStyle form_style_ = fsNormal;
  std::string help_file_;
  TWinControl* active_control_ = nullptr;
  TMainMenu* menu_ = nullptr;
  TModalResult modal_result_ = mrNone;
  bool key_preview_ = false;
  bool old_create_order_ = false;
  int pixels_per_inch_ = 96;
  int text_height_ = 13;
  bool scaled_ = true;
  bool modal_ = false;
  bool positioned_ = false;
  TCanvas canvas_;
  std::vector<TOutline> outlines_;
};

class TForm : public TCustomForm {
  QL_CLASS(TForm, TCustomForm)

 public:
  explicit TForm(TComponent* owner) : TCustomForm(owner) {}
};

// Creates a form of cls (a TCustomForm class) owned by owner, fills it from the form resources of
// its class and its ancestors up to TForm (a platform form class itself reads none), then runs its
// OnCreate. Errors of reading pass to the caller; the form is then freed.
TCustomForm* CreateForm(TClass cls, TComponent* owner);

// Called with each form that ShowModal shows, once it is shown and before the modal loop waits.
using TModalFormHook = std::function<void(TCustomForm& form)>;
// Installs hook (empty: none) and returns the previous one.
TModalFormHook SetModalFormHook(TModalFormHook hook);

}  // namespace plat
