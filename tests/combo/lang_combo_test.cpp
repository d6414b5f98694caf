// The language combo box: filling from the linked component, selection on load, owner drawing and
// measuring, links cleared on removal, and its settings through a form stream.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "combo/lang_combo.h"
#include "engine/component/lang_component.h"
#include "platform/classes/streams.h"
#include "platform/controls/form.h"
#include "platform/graphics/color.h"
#include "platform/rtl/codepage.h"
#include "platform/streaming/component_streams.h"
#include "platform/streaming/form_text.h"
#include "tests/combo/combo_fixture.h"

namespace ql::combo_test {
namespace {

using plat::Owned;
using plat::TForm;
using plat::TRect;

// Gives the language component its names through a temporary string list, which is freed as soon
// as this returns.
void SetLangNames(TqlCustomLang* lang, std::initializer_list<const char*> names) {
  Owned<plat::TStringList> list(new plat::TStringList());
  SetNames(list.get(), names);
  lang->SetLangNames(list.get());
}

// Copies the combo's item strings in order, so a whole list can be compared in one EXPECT_EQ.
std::vector<std::string> ItemStrings(TqlLangCombo* combo) {
  std::vector<std::string> items;
  for (int i = 0; i < combo->Items()->Count(); ++i) items.push_back(combo->Items()->Strings(i));
  return items;
}

// A flag of w x h pixels whose colour depends on seed.
void PaintFlag(plat::TBitmap* bitmap, int w, int h, uint32_t seed) {
  bitmap->SetPixelFormat(plat::pf32bit);
  bitmap->SetSize(w, h);
  for (int y = 0; y < h; ++y) {
    // The alpha byte is always 0xFF and the low bits hold seed * 977 + x * 31 + y. For example,
    // seed 1 at (2, 3) gives 977 + 62 + 3 = 1042, which is 0xFF000412. The sizes and seeds used
    // here stay far below 24 bits, so the sum never reaches the alpha byte.
    for (int x = 0; x < w; ++x) bitmap->SetPixel(x, y, 0xFF000000u | (seed * 977u + x * 31u + y));
  }
}

// What a row's painting put on its target.
class TRecordingDevice final : public plat::TCanvasDevice {
 public:
  // One DrawText call as it was received: the start point, the text, the font's name and charset,
  // the colour and the reading order.
  struct Text {
    plat::TPoint at;
    std::u16string text;
    std::string font_name;
    uint8_t charset;
    uint32_t argb;
    bool right_to_left;
  };
  // Fills and pictures keep only their rectangles, in call order, so a test can check where the
  // background and the flag went.
  std::vector<TRect> fills;
  std::vector<TRect> pictures;
  std::vector<Text> texts;
  void FillRect(const TRect& r, uint32_t) override { fills.push_back(r); }
  // Frames, lines, focus rectangles and clipping are dropped, so no test here can see them.
  void FrameRect(const TRect&, uint32_t) override {}
  void Line(plat::TPoint, plat::TPoint, uint32_t, int) override {}
  void DrawText(plat::TPoint top_left, std::u16string_view text, const plat::TFontData& font,
                uint32_t argb, bool right_to_left) override {
    texts.push_back({top_left, std::u16string(text), font.Name, font.Charset, argb, right_to_left});
  }
  void DrawPixels(const TRect& dest, const plat::TPixelView&) override { pictures.push_back(dest); }
  void DrawFocusRect(const TRect&) override {}
  void SetClip(const TRect*) override {}
};

// Each test gets a fresh form with no owner. The form owns a language component with the names
// English and German, and a combo shown on the form. The Owned form frees both when the test ends.
// The combo is left unlinked, so each test makes its own links.
class LangComboTest : public ComboTest {
 protected:
  LangComboTest() {
    form.reset(new TForm(nullptr));
    lang = new TqlLang(form.get());
    SetLangNames(lang, {"English", "German"});
    combo = new TqlLangCombo(form.get());
    combo->SetParent(form.get());
  }
  Owned<TForm> form;
  TqlLang* lang;
  TqlLangCombo* combo;
};

// Without any link the combo has no item source and an empty info collection that it owns. An
// added info starts with Tahoma, the default charset, an empty flag and no name, and it knows its
// combo through that collection.
TEST_F(LangComboTest, ConstructionAndNewItemSettings) {
  EXPECT_EQ(combo->Style(), plat::csOwnerDrawVariable);
  EXPECT_FALSE(combo->Sorted());
  EXPECT_EQ(combo->qlLang(), nullptr);
  EXPECT_EQ(combo->qlLangDispatcher(), nullptr);
  EXPECT_EQ(combo->LanguageInfos()->Count(), 0);
  EXPECT_EQ(combo->LanguageInfos()->Owner(), combo);
  auto* info = static_cast<TLanguageInfo*>(combo->LanguageInfos()->Add());
  EXPECT_EQ(info->FontName(), "Tahoma");
  EXPECT_EQ(info->FontCharset(), plat::DEFAULT_CHARSET);
  EXPECT_TRUE(info->FlagImage()->Empty());
  EXPECT_EQ(info->LanguageName(), "");
  EXPECT_EQ(info->Combo(), combo);
  // An info made outside any collection, with a null owner, reports no combo.
  Owned<TLanguageInfo> loose(new TLanguageInfo(nullptr));
  EXPECT_EQ(loose->Combo(), nullptr);
}

TEST_F(LangComboTest, FillFollowsTheLinkedNames) {
  Owned<TTestDispatcher> dispatcher(new TTestDispatcher(nullptr));
  SetNames(dispatcher->LangNames(), {"Deutsch", "Francais", "Italiano"});
  // Each row adds infos_before infos with the distinct fonts "Font0", "Font1" and so on, then
  // makes the links and refills, so kept infos can be told from new ones.
  struct Row {
    const char* rule;
    int infos_before;
    bool link_lang;
    bool link_dispatcher;
    std::vector<std::string> items;
    int infos_after;
    int kept;  // leading infos that keep their own settings
  };
  // Reading a row: in "fewer infos than names" the combo starts with one info. The two names raise
  // this to two, so only the first keeps "Font0" and the second is new and reads Tahoma.
  const Row rows[] = {
      {"no link: no items, infos untouched", 3, false, false, {}, 3, 3},
      {"more infos than names: dropped from the end", 3, true, false, {"English", "German"}, 2, 2},
      {"fewer infos than names: added at the end", 1, true, false, {"English", "German"}, 2, 1},
      {"dispatcher alone", 0, false, true, {"Deutsch", "Francais", "Italiano"}, 3, 0},
      // Linking the language component first cuts the infos to 2; the dispatcher adds one.
      {"dispatcher wins over the language component",
       5,
       true,
       true,
       {"Deutsch", "Francais", "Italiano"},
       3,
       2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    Owned<TqlLangCombo> c(new TqlLangCombo(form.get()));
    // A stale item shows that the fill replaces the items. With no link they end up empty.
    c->Items()->Add("stale");
    for (int i = 0; i < row.infos_before; ++i) {
      auto* info = static_cast<TLanguageInfo*>(c->LanguageInfos()->Add());
      info->SetFontName("Font" + std::to_string(i));
    }
    if (row.link_lang) c->SetqlLang(lang);
    if (row.link_dispatcher) c->SetqlLangDispatcher(dispatcher.get());
    c->FillLanguageItems();
    EXPECT_EQ(ItemStrings(c.get()), row.items);
    ASSERT_EQ(c->LanguageInfos()->Count(), row.infos_after);
    for (int i = 0; i < row.infos_after; ++i) {
      // Kept items stay in place; added ones carry the new-item font.
      EXPECT_EQ(c->LanguageInfos()->Items(i)->FontName(),
                i < row.kept ? "Font" + std::to_string(i) : std::string("Tahoma"));
    }
  }
}

// Setting an info's LanguageName changes the row's text only when the combo refills. Relinking the
// same component refills it, and then the set name replaces the linked one. Row 0, whose name is
// empty, keeps English.
TEST_F(LangComboTest, LanguageNameOverridesTheLinkedNameOnlyWhenSet) {
  combo->SetqlLang(lang);
  combo->LanguageInfos()->Items(1)->SetLanguageName("Deutsch");
  EXPECT_EQ(ItemStrings(combo), (std::vector<std::string>{"English", "German"}))
      << "setting the name does not rebuild the items";
  combo->SetqlLang(lang);
  EXPECT_EQ(ItemStrings(combo), (std::vector<std::string>{"English", "Deutsch"}));
}

TEST_F(LangComboTest, LoadedSelectsTheActiveLanguage) {
  Owned<TTestDispatcher> dispatcher(new TTestDispatcher(nullptr));
  SetNames(dispatcher->LangNames(), {"A", "B", "C"});
  // Active languages count from 1: the dispatcher's 3 selects index 2, and the language
  // component's 2 selects index 1.
  dispatcher->SetActiveLanguage(3);
  lang->SetActiveLanguage(2);
  struct Row {
    const char* rule;
    bool link_lang;
    bool link_dispatcher;
    int expected_index;
  };
  const Row rows[] = {
      {"no link: the items are cleared, nothing to select", false, false, -1},
      {"language component's active language", true, false, 1},
      {"dispatcher's active language wins", true, true, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    Owned<TqlLangCombo> c(new TqlLangCombo(form.get()));
    // The combo is put in the loading state with a stale selected item. Loaded must leave that
    // state, refill from the links and select the active language, or give -1 when no link
    // supplies one.
    c->SetLoading(true);
    c->Items()->Add("x");
    c->SetItemIndex(0);
    if (row.link_lang) c->SetqlLang(lang);
    if (row.link_dispatcher) c->SetqlLangDispatcher(dispatcher.get());
    c->Loaded();
    EXPECT_FALSE(c->ComponentState().Contains(plat::csLoading));
    EXPECT_EQ(c->ItemIndex(), row.expected_index);
  }
}

// The drawing tests link the fixture's language component, make the control's font maroon, and
// paint a 19 x 12 flag for row 0 only, so row 1 keeps an empty flag.
class LangComboDrawTest : public LangComboTest {
 protected:
  LangComboDrawTest() {
    combo->SetqlLang(lang);
    combo->Font()->SetColor(plat::clMaroon);
    PaintFlag(combo->LanguageInfos()->Items(0)->FlagImage(), 19, 12, 1);
  }
  TRecordingDevice Paint(int index, plat::TOwnerDrawState state) {
    TRecordingDevice device;
    combo->PaintItem(device, index, row_rect, state);
    return device;
  }
  // Read as left, top, right, bottom, this is an 18-pixel-high row at (10, 20). The expected flag
  // and text positions below are offsets from it.
  const TRect row_rect{10, 20, 150, 38};
};

TEST_F(LangComboDrawTest, RowShowsFlagAndNameInItsFontAndCharset) {
  TLanguageInfo* german = combo->LanguageInfos()->Items(1);
  german->SetFontName("Arial");
  // Row 1's own name is given as code-page bytes, and the row's charset decides how they become
  // the UTF-16 text that is drawn.
  german->SetFontCharset(plat::RUSSIAN_CHARSET);
  german->SetLanguageName("\xD0\xF3\xF1\xF1\xEA\xE8\xE9");  // Windows-1251 bytes
  // Selected or focused rows use the highlight text colour and other rows use the control's font
  // colour. Both are compared as ARGB, the form DrawText receives.
  const uint32_t highlight = plat::ColorToArgb(plat::clHighlightText);
  const uint32_t own_colour = plat::ColorToArgb(plat::clMaroon);
  struct Row {
    const char* rule;
    int index;
    plat::TOwnerDrawState state;
    bool flag;
    std::u16string text;
    std::string font;
    uint8_t charset;
    uint32_t argb;
  };
  const Row rows[] = {
      {"plain row: flag, linked name, control's font colour",
       0,
       {},
       true,
       u"English",
       "Tahoma",
       plat::DEFAULT_CHARSET,
       own_colour},
      {"selected row: highlight text colour",
       0,
       {plat::odSelected},
       true,
       u"English",
       "Tahoma",
       plat::DEFAULT_CHARSET,
       highlight},
      {"focused only: highlight text colour too",
       0,
       {plat::odFocused},
       true,
       u"English",
       "Tahoma",
       plat::DEFAULT_CHARSET,
       highlight},
      {"own name decoded in the row's charset; empty flag draws nothing",
       1,
       {},
       false,
       u"\u0420\u0443\u0441\u0441\u043A\u0438\u0439",
       "Arial",
       plat::RUSSIAN_CHARSET,
       own_colour},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    TRecordingDevice device = Paint(row.index, row.state);
    // Every row first fills its whole rectangle with the background, even when no flag is drawn.
    ASSERT_FALSE(device.fills.empty());
    EXPECT_EQ(device.fills.front(), row_rect);
    if (row.flag) {
      ASSERT_EQ(device.pictures.size(), 1u);
      // The 19 x 12 flag sits one pixel in from the left and two below the top: across from 10 + 1
      // = 11 to 11 + 19 = 30, and down from 20 + 2 = 22 to 22 + 12 = 34.
      EXPECT_EQ(device.pictures[0], (TRect{11, 22, 30, 34}));
    } else {
      EXPECT_TRUE(device.pictures.empty());
    }
    ASSERT_EQ(device.texts.size(), 1u);
    const auto& text = device.texts[0];
    // The text starts at (33, 21) in every row, including the row without a flag, so its place
    // does not follow that row's flag.
    EXPECT_EQ(text.at, (plat::TPoint{33, 21}));
    EXPECT_EQ(text.text, row.text);
    EXPECT_EQ(text.font_name, row.font);
    EXPECT_EQ(text.charset, row.charset);
    EXPECT_EQ(text.argb, row.argb);
    EXPECT_FALSE(text.right_to_left);
  }
}

// Index 2 exists as an item but lies past the two infos. Painting it must stop after the
// background rather than reach for a third info.
TEST_F(LangComboDrawTest, RowWithoutInfoGetsOnlyItsBackground) {
  combo->Items()->Add("Extra");  // an item string the infos do not cover
  TRecordingDevice device = Paint(2, {});
  EXPECT_EQ(device.fills, (std::vector<TRect>{row_rect}));
  EXPECT_TRUE(device.pictures.empty());
  EXPECT_TRUE(device.texts.empty());
}

// With both links, the text comes from the dispatcher's names, so index 1 gives "Secondo" rather
// than "German". Right-to-left follows the combo's BiDiMode.
TEST_F(LangComboDrawTest, TextComesFromDispatcherFirstAndReadingOrderFromControl) {
  Owned<TTestDispatcher> dispatcher(new TTestDispatcher(nullptr));
  SetNames(dispatcher->LangNames(), {"Primo", "Secondo"});
  combo->SetqlLangDispatcher(dispatcher.get());
  combo->SetBiDiMode(plat::bdRightToLeft);
  TRecordingDevice rtl = Paint(1, {});
  ASSERT_EQ(rtl.texts.size(), 1u);
  EXPECT_EQ(rtl.texts[0].text, u"Secondo");
  EXPECT_TRUE(rtl.texts[0].right_to_left);
  combo->SetBiDiMode(plat::bdLeftToRight);
  TRecordingDevice ltr = Paint(1, {});
  ASSERT_EQ(ltr.texts.size(), 1u);
  EXPECT_FALSE(ltr.texts[0].right_to_left) << "the flag is taken from the control each time";
}

// An OnDrawItem handler takes over completely. It is called with the combo and the row index, and
// the combo puts nothing on the device itself, not even the background.
TEST_F(LangComboDrawTest, DrawHandlerReplacesTheDrawing) {
  std::vector<int> handled;
  combo->OnDrawItem = [&](plat::TWinControl* sender, int index, TRect, plat::TOwnerDrawState) {
    EXPECT_EQ(sender, combo);
    handled.push_back(index);
  };
  TRecordingDevice device = Paint(0, {});
  EXPECT_EQ(handled, std::vector<int>{0});
  EXPECT_TRUE(device.fills.empty());
  EXPECT_TRUE(device.texts.empty());
  EXPECT_TRUE(device.pictures.empty());
}

TEST_F(LangComboTest, MeasureRaisesTheHeightToTheFontsLine) {
  combo->Font()->SetSize(20);
  plat::TCanvas reference;
  reference.Font()->Assign(combo->Font());
  // The minimum row height is the line height of "H" in the combo's font plus 3, measured on a
  // separate canvas that carries the same font.
  const int needed = reference.TextHeight("H") + 3;
  // A preset of 5 must be below the needed height, or the first row could not show the raise.
  ASSERT_GT(needed, 10);
  struct Row {
    const char* rule;
    int item_height;
    int expected;
  };
  const Row rows[] = {
      {"smaller preset is raised", 5, needed},
      {"larger preset stays", needed + 9, needed + 9},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    combo->SetItemHeight(row.item_height);
    EXPECT_EQ(combo->ItemHeightFor(0), row.expected);
  }
  combo->SetItemHeight(5);
  // The handler's 7 + 1 = 8 is returned although it is below the font's line height, so the raise
  // applies only when there is no handler.
  combo->OnMeasureItem = [](plat::TWinControl*, int index, int& height) { height = 7 + index; };
  EXPECT_EQ(combo->ItemHeightFor(1), 8) << "the handler decides alone";
}

// Each row links a fresh combo, then frees the linked component, either directly or through the
// form that owns it. Both link properties must read null afterwards, while the items and infos
// stay as the link left them.
TEST_F(LangComboTest, LinksAreClearedWhenTheLinkedComponentGoes) {
  struct Row {
    const char* rule;
    bool same_owner;
    bool dispatcher;
    bool free_whole_owner;
  };
  const Row rows[] = {
      {"language component on the same window", true, false, false},
      {"language component on another window", false, false, false},
      {"another window freed with its language component", false, false, true},
      {"dispatcher on another window freed with it", false, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    Owned<TForm> other(new TForm(nullptr));
    // The same-window row uses the fixture's own language component. The other rows put a new
    // component on the second form, which does not own the combo.
    plat::TComponent* owner =
        row.same_owner ? static_cast<plat::TComponent*>(form.get()) : other.get();
    Owned<TqlLangCombo> c(new TqlLangCombo(form.get()));
    plat::TComponent* target;
    if (row.dispatcher) {
      auto* d = new TTestDispatcher(owner);
      SetNames(d->LangNames(), {"A", "B"});
      c->SetqlLangDispatcher(d);
      target = d;
    } else {
      TqlLang* l = lang;
      if (!row.same_owner) {
        l = new TqlLang(owner);
        SetLangNames(l, {"A", "B"});
      }
      c->SetqlLang(l);
      target = l;
    }
    ASSERT_EQ(c->Items()->Count(), 2);
    if (row.free_whole_owner) {
      // Freeing the second form frees the linked component along with the other components it
      // owns.
      other.reset();
    } else {
      plat::TObject::Free(target);
      // The fixture's pointer is cleared once its component is freed, so it does not dangle; only
      // the first row uses it.
      if (row.same_owner) lang = nullptr;
    }
    EXPECT_EQ(c->qlLang(), nullptr);
    EXPECT_EQ(c->qlLangDispatcher(), nullptr);
    EXPECT_EQ(c->Items()->Count(), 2) << "the items are not rebuilt on removal";
    EXPECT_EQ(c->LanguageInfos()->Count(), 2);
  }
}

// Switching links must drop the old component. Freeing the old one afterwards leaves the new link
// in place, and only freeing the new one's form clears it.
TEST_F(LangComboTest, RelinkingKeepsTheNewLinkWhenTheOldComponentGoes) {
  Owned<TForm> other(new TForm(nullptr));
  auto* second = new TqlLang(other.get());
  SetLangNames(second, {"One", "Two", "Three"});
  combo->SetqlLang(lang);
  combo->SetqlLang(second);
  EXPECT_EQ(ItemStrings(combo), (std::vector<std::string>{"One", "Two", "Three"}));
  plat::TObject::Free(lang);
  EXPECT_EQ(combo->qlLang(), second);
  other.reset();
  EXPECT_EQ(combo->qlLang(), nullptr);
}

TEST_F(LangComboTest, InfosAreCopiedNeverShared) {
  // One info with a 2 x 2 flag exists beforehand, so the count of two afterwards shows that the
  // assignment replaces the contents rather than appending.
  PaintFlag(static_cast<TLanguageInfo*>(combo->LanguageInfos()->Add())->FlagImage(), 2, 2, 0);
  Owned<TqlLangCombo> source(new TqlLangCombo(nullptr));
  for (int i = 0; i < 2; ++i) {
    auto* info = static_cast<TLanguageInfo*>(source->LanguageInfos()->Add());
    info->SetFontName("Font" + std::to_string(i));
    info->SetFontCharset(static_cast<uint8_t>(200 + i));
    info->SetLanguageName("Name" + std::to_string(i));
    PaintFlag(info->FlagImage(), 19, 12, 5 + i);
  }
  TLanguageInfos* own = combo->LanguageInfos();
  // Assigning another combo's collection copies its items into this combo's own collection. Each
  // copy reports this combo, and its flag is a distinct bitmap holding the same pixels.
  combo->SetLanguageInfos(source->LanguageInfos());
  ASSERT_EQ(combo->LanguageInfos(), own) << "the combo keeps its own collection";
  ASSERT_EQ(own->Count(), 2);
  for (int i = 0; i < 2; ++i) {
    TLanguageInfo* copy = own->Items(i);
    TLanguageInfo* from = source->LanguageInfos()->Items(i);
    EXPECT_EQ(copy->FontName(), from->FontName());
    EXPECT_EQ(copy->FontCharset(), from->FontCharset());
    EXPECT_EQ(copy->LanguageName(), from->LanguageName());
    EXPECT_EQ(copy->Combo(), combo);
    EXPECT_NE(copy->FlagImage(), from->FlagImage());
    // (18, 11) is the last pixel of a 19 x 12 flag, so a matching value there needs the full size
    // to have come across.
    EXPECT_EQ(copy->FlagImage()->Pixel(18, 11), from->FlagImage()->Pixel(18, 11));
  }
  // The flag setter copies the picture too: a later change of the source does not reach the item.
  plat::TBitmap* source_flag = source->LanguageInfos()->Items(0)->FlagImage();
  own->Items(1)->SetFlagImage(source_flag);
  const uint32_t before = own->Items(1)->FlagImage()->Pixel(0, 0);
  // XOR with 0x00FFFFFF flips every colour bit and keeps the alpha, so the source pixel surely
  // differs from its old value.
  source_flag->SetPixel(0, 0, before ^ 0x00FFFFFFu);
  EXPECT_EQ(own->Items(1)->FlagImage()->Pixel(0, 0), before);
  own->Items(1)->SetFlagImage(nullptr);
  EXPECT_TRUE(own->Items(1)->FlagImage()->Empty());
}

// The demo window's combo: linked to its language component by name, two infos with the default
// font settings and a 19 x 12 32-bit flag each.
TEST_F(LangComboTest, FormStreamRoundTrip) {
  // The names let the stream store the combo's link to the language component by name, and let the
  // reader find both components again.
  form->SetName("Form1");
  lang->SetName("qlLang1");
  combo->SetName("qlLangCombo1");
  combo->SetItemHeight(16);
  combo->SetqlLang(lang);
  for (int i = 0; i < 2; ++i) PaintFlag(combo->LanguageInfos()->Items(i)->FlagImage(), 19, 12, i);

  plat::TMemoryStream stream;
  plat::WriteComponent(stream, form.get());
  const std::string binary(static_cast<const char*>(stream.Memory()),
                           static_cast<size_t>(stream.Size()));
  // The binary stream is converted to its text form so properties can be found by how they are
  // written.
  const std::string text = plat::ObjectBinaryToText(binary);
  SCOPED_TRACE(text);
  const size_t combo_at = text.find("object qlLangCombo1: TqlLangCombo");
  ASSERT_NE(combo_at, std::string::npos);
  EXPECT_NE(text.find("qlLang = qlLang1", combo_at), std::string::npos);
  const size_t item_at = text.find("item", combo_at);
  ASSERT_NE(item_at, std::string::npos);
  const size_t name_at = text.find("FontName = 'Tahoma'", item_at);
  const size_t charset_at = text.find("FontCharset = DEFAULT_CHARSET", item_at);
  const size_t flag_at = text.find("FlagImage.Data = {", item_at);
  ASSERT_NE(name_at, std::string::npos);
  ASSERT_NE(charset_at, std::string::npos);
  ASSERT_NE(flag_at, std::string::npos);
  // Each item's properties are written in this order: font name, then charset, then the flag data.
  EXPECT_LT(name_at, charset_at);
  EXPECT_LT(charset_at, flag_at);
  EXPECT_EQ(text.find("LanguageName"), std::string::npos) << "an empty name is left out";
  // The flag's data block: the byte count and the 32-bit BMP file, 970 bytes in all.
  const size_t open = text.find('{', flag_at), close = text.find('}', flag_at);
  int hex_digits = 0;
  for (size_t i = open + 1; i < close; ++i)
    hex_digits += std::isxdigit(static_cast<unsigned char>(text[i])) ? 1 : 0;
  // Each byte is two hex digits, so 970 x 2 = 1940 digits. The 970 bytes are 19 x 12 x 4 = 912
  // pixel bytes plus 58 bytes of headers and count.
  EXPECT_EQ(hex_digits, 970 * 2);

  Owned<TForm> copy(new TForm(nullptr));
  stream.SetPosition(0);
  // The stream is read into a new form with no owner, so the combo's link must resolve to the
  // copy's own language component.
  plat::ReadComponent(stream, copy.get());
  auto* combo2 = plat::As<TqlLangCombo>(copy->FindComponent("qlLangCombo1"));
  ASSERT_NE(combo2, nullptr);
  auto* lang2 = plat::As<TqlCustomLang>(copy->FindComponent("qlLang1"));
  ASSERT_NE(lang2, nullptr);
  EXPECT_EQ(combo2->qlLang(), lang2);
  EXPECT_EQ(combo2->ItemHeight(), 16);
  EXPECT_EQ(ItemStrings(combo2), (std::vector<std::string>{"English", "German"}));
  EXPECT_EQ(combo2->ItemIndex(), 0) << "language 1 selected once loaded";
  ASSERT_EQ(combo2->LanguageInfos()->Count(), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    TLanguageInfo* info = combo2->LanguageInfos()->Items(i);
    plat::TBitmap* flag = info->FlagImage();
    plat::TBitmap* original = combo->LanguageInfos()->Items(i)->FlagImage();
    EXPECT_EQ(info->FontName(), "Tahoma");
    EXPECT_EQ(info->FontCharset(), plat::DEFAULT_CHARSET);
    EXPECT_EQ(info->Combo(), combo2);
    ASSERT_EQ(flag->Width(), 19);
    ASSERT_EQ(flag->Height(), 12);
    bool same = true;
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 19; ++x) same = same && flag->Pixel(x, y) == original->Pixel(x, y);
    }
    EXPECT_TRUE(same);
  }
  // Removal across the copy's owner still clears the link.
  plat::TObject::Free(lang2);
  EXPECT_EQ(combo2->qlLang(), nullptr);
}

}  // namespace
}  // namespace ql::combo_test
