// The window system installed by the Qt unit (see TWindowSystem in the controls layer).
#pragma once

#include <QObject>

#include "platform/controls/peer.h"

namespace plat::qt_internal {

// Tells a windowed control that its window got the keyboard focus.
class TFocusFilter final : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

class TQtWindowSystem final : public TWindowSystem {
 public:
  TQtWindowSystem();
  ~TQtWindowSystem() override;
  std::unique_ptr<TControlPeer> CreatePeer(TControl& control) override;
  void ProcessMessages() override;
  void RunUntil(const std::function<bool()>& done) override;
  void RunModal(TCustomForm& form, const std::function<void()>& on_start) override;
  void Post(std::function<void()> work) override;
  void SetCursor(int cursor) override;
  std::vector<TMonitorInfo> Monitors() override;

 private:
  TFocusFilter focus_filter_;
  bool override_cursor_ = false;
};

}  // namespace plat::qt_internal
