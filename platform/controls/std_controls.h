// The standard controls: TButton (a push button with Default, Cancel and ModalResult), TLabel (a
// static text that sizes itself to its caption when AutoSize is on, wrapping at its width with
// WordWrap), and TMemo (multi-line text edited as Lines).
#pragma once

#include <string>

#include "platform/classes/strings.h"
#include "platform/controls/form.h"
#include "platform/controls/win_control.h"

namespace plat {

class TButton : public TWinControl {
  QL_CLASS(TButton, TWinControl)

 public:
  explicit TButton(TComponent* owner);

  // The default button answers Enter on its form; the cancel button Escape.
  bool Default() const noexcept { return default_; }
  void SetDefault(bool v);
  bool Cancel() const noexcept { return cancel_; }
  void SetCancel(bool v) noexcept { cancel_ = v; }
  // Clicking sets the form's ModalResult to this (when not mrNone), which ends a modal loop.
  TModalResult ModalResult() const noexcept { return modal_result_; }
  void SetModalResult(TModalResult v) noexcept { modal_result_ = v; }

  // Sets the form's ModalResult (when this one's is not mrNone), then raises the click.
  void Click() override;
  // The user pressed the button in its window.
  void ClickFromPeer() { Click(); }

 private:
  bool default_ = false;
  bool cancel_ = false;
  TModalResult modal_result_ = mrNone;
};

class TLabel : public TGraphicControl {
  QL_CLASS(TLabel, TGraphicControl)

 public:
  explicit TLabel(TComponent* owner);

  bool AutoSize() const noexcept { return auto_size_; }
  void SetAutoSize(bool v);
  bool WordWrap() const noexcept { return word_wrap_; }
  void SetWordWrap(bool v);
  TAlignment Alignment() const noexcept { return alignment_; }
  void SetAlignment(TAlignment v);
  TTextLayoutKind Layout() const noexcept { return layout_; }
  void SetLayout(TTextLayoutKind v);
  // With ShowAccelChar on, "&" marks the mnemonic character; off, it is shown as it is.
  bool ShowAccelChar() const noexcept { return show_accel_char_; }
  void SetShowAccelChar(bool v);
  bool Transparent() const noexcept { return transparent_; }
  void SetTransparent(bool v);
  TWinControl* FocusControl() const noexcept { return focus_control_; }
  void SetFocusControl(TWinControl* v);

  // The DrawText flags the label's text is measured and drawn with.
  uint32_t TextFormat() const;
  // Sizes the label to its caption when AutoSize is on (keeps the width when wrapping; keeps the
  // right edge for right-aligned text). Does nothing while loading.
  void AdjustBounds();
  void Loaded() override;
  void Notification(TComponent* component, TOperation operation) override;

 protected:
  void TextChanged() override { AdjustBounds(); }
  void FontChanged() override;

 private:
  bool auto_size_ = true;
  bool word_wrap_ = false;
  TAlignment alignment_ = taLeftJustify;
  TTextLayoutKind layout_ = tlTop;
  bool show_accel_char_ = true;
  bool transparent_ = false;
  TWinControl* focus_control_ = nullptr;
};

enum TScrollStyle : uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };
inline constexpr std::string_view kScrollStyleNames[] = {"ssNone", "ssHorizontal", "ssVertical",
                                                         "ssBoth"};
constexpr TEnumNames DescribeEnum(TScrollStyle) {
  return {"TScrollStyle", kScrollStyleNames};
}

class TMemo : public TWinControl {
  QL_CLASS(TMemo, TWinControl)

 public:
  explicit TMemo(TComponent* owner);
  ~TMemo() override;

  // The lines; assigning copies them. The memo's Text is the lines joined with CR LF.
  TStrings* Lines() noexcept { return &lines_; }
  void SetLines(TStrings* value) { lines_.Assign(value); }
  std::string Text() const override { return lines_.Text(); }
  void SetText(const std::string& value) override { lines_.SetText(value); }

  bool ReadOnly() const noexcept { return read_only_; }
  void SetReadOnly(bool v);
  bool WordWrap() const noexcept { return word_wrap_; }
  void SetWordWrap(bool v);
  TScrollStyle ScrollBars() const noexcept { return scroll_bars_; }
  void SetScrollBars(TScrollStyle v);
  TAlignment Alignment() const noexcept { return alignment_; }
  void SetAlignment(TAlignment v);
  int MaxLength() const noexcept { return max_length_; }
  void SetMaxLength(int v) noexcept { max_length_ = v; }
  bool WantReturns() const noexcept { return want_returns_; }
  void SetWantReturns(bool v) noexcept { want_returns_ = v; }
  bool WantTabs() const noexcept { return want_tabs_; }
  void SetWantTabs(bool v) noexcept { want_tabs_ = v; }

  TNotifyEvent OnChange;
  // The user edited the text in the window: the lines take it and OnChange runs.
  void EditFromPeer(const std::string& text);

 private:
  TStringList lines_;
  bool from_peer_ = false;
  bool read_only_ = false;
  bool word_wrap_ = true;
  TScrollStyle scroll_bars_ = ssNone;
  TAlignment alignment_ = taLeftJustify;
  int max_length_ = 0;
  bool want_returns_ = true;
  bool want_tabs_ = false;
};

}  // namespace plat
