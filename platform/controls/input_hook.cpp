/*
 * Holds the single process-wide input hook in a function-local static and runs it for each event
 * the window system reports.
 */
#include "platform/controls/input_hook.h"

#include "platform/controls/application.h"

namespace plat {

namespace {

TInputHook& Hook() {
  static TInputHook hook;
  return hook;
}

}  // namespace

TInputHook SetInputHook(TInputHook hook) {
  TInputHook previous = std::move(Hook());
  Hook() = std::move(hook);
  return previous;
}

bool HasInputHook() {
  return static_cast<bool>(Hook());
}

bool InputFromPeer(const TInputEvent& event) {
  if (!Hook()) return false;
  // A copy: the hook may replace itself.
  const TInputHook hook = Hook();
  bool taken = false;
  if (Application != nullptr) {
    // With an application, the hook runs inside Protect, which routes any exception it raises;
    // without one, the exception reaches whoever called InputFromPeer.
    Application->Protect(Application, [&] { taken = hook(event); });
  } else {
    taken = hook(event);
  }
  return taken;
}

}  // namespace plat
