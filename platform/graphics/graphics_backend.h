// The two interfaces through which the graphics classes reach a real window system, so that this
// layer knows nothing of one:
//  - TGraphicsBackend, process-wide: font metrics and text widths of a font (what a screen device
//    context measures). The window-system layer installs one at its start-up. Until then a built-in
//    headless back end answers with fixed proportional metrics (see HeadlessMetrics), so that
//    measuring works, and gives stable figures, on a machine without a display.
//  - TCanvasDevice, per drawing target (a window being painted, a bitmap, an image): the primitive
//    drawing operations a TCanvas is built on.
// Text reaches both as UTF-16: the canvas decodes 8-bit text with the code page of the font's
// charset before it asks.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/graphics/font.h"
#include "platform/graphics/geometry.h"

namespace plat {

struct TFontMetrics {
  int Ascent = 0;           // pixels above the baseline, internal leading included
  int Descent = 0;          // pixels below the baseline
  int InternalLeading = 0;  // part of Ascent above the characters (accents)
  int AveCharWidth = 0;
  int Height() const noexcept { return Ascent + Descent; }
};

// 32-bit pixels, rows top-down, each pixel 0xAARRGGBB. When HasAlpha is false the alpha bytes mean
// nothing and the pixels are opaque.
struct TPixelView {
  int Width = 0;
  int Height = 0;
  const uint32_t* Pixels = nullptr;
  bool HasAlpha = false;
};

class TGraphicsBackend {
 public:
  virtual ~TGraphicsBackend() = default;
  virtual TFontMetrics Metrics(const TFontData& font) = 0;
  // Advance width of text on one line in font; no control characters are interpreted.
  virtual int TextWidth(const TFontData& font, std::u16string_view text) = 0;
};

// The installed back end, or the headless one.
TGraphicsBackend& GraphicsBackend();
// Installs backend (null: back to the headless one); returns the previous installed one. The
// caller keeps ownership and uninstalls before destroying it.
TGraphicsBackend* SetGraphicsBackend(TGraphicsBackend* backend);

// The headless back end's figures for a font whose characters are c = |Height| pixels high
// (a positive Height counts the cell, of which a sixth is leading): internal leading c / 5,
// ascent c - c / 4 + leading, descent c / 4, every character (c * 5 + 5) / 11 pixels wide.
TFontMetrics HeadlessMetrics(const TFontData& font);

// Primitive drawing on one target. Coordinates are the target's pixels; colours are 0xAARRGGBB.
class TCanvasDevice {
 public:
  virtual ~TCanvasDevice() = default;
  virtual void FillRect(const TRect& r, uint32_t argb) = 0;
  // A one-pixel-wide rectangle outline inside r.
  virtual void FrameRect(const TRect& r, uint32_t argb) = 0;
  virtual void Line(TPoint from, TPoint to, uint32_t argb, int width) = 0;
  // Text on one line whose character cell starts at top_left; right_to_left asks for right-to-left
  // reading order.
  virtual void DrawText(TPoint top_left, std::u16string_view text, const TFontData& font,
                        uint32_t argb, bool right_to_left) = 0;
  // Draws the pixels scaled into dest, blending by alpha when the view has it.
  virtual void DrawPixels(const TRect& dest, const TPixelView& pixels) = 0;
  virtual void DrawFocusRect(const TRect& r) = 0;
  // Limits drawing to r; an empty optional (SetClip(nullptr)) lifts the limit.
  virtual void SetClip(const TRect* r) = 0;
};

}  // namespace plat
