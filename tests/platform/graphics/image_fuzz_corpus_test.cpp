// Replays the image fuzz corpus through the fuzz target's checks with the ordinary build, and keeps
// the faults the fuzzer found fixed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/image_fuzz_checks.h"
#include "platform/classes/streams.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics_error.h"
#include "platform/graphics/icon.h"
#include "platform/graphics/picture.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

struct Seed {
  std::string name;
  std::string bytes;
};

std::vector<Seed> ImageSeeds() {
  std::vector<Seed> seeds;
  for (const fs::directory_entry& entry :
       fs::directory_iterator(fs::path(QL_FUZZ_CORPUS_DIR) / "image")) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    seeds.push_back({entry.path().filename().string(), content.str()});
  }
  return seeds;
}

TEST(ImageFuzzCorpusTest, EverySeedBehaves) {
  const std::vector<Seed> seeds = ImageSeeds();
  ASSERT_FALSE(seeds.empty()) << "empty corpus folder image";
  for (const Seed& seed : seeds) {
    SCOPED_TRACE(seed.name);
    EXPECT_EQ(ql_fuzz::CheckImage(seed.bytes), "");
  }
}

// Whether the reader the seed's extension names takes it.
bool ReadsAsItsKind(const Seed& seed) {
  TStringStream input(seed.bytes);
  try {
    const std::string ext = fs::path(seed.name).extension().string();
    if (ext == ".bmp") {
      TBitmap bmp;
      bmp.LoadFromStream(input);
    } else if (ext == ".ico") {
      TIcon icon;
      icon.LoadFromStream(input);
    } else {
      TPicture picture;
      picture.ReadData(input);
      return picture.Graphic() != nullptr;
    }
    return true;
  } catch (const EInvalidGraphic&) {
    return false;
  }
}

// The good seeds must read, or the replay above never reaches the write-back checks; the "bad_"
// ones must be refused, or they no longer test the refusals they were made for.
TEST(ImageFuzzCorpusTest, GoodSeedsReadAndBadSeedsAreRefused) {
  for (const Seed& seed : ImageSeeds()) {
    SCOPED_TRACE(seed.name);
    EXPECT_EQ(ReadsAsItsKind(seed), seed.name.rfind("bad_", 0) != 0);
  }
}

std::string ReadSeed(const char* name) {
  std::ifstream in(fs::path(QL_FUZZ_CORPUS_DIR) / "image" / name, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Channel values of a mask with gaps came out wider than 8 bits and spilled into the other
// channels (the alpha of the fuzzer's file wrapped round to zero).
TEST(ImageFuzzCorpusTest, ColourMasksWithGapsAreRefused) {
  for (const char* name : {"bad_fuzz_alpha_mask_with_gap.bmp", "bad_red_mask_with_gap.bmp"}) {
    SCOPED_TRACE(name);
    const std::string file = ReadSeed(name);
    ASSERT_FALSE(file.empty());
    TStringStream input(file);
    TBitmap bmp;
    try {
      bmp.LoadFromStream(input);
      ADD_FAILURE() << "no error";
    } catch (const EInvalidGraphic& e) {
      EXPECT_EQ(e.Message(), "Bitmap colour masks are not valid");
    }
  }
}

// An icon image with the short header and four colour masks (alpha included) has its pixels after
// the masks, as a bitmap file has; the icon reader used to start four bytes early.
TEST(ImageFuzzCorpusTest, IconWithAlphaMasksReadsThePixelsTheBitmapDoes) {
  TStringStream icon_file(ReadSeed("icon16_4444_alpha_masks.ico"));
  TIcon icon;
  icon.LoadFromStream(icon_file);
  TStringStream bitmap_file(ReadSeed("bmp16_4444_alpha_masks.bmp"));
  TBitmap bmp;
  bmp.LoadFromStream(bitmap_file);
  ASSERT_EQ(icon.Width(), 2);
  ASSERT_EQ(icon.Height(), 2);
  EXPECT_EQ(bmp.Pixel(0, 1), 0x88FF0000u) << "the first stored pixel, half transparent red";
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) {
      EXPECT_EQ(icon.Image().Pixel(x, y), bmp.Pixel(x, y)) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace plat
