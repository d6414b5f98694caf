// TCanvas: drawing and measuring with a font, a brush and a pen. It draws through a TCanvasDevice
// that the window system gives it (while a window paints, over a bitmap or an image) and measures
// through the process-wide graphics back end, so that measuring works without any device (a
// canvas created on its own stands for a screen device context). Without a device the drawing
// calls do nothing. 8-bit text is decoded with the code page of the font's charset.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/classes/persistent.h"
#include "platform/graphics/font.h"
#include "platform/graphics/geometry.h"
#include "platform/graphics/graphics_backend.h"

namespace plat {

class TGraphic;

// Text-output flag of TextFlags: right-to-left reading order.
inline constexpr int ETO_RTLREADING = 0x80;

class TCanvas : public TPersistent {
  QL_CLASS(TCanvas, TPersistent)

 public:
  TCanvas();
  ~TCanvas() override;

  TFont* Font() noexcept { return &font_; }
  TBrush* Brush() noexcept { return &brush_; }
  TPen* Pen() noexcept { return &pen_; }
  void SetFont(TFont* value) { font_.Assign(value); }

  // The target drawn on; not owned, null when none.
  TCanvasDevice* Device() const noexcept { return device_; }
  void SetDevice(TCanvasDevice* device) noexcept { device_ = device; }
  bool HandleAllocated() const noexcept { return device_ != nullptr; }

  // ETO_RTLREADING makes TextOut and TextRect read right to left.
  int TextFlags() const noexcept { return text_flags_; }
  void SetTextFlags(int value) noexcept { text_flags_ = value; }

  // Measuring on one line; the ampersand is an ordinary character here.
  TSize TextExtent(std::string_view text);
  int TextWidth(std::string_view text) { return TextExtent(text).cx; }
  int TextHeight(std::string_view text) { return TextExtent(text).cy; }
  TSize TextExtentW(std::u16string_view text);

  // The text decoded for display in the current font's charset.
  std::u16string Decode(std::string_view text) const;

  void TextOut(int x, int y, std::string_view text);
  // Text at (x, y) clipped to rect, over a fill of rect with the brush unless it is bsClear.
  void TextRect(const TRect& rect, int x, int y, std::string_view text);
  // Lays out and draws (or with DT_CALCRECT measures) text in rect under DT_* flags; with
  // DT_CALCRECT rect's Right and Bottom receive the extent. Returns the height of the text.
  int DrawText(std::string_view text, TRect& rect, uint32_t flags);
  int DrawTextW(std::u16string_view text, TRect& rect, uint32_t flags);

  void FillRect(const TRect& rect);
  void FrameRect(const TRect& rect);
  void Rectangle(const TRect& rect);
  void MoveTo(int x, int y) noexcept { pen_pos_ = {x, y}; }
  void LineTo(int x, int y);
  void DrawFocusRect(const TRect& rect);
  // Draws graphic unscaled at (x, y), or scaled into rect; null or empty graphics draw nothing.
  void Draw(int x, int y, TGraphic* graphic);
  void StretchDraw(const TRect& rect, TGraphic* graphic);

 private:
  TFont font_;
  TBrush brush_;
  TPen pen_;
  TCanvasDevice* device_ = nullptr;
  int text_flags_ = 0;
  TPoint pen_pos_;
};

}  // namespace plat
