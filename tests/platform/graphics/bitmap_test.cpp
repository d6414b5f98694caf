// BMP reading and writing, the streamed "Data" of bitmaps and pictures, and the system icons.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/classes/streams.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics_error.h"
#include "platform/graphics/icon.h"
#include "platform/graphics/picture.h"

namespace plat {
namespace {

using Bytes = std::vector<uint8_t>;

// Writes low byte first, the order of BMP fields.
void Put32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(Bytes& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}

// A BMP file with a 40-byte info header; extra goes between the header and the pixel rows
// (colour table, whose size gives the colours used, or masks).
Bytes MakeBmp(int width, int height, int bpp, uint32_t compression, const Bytes& extra,
              const Bytes& rows) {
  // Header fields by offset: 0 signature, 2 file size, 6 reserved, 10 pixel offset, 14 info header
  // size, 18 width, 22 height, 26 planes, 28 depth, 30 compression, 34 image size; the `with`
  // helper in the next test writes at these offsets.
  Bytes b = {'B', 'M'};
  // The pixel rows start after the 14-byte file header, the 40-byte info header and extra.
  uint32_t off = 14 + 40 + static_cast<uint32_t>(extra.size());
  Put32(b, off + static_cast<uint32_t>(rows.size()));
  Put32(b, 0);
  Put32(b, off);
  Put32(b, 40);
  Put32(b, static_cast<uint32_t>(width));
  Put32(b, static_cast<uint32_t>(height));
  Put16(b, 1);
  Put16(b, static_cast<uint16_t>(bpp));
  Put32(b, compression);
  Put32(b, static_cast<uint32_t>(rows.size()));
  Put32(b, 3780);
  Put32(b, 3780);
  // Up to 8 bits, extra is a colour table of 4-byte entries, so its size over 4 gives the colours
  // used; above that, extra holds masks and the count is 0.
  Put32(b, bpp <= 8 ? static_cast<uint32_t>(extra.size() / 4) : 0);  // colours used
  Put32(b, 0);
  b.insert(b.end(), extra.begin(), extra.end());
  b.insert(b.end(), rows.begin(), rows.end());
  return b;
}

Bytes Palette(std::initializer_list<uint32_t> rgb) {
  Bytes p;
  // Keeps only the low 24 bits of each entry, so the fourth byte is zero.
  for (uint32_t c : rgb) Put32(p, c & 0xFFFFFF);
  return p;
}

// Pixels are compared as 32-bit values with alpha in the top byte, as the icon test's >> 24 checks
// show; these four are fully opaque.
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

TEST(BitmapTest, ReadsEveryDepth) {
  // Each case is a 2 x 2 image; rows are stored bottom-up unless the height is negative.
  struct Row {
    const char* rule;
    Bytes file;
    uint32_t top_left, top_right, bottom_left, bottom_right;
    TPixelFormat format;
  } rows[] = {
      {"1 bit with a colour table, bottom-up",
       MakeBmp(2, 2, 1, 0, Palette({0xFF0000, 0x0000FF}), {0x40, 0, 0, 0, 0x80, 0, 0, 0}), kBlue,
       kRed, kRed, kBlue, pf1bit},
      {"4 bits",
       MakeBmp(2, 2, 4, 0, Palette({0, 0xFF0000, 0x00FF00}), {0x21, 0, 0, 0, 0x12, 0, 0, 0}), kRed,
       kGreen, kGreen, kRed, pf4bit},
      {"8 bits, top-down",
       MakeBmp(2, -2, 8, 0, Palette({0xFF0000, 0x00FF00, 0x0000FF}), {0, 1, 0, 0, 2, 0, 0, 0}),
       kRed, kGreen, kBlue, kRed, pf8bit},
      {"16 bits 5-5-5", MakeBmp(2, 2, 16, 0, {}, {0x1F, 0x00, 0x00, 0x7C, 0xE0, 0x03, 0xFF, 0x7F}),
       kGreen, kWhite, kBlue, kRed, pf16bit},
      {"16 bits 5-6-5 through masks",
       [] {
         Bytes masks;
         Put32(masks, 0xF800);
         Put32(masks, 0x07E0);
         Put32(masks, 0x001F);
         return MakeBmp(2, 2, 16, 3, masks, {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0xFF, 0xFF});
       }(),
       kBlue, kWhite, kRed, kGreen, pf16bit},
      {"24 bits with row padding",
       MakeBmp(2, 2, 24, 0, {}, {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0}),
       kBlue, kWhite, kRed, kGreen, pf24bit},
      {"32 bits without alpha are opaque",
       MakeBmp(2, 2, 32, 0, {}, {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0}),
       kBlue, kWhite, kRed, kGreen, pf32bit},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    TBitmap bmp;
    // LoadFromBytes takes the depth from the header and reports it as PixelFormat.
    bmp.LoadFromBytes(row.file);
    ASSERT_EQ(bmp.Width(), 2);
    ASSERT_EQ(bmp.Height(), 2);
    // Pixel(x, y) counts y from the top row, whatever order the rows are stored in.
    EXPECT_EQ(bmp.Pixel(0, 0), row.top_left);
    EXPECT_EQ(bmp.Pixel(1, 0), row.top_right);
    EXPECT_EQ(bmp.Pixel(0, 1), row.bottom_left);
    EXPECT_EQ(bmp.Pixel(1, 1), row.bottom_right);
    EXPECT_EQ(bmp.PixelFormat(), row.format);
  }
}

TEST(BitmapTest, BadInputRaisesInvalidGraphic) {
  // A valid 2 x 2 file at 24 bits: each row of 6 bytes is padded to 8, so 16 zero bytes. Each case
  // below damages one part of it.
  Bytes good = MakeBmp(2, 2, 24, 0, {}, Bytes(16, 0));
  // Overwrites four bytes at the given offset, low byte first, using the header offsets of
  // MakeBmp.
  auto with = [&](size_t at, uint32_t v) {
    Bytes b = good;
    for (int i = 0; i < 4; ++i) b.at(at + i) = static_cast<uint8_t>(v >> (8 * i));
    return b;
  };
  struct Row {
    const char* rule;
    Bytes file;
    const char* message;
  } rows[] = {
      {"empty input", {}, "Bitmap image is not valid"},
      {"wrong signature",
       [&] {
         Bytes b = good;
         b[0] = 'X';
         return b;
       }(),
       "Bitmap image is not valid"},
      {"header cut short", Bytes(good.begin(), good.begin() + 30), "Bitmap data is truncated"},
      {"unknown header size", with(14, 20), "Bitmap header is not valid"},
      {"pixel rows cut short", Bytes(good.begin(), good.end() - 1), "Bitmap data is truncated"},
      {"pixel offset beyond the file", with(10, 0x7FFFFFFF), "Bitmap data is truncated"},
      {"zero width", with(18, 0), "Bitmap size is not valid"},
      {"absurd height", with(22, 0x7FFFFFFF), "Bitmap size is not valid"},
      {"run-length compression", with(30, 1), "Compressed bitmaps are not supported"},
      {"unknown compression", with(30, 9), "Bitmap compression is not valid"},
      {"unknown depth",
       [&] {
         Bytes b = good;
         b[28] = 7;
         return b;
       }(),
       "Bitmap depth is not valid"},
      {"colour table larger than 256",
       [&] {
         // 1200 bytes of table give 1200 / 4 = 300 colours used.
         return MakeBmp(1, 1, 8, 0, Bytes(4 * 300, 0), Bytes(4, 0));  // 300 colours used
       }(),
       "Bitmap colour table is not valid"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    TBitmap bmp;
    // Width 3 before the failing read lets the check after it show that the bitmap kept its old
    // size.
    bmp.SetSize(3, 1);
    try {
      bmp.LoadFromBytes(row.file);
      ADD_FAILURE() << "no error";
    } catch (const EInvalidGraphic& e) {
      EXPECT_EQ(e.Message(), row.message);
    }
    EXPECT_EQ(bmp.Width(), 3) << "a failed read leaves the bitmap as it was";
  }
}

// Every header byte replaced by extreme values: each read either succeeds or raises
// EInvalidGraphic (the sanitizer build checks that nothing is read outside the input).
TEST(BitmapTest, DamagedHeadersFailCleanly) {
  Bytes palette8 = Palette({0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF});
  Bytes masks;
  Put32(masks, 0xF800);
  Put32(masks, 0x07E0);
  Put32(masks, 0x001F);
  // The three samples cover a colour table, bit masks with a top-down height, and plain 32-bit
  // rows.
  const Bytes samples[] = {MakeBmp(3, 2, 8, 0, palette8, Bytes(8, 1)),
                           MakeBmp(3, -2, 16, 3, masks, Bytes(16, 0x5A)),
                           MakeBmp(3, 2, 32, 0, {}, Bytes(24, 0x77))};
  int failures = 0;
  for (const Bytes& sample : samples) {
    // The 54 header bytes plus the next 12, which cover the three masks of the second sample.
    for (size_t at = 0; at < 54 + 12 && at < sample.size(); ++at) {
      for (uint8_t value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
        Bytes damaged = sample;
        damaged[at] = value;
        TBitmap bmp;
        try {
          bmp.LoadFromBytes(damaged);
        } catch (const EInvalidGraphic&) {
          ++failures;
        }
      }
    }
  }
  // Some damage must be rejected; a reader that accepted every value would fail this check.
  EXPECT_GT(failures, 0);
}

// Six pixels, including black and a mixed colour, so that swapped channels or a lost byte would
// show in the comparison.
void FillSample(TBitmap& bmp, TPixelFormat format) {
  bmp.SetPixelFormat(format);
  bmp.SetSize(3, 2);
  bmp.SetPixel(0, 0, kRed);
  bmp.SetPixel(1, 0, kGreen);
  bmp.SetPixel(2, 0, kBlue);
  bmp.SetPixel(0, 1, 0xFF123456u);
  bmp.SetPixel(1, 1, 0xFF000000u);
  bmp.SetPixel(2, 1, kWhite);
}

TEST(BitmapTest, WritesAndReadsBack24And32Bits) {
  for (TPixelFormat format : {pf24bit, pf32bit}) {
    SCOPED_TRACE(format == pf24bit ? "24 bits" : "32 bits");
    TBitmap source;
    FillSample(source, format);
    TMemoryStream ms;
    source.SaveToStream(ms);
    // Three pixels make a row of 9 bytes padded to 12 at 24 bits, and 12 bytes at 32 bits.
    EXPECT_EQ(ms.Size(), 54 + 2 * 12);
    ms.SetPosition(0);
    TBitmap copy;
    copy.LoadFromStream(ms);
    EXPECT_EQ(copy.PixelFormat(), format);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) EXPECT_EQ(copy.Pixel(x, y), source.Pixel(x, y)) << x << "," << y;
    }
  }
}

TEST(BitmapTest, StreamedDataIsSizeThenFile) {
  // A 19 x 12 flag at 32 bits streams 4 + 54 + 912 = 970 bytes.
  TBitmap flag;
  flag.SetPixelFormat(pf32bit);
  flag.SetSize(19, 12);
  flag.SetPixel(18, 11, 0xFF3222C8u);
  TMemoryStream data;
  flag.WriteData(data);
  // 4 bytes of size + 54 bytes of header + 19 × 12 × 4 = 912 pixel bytes.
  EXPECT_EQ(data.Size(), 970);
  int32_t size = 0;
  data.SetPosition(0);
  data.ReadBuffer(&size, 4);
  // The prefix counts only the file, 54 + 912 = 966, and not the prefix itself.
  EXPECT_EQ(size, 966);
  data.SetPosition(0);
  TBitmap back;
  back.ReadData(data);
  EXPECT_EQ(back.Width(), 19);
  EXPECT_EQ(back.Pixel(18, 11), 0xFF3222C8u);

  TMemoryStream short_data;
  // A prefix that claims 5000 bytes with none after it must raise instead of reading past the
  // stream.
  int32_t claimed = 5000;
  short_data.WriteBuffer(&claimed, 4);
  short_data.SetPosition(0);
  EXPECT_THROW(back.ReadData(short_data), EInvalidGraphic);
}

TEST(PictureTest, DataCarriesTheGraphicsClassName) {
  TPicture picture;
  TBitmap flag;
  FillSample(flag, pf24bit);
  picture.SetGraphic(&flag);
  TMemoryStream data;
  picture.WriteData(data);
  const auto* bytes = static_cast<const uint8_t*>(data.Memory());
  ASSERT_GT(data.Size(), 8);
  // The data starts with the class name as a length byte followed by its characters, 7 for
  // "TBitmap", and then the graphic's own data.
  EXPECT_EQ(bytes[0], 7);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 1), 7), "TBitmap");

  data.SetPosition(0);
  TPicture copy;
  // ReadData creates a graphic of the named class and reads the rest into it.
  copy.ReadData(data);
  ASSERT_NE(As<TBitmap>(copy.Graphic()), nullptr);
  EXPECT_EQ(copy.Width(), 3);
  EXPECT_EQ(static_cast<TBitmap*>(copy.Graphic())->Pixel(2, 1), kWhite);

  TMemoryStream unknown;
  // A length-prefixed name that matches no graphic class raises EInvalidGraphic.
  unknown.WriteBuffer("\x05TWmf!", 6);
  unknown.SetPosition(0);
  EXPECT_THROW(copy.ReadData(unknown), EInvalidGraphic);
}

