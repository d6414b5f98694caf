// TScreen: what the program knows of the display: its forms (every form registers itself while it
// exists), the active form, the cursor shown over the whole application (crDefault: each control's
// own), and the monitors as the window system reports them, the primary one with Primary true.
// Width and Height are those of the primary monitor; PixelsPerInch is 96.
#pragma once

#include <memory>
#include <vector>

#include "platform/classes/component.h"
#include "platform/classes/event.h"
#include "platform/controls/control_types.h"
#include "platform/graphics/geometry.h"

namespace plat {

class TCustomForm;

class TMonitor : public TObject {
  QL_CLASS(TMonitor, TObject)

 public:
  TMonitor(int number, const TRect& bounds, const TRect& work_area, bool primary)
      : number_(number), bounds_(bounds), work_area_(work_area), primary_(primary) {}

  int MonitorNum() const noexcept { return number_; }
  int Left() const noexcept { return bounds_.Left; }
  int Top() const noexcept { return bounds_.Top; }
  int Width() const noexcept { return bounds_.Width(); }
  int Height() const noexcept { return bounds_.Height(); }
  bool Primary() const noexcept { return primary_; }
  const TRect& BoundsRect() const noexcept { return bounds_; }
  const TRect& WorkareaRect() const noexcept { return work_area_; }

 private:
  int number_;
  TRect bounds_;
  TRect work_area_;
  bool primary_;
};

class TScreen : public TComponent {
  QL_CLASS(TScreen, TComponent)

 public:
  explicit TScreen(TComponent* owner);
  ~TScreen() override;

  int FormCount() const noexcept { return static_cast<int>(forms_.size()); }
  // Raises EListError "List index out of bounds (<index>)".
  TCustomForm* Forms(int index) const;
  TCustomForm* ActiveForm() const noexcept { return active_form_; }
  void SetActiveForm(TCustomForm* form);

  TCursor Cursor() const noexcept { return cursor_; }
  void SetCursor(TCursor value);

  // The monitors, read from the window system on each call; a TMonitor stays valid while the
  // monitors do not change.
  int MonitorCount();
  // Raises EListError for an index outside 0..MonitorCount()-1.
  TMonitor* Monitors(int index);
  // The primary monitor (the first one when none says it is).
  TMonitor* PrimaryMonitor();
  // The monitor holding the centre of rect, or the primary one.
  TMonitor* MonitorFromRect(const TRect& rect);
  int Width() { return PrimaryMonitor()->Width(); }
  int Height() { return PrimaryMonitor()->Height(); }
  int PixelsPerInch() const noexcept { return 96; }

  TNotifyEvent OnActiveFormChange;

  // Kept by TCustomForm.
  void AddForm(TCustomForm* form);
  void RemoveForm(TCustomForm* form);

 private:
  void RefreshMonitors();

  std::vector<TCustomForm*> forms_;
  TCustomForm* active_form_ = nullptr;
  TCursor cursor_ = crDefault;
  std::vector<std::unique_ptr<TMonitor>> monitors_;
};

// The program's screen object, created by the controls unit's start-up.
extern TScreen* Screen;

}  // namespace plat
