// Start-up of the Qt back end: creates the QApplication (unless the program made one; on the
// offscreen platform when QT_QPA_PLATFORM=offscreen) and installs the graphics back end (font
// metrics) and the window system (peers, message and modal loops, cursors, monitors). The
// finalisation uninstalls them and deletes the QApplication it created. No Qt type appears here.
#pragma once

#include <string>

namespace plat {

// argc and argv are handed to the QApplication (they must outlive it); none are needed. When Qt
// cannot start its platform (no display to connect to, no usable platform plug-in), the program
// ends with Qt's message on standard error and status 1, rather than Qt's abort.
void InitializeQtUnit(int* argc = nullptr, char** argv = nullptr);

// Why no window can be shown here: "" when QT_QPA_PLATFORM names a platform or DISPLAY or
// WAYLAND_DISPLAY is set, else a sentence saying that there is no display.
std::string MissingDisplayReason();
void FinalizeQtUnit();

}  // namespace plat
