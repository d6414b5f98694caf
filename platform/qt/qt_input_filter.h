// The application-wide input hook's source on Qt: an event filter on the application that reports
// the pointer entering a control's window, pointer presses and key presses to the controls layer.
#pragma once

namespace plat::qt_internal {

// Installs the filter on the running application (once; nothing without one).
void InstallInputFilter();
// Removes it again.
void RemoveInputFilter();

}  // namespace plat::qt_internal
