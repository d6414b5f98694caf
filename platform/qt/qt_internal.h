// Shared helpers of the Qt back end: conversions between the platform's values and Qt's, the
// canvas device over a QPainter, and the base of all peers. Only files of this folder include it.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <string>
#include <string_view>

#include "platform/controls/control.h"
#include "platform/graphics/color.h"
#include "platform/graphics/font.h"
#include "platform/graphics/graphics_backend.h"

namespace plat::qt_internal {

// 8-bit text decoded with the code page of charset (DEFAULT_CHARSET: the system code page).
QString DecodeText(std::string_view text, uint8_t charset);
QFont ToQFont(const TFontData& font);
inline QColor ToQColor(TColor color) {
  return QColor::fromRgba(ColorToArgb(color));
}
inline QRect ToQRect(const TRect& r) {
  return QRect(r.Left, r.Top, r.Width(), r.Height());
}

// Draws on a QPainter for a TCanvas.
class TPainterDevice final : public TCanvasDevice {
 public:
  explicit TPainterDevice(QPainter& painter) : painter_(painter) {}
  void FillRect(const TRect& r, uint32_t argb) override;
  void FrameRect(const TRect& r, uint32_t argb) override;
  void Line(TPoint from, TPoint to, uint32_t argb, int width) override;
  void DrawText(TPoint top_left, std::u16string_view text, const TFontData& font, uint32_t argb,
                bool right_to_left) override;
  void DrawPixels(const TRect& dest, const TPixelView& pixels) override;
  void DrawFocusRect(const TRect& r) override;
  void SetClip(const TRect* r) override;

 private:
  QPainter& painter_;
};

// The base of the peers: the widget and the control it shows, and the settings every control
// has (bounds, visibility, enabled state, font, hint).
class TQtPeer : public TControlPeer {
 public:
  TQtPeer(TControl& control, QWidget* widget);
  ~TQtPeer() override;
  QWidget* Widget() const { return widget_; }
  TControl& Control() const { return control_; }
  void Changed(TPeerChange what) override;
  bool SaveToPng(const std::string& file_name) override;

 protected:
  // Applies every setting, once the subclass has set its widget up.
  void ApplyAll();
  // The text of the control decoded for display.
  QString DisplayText(const std::string& text) const;
  virtual void ApplyText() {}
  virtual void ApplyColor();
  virtual void ApplyBounds();

 private:
  TControl& control_;
  QPointer<QWidget> widget_;
};

// The widget of control's peer, or null.
QWidget* WidgetOf(TControl* control);
// The control whose peer's widget is widget or holds it; null when none.
TControl* ControlOfWidget(QWidget* widget);

// Runs an event of the platform from a Qt callback, reporting what it throws through the
// application's exception handler (exceptions never cross Qt's event loop).
void Guarded(TObject* sender, const std::function<void()>& work);

// Qt key code to virtual key code, 0 for keys the platform does not map.
uint16_t VirtualKeyOf(int qt_key);

}  // namespace plat::qt_internal
