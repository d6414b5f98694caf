/*
 * Routes font measurement to an installed back end held in an atomic pointer. When no back end is
 * installed, a function-local static headless one answers. The headless figures come from
 * HeadlessMetrics alone, so the same font always measures the same on any machine.
 */
#include "platform/graphics/graphics_backend.h"

#include <atomic>
#include <cstdlib>

namespace plat {

namespace {

class THeadlessBackend final : public TGraphicsBackend {
 public:
  TFontMetrics Metrics(const TFontData& font) override { return HeadlessMetrics(font); }
  int TextWidth(const TFontData& font, std::u16string_view text) override {
    // Every character counts the same width: four characters at Height -12 give 4 * 5 = 20.
    return static_cast<int>(text.size()) * HeadlessMetrics(font).AveCharWidth;
  }
};

THeadlessBackend& Headless() {
  static THeadlessBackend backend;
  return backend;
}

std::atomic<TGraphicsBackend*> g_backend{nullptr};

}  // namespace

TFontMetrics HeadlessMetrics(const TFontData& font) {
  int c = std::abs(font.Height);
  // A positive height counts the whole cell, so its sixth of leading is removed: 12 becomes 10.
  if (font.Height > 0) c -= c / 6;
  // Keeps a zero height measurable; the result is then 1 pixel high.
  if (c <= 0) c = 1;
  TFontMetrics m;
  m.InternalLeading = c / 5;
  m.Descent = c / 4;
  m.Ascent = c - m.Descent + m.InternalLeading;
  // For c = 12 this gives 65 / 11 = 5; the other figures are leading 2, descent 3 and ascent 11.
  m.AveCharWidth = (c * 5 + 5) / 11;
  return m;
}

TGraphicsBackend& GraphicsBackend() {
  TGraphicsBackend* b = g_backend.load(std::memory_order_acquire);
  return b != nullptr ? *b : Headless();
}

TGraphicsBackend* SetGraphicsBackend(TGraphicsBackend* backend) {
  return g_backend.exchange(backend, std::memory_order_acq_rel);
}

}  // namespace plat
