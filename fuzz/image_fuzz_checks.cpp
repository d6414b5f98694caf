/*
 * Feeds fuzz bytes to three graphic readers (BMP file, icon file, picture data) and checks two
 * rules. A rejected read must raise EInvalidGraphic and leave the graphic it loaded into as it
 * was, which is why each target is seeded with a known marker first. An accepted read must write
 * to a memory stream and read back with the same size and pixels. SamePixels does every comparison
 * and reports the first difference, and CheckImage runs the three checks in turn, stopping at the
 * first problem.
 */
#include "fuzz/image_fuzz_checks.h"

#include <cstdint>
#include <cstdio>

#include "platform/classes/streams.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics_error.h"
#include "platform/graphics/icon.h"
#include "platform/graphics/picture.h"
#include "platform/rtl/exception.h"

namespace ql_fuzz {
namespace {

using plat::EInvalidGraphic;
using plat::TBitmap;
using plat::TIcon;

// What a graphic holds before a read, so that a rejected read can be seen to leave it alone.
constexpr uint32_t kMarker = 0xFF102030u;

// Eight upper-case hex digits, so kMarker prints as FF102030. The 16-byte buffer holds them and
// the terminator.
std::string Hex(uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", v);
  return text;
}

std::string WrongKind(const char* what, const plat::Exception& e) {
  return std::string(what) + " raised a platform error other than EInvalidGraphic: " + e.Message();
}

// Empty when `actual` has the size and pixels of `expected`; with `opaque`, the expected pixels
// are compared with their alpha made opaque (what a 24-bit file keeps).
std::string SamePixels(const TBitmap& expected, const TBitmap& actual, bool opaque,
                       const char* what) {
  // Checking the size first keeps the pixel loop inside actual's bounds.
  if (actual.Width() != expected.Width() || actual.Height() != expected.Height()) {
    return std::string(what) + ": size " + std::to_string(expected.Width()) + "x" +
           std::to_string(expected.Height()) + " came back as " + std::to_string(actual.Width()) +
           "x" + std::to_string(actual.Height());
  }
  for (int y = 0; y < expected.Height(); ++y) {
    for (int x = 0; x < expected.Width(); ++x) {
      // With opaque, an expected 0x00123456 becomes 0xFF123456, while the pixel read back is
      // compared as it is.
      uint32_t want = expected.Pixel(x, y) | (opaque ? 0xFF000000u : 0u);
      uint32_t got = actual.Pixel(x, y);
      // Scans row by row and stops at the first differing pixel.
      if (got != want) {
        return std::string(what) + ": pixel " + std::to_string(x) + "," + std::to_string(y) +
               " was " + Hex(want) + ", came back as " + Hex(got);
      }
    }
  }
  return {};
}

// Writes the bitmap and reads the file back: the written depth is the one SaveToStream promises
// (32 bits for pf32bit, else 24), and so are the pixels.
std::string BitmapRoundTrip(const TBitmap& source, const char* what) {
  plat::TMemoryStream file;
  source.SaveToStream(file);
  // Rewinds so that LoadFromStream starts at the written file's first byte.
  file.SetPosition(0);
  TBitmap back;
  try {
    back.LoadFromStream(file);
  } catch (const plat::Exception& e) {
    return std::string(what) + ": the written file does not read: " + e.Message();
  }
  // The source depth decides both the depth expected back and whether the expected alpha is forced
  // opaque.
  const bool wide = source.PixelFormat() == plat::pf32bit;
  if (back.PixelFormat() != (wide ? plat::pf32bit : plat::pf24bit)) {
    return std::string(what) + ": written at an unexpected depth";
  }
  return SamePixels(source, back, !wide, what);
}

std::string IconRoundTrip(const TIcon& source, const char* what) {
  plat::TMemoryStream file;
  source.SaveToStream(file);
  file.SetPosition(0);
  TIcon back;
  try {
    back.LoadFromStream(file);
  } catch (const plat::Exception& e) {
    return std::string(what) + ": the written file does not read: " + e.Message();
  }
  // Icon alpha is compared as it is, so it must survive the round trip.
  return SamePixels(source.Image(), back.Image(), false, what);
}

// The icon every check starts from; a rejected read must leave it as it is.
TIcon& MarkerIcon() {
  // Built on the first call from the system asterisk icon and kept for the rest of the process, so
  // every check compares against the same image.
  static TIcon* icon = [] {
    auto* made = new TIcon();
    made->LoadSystemIcon(plat::IDI_ASTERISK);
    return made;
  }();
  return *icon;
}

}  // namespace

std::string CheckBitmapFile(std::string_view bytes) {
  TBitmap bmp;
  // A 1x1 bitmap holding the marker pixel shows whether a rejected read resized or repainted it.
  bmp.SetSize(1, 1);
  bmp.SetPixel(0, 0, kMarker);
  plat::TStringStream input(bytes);
  try {
    bmp.LoadFromStream(input);
  } catch (const EInvalidGraphic&) {
    if (bmp.Width() != 1 || bmp.Height() != 1 || bmp.Pixel(0, 0) != kMarker) {
      return "a rejected bitmap file changed the bitmap";
    }
    return {};
  } catch (const plat::Exception& e) {
    return WrongKind("reading a bitmap file", e);
  }
  // A read that succeeds but yields an empty bitmap is itself a failure.
  if (bmp.Empty()) return "a bitmap file read as an empty bitmap";
  std::string problem = BitmapRoundTrip(bmp, "bitmap written at its own depth");
  if (!problem.empty()) return problem;
  // At 32 bits nothing may be lost, whatever depth the file had.
  TBitmap wide;
  wide.Assign(&bmp);
  // After the round trip at the file's own depth, a second one at 32 bits tests the lossless path.
  wide.SetPixelFormat(plat::pf32bit);
  return BitmapRoundTrip(wide, "bitmap written at 32 bits");
}

std::string CheckIconFile(std::string_view bytes) {
  TIcon icon;
  icon.Assign(&MarkerIcon());
  plat::TStringStream input(bytes);
  try {
    icon.LoadFromStream(input);
  } catch (const EInvalidGraphic&) {
    // The label is empty because only whether a difference exists matters here.
    if (!SamePixels(MarkerIcon().Image(), icon.Image(), false, "").empty()) {
      return "a rejected icon file changed the icon";
    }
    return {};
  } catch (const plat::Exception& e) {
    return WrongKind("reading an icon file", e);
  }
  if (icon.Empty()) return "an icon file read as an empty icon";
  return IconRoundTrip(icon, "icon written back");
}

std::string CheckPictureData(std::string_view bytes) {
  TBitmap marker;
  marker.SetSize(1, 1);
  marker.SetPixel(0, 0, kMarker);
  plat::TPicture picture;
  // The picture starts out holding the 1x1 marker bitmap, which a rejected ReadData must leave in
  // place with the same pixel.
  picture.SetGraphic(&marker);
  plat::TStringStream input(bytes);
  try {
    picture.ReadData(input);
  } catch (const EInvalidGraphic&) {
    auto* kept = plat::As<TBitmap>(picture.Graphic());
    // A null from As counts as a changed picture, just like a changed pixel.
    if (kept == nullptr || !SamePixels(marker, *kept, false, "").empty()) {
      return "rejected picture data changed the picture";
    }
    return {};
  } catch (const plat::Exception& e) {
    return WrongKind("reading picture data", e);
  }
  if (picture.Graphic() == nullptr) return {};  // an empty class name: an empty picture

  plat::TMemoryStream data;
  picture.WriteData(data);
  data.SetPosition(0);
  plat::TPicture back;
  try {
    back.ReadData(data);
  } catch (const plat::Exception& e) {
    return "written picture data does not read: " + e.Message();
  }
  // Matching class types here back the static_casts of back's graphic below.
  if (back.Graphic() == nullptr || back.Graphic()->ClassType() != picture.Graphic()->ClassType()) {
    return "picture data came back as another kind of graphic";
  }
  if (auto* bmp = plat::As<TBitmap>(picture.Graphic())) {
    // Same opacity rule as BitmapRoundTrip: only a 32-bit source keeps its alpha.
    const bool wide = bmp->PixelFormat() == plat::pf32bit;
    return SamePixels(*bmp, *static_cast<TBitmap*>(back.Graphic()), !wide,
                      "picture data of a bitmap");
  }
  return SamePixels(static_cast<TIcon*>(picture.Graphic())->Image(),
                    static_cast<TIcon*>(back.Graphic())->Image(), false, "picture data of an icon");
}

std::string CheckImage(std::string_view bytes) {
  // Each check builds its own graphics, and the only thing they share is MarkerIcon, so their
  // order does not change their results.
  for (auto check : {CheckBitmapFile, CheckIconFile, CheckPictureData}) {
    std::string problem = check(bytes);
    if (!problem.empty()) return problem;
  }
  return {};
}

}  // namespace ql_fuzz
