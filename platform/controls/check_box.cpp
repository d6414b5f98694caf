/*
 * Publishes TCheckBox's streamed properties (bounds, caption, common control settings and Checked
 * with default false) and builds a check box as a tab stop sized 97 by 17.
 */
#include "platform/controls/check_box.h"

#include "platform/controls/form.h"
#include "platform/controls/peer.h"
#include "platform/controls/publish_controls.h"

namespace plat {

namespace {

void DescribeCheckBox(TTypeBuilder& b) {
  PublishBounds<TCheckBox>(b);
  PublishCaption<TCheckBox>(b);
  PublishControlCommon<TCheckBox>(b);
  PublishWinControlCommon<TCheckBox>(b);
  Publish<TCheckBox>(b)
      .Property("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked)
      .Default(false);
}

}  // namespace

TClass TCheckBox::StaticClass() {
  return DefineClass<TCheckBox>("TCheckBox", &DescribeCheckBox);
}

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  SetBounds(0, 0, 97, 17);
}

void TCheckBox::SetChecked(bool value) {
  if (value == checked_) return;
  checked_ = value;
  // The Style change lets the peer redraw the tick; Click is skipped while csLoading, so a
  // streamed Checked value does not fire the handler.
  NotifyPeer(TPeerChange::Style);
  if (!ComponentState().Contains(csLoading)) Click();
}

}  // namespace plat
