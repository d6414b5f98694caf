// Painting and measuring through Qt: fonts, the painter device and the font-metrics back end.
#include <QFontMetrics>
#include <QImage>
#include <QTextOption>

#include "platform/qt/qt_graphics.h"
#include "platform/qt/qt_internal.h"
#include "platform/rtl/codepage.h"

namespace plat::qt_internal {

QString DecodeText(std::string_view text, uint8_t charset) {
  std::u16string wide = AnsiToWide(text, CharsetToCodePage(charset));
  return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

QFont ToQFont(const TFontData& font) {
  QFont f(DecodeText(font.Name, DEFAULT_CHARSET));
  int h = font.Height;
  // A negative height is the characters' height (Qt's pixel size); a positive one the whole
  // cell, of which about a sixth is leading.
  int pixels = h < 0 ? -h : h - h / 6;
  f.setPixelSize(pixels > 0 ? pixels : 1);
  f.setBold(font.Style.Contains(fsBold));
  f.setItalic(font.Style.Contains(fsItalic));
  f.setUnderline(font.Style.Contains(fsUnderline));
  f.setStrikeOut(font.Style.Contains(fsStrikeOut));
  if (font.Pitch == fpFixed) f.setFixedPitch(true);
  return f;
}

void TPainterDevice::FillRect(const TRect& r, uint32_t argb) {
  painter_.fillRect(ToQRect(r), QColor::fromRgba(argb));
}

void TPainterDevice::FrameRect(const TRect& r, uint32_t argb) {
  painter_.save();
  painter_.setPen(QPen(QColor::fromRgba(argb), 1));
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
  painter_.restore();
}

void TPainterDevice::Line(TPoint from, TPoint to, uint32_t argb, int width) {
  painter_.save();
  painter_.setPen(QPen(QColor::fromRgba(argb), width));
  painter_.drawLine(from.X, from.Y, to.X, to.Y);
  painter_.restore();
}

void TPainterDevice::DrawText(TPoint top_left, std::u16string_view text, const TFontData& font,
                              uint32_t argb, bool right_to_left) {
  QString s = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
  QFont qfont = ToQFont(font);
  QFontMetrics fm(qfont);
  painter_.save();
  painter_.setFont(qfont);
  painter_.setPen(QColor::fromRgba(argb));
  QTextOption option(Qt::AlignLeft | Qt::AlignTop);
  option.setWrapMode(QTextOption::NoWrap);
  option.setTextDirection(right_to_left ? Qt::RightToLeft : Qt::LeftToRight);
  painter_.drawText(QRectF(top_left.X, top_left.Y, fm.horizontalAdvance(s) + 1, fm.height()), s,
                    option);
  painter_.restore();
}

void TPainterDevice::DrawPixels(const TRect& dest, const TPixelView& pixels) {
  if (pixels.Pixels == nullptr || pixels.Width <= 0 || pixels.Height <= 0) return;
  QImage image(reinterpret_cast<const uchar*>(pixels.Pixels), pixels.Width, pixels.Height,
               pixels.Width * 4, pixels.HasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  painter_.drawImage(ToQRect(dest), image);
}

void TPainterDevice::DrawFocusRect(const TRect& r) {
  painter_.save();
  QPen pen(Qt::black, 1, Qt::DotLine);
  painter_.setPen(pen);
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
  painter_.restore();
}

void TPainterDevice::SetClip(const TRect* r) {
  if (r == nullptr) {
    painter_.setClipping(false);
  } else {
    painter_.setClipRect(ToQRect(*r));
  }
}

TFontMetrics TQtGraphicsBackend::Metrics(const TFontData& font) {
  QFontMetrics fm(ToQFont(font));
  TFontMetrics m;
  m.Ascent = fm.ascent();
  m.Descent = fm.descent();
  int pixels = font.Height < 0 ? -font.Height : font.Height - font.Height / 6;
  m.InternalLeading = std::max(0, m.Ascent + m.Descent - pixels);
  m.AveCharWidth = fm.averageCharWidth();
  return m;
}

int TQtGraphicsBackend::TextWidth(const TFontData& font, std::u16string_view text) {
  QFontMetrics fm(ToQFont(font));
  return fm.horizontalAdvance(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace plat::qt_internal
