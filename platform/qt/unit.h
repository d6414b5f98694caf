// Start-up of the Qt back end: creates the QApplication (unless the program made one; on the
// offscreen platform when QT_QPA_PLATFORM=offscreen) and installs the graphics back end (font
// metrics) and the window system (peers, message and modal loops, cursors, monitors). The
// finalisation uninstalls them and deletes the QApplication it created. No Qt type appears here.
#pragma once

namespace plat {

// argc and argv are handed to the QApplication (they must outlive it); none are needed.
void InitializeQtUnit(int* argc = nullptr, char** argv = nullptr);
void FinalizeQtUnit();

}  // namespace plat
