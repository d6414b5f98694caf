// TBitmap: a picture of 32-bit pixels held in memory (0xAARRGGBB, rows top-down).
//
// Reading takes the BMP file format at 1, 4, 8, 16, 24 and 32 bits per pixel, uncompressed or with
// colour masks (BI_BITFIELDS), rows bottom-up or top-down, with the core, info and later headers.
// Compressed (run-length) data, sizes beyond 32768 pixels a side, colour masks that are not one run
// of bits and data that does not fit its header raise EInvalidGraphic with a message naming the
// fault; nothing is read outside the input.
// Writing produces a bottom-up BMP at 32 bits per pixel when PixelFormat is pf32bit (the alpha
// bytes kept), else at 24 bits. In a component stream the bitmap is the defined binary property
// "Data": a 32-bit byte count followed by the BMP file.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/graphics/graphic.h"
#include "platform/graphics/graphics_backend.h"
#include "platform/rtl/enum_names.h"

namespace plat {

class TFiler;

enum TPixelFormat : uint8_t {
  pfDevice,
  pf1bit,
  pf4bit,
  pf8bit,
  pf15bit,
  pf16bit,
  pf24bit,
  pf32bit,
  pfCustom
};
inline constexpr std::string_view kPixelFormatNames[] = {"pfDevice", "pf1bit",  "pf4bit",
                                                         "pf8bit",   "pf15bit", "pf16bit",
                                                         "pf24bit",  "pf32bit", "pfCustom"};
constexpr TEnumNames DescribeEnum(TPixelFormat) {
  return {"TPixelFormat", kPixelFormatNames};
}

class TBitmap : public TGraphic {
  QL_CLASS(TBitmap, TGraphic)

 public:
  TBitmap() = default;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  bool Empty() const override { return width_ == 0 || height_ == 0; }
  // Resizes to width x height; kept pixels stay, new ones are opaque white. Negative or oversized
  // values raise EInvalidGraphic.
  void SetSize(int width, int height);
  void SetWidth(int width) { SetSize(width, height_); }
  void SetHeight(int height) { SetSize(width_, height); }

  // The depth the bitmap was read at (or set); decides what SaveToStream writes.
  TPixelFormat PixelFormat() const noexcept { return pixel_format_; }
  void SetPixelFormat(TPixelFormat value) noexcept { pixel_format_ = value; }

  // Pixel access; coordinates outside the bitmap read 0 and write nothing. Writing does not notify:
  // call Modified once the pixels are written.
  uint32_t Pixel(int x, int y) const noexcept;
  void SetPixel(int x, int y, uint32_t argb) noexcept;
  TPixelView View() const noexcept;

  void Draw(TCanvas& canvas, const TRect& rect) override;
  void LoadFromStream(TStream& stream) override;
  void SaveToStream(TStream& stream) const override;
  void LoadFromBytes(std::span<const uint8_t> bytes);

  void Assign(TPersistent* source) override;
  void DefineProperties(TFiler* filer) override;

 private:
  int width_ = 0;
  int height_ = 0;
  TPixelFormat pixel_format_ = pfDevice;
  bool has_alpha_ = false;
  std::vector<uint32_t> pixels_;
};

}  // namespace plat
