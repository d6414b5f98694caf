/*
 * Implements TScreen, which keeps the registered forms, the active form and the application
 * cursor, and caches the monitors. Forms are added without duplicates and removed by TCustomForm.
 * The cursor is handed on to the window system. The monitor cache is rebuilt from the window
 * system's report only when that report differs, so TMonitor pointers stay valid while the
 * monitors are unchanged. The global Screen pointer is cleared when the object it points to is
 * destroyed.
 */
#include "platform/controls/screen.h"

#include <algorithm>

#include "platform/controls/form.h"
#include "platform/controls/peer.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/format.h"

namespace plat {

TScreen* Screen = nullptr;

TClass TMonitor::StaticClass() {
  return DefineClass<TMonitor>("TMonitor");
}
TClass TScreen::StaticClass() {
  return DefineClass<TScreen>("TScreen");
}

TScreen::TScreen(TComponent* owner) : TComponent(owner) {}

TScreen::~TScreen() {
  // The global is cleared only when it points to this object, so destroying another TScreen leaves
  // it alone.
  if (Screen == this) Screen = nullptr;
}

TCustomForm* TScreen::Forms(int index) const {
  if (index < 0 || index >= FormCount()) {
    throw EListError(Format("List index out of bounds (%d)", {index}));
  }
  return forms_[static_cast<size_t>(index)];
}

// OnActiveFormChange fires only on a real change.
void TScreen::SetActiveForm(TCustomForm* form) {
  if (form == active_form_) return;
  active_form_ = form;
  OnActiveFormChange(this);
}

// The cursor is stored and passed to the window system on every call, even when the value is
// unchanged.
void TScreen::SetCursor(TCursor value) {
  cursor_ = value;
  WindowSystem().SetCursor(value);
}

void TScreen::RefreshMonitors() {
  std::vector<TMonitorInfo> infos = WindowSystem().Monitors();
  // If the window system reports no monitors, one 1280 x 1024 monitor stands in. This keeps
  // monitors_ non-empty after a refresh, which the front() call in PrimaryMonitor needs.
  if (infos.empty()) infos.push_back({Bounds(0, 0, 1280, 1024), Bounds(0, 0, 1280, 1024), true});
  // Keep the objects (and the pointers callers hold) while the monitors stay the same.
  bool same = infos.size() == monitors_.size();
  // Two reports are treated as equal only when they have the same count and, entry by entry, the
  // same bounds, work area and primary flag.
  for (size_t i = 0; same && i < infos.size(); ++i) {
    same = infos[i].Bounds == monitors_[i]->BoundsRect() &&
           infos[i].WorkArea == monitors_[i]->WorkareaRect() &&
           infos[i].Primary == monitors_[i]->Primary();
  }
  if (same) return;
  monitors_.clear();
  for (size_t i = 0; i < infos.size(); ++i) {
    monitors_.push_back(std::make_unique<TMonitor>(static_cast<int>(i), infos[i].Bounds,
                                                   infos[i].WorkArea, infos[i].Primary));
  }
}

int TScreen::MonitorCount() {
  RefreshMonitors();
  return static_cast<int>(monitors_.size());
}

TMonitor* TScreen::Monitors(int index) {
  // Unlike MonitorCount, this refreshes only when the cache is empty, so the indices follow the
  // last refresh.
  if (monitors_.empty()) RefreshMonitors();
  if (index < 0 || index >= static_cast<int>(monitors_.size())) {
    throw EListError(Format("List index out of bounds (%d)", {index}));
  }
  return monitors_[static_cast<size_t>(index)].get();
}

TMonitor* TScreen::PrimaryMonitor() {
  RefreshMonitors();
  for (auto& m : monitors_) {
    if (m->Primary()) return m.get();
  }
  // This is reached only when no monitor reports itself as primary.
  return monitors_.front().get();
}

TMonitor* TScreen::MonitorFromRect(const TRect& rect) {
  RefreshMonitors();
  // The centre uses integer division: Left 100, Top 0, Width 201 and Height 100 give the point
  // (200, 50).
  TPoint centre{rect.Left + rect.Width() / 2, rect.Top + rect.Height() / 2};
  for (auto& m : monitors_) {
    if (m->BoundsRect().Contains(centre)) return m.get();
  }
  return PrimaryMonitor();
}

void TScreen::AddForm(TCustomForm* form) {
  if (std::find(forms_.begin(), forms_.end(), form) == forms_.end()) forms_.push_back(form);
}

void TScreen::RemoveForm(TCustomForm* form) {
  std::erase(forms_, form);
  // Removing the active form sets the active form to null, which fires OnActiveFormChange.
  if (active_form_ == form) SetActiveForm(nullptr);
}

}  // namespace plat
