/*
 * Draws and measures text, rectangles and lines with the canvas's font, brush and pen, and sends
 * every drawing to device_, the target set through SetDevice. Eight-bit text goes through Decode
 * using the font's charset, and the wide overloads do the real work. Measuring uses only the
 * graphics back end, so TextExtent and DrawText with DT_CALCRECT give results even when no device
 * is set. Drawing calls with no device return early, but LineTo still moves pen_pos_, which MoveTo
 * also sets and LineTo uses as the start of its line.
 */
#include "platform/graphics/canvas.h"

#include "platform/graphics/graphic.h"
#include "platform/graphics/text_layout.h"
#include "platform/rtl/codepage.h"

namespace plat {

TClass TCanvas::StaticClass() {
  return DefineClass<TCanvas>("TCanvas");
}

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() = default;

std::u16string TCanvas::Decode(std::string_view text) const {
  return AnsiToWide(text, CharsetToCodePage(font_.Charset()));
}

TSize TCanvas::TextExtentW(std::u16string_view text) {
  TGraphicsBackend& backend = GraphicsBackend();
  // The width comes from the text, but the height is the font's line height from its metrics, so
  // an empty string still has a nonzero height.
  return {backend.TextWidth(font_.Data(), text), backend.Metrics(font_.Data()).Height()};
}

TSize TCanvas::TextExtent(std::string_view text) {
  return TextExtentW(Decode(text));
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
  if (device_ == nullptr) return;
  std::u16string wide = Decode(text);
  // The background is filled only over the measured text box, never over the whole line.
  if (brush_.Style() != bsClear) {
    TSize size = TextExtentW(wide);
    device_->FillRect(Bounds(x, y, size.cx, size.cy), ColorToArgb(brush_.Color()));
  }
  device_->DrawText({x, y}, wide, font_.Data(), ColorToArgb(font_.Color()),
                    (text_flags_ & ETO_RTLREADING) != 0);
  // The pen moves to the right end of the text. The width is measured again here, after drawing.
  pen_pos_ = {x + TextExtentW(wide).cx, y};
}

void TCanvas::TextRect(const TRect& rect, int x, int y, std::string_view text) {
  if (device_ == nullptr) return;
  device_->SetClip(&rect);
  if (brush_.Style() != bsClear) device_->FillRect(rect, ColorToArgb(brush_.Color()));
  device_->DrawText({x, y}, Decode(text), font_.Data(), ColorToArgb(font_.Color()),
                    (text_flags_ & ETO_RTLREADING) != 0);
  // The clip is cleared entirely rather than restored, so any clip the device held before this
  // call is gone.
  device_->SetClip(nullptr);
}

int TCanvas::DrawText(std::string_view text, TRect& rect, uint32_t flags) {
  return DrawTextW(Decode(text), rect, flags);
}

int TCanvas::DrawTextW(std::u16string_view text, TRect& rect, uint32_t flags) {
  TTextLayout layout = LayoutText(text, font_.Data(), flags, rect.Width());
  // The measuring path returns before the device check, so it works without any target. Only Right
  // and Bottom change, and Left and Top stay as given.
  if ((flags & DT_CALCRECT) != 0) {
    rect.Right = rect.Left + layout.Width;
    rect.Bottom = rect.Top + layout.Height();
    return layout.Height();
  }
  if (device_ == nullptr) return layout.Height();
  bool clip = (flags & DT_NOCLIP) == 0;
  if (clip) device_->SetClip(&rect);
  int y = rect.Top;
  // Vertical alignment applies only with DT_SINGLELINE. For example, a rect with Top 0 and height
  // 20 and a 13-pixel layout gives y = 0 + (20 - 13) / 2 = 3 with DT_VCENTER, or y = 20 - 13 = 7
  // with DT_BOTTOM.
  if ((flags & DT_SINGLELINE) != 0) {
    if ((flags & DT_VCENTER) != 0) {
      y = rect.Top + (rect.Height() - layout.Height()) / 2;
    } else if ((flags & DT_BOTTOM) != 0) {
      y = rect.Bottom - layout.Height();
    }
  }
  bool rtl = (flags & DT_RTLREADING) != 0;
  uint32_t color = ColorToArgb(font_.Color());
  for (const TTextLine& line : layout.Lines) {
    int x = rect.Left;
    // Each line is aligned on its own. Run offsets are relative to that line's start x.
    if ((flags & DT_CENTER) != 0) {
      x = rect.Left + (rect.Width() - line.Width) / 2;
    } else if ((flags & DT_RIGHT) != 0) {
      x = rect.Right - line.Width;
    }
    for (const TTextRun& run : line.Runs) {
      device_->DrawText({x + run.X, y}, run.Text, font_.Data(), color, rtl);
    }
    if (line.UnderlineX >= 0) {
      // The underline sits one pixel below the baseline, which is the line top plus the font
      // ascent, and it is one pixel thick.
      int base = y + GraphicsBackend().Metrics(font_.Data()).Ascent + 1;
      device_->Line({x + line.UnderlineX, base}, {x + line.UnderlineX + line.UnderlineWidth, base},
                    color, 1);
    }
    y += layout.LineHeight;
  }
  if (clip) device_->SetClip(nullptr);
  return layout.Height();
}

void TCanvas::FillRect(const TRect& rect) {
  if (device_ == nullptr || brush_.Style() == bsClear) return;
  device_->FillRect(rect, ColorToArgb(brush_.Color()));
}

void TCanvas::FrameRect(const TRect& rect) {
  if (device_ == nullptr) return;
  // The frame uses the brush colour, not the pen, and it is drawn even when the brush style is
  // bsClear.
  device_->FrameRect(rect, ColorToArgb(brush_.Color()));
}

void TCanvas::Rectangle(const TRect& rect) {
  if (device_ == nullptr) return;
  // The fill skips itself when the brush is bsClear, and a psClear pen skips the outline, so
  // either part can be left out.
  FillRect(rect);
  if (pen_.Style() != psClear) device_->FrameRect(rect, ColorToArgb(pen_.Color()));
}

void TCanvas::LineTo(int x, int y) {
  if (device_ != nullptr && pen_.Style() != psClear) {
    device_->Line(pen_pos_, {x, y}, ColorToArgb(pen_.Color()), pen_.Width());
  }
  // The position updates even when nothing is drawn, so MoveTo/LineTo sequences stay consistent
  // without a device.
  pen_pos_ = {x, y};
}

void TCanvas::DrawFocusRect(const TRect& rect) {
  if (device_ != nullptr) device_->DrawFocusRect(rect);
}

void TCanvas::Draw(int x, int y, TGraphic* graphic) {
  if (graphic == nullptr || graphic->Empty()) return;
  // The graphic is given a rect of its own size, so it draws unscaled.
  graphic->Draw(*this, Bounds(x, y, graphic->Width(), graphic->Height()));
}

void TCanvas::StretchDraw(const TRect& rect, TGraphic* graphic) {
  if (graphic == nullptr || graphic->Empty()) return;
  graphic->Draw(*this, rect);
}

}  // namespace plat
