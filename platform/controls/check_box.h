// TCheckBox: a caption with a box the user ticks or clears. Each change of Checked, by the user
// or by code, raises the click event.
#pragma once

#include "platform/controls/win_control.h"

namespace plat {

class TCheckBox : public TWinControl {
  QL_CLASS(TCheckBox, TWinControl)

 public:
  explicit TCheckBox(TComponent* owner);

  bool Checked() const noexcept { return checked_; }
  // A changed value is stored, shown and raises the click event (not while streaming).
  void SetChecked(bool value);
  // The user toggled the box in its window.
  void ToggleFromPeer() { SetChecked(!checked_); }

 private:
  bool checked_ = false;
};

}  // namespace plat
