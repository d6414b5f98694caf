// An application-wide look at what the user does with the pointer and the keys, before any
// control handles it: the way a program mode (picking controls, say) sees every window at once.
// The window system reports the pointer entering a control, a button press on a control and a
// key press; the hook decides whether the control still gets it.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/controls/control_types.h"

namespace plat {

class TControl;

enum class TInputKind : uint8_t {
  PointerEnter,  // the pointer moved onto control (the deepest control with a window under it)
  PointerPress,  // a pointer button went down on control
  KeyDown,       // a key went down while control had the focus (control may be null)
};

struct TInputEvent {
  TInputKind kind = TInputKind::PointerEnter;
  TControl* control = nullptr;
  uint16_t key = 0;  // the virtual key code (KeyDown)
  TShiftState shift;
};

// Returns true when it took the event: the control then does not get it.
using TInputHook = std::function<bool(const TInputEvent& event)>;

// Installs hook (empty: none) and returns the previous one.
TInputHook SetInputHook(TInputHook hook);
bool HasInputHook();
// From the window system: runs the hook with event (exceptions it raises are reported through
// the application's exception handling). True when the hook took the event.
bool InputFromPeer(const TInputEvent& event);

}  // namespace plat
