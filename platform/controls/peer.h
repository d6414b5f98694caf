// The window system behind the controls, seen through two interfaces so that this layer knows
// nothing of any toolkit:
//  - TControlPeer: the real window of one control. The control tells it what changed; the peer
//    reads the control's current state and shows it. What the user does in the window (a click, a
//    selection, an edit, a key) comes back through the control's public "...FromPeer" calls.
//  - TWindowSystem, process-wide: creates peers, runs the message loop, modal loops and deferred
//    work, and knows the cursor and the monitors. The toolkit layer installs one at its start-up;
//    until then a headless one serves: no peers, posted work runs in ProcessMessages, one primary
//    monitor of 1280 x 1024 pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/geometry.h"

namespace plat {

class TControl;
class TCustomForm;

enum class TPeerChange : uint8_t {
  Bounds,
  Text,
  Font,
  Color,
  Visible,
  Enabled,
  Hint,
  Items,      // the item list of a list control
  ItemIndex,  // its selection
  Style,      // style-like settings (combo style, item height, word wrap, read-only, ...)
  Picture,
  Repaint,
  BiDiMode,
  Focus,
  WindowState,
  Menu,
  ModalResult,
  Parent,
  Outlines,  // the frames a form draws above its controls
};

class TControlPeer {
 public:
  virtual ~TControlPeer() = default;
  virtual void Changed(TPeerChange what) = 0;
  // Writes a picture of the control's window (a form: the whole client area) as a PNG file;
  // false when the window system cannot.
  virtual bool SaveToPng(const std::string& file_name) { return false; }
};

struct TMonitorInfo {
  TRect Bounds;
  TRect WorkArea;
  bool Primary = false;
};

class TWindowSystem {
 public:
  virtual ~TWindowSystem() = default;
  // The peer for control, or null when the window system does not show controls of its kind.
  virtual std::unique_ptr<TControlPeer> CreatePeer(TControl& control) = 0;
  // Handles the events that are waiting, then the posted work; returns without waiting.
  virtual void ProcessMessages() = 0;
  // Handles events, waiting for them, until done() holds (checked after each event).
  virtual void RunUntil(const std::function<bool()>& done) = 0;
  // Runs a modal loop for form: on_start runs once the loop is running with the form shown; the
  // loop ends when the form's ModalResult is not zero.
  virtual void RunModal(TCustomForm& form, const std::function<void()>& on_start) = 0;
  // Queues work to run once control is back in the message loop.
  virtual void Post(std::function<void()> work) = 0;
  virtual void SetCursor(int cursor) = 0;
  virtual std::vector<TMonitorInfo> Monitors() = 0;
};

// The installed window system, or the headless one.
TWindowSystem& WindowSystem();
// Installs ws (null: back to headless); returns the previous installed one. Caller keeps ownership.
TWindowSystem* SetWindowSystem(TWindowSystem* ws);
// Whether a real window system is installed.
bool HasWindowSystem();

}  // namespace plat
