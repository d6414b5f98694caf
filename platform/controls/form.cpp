/*
 * Implements forms: registration with Screen and Application, published properties, showing and
 * positioning, the modal loop, closing, dialog keys and the callbacks from the window peer. State
 * changes reach the native window through NotifyPeer. The size of the client area is derived from
 * the outer bounds using fixed border insets. CreateForm is the factory that streams a derived
 * form's resource before firing OnCreate. A single process-wide hook can run inside every modal
 * loop.
 */
#include "platform/controls/form.h"

#include "platform/controls/application.h"
#include "platform/controls/menus.h"
#include "platform/controls/publish_controls.h"
#include "platform/controls/screen.h"
#include "platform/controls/std_controls.h"
#include "platform/rtl/exception.h"
#include "platform/streaming/form_reading.h"

namespace plat {

namespace {

// A function-local static holds one hook for the whole process, created on first use.
TModalFormHook& ModalHook() {
  static TModalFormHook hook;
  return hook;
}

// The font is written out only when the form does not take its parent's.
bool FontStored(TCustomForm& f) {
  return !f.ParentFont();
}

void DescribeForm(TTypeBuilder& b) {
  PublishBounds<TForm>(b);
  PublishCaption<TForm>(b);
  PublishAction<TForm>(b);
  PublishControlCommon<TForm>(b);
  // Redeclared defaults match the constructor (hidden, own font). ClientWidth and ClientHeight are
  // not stored because they derive from Width, Height and the border style.
  Publish<TForm>(b)
      .Redeclare("Visible")
      .Default(false)
      .Redeclare("ParentFont")
      .Default(false)
      .Redeclare("Font")
      .Stored(&FontStored)
      .Property("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl)
      .Property("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle)
      .Default(bsSizeable)
      .Property("ClientHeight", &TCustomForm::ClientHeight, &TCustomForm::SetClientHeight)
      .Stored(false)
      .Property("ClientWidth", &TCustomForm::ClientWidth, &TCustomForm::SetClientWidth)
      .Stored(false)
      .Property("FormStyle", &TCustomForm::FormStyle, &TCustomForm::SetFormStyle)
      .Default(fsNormal)
      .Property("HelpFile", &TCustomForm::HelpFile, &TCustomForm::SetHelpFile)
      .Property("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview)
      .Default(false)
      .Property("Menu", &TCustomForm::Menu, &TCustomForm::SetMenu)
      .Property("OldCreateOrder", &TCustomForm::OldCreateOrder, &TCustomForm::SetOldCreateOrder)
      .NoDefault()
      .Property("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch)
      .NoDefault()
      .Property("Position", &TCustomForm::Position, &TCustomForm::SetPosition)
      .Default(poDesigned)
      .Property("Scaled", &TCustomForm::Scaled, &TCustomForm::SetScaled)
      .Default(true)
      .Property("TextHeight", &TCustomForm::TextHeight, &TCustomForm::SetTextHeight)
      .NoDefault()
      .Property("WindowState", &TCustomForm::WindowState, &TCustomForm::SetWindowState)
      .Default(wsNormal)
      .Property("OnActivate", &TCustomForm::OnActivate)
      .Property("OnClose", &TCustomForm::OnClose)
      .Property("OnCloseQuery", &TCustomForm::OnCloseQuery)
      .Property("OnCreate", &TCustomForm::OnCreate)
      .Property("OnDeactivate", &TCustomForm::OnDeactivate)
      .Property("OnDestroy", &TCustomForm::OnDestroy)
      .Property("OnHide", &TCustomForm::OnHide)
      .Property("OnKeyDown", &TWinControl::OnKeyDown)
      .Property("OnKeyPress", &TWinControl::OnKeyPress)
      .Property("OnKeyUp", &TWinControl::OnKeyUp)
      .Property("OnPaint", &TCustomForm::OnPaint)
      .Property("OnResize", &TCustomForm::OnResize)
      .Property("OnShow", &TCustomForm::OnShow);
}

// Depth-first search of the buttons of a window tree.
TButton* FindButton(const TWinControl& parent, bool (TButton::*flag)() const) {
  for (int i = 0; i < parent.ControlCount(); ++i) {
    TControl* c = parent.Controls(i);
    // Depth-first search in child order: the first button whose flag is true wins, even one nested
    // deep inside an earlier container.
    if (auto* button = As<TButton>(c); button != nullptr && (button->*flag)()) return button;
    if (auto* wc = As<TWinControl>(c)) {
      if (TButton* found = FindButton(*wc, flag)) return found;
    }
  }
  return nullptr;
}

}  // namespace

TClass TCustomForm::StaticClass() {
  return DefineClass<TCustomForm>("TCustomForm");
}
TClass TForm::StaticClass() {
  return DefineClass<TForm>("TForm", &DescribeForm);
}

TModalFormHook SetModalFormHook(TModalFormHook hook) {
  // Returns the previous hook so that the caller can put it back.
  TModalFormHook old = std::move(ModalHook());
  ModalHook() = std::move(hook);
  return old;
}

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) {
  // Calls the base SetVisible directly, bypassing the form's override, which would position the
  // form, create its handle and fire OnShow.
  TControl::SetVisible(false);
  SetParentFont(false);
  SetParentColor(false);
  SetColor(clBtnFace);
  SetBounds(0, 0, 320, 240);
  if (Screen != nullptr) Screen->AddForm(this);
}

TCustomForm::~TCustomForm() {
  if (Screen != nullptr) Screen->RemoveForm(this);
  if (Application != nullptr) Application->FormDestroyed(this);
}

// OnDestroy runs while the form is still registered with Screen and Application; the
// deregistration follows, and only then the base teardown.
void TCustomForm::BeforeDestruction() {
  OnDestroy(this);
  if (Screen != nullptr) Screen->RemoveForm(this);
  if (Application != nullptr) Application->FormDestroyed(this);
  TWinControl::BeforeDestruction();
}

void TCustomForm::DoCreate() {
  OnCreate(this);
}

void TCustomForm::SetBorderStyle(TFormBorderStyle v) {
  if (v == border_style_) return;
  border_style_ = v;
  NotifyPeer(TPeerChange::Style);
}

void TCustomForm::SetWindowState(TWindowState v) {
  if (v == window_state_) return;
  window_state_ = v;
  NotifyPeer(TPeerChange::WindowState);
}

// The control must be another window on this form that can take focus. While loading, the CanFocus
// check is skipped, so a streamed ActiveControl is accepted before anything is visible.
void TCustomForm::SetActiveControl(TWinControl* control) {
  if (control == active_control_) return;
  if (control != nullptr && (control == this || control->GetParentForm() != this ||
                             (!IsLoading() && !control->CanFocus()))) {
    throw EInvalidOperation("Cannot focus a disabled or invisible window");
  }
  active_control_ = control;
  // The peer is told of the focus change only if the control already has one.
  if (control != nullptr && control->Peer() != nullptr)
    control->Peer()->Changed(TPeerChange::Focus);
}

void TCustomForm::SetOutlines(std::vector<TOutline> outlines) {
  outlines_ = std::move(outlines);
  NotifyPeer(TPeerChange::Outlines);
}

// A free notification makes Notification clear menu_ when the menu is destroyed; the old menu's
// notification is removed first.
void TCustomForm::SetMenu(TMainMenu* menu) {
  if (menu_ != nullptr) menu_->RemoveFreeNotification(this);
  menu_ = menu;
  if (menu != nullptr) menu->FreeNotification(this);
  NotifyPeer(TPeerChange::Menu);
}

// There is no equality check: every assignment reaches the peer, even one that sets the same value
// again.
void TCustomForm::SetModalResult(TModalResult v) {
  modal_result_ = v;
  NotifyPeer(TPeerChange::ModalResult);
}

// Fixed insets, not queried from the window system. Example: bsSizeable gives {4, 30, 4, 4}, so a
// 320 x 240 form has a 312 x 206 client area.
TRect TCustomForm::NonClientInsets() const {
  switch (border_style_) {
    case bsNone:
      return {0, 0, 0, 0};
    case bsDialog:
    case bsToolWindow:
    case bsSizeToolWin:
      return {3, 25, 3, 3};
    default:
      return {4, 30, 4, 4};
  }
}

int TCustomForm::ClientWidth() const {
  TRect n = NonClientInsets();
  return Width() - n.Left - n.Right;
}

int TCustomForm::ClientHeight() const {
  TRect n = NonClientInsets();
  return Height() - n.Top - n.Bottom;
}

// Example: SetClientWidth(312) on a bsDialog form sets Width to 312 + 3 + 3 = 318.
void TCustomForm::SetClientWidth(int v) {
  TRect n = NonClientInsets();
  SetWidth(v + n.Left + n.Right);
}

void TCustomForm::SetClientHeight(int v) {
  TRect n = NonClientInsets();
  SetHeight(v + n.Top + n.Bottom);
}

void TCustomForm::SetVisible(bool value) {
  if (value == Visible()) return;
  // During loading only the flag changes, so a streamed Visible = true does not show the form
  // before it is complete.
  if (IsLoading()) {
    TControl::SetVisible(value);
    return;
  }
  if (value) {
    // The position is applied only on the first show; later shows keep wherever the form was
    // moved.
    if (!positioned_) {
      positioned_ = true;
      ApplyPosition();
    }
    HandleNeeded();
    TControl::SetVisible(true);
    if (Screen != nullptr) Screen->SetActiveForm(this);
    OnShow(this);
  } else {
    TControl::SetVisible(false);
    if (Screen != nullptr && Screen->ActiveForm() == this) Screen->SetActiveForm(nullptr);
    OnHide(this);
  }
}

// poDesigned and other unlisted positions return without moving the form. The screen and desktop
// cases, and a centring target that is missing, leave area empty and fall back to the primary
// monitor.
void TCustomForm::ApplyPosition() {
  TRect area;
  switch (position_) {
    case poScreenCenter:
    case poDesktopCenter:
      break;
    case poMainFormCenter:
      if (Application != nullptr && Application->MainForm() != nullptr &&
          Application->MainForm() != this) {
        area = Application->MainForm()->BoundsRect();
      }
      break;
    case poOwnerFormCenter:
      if (auto* owner = As<TCustomForm>(Owner())) area = owner->BoundsRect();
      break;
    default:
      return;
  }
  if (area.IsEmpty()) {
    if (Screen == nullptr) return;
    area = Screen->PrimaryMonitor()->BoundsRect();
  }
  // Example: an area of (0, 0, 1920, 1080) and a 320 x 240 form give Left 800 and Top 420.
  SetBounds(area.Left + (area.Width() - Width()) / 2, area.Top + (area.Height() - Height()) / 2,
            Width(), Height());
}

void TCustomForm::Show() {
  SetVisible(true);
  NotifyPeer(TPeerChange::Focus);
}

TModalResult TCustomForm::ShowModal() {
  // A form that is already visible or already modal cannot enter a second modal loop.
  if (Visible() || modal_) throw EInvalidOperation("Cannot make a visible window modal");
  TCustomForm* previous = Screen != nullptr ? Screen->ActiveForm() : nullptr;
  modal_result_ = mrNone;
  modal_ = true;
  try {
    Show();
    // The hook is copied before the loop, so a SetModalFormHook call during the loop does not
    // change what this run calls.
    TModalFormHook hook = ModalHook();
    WindowSystem().RunModal(*this, [this, hook] {
      if (hook) hook(*this);
    });
  } catch (...) {
    // On an exception the modal flag is cleared and the form hidden before rethrowing, so the form
    // can be shown again.
    modal_ = false;
    SetVisible(false);
    throw;
  }
  modal_ = false;
  SetVisible(false);
  // The previous active form gets focus back only if it is still visible and is not this form.
  if (Screen != nullptr && previous != nullptr && previous != this && previous->Visible()) {
    Screen->SetActiveForm(previous);
  }
  return modal_result_;
}

bool TCustomForm::CloseQuery() {
  bool can_close = true;
  OnCloseQuery(this, can_close);
  return can_close;
}

void TCustomForm::Close() {
  // OnCloseQuery can veto the close, and OnClose can change the action, with caNone stopping it. A
  // modal form only gets mrCancel, which ends its loop whatever the action was. The main form
  // hides and terminates the application.
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  OnClose(this, action);
  if (action == caNone) return;
  if (modal_) {
    SetModalResult(mrCancel);
    return;
  }
  if (Application != nullptr && Application->MainForm() == this) {
    SetVisible(false);
    Application->Terminate();
    return;
  }
  switch (action) {
    case caHide:
      SetVisible(false);
      break;
    case caMinimize:
      SetWindowState(wsMinimized);
      break;
    case caFree:
      Release();
      break;
    default:
      break;
  }
}

void TCustomForm::Release() {
  if (Application != nullptr) Application->ReleaseForm(this);
}

TButton* TCustomForm::DefaultButton() const {
  return FindButton(*this, &TButton::Default);
}
TButton* TCustomForm::CancelButton() const {
  return FindButton(*this, &TButton::Cancel);
}

// Return clicks the focused button if the active control is one, else the default button; Escape
// clicks the cancel button. Other keys, or a missing, disabled or hidden button, return false so
// the key can be handled elsewhere.
bool TCustomForm::DialogKey(uint16_t key) {
  TButton* button = nullptr;
  if (key == VK_RETURN) {
    button = As<TButton>(active_control_);
    if (button == nullptr) button = DefaultButton();
  } else if (key == VK_ESCAPE) {
    button = CancelButton();
  }
  if (button == nullptr || !button->Enabled() || !button->Visible()) return false;
  button->Click();
  return true;
}

void TCustomForm::ActivateFromPeer() {
  if (Screen != nullptr) Screen->SetActiveForm(this);
  OnActivate(this);
}

// The canvas is bound to the device only for the length of OnPaint and is unbound on both the
// normal and the exception path.
void TCustomForm::PaintFromPeer(TCanvasDevice& device) {
  canvas_.SetDevice(&device);
  canvas_.Font()->Assign(Font());
  canvas_.Brush()->SetColor(Color());
  try {
    OnPaint(this);
  } catch (...) {
    canvas_.SetDevice(nullptr);
    throw;
  }
  canvas_.SetDevice(nullptr);
}

// The peer reports a client size; the insets turn it back into outer bounds before OnResize fires.
void TCustomForm::ResizeFromPeer(int client_width, int client_height) {
  TRect n = NonClientInsets();
  SetBounds(Left(), Top(), client_width + n.Left + n.Right, client_height + n.Top + n.Bottom);
  OnResize(this);
}

void TCustomForm::MoveFromPeer(int left, int top) {
  SetBounds(left, top, Width(), Height());
}

bool TCustomForm::SaveToPng(const std::string& file_name) {
  HandleNeeded();
  return peer_ != nullptr && peer_->SaveToPng(file_name);
}

void TCustomForm::GetChildren(const TGetChildProc& proc, TComponent* root) {
  TWinControl::GetChildren(proc, root);
  // Only when streaming this form as the root are the owned components without a parent, the
  // non-visual ones, passed to proc as well.
  if (root != this) return;
  for (int i = 0; i < ComponentCount(); ++i) {
    TComponent* c = Components(i);
    if (!c->HasParent()) proc(c);
  }
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  // Clears the stored pointers when the active control or the menu is being removed, so neither is
  // left dangling.
  if (operation != opRemove) return;
  if (component == active_control_) active_control_ = nullptr;
  if (component == menu_) menu_ = nullptr;
}

TCustomForm* CreateForm(TClass cls, TComponent* owner) {
  if (cls == nullptr || !cls->InheritsFrom(TCustomForm::StaticClass())) RaiseInvalidCast();
  Owned<TCustomForm> form(static_cast<TCustomForm*>(cls->Create(owner)));
  // TForm and TCustomForm themselves have no resource; any other class must find one, else the
  // Owned guard frees the form as the exception leaves.
  if (cls != TForm::StaticClass() && cls != TCustomForm::StaticClass()) {
    if (!InitInheritedComponent(form.get(), TForm::StaticClass())) {
      throw EResNotFound("Resource " + cls->Name() + " not found");
    }
  }
  form->DoCreate();
  return form.release();
}

}  // namespace plat
