/*
 * Defines the published properties and runtime behaviour of TButton, TLabel and TMemo. Each
 * StaticClass passes its Describe function to DefineClass. That function publishes the shared
 * property groups and then the class's own properties, most followed by a default equal to the
 * field initialiser or constructor setting. Setters return on an unchanged value, store the new
 * one and report the change through NotifyPeer. TLabel setters that alter the measured text call
 * AdjustBounds first.
 */
#include "platform/controls/std_controls.h"

#include "platform/controls/publish_controls.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/text_layout.h"

namespace plat {

namespace {

void DescribeButton(TTypeBuilder& b) {
  PublishBounds<TButton>(b);
  PublishCaption<TButton>(b);
  PublishAction<TButton>(b);
  PublishControlCommon<TButton>(b);
  PublishWinControlCommon<TButton>(b);
  // Re-publishes the inherited TabStop with a default of true, matching the SetTabStop(true) in
  // the constructor.
  Publish<TButton>(b)
      .Redeclare("TabStop")
      .Default(true)
      .Property("Cancel", &TButton::Cancel, &TButton::SetCancel)
      .Default(false)
      .Property("Default", &TButton::Default, &TButton::SetDefault)
      .Default(false)
      .Property("ModalResult", &TButton::ModalResult, &TButton::SetModalResult)
      .TypeName("TModalResult")
      .Default(0);
}

void DescribeLabel(TTypeBuilder& b) {
  PublishBounds<TLabel>(b);
  PublishCaption<TLabel>(b);
  PublishControlCommon<TLabel>(b);
  Publish<TLabel>(b)
      .Property("Alignment", &TLabel::Alignment, &TLabel::SetAlignment)
      .Default(taLeftJustify)
      .Property("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize)
      .Default(true)
      .Property("FocusControl", &TLabel::FocusControl, &TLabel::SetFocusControl)
      .Property("Layout", &TLabel::Layout, &TLabel::SetLayout)
      .Default(tlTop)
      .Property("ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar)
      .Default(true)
      .Property("Transparent", &TLabel::Transparent, &TLabel::SetTransparent)
      .Default(false)
      .Property("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap)
      .Default(false);
}

void DescribeMemo(TTypeBuilder& b) {
  PublishBounds<TMemo>(b);
  PublishControlCommon<TMemo>(b);
  PublishWinControlCommon<TMemo>(b);
  Publish<TMemo>(b)
      .Redeclare("TabStop")
      .Default(true)
      .Property("Alignment", &TMemo::Alignment, &TMemo::SetAlignment)
      .Default(taLeftJustify)
      .Property("Lines", &TMemo::Lines, &TMemo::SetLines)
      .Property("MaxLength", &TMemo::MaxLength, &TMemo::SetMaxLength)
      .Default(0)
      .Property("ReadOnly", &TMemo::ReadOnly, &TMemo::SetReadOnly)
      .Default(false)
      .Property("ScrollBars", &TMemo::ScrollBars, &TMemo::SetScrollBars)
      .Default(ssNone)
      .Property("WantReturns", &TMemo::WantReturns, &TMemo::SetWantReturns)
      .Default(true)
      .Property("WantTabs", &TMemo::WantTabs, &TMemo::SetWantTabs)
      .Default(false)
      .Property("WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap)
      .Default(true)
      .Property("OnChange", &TMemo::OnChange);
}

}  // namespace

TClass TButton::StaticClass() {
  return DefineClass<TButton>("TButton", &DescribeButton);
}
TClass TLabel::StaticClass() {
  return DefineClass<TLabel>("TLabel", &DescribeLabel);
}
TClass TMemo::StaticClass() {
  return DefineClass<TMemo>("TMemo", &DescribeMemo);
}

TButton::TButton(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  SetBounds(0, 0, 75, 25);
}

void TButton::SetDefault(bool v) {
  // The early return on an unchanged value means NotifyPeer fires only on a real change; the other
  // setters follow the same pattern.
  if (v == default_) return;
  default_ = v;
  NotifyPeer(TPeerChange::Style);
}

void TButton::Click() {
  // The form's ModalResult is set before the inherited Click runs, so the form already holds it
  // then. A button with mrNone, or one outside any form, leaves the form untouched.
  if (TCustomForm* form = GetParentForm(); form != nullptr && modal_result_ != mrNone) {
    form->SetModalResult(modal_result_);
  }
  TWinControl::Click();
}

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 65, 17);
}

uint32_t TLabel::TextFormat() const {
  // Example: word wrap on, ShowAccelChar off and taCenter give DT_EXPANDTABS | DT_WORDBREAK |
  // DT_NOPREFIX | DT_CENTER; taLeftJustify adds no alignment flag.
  uint32_t flags = DT_EXPANDTABS;
  if (word_wrap_) flags |= DT_WORDBREAK;
  if (!show_accel_char_) flags |= DT_NOPREFIX;
  if (alignment_ == taCenter) flags |= DT_CENTER;
  if (alignment_ == taRightJustify) flags |= DT_RIGHT;
  if (UseRightToLeftReading()) flags |= DT_RTLREADING;
  return flags;
}

void TLabel::AdjustBounds() {
  // Skipped while loading; Loaded calls it again once loading is done.
  if (!auto_size_ || IsLoading()) return;
  TCanvas canvas;
  canvas.Font()->Assign(const_cast<TLabel*>(this)->Font());
  // The measuring rect has the current width and zero height, and DT_CALCRECT makes DrawText set r
  // to the extent the text needs, so wrapped text breaks at the label's width.
  TRect r = Bounds(0, 0, Width(), 0);
  // An empty caption still takes the height of one line.
  std::string text = Caption().empty() ? std::string(" ") : Caption();
  canvas.DrawText(text, r, TextFormat() | DT_CALCRECT);
  int left = Left();
  int width = word_wrap_ ? Width() : r.Width();
  // Right-aligned text without wrapping keeps its right edge: Left 10, Width 100 and a measured
  // width of 60 give left 50 and width 60, and the edge stays at 110.
  if (!word_wrap_ && alignment_ == taRightJustify) left += Width() - width;
  SetBounds(left, Top(), width, r.Height());
}

void TLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustBounds();
}

void TLabel::FontChanged() {
  TGraphicControl::FontChanged();
  // A new font changes the text's extent, so the label is measured again after the base class has
  // handled the change.
  AdjustBounds();
}

void TLabel::SetAutoSize(bool v) {
  if (v == auto_size_) return;
  auto_size_ = v;
  AdjustBounds();
}

void TLabel::SetWordWrap(bool v) {
  if (v == word_wrap_) return;
  word_wrap_ = v;
  AdjustBounds();
  NotifyPeer(TPeerChange::Style);
}

void TLabel::SetAlignment(TAlignment v) {
  if (v == alignment_) return;
  alignment_ = v;
  NotifyPeer(TPeerChange::Style);
}

void TLabel::SetLayout(TTextLayoutKind v) {
  if (v == layout_) return;
  layout_ = v;
  NotifyPeer(TPeerChange::Style);
}

void TLabel::SetShowAccelChar(bool v) {
  if (v == show_accel_char_) return;
  show_accel_char_ = v;
  // DT_NOPREFIX decides how "&" is drawn, which changes the measured width, so the bounds are
  // recomputed before the peer hears of the text change.
  AdjustBounds();
  NotifyPeer(TPeerChange::Text);
}

void TLabel::SetTransparent(bool v) {
  if (v == transparent_) return;
  transparent_ = v;
  NotifyPeer(TPeerChange::Color);
}

void TLabel::SetFocusControl(TWinControl* v) {
  // The old control's free notification is dropped and the new one registered, so Notification can
  // clear focus_control_ when that control is freed.
  if (focus_control_ != nullptr) focus_control_->RemoveFreeNotification(this);
  focus_control_ = v;
  if (v != nullptr) v->FreeNotification(this);
}

void TLabel::Notification(TComponent* component, TOperation operation) {
  TGraphicControl::Notification(component, operation);
  if (operation == opRemove && component == focus_control_) focus_control_ = nullptr;
}

TMemo::TMemo(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  SetColor(clWindow);
  SetParentColor(false);
  SetBounds(0, 0, 185, 89);
  // Changes to lines_ made by code reach the window through NotifyPeer. While EditFromPeer applies
  // text from the window, from_peer_ suppresses that echo.
  lines_.SetOnChange([this](TObject*) {
    if (!from_peer_) NotifyPeer(TPeerChange::Text);
  });
}

TMemo::~TMemo() {
  // The callback captures this, and lines_ is destroyed after this body runs. Clearing the
  // callback keeps a change during that destruction from calling into the memo.
  lines_.SetOnChange(nullptr);
}

void TMemo::SetReadOnly(bool v) {
  if (v == read_only_) return;
  read_only_ = v;
  NotifyPeer(TPeerChange::Style);
}

void TMemo::SetWordWrap(bool v) {
  if (v == word_wrap_) return;
  word_wrap_ = v;
  NotifyPeer(TPeerChange::Style);
}

void TMemo::SetScrollBars(TScrollStyle v) {
  if (v == scroll_bars_) return;
  scroll_bars_ = v;
  NotifyPeer(TPeerChange::Style);
}

void TMemo::SetAlignment(TAlignment v) {
  if (v == alignment_) return;
  alignment_ = v;
  NotifyPeer(TPeerChange::Style);
}

void TMemo::EditFromPeer(const std::string& text) {
  // from_peer_ is reset both on success and when SetText throws, so a failed edit does not keep
  // suppressing later notifications. OnChange runs only after the lines have taken the text.
  from_peer_ = true;
  try {
    lines_.SetText(text);
  } catch (...) {
    from_peer_ = false;
    throw;
  }
  from_peer_ = false;
  OnChange(this);
}

}  // namespace plat
