/*
 * Holds an image as 32-bit ARGB pixels, rows from the top, and converts it from and to the BMP
 * format. LoadFromBytes reads the headers through the bounds-checked TByteReader. It takes the
 * colour table for depths up to 8 and the channel masks for 16 and 32 bits, then decodes each row
 * into ARGB and turns bottom-up files the right way up. SaveToStream writes an uncompressed
 * bottom-up file, 32 bits for pf32bit and 24 otherwise. SetSize, LoadFromBytes and Assign end with
 * Changed().
 */
#include "platform/graphics/bitmap.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/classes/streams.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/graphics_error.h"
#include "platform/streaming/filer.h"

namespace plat {

TClass TBitmap::StaticClass() {
  return DefineClass<TBitmap>("TBitmap");
}

namespace {

// Upper limit for each side, checked by SetSize and by LoadFromBytes.
constexpr int kMaxSide = 32768;
constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_RLE8 = 1;
constexpr uint32_t BI_RLE4 = 2;
constexpr uint32_t BI_BITFIELDS = 3;
constexpr uint32_t BI_ALPHABITFIELDS = 6;

// Little-endian reads with bounds checked against the whole input.
class TByteReader {
 public:
  explicit TByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  uint32_t U32(size_t at) const {
    Need(at, 4);
    return bytes_[at] | (bytes_[at + 1] << 8) | (bytes_[at + 2] << 16) |
           (static_cast<uint32_t>(bytes_[at + 3]) << 24);
  }
  int32_t I32(size_t at) const { return static_cast<int32_t>(U32(at)); }
  uint16_t U16(size_t at) const {
    Need(at, 2);
    return static_cast<uint16_t>(bytes_[at] | (bytes_[at + 1] << 8));
  }
  uint8_t U8(size_t at) const {
    Need(at, 1);
    return bytes_[at];
  }
  void Need(size_t at, size_t count) const {
    // Checking at first and then count against the room left after at avoids computing at + count,
    // which could wrap around for a huge offset taken from the file.
    if (at > bytes_.size() || count > bytes_.size() - at) {
      RaiseInvalidGraphic("Bitmap data is truncated");
    }
  }
  size_t Size() const { return bytes_.size(); }

 private:
  std::span<const uint8_t> bytes_;
};

// A colour channel given by a mask: its shift and bit count, scaled to 8 bits on extraction.
struct TChannel {
  uint32_t mask = 0;
  int shift = 0;
  int bits = 0;
  explicit TChannel(uint32_t m = 0) : mask(m) {
    if (m != 0) {
      shift = std::countr_zero(m);
      bits = std::popcount(m);
    }
  }
  uint32_t Extract(uint32_t value, uint32_t absent) const {
    if (mask == 0) return absent;
    // Example: the 5-bit mask 0x7C00 has shift 10. A value of 16 there becomes (16 * 255 + 15) /
    // 31 = 132 and 31 becomes 255, while a 10-bit channel just drops its two low bits.
    uint32_t v = (value & mask) >> shift;
    if (bits >= 8) return v >> (bits - 8);
    uint32_t max = (1u << bits) - 1;
    return (v * 255 + max / 2) / max;
  }
};

void PutLE32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutLE16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

}  // namespace

void TBitmap::SetSize(int width, int height) {
  if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) {
    RaiseInvalidGraphic("Invalid bitmap size");
  }
  if (width == width_ && height == height_) return;
  // New pixels start as 0xFFFFFFFF and the top-left overlap of the old and new sizes is copied, so
  // growing keeps the old image and shrinking crops it.
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0xFFFFFFFFu);
  for (int y = 0; y < std::min(height, height_); ++y) {
    for (int x = 0; x < std::min(width, width_); ++x) {
      pixels[static_cast<size_t>(y) * width + x] = pixels_[static_cast<size_t>(y) * width_ + x];
    }
  }
  pixels_ = std::move(pixels);
  width_ = width;
  height_ = height;
  Changed();
}

uint32_t TBitmap::Pixel(int x, int y) const noexcept {
  // Out-of-range reads return 0 and out-of-range writes are ignored, with no exception in either
  // case.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void TBitmap::SetPixel(int x, int y, uint32_t argb) noexcept {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = argb;
}

