/*
 * Feeds the controls layer's input hook from Qt. One event filter installed on the application
 * sees widget events before the widgets do. It turns pointer entry, pointer presses and key
 * presses into InputFromPeer calls for the control that owns the widget, and it consumes an event
 * when InputFromPeer reports it taken. The filter lives in a function-local static that
 * InstallInputFilter creates and RemoveInputFilter destroys, and it lets every event pass while
 * HasInputHook is false.
 */
#include "platform/qt/qt_input_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QObject>
#include <memory>

#include "platform/controls/input_hook.h"
#include "platform/qt/qt_internal.h"

namespace plat::qt_internal {

namespace {

// Only Shift, Alt and Ctrl are carried over; Meta and keypad modifiers are dropped.
TShiftState ShiftOfModifiers(Qt::KeyboardModifiers m) {
  TShiftState s;
  if (m & Qt::ShiftModifier) s.Include(ssShift);
  if (m & Qt::AltModifier) s.Include(ssAlt);
  if (m & Qt::ControlModifier) s.Include(ssCtrl);
  return s;
}

// The virtual key code of a key the hook may see: the keys forms handle, letters, digits and the
// function keys.
uint16_t HookKeyOf(int qt_key) {
  // The mapped keys come first, so Return, Enter, Escape, Tab and F1 take VirtualKeyOf's codes.
  if (const uint16_t vk = VirtualKeyOf(qt_key); vk != 0) return vk;
  if ((qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) ||
      (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9)) {
    // Qt's codes for A to Z and 0 to 9 are their ASCII codes (0x41 to 0x5A, 0x30 to 0x39), and the
    // cast keeps them unchanged.
    return static_cast<uint16_t>(qt_key);  // the virtual key codes of letters and digits
  }
  if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F24) {
    // F-keys are numbered from 0x70: Key_F5 is Key_F1 + 4, giving 0x74.
    return static_cast<uint16_t>(0x70 + (qt_key - Qt::Key_F1));
  }
  return 0;
}

class TInputFilter final : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Returning false lets the event go on to its target; objects that are not widgets are never
    // reported.
    if (!HasInputHook() || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
      case QEvent::Enter: {
        TControl* control = ControlOfWidget(widget);
        // Entry is only reported and is never consumed, whatever the hook answers.
        if (control != nullptr) InputFromPeer({TInputKind::PointerEnter, control, 0, {}});
        return false;
      }
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: {
        TControl* control = ControlOfWidget(widget);
        // A press on a widget that belongs to no control is not reported.
        if (control == nullptr) return false;
        const bool taken = InputFromPeer({TInputKind::PointerPress, control, 0, {}});
        // The release of a press the hook took is not the control's either.
        if (taken) swallow_release_ = true;
        return taken;
      }
      case QEvent::MouseButtonRelease:
        if (!swallow_release_) return false;
        swallow_release_ = false;
        return true;
      case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const uint16_t vk = HookKeyOf(key->key());
        // Keys that map to no code reach the widget unreported.
        if (vk == 0) return false;
        // Unlike the pointer cases, the control may be null here when no ancestor of the widget
        // belongs to a control.
        return InputFromPeer(
            {TInputKind::KeyDown, ControlOfWidget(widget), vk, ShiftOfModifiers(key->modifiers())});
      }
      default:
        return false;
    }
  }

 private:
  bool swallow_release_ = false;
};

// A function-local static, so install and remove share one owner created on first use.
std::unique_ptr<TInputFilter>& Filter() {
  static std::unique_ptr<TInputFilter> filter;
  return filter;
}

}  // namespace

void InstallInputFilter() {
  // A second call does nothing; without a running application nothing is installed, and a later
  // call can still install.
  if (Filter() || QApplication::instance() == nullptr) return;
  Filter() = std::make_unique<TInputFilter>();
  QApplication::instance()->installEventFilter(Filter().get());
}

void RemoveInputFilter() {
  if (!Filter()) return;
  if (QApplication::instance() != nullptr) {
    // Removal comes before the reset, so the application never holds a pointer to a deleted
    // filter.
    QApplication::instance()->removeEventFilter(Filter().get());
  }
  Filter().reset();
}

}  // namespace plat::qt_internal
