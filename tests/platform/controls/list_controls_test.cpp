// List boxes and combo boxes: item index rules, events of a user's selection, and owner drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/form.h"
#include "platform/controls/list_controls.h"

namespace plat {
namespace {

// A canvas device that draws nothing; it records each filled rectangle and counts focus
// rectangles, so a test can see what the platform drew around DrawItem.
class TNullDevice final : public TCanvasDevice {
 public:
  std::vector<TRect> fills;
  int focus_rects = 0;
  void FillRect(const TRect& r, uint32_t) override { fills.push_back(r); }
  void FrameRect(const TRect&, uint32_t) override {}
  void Line(TPoint, TPoint, uint32_t, int) override {}
  void DrawText(TPoint, std::u16string_view, const TFontData&, uint32_t, bool) override {}
  void DrawPixels(const TRect&, const TPixelView&) override {}
  void DrawFocusRect(const TRect&) override { ++focus_rects; }
  void SetClip(const TRect*) override {}
};

// An owner-drawn combo that records how the platform calls it.
class TRecordingCombo : public TComboBox {
 public:
  explicit TRecordingCombo(TComponent* owner) : TComboBox(owner) {}
  struct Call {
    int index;
    TOwnerDrawState state;
    TColor brush;
    TColor font_color;
    std::string font_name;
  };
  std::vector<Call> draws;
  std::vector<int> measured;
  // Records the canvas state at the moment of the call, which shows how PaintItem set up the brush
  // and font first.
  void DrawItem(int index, const TRect& rect, TOwnerDrawState state) override {
    draws.push_back({index, state, Canvas()->Brush()->Color(), Canvas()->Font()->Color(),
                     Canvas()->Font()->Name()});
  }
  // Only raises the height and never lowers it: a row is at least the text height of "H" plus 3.
  void MeasureItem(int index, int& height) override {
    measured.push_back(index);
    int h = Canvas()->TextHeight("H") + 3;
    if (height < h) height = h;
  }
};

TEST(ListControlsTest, ItemIndexStaysWithinTheItems) {
  Owned<TForm> form(new TForm(nullptr));
  auto* list = new TListBox(form.get());
  list->Items()->SetCommaText("a,b,c");
  list->SetItemIndex(2);
  EXPECT_EQ(list->ItemIndex(), 2);
  // An index outside 0 to count − 1 selects nothing instead of being clamped.
  list->SetItemIndex(7);
  EXPECT_EQ(list->ItemIndex(), -1) << "outside the items selects nothing";
  list->SetItemIndex(2);
  // Deleting the selected item clears the selection.
  list->Items()->Delete(2);
  EXPECT_EQ(list->ItemIndex(), -1) << "the selected item went away";
}

TEST(ListControlsTest, UserSelectionRaisesEventsButCodeDoesNot) {
  Owned<TForm> form(new TForm(nullptr));
  auto* combo = new TComboBox(form.get());
  combo->SetStyle(csDropDownList);
  combo->Items()->SetCommaText("English,German");
  std::vector<std::string> events;
  combo->OnClick = [&](TObject*) { events.push_back("click"); };
  combo->OnChange = [&](TObject*) { events.push_back("change"); };
  // Setting ItemIndex from code updates Text but raises no events.
  combo->SetItemIndex(1);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(combo->Text(), "German");
  // SelectFromPeer acts as a user's choice: OnClick fires, then OnChange.
  combo->SelectFromPeer(0);
  EXPECT_EQ(events, (std::vector<std::string>{"click", "change"}));
  EXPECT_EQ(combo->ItemIndex(), 0);
  combo->OnSelect = [&](TObject*) { events.push_back("select"); };
  combo->SelectFromPeer(1);
  EXPECT_EQ(events.back(), "select") << "OnSelect takes the place of OnChange";
}

TEST(ListControlsTest, OwnerDrawPreparesTheCanvasAndMeasuresVariableRows) {
  Owned<TForm> form(new TForm(nullptr));
  auto* combo = new TRecordingCombo(form.get());
  combo->SetParent(form.get());
  combo->SetStyle(csOwnerDrawVariable);
  // 16 is the starting height that MeasureItem receives.
  combo->SetItemHeight(16);
  combo->Items()->SetCommaText("English,German");
  combo->Font()->SetName("Tahoma");
  combo->Font()->SetColor(clNavy);

  struct Row {
    const char* rule;
    int font_height;
    int row_height;
  } rows[] = {{"a small font keeps ItemHeight", -11, 16}, {"H of 20 pixels gives 23", -17, 23}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    combo->Font()->SetHeight(row.font_height);
    EXPECT_EQ(combo->ItemHeightFor(1), row.row_height);
  }
  // Each ItemHeightFor call on the variable style measures once; the fixed style below adds no
  // call.
  EXPECT_EQ(combo->measured, (std::vector<int>{1, 1}));
  combo->SetStyle(csOwnerDrawFixed);
  EXPECT_EQ(combo->ItemHeightFor(0), 16) << "fixed rows are not measured";
  EXPECT_EQ(combo->measured.size(), 2u);

  TNullDevice device;
  // A selected, focused row gets highlight colours and then a focus rectangle.
  combo->PaintItem(device, 0, Bounds(0, 0, 100, 16), {odSelected, odFocused});
  combo->PaintItem(device, 1, Bounds(0, 16, 100, 16), {});
  // Index −1 with odComboBoxEdit is the empty face: it is filled and DrawItem is not called.
  combo->PaintItem(device, -1, Bounds(0, 0, 100, 16), {odComboBoxEdit});
  ASSERT_EQ(combo->draws.size(), 2u) << "no DrawItem for the empty face";
  EXPECT_EQ(combo->draws[0].brush, clHighlight);
  EXPECT_EQ(combo->draws[0].font_color, clHighlightText);
  EXPECT_EQ(combo->draws[0].font_name, "Tahoma");
  EXPECT_EQ(combo->draws[1].brush, clWindow);
  EXPECT_EQ(combo->draws[1].font_color, clNavy);
  EXPECT_EQ(device.focus_rects, 1) << "focus rectangle after a focused row";
  // The two drawn rows add no fill, since the override draws them; the single fill is the empty
  // face.
  EXPECT_EQ(device.fills.size(), 1u) << "the empty face is filled";
}

TEST(ListControlsTest, DefaultDrawingAndHandlers) {
  Owned<TForm> form(new TForm(nullptr));
  auto* box = new TListBox(form.get());
  box->SetStyle(lbOwnerDrawVariable);
  box->Items()->SetCommaText("x,y");
  std::vector<int> drawn;
  // With OnDrawItem set, the handler replaces the default painting entirely.
  box->OnDrawItem = [&](TWinControl*, int index, TRect, TOwnerDrawState) {
    drawn.push_back(index);
  };
  // The height becomes 40 + index, so item 1 gets 41.
  box->OnMeasureItem = [](TWinControl*, int index, int& height) { height = 40 + index; };
  TNullDevice device;
  box->PaintItem(device, 1, Bounds(0, 0, 10, 10), {});
  EXPECT_EQ(drawn, (std::vector<int>{1}));
  EXPECT_TRUE(device.fills.empty()) << "OnDrawItem draws everything itself";
  EXPECT_EQ(box->ItemHeightFor(1), 41);
}

}  // namespace
}  // namespace plat
