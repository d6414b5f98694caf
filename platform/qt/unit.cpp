/*
 * Starts and stops the Qt back end, keeping everything it owns in one function-local static.
 * InitializeQtUnit does nothing once a window system exists. Otherwise it makes a QApplication
 * only if none exists, then installs the graphics back end, the window system and the input
 * filter. FinalizeQtUnit undoes these steps in reverse order. The application pointer stays null
 * when the program made its own QApplication, so only a QApplication made here is deleted.
 */
#include "platform/qt/unit.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/controls/peer.h"
#include "platform/graphics/graphics_backend.h"
#include "platform/qt/qt_graphics.h"
#include "platform/qt/qt_input_filter.h"
#include "platform/qt/qt_window_system.h"

namespace plat {

namespace {

struct TQtUnitState {
  // A null pointer here means the program owns its QApplication.
  std::unique_ptr<QApplication> app;  // only when this unit made it
  std::unique_ptr<qt_internal::TQtGraphicsBackend> graphics;
  std::unique_ptr<qt_internal::TQtWindowSystem> window_system;
};

TQtUnitState& State() {
  static TQtUnitState state;
  return state;
}

// Static storage, because QApplication keeps argc and argv and they must outlive it.
int g_default_argc = 1;
char g_program_name[] = "ql";
char* g_default_argv[] = {g_program_name, nullptr};

// Non-fatal messages are still printed. A fatal one prints and ends the process at once through
// _Exit, skipping abort and atexit handlers.
void FatalStartEndsProgram(QtMsgType type, const QMessageLogContext&, const QString& message) {
  const QByteArray text = message.toLocal8Bit();
  if (type != QtFatalMsg) {
    std::fprintf(stderr, "%s\n", text.constData());
    return;
  }
  std::fprintf(stderr, "cannot start the window system: %s\n", text.constData());
  std::fflush(stderr);
  std::_Exit(1);
}

// An empty value counts as unset.
bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

}  // namespace

std::string MissingDisplayReason() {
  // Any one of the three variables being non-empty is enough to return "".
  if (IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY")) return {};
  return "there is no display to show windows on (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM "
         "are unset)";
}

void InitializeQtUnit(int* argc, char** argv) {
  TQtUnitState& s = State();
  if (s.window_system) return;
  if (QApplication::instance() == nullptr) {
    if (argc == nullptr || argv == nullptr) {
      argc = &g_default_argc;
      argv = g_default_argv;
    }
    // Qt ends the program with abort when its platform cannot start; a clear message and status 1
    // say the same to a user and a script.
    const QtMessageHandler previous = qInstallMessageHandler(FatalStartEndsProgram);
    s.app = std::make_unique<QApplication>(*argc, argv);
    // The previous handler comes back after construction, so only start-up failures end the
    // program this way.
    qInstallMessageHandler(previous);
  }
  // Closing the last window must not end the application while the unit is still in use.
  QApplication::setQuitOnLastWindowClosed(false);
  s.graphics = std::make_unique<qt_internal::TQtGraphicsBackend>();
  SetGraphicsBackend(s.graphics.get());
  s.window_system = std::make_unique<qt_internal::TQtWindowSystem>();
  SetWindowSystem(s.window_system.get());
  qt_internal::InstallInputFilter();
}

// The globals are cleared before the objects are destroyed, so nothing points at freed objects.
// The application goes last, after the Qt objects built on it.
void FinalizeQtUnit() {
  TQtUnitState& s = State();
  qt_internal::RemoveInputFilter();
  SetWindowSystem(nullptr);
  SetGraphicsBackend(nullptr);
  s.window_system.reset();
  s.graphics.reset();
  s.app.reset();
}

}  // namespace plat