TPixelView TBitmap::View() const noexcept {
  return {width_, height_, pixels_.data(), has_alpha_};
}

void TBitmap::Draw(TCanvas& canvas, const TRect& rect) {
  if (Empty() || canvas.Device() == nullptr) return;
  canvas.Device()->DrawPixels(rect, View());
}

void TBitmap::LoadFromStream(TStream& stream) {
  // Reads from the current position to the end. A position at or past the end gives an empty
  // buffer, which LoadFromBytes rejects as not valid.
  int64_t left = stream.Size() - stream.Position();
  std::vector<uint8_t> bytes(static_cast<size_t>(std::max<int64_t>(left, 0)));
  if (!bytes.empty()) stream.ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  LoadFromBytes(bytes);
}

void TBitmap::LoadFromBytes(std::span<const uint8_t> bytes) {
  TByteReader in(bytes);
  // At least the 14-byte file header, starting "BM", is required. The 32-bit value at offset 10 is
  // where the pixel rows start, and the info header follows at 14.
  if (in.Size() < 14 || in.U8(0) != 'B' || in.U8(1) != 'M') {
    RaiseInvalidGraphic("Bitmap image is not valid");
  }
  uint32_t off_bits = in.U32(10);
  const size_t info = 14;
  uint32_t header_size = in.U32(info);
  int64_t width = 0;
  int64_t height = 0;
  int bpp = 0;
  uint32_t compression = BI_RGB;
  uint32_t colors_used = 0;
  size_t palette_at = 0;
  int palette_entry = 4;
  uint32_t masks[4] = {0, 0, 0, 0};

  // A 12-byte core header has 16-bit sides, a signed height, no compression field and 3-byte
  // colour entries. Headers of 40 to 124 bytes have their whole length checked before any field is
  // read.
  if (header_size == 12) {
    width = in.U16(info + 4);
    height = static_cast<int16_t>(in.U16(info + 6));
    bpp = in.U16(info + 10);
    palette_at = info + 12;
    palette_entry = 3;
  } else if (header_size >= 40 && header_size <= 124) {
    in.Need(info, header_size);
    width = in.I32(info + 4);
    height = in.I32(info + 8);
    bpp = in.U16(info + 14);
    compression = in.U32(info + 16);
    colors_used = in.U32(info + 32);
    palette_at = info + header_size;
    if (compression == BI_BITFIELDS || compression == BI_ALPHABITFIELDS) {
      int count = compression == BI_ALPHABITFIELDS ? 4 : 3;
      size_t masks_at = info + 40;
      // With a 40-byte header the masks follow it, before the colour table, so the table starts 4
      // bytes later per mask. Longer headers hold the masks inside, with the alpha mask at offset
      // 52 once the header reaches 56 bytes.
      if (header_size == 40) palette_at += 4 * count;
      for (int i = 0; i < count; ++i) masks[i] = in.U32(masks_at + 4 * i);
      if (header_size >= 56) masks[3] = in.U32(info + 52);
    }
  } else {
    RaiseInvalidGraphic("Bitmap header is not valid");
  }

  if (compression == BI_RLE8 || compression == BI_RLE4) {
    RaiseInvalidGraphic("Compressed bitmaps are not supported");
  }
  if (compression != BI_RGB && compression != BI_BITFIELDS && compression != BI_ALPHABITFIELDS) {
    RaiseInvalidGraphic("Bitmap compression is not valid");
  }
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) {
    RaiseInvalidGraphic("Bitmap depth is not valid");
  }
  if (compression != BI_RGB && bpp != 16 && bpp != 32) {
    RaiseInvalidGraphic("Bitmap colour masks need 16 or 32 bits per pixel");
  }
  bool top_down = height < 0;
  if (top_down) height = -height;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    RaiseInvalidGraphic("Bitmap size is not valid");
  }

  // Colour table.
  std::vector<uint32_t> palette;
  if (bpp <= 8) {
    // A colors_used of 0 means the full table for the depth: 2, 16 or 256 entries. Each entry is
    // stored blue, green, red and is made opaque.
    uint32_t count = colors_used != 0 ? colors_used : (1u << bpp);
    if (count > 256) RaiseInvalidGraphic("Bitmap colour table is not valid");
    in.Need(palette_at, static_cast<size_t>(count) * palette_entry);
    for (uint32_t i = 0; i < count; ++i) {
      size_t at = palette_at + static_cast<size_t>(i) * palette_entry;
      palette.push_back(0xFF000000u | (in.U8(at + 2) << 16) | (in.U8(at + 1) << 8) | in.U8(at));
    }
  }

  // Channel masks of the 16 and 32 bit formats.
  if (compression == BI_RGB && bpp == 16) {
    // Uncompressed 16-bit pixels use 5 bits each for red, green and blue; uncompressed 32-bit ones
    // use a byte per channel, with alpha in the top byte.
    masks[0] = 0x7C00;
    masks[1] = 0x03E0;
    masks[2] = 0x001F;
  } else if (compression == BI_RGB && bpp == 32) {
    masks[0] = 0x00FF0000;
    masks[1] = 0x0000FF00;
    masks[2] = 0x000000FF;
    masks[3] = 0xFF000000;
  }
  // A mask must be one run of bits: the bits of a mask with gaps do not scale to 8 bits and would
  // spill into the other channels.
  for (uint32_t mask : masks) {
    // Example: 0x0F0 shifts to 0xF, and 0xF & 0x10 is 0, so it passes; 0x0B gives 0xB & 0xC = 0x8
    // and is rejected. A zero mask passes and leaves its channel absent.
    uint32_t run = mask == 0 ? 0 : mask >> std::countr_zero(mask);
    if ((run & (run + 1)) != 0) RaiseInvalidGraphic("Bitmap colour masks are not valid");
  }
  TChannel red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);

  // Rows are padded to a multiple of 4 bytes: width 3 at 24 bits is 9 bytes, rounded up to a
  // stride of 12. The whole pixel area is checked before any row is decoded.
  size_t stride = ((static_cast<size_t>(width) * bpp + 31) / 32) * 4;
  in.Need(off_bits, stride * static_cast<size_t>(height));

  int w = static_cast<int>(width);
  int h = static_cast<int>(height);
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  bool any_alpha = false;
  for (int row = 0; row < h; ++row) {
    size_t src = off_bits + static_cast<size_t>(row) * stride;
    // Without a negative height the file stores the bottom row first, so file row 0 lands at y = h
    // - 1.
    int y = top_down ? row : h - 1 - row;
    uint32_t* dst = &pixels[static_cast<size_t>(y) * w];
    for (int x = 0; x < w; ++x) {
      uint32_t argb = 0;
      switch (bpp) {
        case 1:
        case 4:
        case 8: {
          size_t bit = static_cast<size_t>(x) * bpp;
          uint8_t byte = in.U8(src + bit / 8);
          // Pixels are packed from the high bits. At 4 bits, x = 2 reads the high nibble of byte 1
          // (shift 4) and x = 3 its low nibble (shift 0). An index past the colour table gives
          // opaque black.
          int shift = 8 - bpp - static_cast<int>(bit % 8);
          uint32_t index = (byte >> shift) & ((1u << bpp) - 1);
          argb = index < palette.size() ? palette[index] : 0xFF000000u;
          break;
        }
        case 24: {
          size_t at = src + static_cast<size_t>(x) * 3;
          argb = 0xFF000000u | (in.U8(at + 2) << 16) | (in.U8(at + 1) << 8) | in.U8(at);
          break;
        }
        case 16:
        case 32: {
          uint32_t v = bpp == 16 ? in.U16(src + static_cast<size_t>(x) * 2)
                                 : in.U32(src + static_cast<size_t>(x) * 4);
          uint32_t a = alpha.Extract(v, 0);
          if (a != 0) any_alpha = true;
          argb = (a << 24) | (red.Extract(v, 0) << 16) | (green.Extract(v, 0) << 8) |
                 blue.Extract(v, 0);
          break;
        }
      }
      dst[x] = argb;
    }
  }
  // A 32-bit bitmap whose alpha bytes are all zero carries no alpha: its pixels are opaque.
  bool has_alpha = (bpp == 32 || bpp == 16) && alpha.mask != 0 && any_alpha;
  // This also makes 16-bit pixels opaque when their masks have no alpha bits.
  if ((bpp == 16 || bpp == 32) && !has_alpha) {
    for (uint32_t& p : pixels) p |= 0xFF000000u;
  }

  width_ = w;
  height_ = h;
  pixels_ = std::move(pixels);
  has_alpha_ = has_alpha;
  // pixel_format_ records the file's depth; SaveToStream only tells pf32bit apart from the rest.
  switch (bpp) {
    case 1:
      pixel_format_ = pf1bit;
      break;
    case 4:
      pixel_format_ = pf4bit;
      break;
    case 8:
      pixel_format_ = pf8bit;
      break;
    case 16:
      pixel_format_ = pf16bit;
      break;
    case 24:
      pixel_format_ = pf24bit;
      break;
    default:
      pixel_format_ = pf32bit;
      break;
  }
  Changed();
}

