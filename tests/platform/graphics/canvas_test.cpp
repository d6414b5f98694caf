// TFont's settings and notifications, and TCanvas drawing through a device that records calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/canvas.h"
#include "platform/graphics/text_layout.h"
#include "platform/typinfo/typinfo.h"

namespace plat {
namespace {

// At 96 pixels per inch, Height is the negative pixel height of the font. 8 points times 96/72 is
// 10.67, which rounds to 11, so Height is -11. Going back, 16 pixels times 72/96 gives exactly 12
// points.
TEST(FontTest, SizeAndHeightAt96PixelsPerInch) {
  TFont font;
  font.SetSize(8);
  EXPECT_EQ(font.Height(), -11);
  EXPECT_EQ(font.Size(), 8);
  font.SetHeight(-16);
  EXPECT_EQ(font.Size(), 12);
}

// OnChange must fire only for a real change. Setting a value to itself, or assigning equal
// settings, must not notify. Assign with three differing settings must notify once, not once per
// setting.
TEST(FontTest, OneNotificationPerChange) {
  TFont font;
  int changes = 0;
  // The handler only counts calls; the sender pointer is ignored.
  font.OnChange() = [&](TObject*) { ++changes; };
  font.SetName(font.Name());
  font.SetCharset(font.Charset());
  EXPECT_EQ(changes, 0) << "setting the same value is no change";
  TFont other;
  other.SetName("Tahoma");
  other.SetHeight(-20);
  other.SetStyle({fsBold});
  font.Assign(&other);
  EXPECT_EQ(changes, 1) << "Assign notifies once";
  EXPECT_EQ(font.Name(), "Tahoma");
  EXPECT_EQ(font.Style(), (TFontStyles{fsBold}));
  font.Assign(&other);
  EXPECT_EQ(changes, 1) << "assigning equal settings is no change";
}

// Each property must be found by name through the run-time type information, and must report the
// type name a form reader matches on.
TEST(FontTest, PublishedAsTheFormReaderExpects) {
  TFont font;
  struct Row {
    const char* name;
    const char* type_name;
  } rows[] = {{"Charset", "TFontCharset"},
              {"Color", "TColor"},
              {"Height", "Integer"},
              {"Name", "TFontName"},
              {"Style", "TFontStyles"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PPropInfo prop = GetPropInfo(&font, row.name);
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->TypeName(), row.type_name);
  }
  // SetOrdProp writes through the same published information, so the value must reach the font's
  // own Charset().
  SetOrdProp(&font, "Charset", 204);
  EXPECT_EQ(font.Charset(), 204);
}

// Records what a canvas draws.
class TRecordingDevice final : public TCanvasDevice {
 public:
  struct Text {
    TPoint at;
    std::u16string text;
    bool rtl;
  };
  // One entry per DrawText call, holding the position, the text already decoded to UTF-16, and the
  // reading direction.
  std::vector<Text> texts;
  // The endpoints of each Line call; the canvas draws the mnemonic underline through Line, so the
  // test finds it here.
  std::vector<std::pair<TPoint, TPoint>> lines;
  std::vector<TRect> fills;
  // Counts only clips set to a rectangle; a call with null clears the clip and is not counted.
  int clips = 0;

  void FillRect(const TRect& r, uint32_t) override { fills.push_back(r); }
  void FrameRect(const TRect&, uint32_t) override {}
  void Line(TPoint a, TPoint b, uint32_t, int) override { lines.emplace_back(a, b); }
  void DrawText(TPoint at, std::u16string_view text, const TFontData&, uint32_t,
                bool rtl) override {
    texts.push_back({at, std::u16string(text), rtl});
  }
  void DrawPixels(const TRect&, const TPixelView&) override {}
  void DrawFocusRect(const TRect&) override {}
  void SetClip(const TRect* r) override {
    if (r != nullptr) ++clips;
  }
};

// On the headless back end each character is 5 pixels wide, so "Yes" (the "&" is stripped) is 15
// wide. Centred in 100 it starts at (100 - 15) / 2 = 42 by integer division; right-aligned it
// starts at 100 - 15 = 85. The underline covers only the marked "Y", from x to x + 5.
TEST(CanvasTest, DrawTextAlignsLinesAndUnderlinesTheMnemonic) {
  TCanvas canvas;
  TRecordingDevice device;
  canvas.SetDevice(&device);
  struct Row {
    const char* rule;
    uint32_t flags;
    int x;
  } rows[] = {{"left", DT_LEFT, 0}, {"centre", DT_CENTER, (100 - 15) / 2}, {"right", DT_RIGHT, 85}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    // Cleared for each row so that every row checks exactly one DrawText call.
    device.texts.clear();
    device.lines.clear();
    TRect r = Rect(0, 0, 100, 40);
    canvas.DrawText("&Yes", r, row.flags);
    ASSERT_EQ(device.texts.size(), 1u);
    EXPECT_EQ(device.texts[0].text, u"Yes");
    EXPECT_EQ(device.texts[0].at, (TPoint{row.x, 0}));
    ASSERT_EQ(device.lines.size(), 1u) << "the mnemonic is underlined";
    EXPECT_EQ(device.lines[0].first.X, row.x);
    EXPECT_EQ(device.lines[0].second.X, row.x + 5);
  }
  device.texts.clear();
  TRect r = Rect(0, 0, 100, 40);
  // DT_VCENTER centres the single 13-pixel line in the 40-pixel rectangle: its top is (40 - 13) /
  // 2 = 13. DT_RTLREADING is passed on to the device as the rtl flag.
  canvas.DrawText("abc", r, DT_RTLREADING | DT_SINGLELINE | DT_VCENTER);
  ASSERT_EQ(device.texts.size(), 1u);
  EXPECT_TRUE(device.texts[0].rtl);
  EXPECT_EQ(device.texts[0].at.Y, (40 - 13) / 2);
}

// The bytes are decoded with the code page of the font's charset at the moment of drawing, so the
// same canvas gives different characters after SetCharset.
TEST(CanvasTest, TextIsDecodedInTheFontsCharset) {
  TCanvas canvas;
  TRecordingDevice device;
  canvas.SetDevice(&device);
  canvas.Font()->SetCharset(204);  // Russian: code page 1251
  canvas.TextOut(1, 2, "\xCF\xF0\xE8");
  canvas.Font()->SetCharset(1);  // the system code page, 1252
  canvas.TextOut(1, 2, "\xE4");
  ASSERT_EQ(device.texts.size(), 2u);
  EXPECT_EQ(device.texts[0].text, u"\u041F\u0440\u0438");
  EXPECT_EQ(device.texts[1].text, u"\u00E4");
}

// Without a device, drawing calls are dropped without error. Measuring still uses the headless
// metrics, which give 13 pixels for the default font.
TEST(CanvasTest, WithoutDeviceDrawingDoesNothingButMeasuringWorks) {
  TCanvas canvas;
  canvas.TextOut(0, 0, "x");
  canvas.FillRect(Rect(0, 0, 5, 5));
  EXPECT_EQ(canvas.TextHeight("x"), 13);
}

}  // namespace
}  // namespace plat
