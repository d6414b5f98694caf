/*
 * Reads and writes icon files by turning the first icon image into a bitmap file that TBitmap can
 * load, and writes a single 32-bit image with an all-zero mask. It also paints the four message
 * icons pixel by pixel into a transparent 32 x 32 bitmap. It then loads that bitmap through a
 * stream so the held image gets its alpha. Each change ends with Changed, so holders such as
 * TPicture hear of it.
 */
#include "platform/graphics/icon.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/classes/streams.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/graphics_error.h"

namespace plat {

TClass TIcon::StaticClass() {
  return DefineClass<TIcon>("TIcon");
}

namespace {

uint32_t LE32(const std::vector<uint8_t>& b, size_t at) {
  // Every read of the raw bytes goes through these helpers, so truncated data raises
  // EInvalidGraphic instead of reading past the buffer.
  if (at + 4 > b.size()) RaiseInvalidGraphic("Icon data is truncated");
  // The top byte is widened before the shift so that it never shifts into the sign bit of an int.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t LE16(const std::vector<uint8_t>& b, size_t at) {
  if (at + 2 > b.size()) RaiseInvalidGraphic("Icon data is truncated");
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

// 5 x 7 glyphs of the message icons' symbols, one string per row, '#' set.
struct TGlyph {
  const char* rows[7];
};
constexpr TGlyph kExclamation = {{"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}};
constexpr TGlyph kCross = {{"#...#", ".#.#.", "..#..", ".#.#.", "#...#", ".....", "....."}};
constexpr TGlyph kInfo = {{"..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."}};
constexpr TGlyph kQuestion = {{".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}};

void DrawGlyph(TBitmap& bmp, const TGlyph& glyph, int left, int top, uint32_t color) {
  // Each set cell becomes a 3 x 3 block, so a glyph covers 15 x 21 pixels; placed at left 9 it
  // spans columns 9 to 23 of the 32.
  constexpr int kScale = 3;
  for (int row = 0; row < 7; ++row) {
    for (int col = 0; col < 5; ++col) {
      if (glyph.rows[row][col] != '#') continue;
      for (int dy = 0; dy < kScale; ++dy) {
        for (int dx = 0; dx < kScale; ++dx) {
          bmp.SetPixel(left + col * kScale + dx, top + row * kScale + dy, color);
        }
      }
    }
  }
}

void DrawDisc(TBitmap& bmp, uint32_t fill, uint32_t rim) {
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // The distance is measured from the pixel's centre to the bitmap's centre. Up to 13.5 the
      // pixel is filled, from there to 15 it is rim, and beyond that it keeps the transparent
      // background.
      double d = std::hypot(x + 0.5 - 16.0, y + 0.5 - 16.0);
      if (d <= 13.5) {
        bmp.SetPixel(x, y, fill);
      } else if (d <= 15.0) {
        bmp.SetPixel(x, y, rim);
      }
    }
  }
}

void DrawTriangle(TBitmap& bmp, uint32_t fill, uint32_t rim) {
  for (int y = 2; y < 30; ++y) {
    // The half-width grows linearly from 0 at row 2 to about 14.5 at row 29, so the triangle
    // widens downward.
    double half = (y - 2) * 15.0 / 28.0;
    for (int x = 0; x < 32; ++x) {
      double off = std::abs(x + 0.5 - 16.0);
      // The fill stays 1.2 pixels inside the sloped edges, and row 29 is excluded, so that row is
      // drawn in rim colour wherever it lies inside the triangle.
      if (off <= half - 1.2 && y < 29) {
        bmp.SetPixel(x, y, fill);
      } else if (off <= half) {
        bmp.SetPixel(x, y, rim);
      }
    }
  }
}

}  // namespace

void TIcon::Draw(TCanvas& canvas, const TRect& rect) {
  image_.Draw(canvas, rect);
}

void TIcon::Assign(TPersistent* source) {
  if (auto* icon = As<TIcon>(source)) {
    if (icon != this) {
      image_.Assign(&icon->image_);
      Changed();
    }
    return;
  }
  inherited::Assign(source);
}

void TIcon::LoadSystemIcon(int identifier) {
  TBitmap bmp;
  bmp.SetSize(32, 32);
  bmp.SetPixelFormat(pf32bit);
  for (int y = 0; y < 32; ++y) {
    // Zero is a fully transparent pixel, so everything outside the shape stays see-through.
    for (int x = 0; x < 32; ++x) bmp.SetPixel(x, y, 0);
  }
  const uint32_t white = 0xFFFFFFFFu;
  switch (identifier) {
    case IDI_HAND:
      DrawDisc(bmp, 0xFFD83B01u, 0xFF9E2A00u);
      DrawGlyph(bmp, kCross, 9, 9, white);
      break;
    case IDI_QUESTION:
      DrawDisc(bmp, 0xFF1F6FC5u, 0xFF124A8Au);
      DrawGlyph(bmp, kQuestion, 9, 6, white);
      break;
    case IDI_EXCLAMATION:
      DrawTriangle(bmp, 0xFFFFC83Du, 0xFF8A6A00u);
      DrawGlyph(bmp, kExclamation, 9, 8, 0xFF000000u);
      break;
    case IDI_ASTERISK:
      DrawDisc(bmp, 0xFF1F6FC5u, 0xFF124A8Au);
      DrawGlyph(bmp, kInfo, 9, 6, white);
      break;
    default:
      RaiseInvalidGraphic("Unknown system icon " + std::to_string(identifier));
  }
  // Round-trip through the 32-bit format so that the image carries its alpha.
  TMemoryStream ms;
  bmp.SaveToStream(ms);
  ms.SetPosition(0);
  image_.LoadFromStream(ms);
  Changed();
}

void TIcon::LoadFromStream(TStream& stream) {
  int64_t left = stream.Size() - stream.Position();
  // The whole rest of the stream is read; an empty stream leaves the buffer empty, and the first
  // header read then raises.
  std::vector<uint8_t> b(static_cast<size_t>(left > 0 ? left : 0));
  if (!b.empty()) stream.ReadBuffer(b.data(), static_cast<int64_t>(b.size()));
  // The file must begin with a reserved zero and the type 1, and must hold at least one image.
  if (LE16(b, 0) != 0 || LE16(b, 2) != 1 || LE16(b, 4) == 0) {
    RaiseInvalidGraphic("Icon image is not valid");
  }
  // The first directory entry starts after the 6-byte header; its image size is 8 bytes in and its
  // offset 12 bytes in.
  uint32_t size = LE32(b, 6 + 8);
  uint32_t offset = LE32(b, 6 + 12);
  // The size is compared with what remains after the offset rather than adding the two, so a huge
  // size cannot wrap around.
  if (offset > b.size() || size > b.size() - offset || size < 40) {
    RaiseInvalidGraphic("Icon image is not valid");
  }
  if (b[offset] == 0x89 && size >= 4 && b[offset + 1] == 'P') {
    RaiseInvalidGraphic("Compressed icon images are not supported");
  }
  // The image is a bitmap without its file header, twice as high (colours, then the AND mask).
  uint32_t header = LE32(b, offset);
  if (header < 40 || header > size) RaiseInvalidGraphic("Icon image is not valid");
  uint16_t bpp = LE16(b, offset + 14);
  uint32_t compression = LE32(b, offset + 16);
  uint32_t colors = LE32(b, offset + 32);
  size_t palette = 0;
  // An image of 8 bits or fewer carries a palette of 4-byte entries: the stated colour count, or
  // 2^bpp when that count is 0. A 4-bit image with no count has 64 bytes.
  if (bpp <= 8) palette = 4 * static_cast<size_t>(colors != 0 ? colors : (1u << bpp));
  // With the short header, colour masks follow it: three, or four with the alpha mask.
  if (compression == 3 && header == 40) palette += 12;
  if (compression == 6 && header == 40) palette += 16;
  // A 14-byte bitmap file header is put in front. Its pixel offset skips this header, the info
  // header and the palette.
  std::vector<uint8_t> file = {'B', 'M'};
  Put32(file, static_cast<uint32_t>(14 + size));
  Put32(file, 0);
  Put32(file, static_cast<uint32_t>(14 + header + palette));
  file.insert(file.end(), b.begin() + offset, b.begin() + offset + size);
  // The stored height covers colours and mask together; halving it, for example 64 to 32, makes
  // TBitmap read only the colour rows.
  int32_t height = static_cast<int32_t>(LE32(file, 14 + 8)) / 2;
  for (int i = 0; i < 4; ++i) file[14 + 8 + i] = static_cast<uint8_t>(height >> (8 * i));
  TBitmap image;
  image.LoadFromBytes(file);
  // The held image is replaced only after the load succeeded, so bad data leaves the icon
  // unchanged.
  image_.Assign(&image);
  Changed();
}

void TIcon::SaveToStream(TStream& stream) const {
  int w = image_.Width();
  int h = image_.Height();
  // Mask rows are one bit per pixel, padded to 32 bits: width 32 gives 4 bytes and width 33 gives
  // 8.
  size_t mask_stride = ((static_cast<size_t>(w) + 31) / 32) * 4;
  // For 32 x 32 this is 40 + 4096 + 128 = 4264 bytes.
  size_t image = 40 + static_cast<size_t>(w) * h * 4 + mask_stride * h;
  std::vector<uint8_t> out;
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, 1);
  // A width or height of 256 or more is written as 0 in its one-byte field.
  out.push_back(static_cast<uint8_t>(w >= 256 ? 0 : w));
  out.push_back(static_cast<uint8_t>(h >= 256 ? 0 : h));
  out.push_back(0);
  out.push_back(0);
  Put16(out, 1);
  Put16(out, 32);
  Put32(out, static_cast<uint32_t>(image));
  // The image starts right after the 6-byte header and the single 16-byte directory entry.
  Put32(out, 22);
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(w));
  // The height is doubled because the image holds colour rows followed by mask rows.
  Put32(out, static_cast<uint32_t>(h * 2));
  Put16(out, 1);
  Put16(out, 32);
  // Compression, image size, both resolutions and both colour counts are all zero.
  for (int i = 0; i < 6; ++i) Put32(out, 0);
  // Rows are written bottom-up, as bitmap data stores them.
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) Put32(out, image_.Pixel(x, y));
  }
  out.insert(out.end(), mask_stride * h, 0);
  stream.WriteBuffer(out.data(), static_cast<int64_t>(out.size()));
}

}  // namespace plat
