// Painting and measuring through Qt: fonts, the painter device and the font-metrics back end.
#include <QFontMetrics>
#include <QImage>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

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

// The Qt fonts of the last few fonts asked for, with their metrics and the texts measured in
// them, each kept shaped. A control is measured when its text changes (AutoSize) and painted soon
// after, and a language switch does that for many controls in a few fonts: the text is shaped
// once, for the measuring, and the painting draws the shaped glyphs. A width depends only on the
// font and the text, so a kept one is the one a fresh measurement gives.
class TFontCache {
 public:
  // One text laid out on a single left-to-right line, as drawn and measured.
  struct TShapedText {
    QTextLayout layout;
    int width = 0;
  };

  // Hashes texts and views of texts alike, so that a look-up needs no copy of the text.
  struct TTextHash {
    using is_transparent = void;
    size_t operator()(std::u16string_view text) const noexcept {
      return std::hash<std::u16string_view>{}(text);
    }
  };

  struct TEntry {
    explicit TEntry(const TFontData& data) : data(data), font(ToQFont(data)), metrics(font) {}
    TFontData data;
    QFont font;
    QFontMetrics metrics;
    std::optional<TFontMetrics> measures;  // the platform's metrics, worked out once
    std::unordered_map<std::u16string, std::unique_ptr<TShapedText>, TTextHash, std::equal_to<>>
        texts;
  };

  // Runs use(entry) for font under the cache's lock.
  template <class F>
  auto With(const TFontData& font, F use) {
    std::lock_guard lock(mutex_);
    return use(Entry(font));
  }

  // Whether text is drawn from its kept shape: a single line of text without control characters
  // (a tab's width depends on where it stands).
  static bool Shapeable(std::u16string_view text) {
    return std::none_of(text.begin(), text.end(), [](char16_t c) { return c < 0x20; });
  }

  static int Width(TEntry& entry, std::u16string_view text) {
    if (!Shapeable(text)) {
      return entry.metrics.horizontalAdvance(
          QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
    }
    return Shaped(entry, text).width;
  }

  // text shaped in the entry's font (kept for the next measuring or drawing).
  static TShapedText& Shaped(TEntry& entry, std::u16string_view text) {
    auto it = entry.texts.find(text);
    if (it != entry.texts.end()) return *it->second;
    if (entry.texts.size() >= kMaxTexts) entry.texts.clear();
    auto shaped = std::make_unique<TShapedText>();
    QTextLayout& layout = shaped->layout;
    layout.setText(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
    layout.setFont(entry.font);
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(kUnboundedLine);
    layout.endLayout();
    // The advance of the whole text, summed as the font's own measuring sums it (the line's
    // natural width differs from that by a pixel for some texts).
    shaped->width = static_cast<int>(std::lround(line.cursorToX(static_cast<int>(text.size()))));
    return *entry.texts.emplace(text, std::move(shaped)).first->second;
  }

 private:
  static constexpr size_t kMaxFonts = 16;
  static constexpr size_t kMaxTexts = 4096;
  static constexpr double kUnboundedLine = 1e6;

  TEntry& Entry(const TFontData& font) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&font](const std::unique_ptr<TEntry>& e) { return e->data == font; });
    if (it != entries_.end()) return **it;
    if (entries_.size() >= kMaxFonts) entries_.erase(entries_.begin());
    entries_.push_back(std::make_unique<TEntry>(font));
    return *entries_.back();
  }

  std::mutex mutex_;
  std::vector<std::unique_ptr<TEntry>> entries_;
};

namespace {

// The cache of the installed back end (it lives as long as the back end).
TFontCache* g_font_cache = nullptr;

// Runs use(entry) for font: through the back end's cache, or on a fresh entry when no back end
// is installed.
template <class F>
auto WithFont(const TFontData& font, F use) {
  if (g_font_cache != nullptr) return g_font_cache->With(font, use);
  TFontCache::TEntry entry(font);
  return use(entry);
}

}  // namespace

TQtGraphicsBackend::TQtGraphicsBackend() : font_cache_(std::make_unique<TFontCache>()) {
  g_font_cache = font_cache_.get();
}

TQtGraphicsBackend::~TQtGraphicsBackend() {
  if (g_font_cache == font_cache_.get()) g_font_cache = nullptr;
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
  painter_.save();
  painter_.setPen(QColor::fromRgba(argb));
  WithFont(font, [&](TFontCache::TEntry& entry) {
    if (!right_to_left && TFontCache::Shapeable(text)) {
      TFontCache::Shaped(entry, text).layout.draw(&painter_, QPointF(top_left.X, top_left.Y));
      return;
    }
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(right_to_left ? Qt::RightToLeft : Qt::LeftToRight);
    painter_.setFont(entry.font);
    painter_.drawText(
        QRectF(top_left.X, top_left.Y, TFontCache::Width(entry, text) + 1, entry.metrics.height()),
        QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())), option);
  });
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
  return WithFont(font, [&font](TFontCache::TEntry& entry) {
    if (entry.measures) return *entry.measures;
    const QFontMetrics& fm = entry.metrics;
    TFontMetrics m;
    m.Ascent = fm.ascent();
    m.Descent = fm.descent();
    int pixels = font.Height < 0 ? -font.Height : font.Height - font.Height / 6;
    m.InternalLeading = std::max(0, m.Ascent + m.Descent - pixels);
    m.AveCharWidth = fm.averageCharWidth();
    entry.measures = m;
    return m;
  });
}

int TQtGraphicsBackend::TextWidth(const TFontData& font, std::u16string_view text) {
  return WithFont(font,
                  [text](TFontCache::TEntry& entry) { return TFontCache::Width(entry, text); });
}

}  // namespace plat::qt_internal