void TBitmap::SaveToStream(TStream& stream) const {
  // Only pf32bit keeps the alpha byte. Every other format, including the 1, 4, 8 and 16-bit ones a
  // load can set, is written at 24 bits.
  bool wide = pixel_format_ == pf32bit;
  int bpp = wide ? 32 : 24;
  size_t stride = ((static_cast<size_t>(width_) * bpp + 31) / 32) * 4;
  size_t image = stride * height_;
  std::vector<uint8_t> out;
  out.reserve(54 + image);
  out.push_back('B');
  out.push_back('M');
  // The header is 54 bytes, a 14-byte file header plus a 40-byte info header, so pixels start at
  // 54 and the file size is 54 plus the padded image.
  PutLE32(out, static_cast<uint32_t>(54 + image));
  PutLE32(out, 0);
  PutLE32(out, 54);
  PutLE32(out, 40);
  PutLE32(out, static_cast<uint32_t>(width_));
  PutLE32(out, static_cast<uint32_t>(height_));
  PutLE16(out, 1);
  PutLE16(out, static_cast<uint16_t>(bpp));
  PutLE32(out, BI_RGB);
  PutLE32(out, static_cast<uint32_t>(image));
  PutLE32(out, 3780);  // 96 pixels per inch
  PutLE32(out, 3780);
  PutLE32(out, 0);
  PutLE32(out, 0);
  // A positive height marks bottom-up rows, hence the loop from height_ - 1 down. Each row is
  // padded with zeros up to stride.
  for (int y = height_ - 1; y >= 0; --y) {
    size_t row_start = out.size();
    for (int x = 0; x < width_; ++x) {
      uint32_t p = pixels_[static_cast<size_t>(y) * width_ + x];
      out.push_back(static_cast<uint8_t>(p));
      out.push_back(static_cast<uint8_t>(p >> 8));
      out.push_back(static_cast<uint8_t>(p >> 16));
      if (wide) out.push_back(static_cast<uint8_t>(p >> 24));
    }
    while (out.size() - row_start < stride) out.push_back(0);
  }
  stream.WriteBuffer(out.data(), static_cast<int64_t>(out.size()));
}

void TBitmap::Assign(TPersistent* source) {
  if (source == nullptr) {
    // A null source empties the bitmap and leaves pixel_format_ as it was.
    width_ = height_ = 0;
    pixels_.clear();
    has_alpha_ = false;
    Changed();
    return;
  }
  if (auto* bmp = As<TBitmap>(source)) {
    // Assigning a bitmap to itself returns at once. Any other bitmap's pixels, sizes, alpha flag
    // and format are copied, and sources of other types go to the inherited Assign.
    if (bmp == this) return;
    width_ = bmp->width_;
    height_ = bmp->height_;
    pixels_ = bmp->pixels_;
    has_alpha_ = bmp->has_alpha_;
    pixel_format_ = bmp->pixel_format_;
    Changed();
    return;
  }
  inherited::Assign(source);
}

void TBitmap::DefineProperties(TFiler* filer) {
  inherited::DefineProperties(filer);
  // Publishes the pixels as the binary property Data, read through ReadData and written through
  // WriteData, with !Empty() as the flag the filer receives.
  filer->DefineBinaryProperty(
      "Data", [this](TStream& s) { ReadData(s); }, [this](TStream& s) { WriteData(s); }, !Empty());
}

}  // namespace plat