TEST(IconTest, SystemIconsAreDistinct32By32Pictures) {
  int ids[] = {IDI_EXCLAMATION, IDI_HAND, IDI_ASTERISK, IDI_QUESTION};
  std::vector<std::vector<uint32_t>> images;
  for (int id : ids) {
    SCOPED_TRACE(id);
    TIcon icon;
    icon.LoadSystemIcon(id);
    ASSERT_EQ(icon.Width(), 32);
    ASSERT_EQ(icon.Height(), 32);
    EXPECT_EQ(icon.Image().Pixel(0, 0) >> 24, 0u) << "corners are transparent";
    EXPECT_EQ(icon.Image().Pixel(16, 20) >> 24, 0xFFu) << "the middle is opaque";
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) pixels.push_back(icon.Image().Pixel(x, y));
    // Each icon is compared with every earlier one, so the four are all different.
    for (const auto& other : images) EXPECT_NE(pixels, other);
    images.push_back(pixels);
  }
  TIcon icon;
  // An id the loader does not know raises EInvalidGraphic.
  EXPECT_THROW(icon.LoadSystemIcon(32517), EInvalidGraphic);
}

TEST(IconTest, IconFileRoundTrip) {
  TIcon icon;
  icon.LoadSystemIcon(IDI_QUESTION);
  TMemoryStream ms;
  // SaveToStream writes an icon file; after reading it back, every fifth pixel in each direction
  // is compared.
  icon.SaveToStream(ms);
  ms.SetPosition(0);
  TIcon copy;
  copy.LoadFromStream(ms);
  ASSERT_EQ(copy.Width(), 32);
  for (int y = 0; y < 32; y += 5) {
    for (int x = 0; x < 32; x += 5) EXPECT_EQ(copy.Image().Pixel(x, y), icon.Image().Pixel(x, y));
  }
}

}  // namespace
}  // namespace plat
