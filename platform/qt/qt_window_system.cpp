// The window system over Qt: peers, the message loop, modal loops, posted work, cursors, monitors.
#include "platform/qt/qt_window_system.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <exception>

#include "platform/controls/form.h"
#include "platform/controls/win_control.h"
#include "platform/qt/qt_internal.h"
#include "platform/qt/qt_peers.h"

namespace plat::qt_internal {

namespace {

// Cursor constants with no case here fall back to the arrow, and several constants share one Qt
// shape (hour glass and SQL wait both give the wait cursor).
Qt::CursorShape ShapeOf(int cursor) {
  switch (cursor) {
    case crNone:
      return Qt::BlankCursor;
    case crCross:
      return Qt::CrossCursor;
    case crIBeam:
      return Qt::IBeamCursor;
    case crSizeNESW:
      return Qt::SizeBDiagCursor;
    case crSizeNS:
      return Qt::SizeVerCursor;
    case crSizeNWSE:
      return Qt::SizeFDiagCursor;
    case crSizeWE:
      return Qt::SizeHorCursor;
    case crUpArrow:
      return Qt::UpArrowCursor;
    case crHourGlass:
    case crSQLWait:
      return Qt::WaitCursor;
    case crDrag:
    case crMultiDrag:
      return Qt::DragCopyCursor;
    case crNoDrop:
    case crNo:
      return Qt::ForbiddenCursor;
    case crHSplit:
      return Qt::SplitHCursor;
    case crVSplit:
      return Qt::SplitVCursor;
    case crAppStart:
      return Qt::BusyCursor;
    case crHelp:
      return Qt::WhatsThisCursor;
    case crHandPoint:
      return Qt::PointingHandCursor;
    case crSizeAll:
      return Qt::SizeAllCursor;
    default:
      return Qt::ArrowCursor;
  }
}

// Goes through Bounds with Qt's left, top, width and height, so a 1920×1080 screen at the origin
// gives Bounds(0, 0, 1920, 1080).
TRect ToTRect(const QRect& r) {
  return Bounds(r.x(), r.y(), r.width(), r.height());
}

}  // namespace

// Only FocusIn on widgets whose control is a TWinControl is reported, and Guarded wraps the call
// to that control.
bool TFocusFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
    if (auto* control = As<TWinControl>(ControlOfWidget(static_cast<QWidget*>(watched)))) {
      Guarded(control, [control] { control->FocusFromPeer(); });
    }
  }
  // Returning false lets the focus event still reach the widget and any other filters.
  return false;
}

TQtWindowSystem::TQtWindowSystem() {
  // Installed on the application, so focus changes in every widget pass through this filter.
  qApp->installEventFilter(&focus_filter_);
}

TQtWindowSystem::~TQtWindowSystem() {
  if (qApp != nullptr) qApp->removeEventFilter(&focus_filter_);
  // Undoes the one override cursor SetCursor may have left, so Qt's cursor stack holds nothing
  // from this object.
  while (override_cursor_) {
    QApplication::restoreOverrideCursor();
    override_cursor_ = false;
  }
}

std::unique_ptr<TControlPeer> TQtWindowSystem::CreatePeer(TControl& control) {
  return CreateQtPeer(control);
}

// Posted events are sent first, then pending events are handled without waiting for new ones.
void TQtWindowSystem::ProcessMessages() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Blocks for each new event between checks, so done is re-evaluated only after the loop has
// handled something.
void TQtWindowSystem::RunUntil(const std::function<bool()>& done) {
  while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void TQtWindowSystem::RunModal(TCustomForm& form, const std::function<void()>& on_start) {
  QEventLoop loop;
  std::exception_ptr error;
  // Registers the loop so the form's peer can quit it once ModalResult becomes non-zero.
  SetFormModalLoop(form.Peer(), &loop);
  // A zero timer runs on_start only after the loop is running; an exception is stored rather than
  // thrown through Qt's loop.
  QTimer::singleShot(0, &loop, [&] {
    try {
      on_start();
    } catch (...) {
      error = std::current_exception();
    }
    // on_start may already have set ModalResult or thrown; quitting here covers that because no
    // later change would end the loop.
    if (error || form.ModalResult() != mrNone) loop.quit();
  });
  while (!error && form.ModalResult() == mrNone) loop.exec();
  // The loop is unregistered before any rethrow, so the peer never keeps a pointer to this
  // destroyed local loop.
  SetFormModalLoop(form.Peer(), nullptr);
  if (error) std::rethrow_exception(error);
}

void TQtWindowSystem::Post(std::function<void()> work) {
  // A queued call on qApp makes the work run later from the event loop, not inside Post.
  QMetaObject::invokeMethod(
      qApp, [work = std::move(work)] { Guarded(nullptr, work); }, Qt::QueuedConnection);
}

// Keeps at most one override cursor pushed by this object: the old one is restored first, and
// crDefault leaves none.
void TQtWindowSystem::SetCursor(int cursor) {
  if (override_cursor_) {
    QApplication::restoreOverrideCursor();
    override_cursor_ = false;
  }
  if (cursor != crDefault) {
    QApplication::setOverrideCursor(QCursor(ShapeOf(cursor)));
    override_cursor_ = true;
  }
}

// One entry per screen, with full and available geometry and a flag on the primary screen.
std::vector<TMonitorInfo> TQtWindowSystem::Monitors() {
  std::vector<TMonitorInfo> monitors;
  QScreen* primary = QGuiApplication::primaryScreen();
  for (QScreen* screen : QGuiApplication::screens()) {
    monitors.push_back(
        {ToTRect(screen->geometry()), ToTRect(screen->availableGeometry()), screen == primary});
  }
  return monitors;
}

}  // namespace plat::qt_internal
