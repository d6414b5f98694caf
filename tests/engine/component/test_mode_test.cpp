// Test mode: the three pseudo-translations, and where look-ups put them in place of empty values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/component/lang_component.h"
#include "engine/component/lang_dispatcher.h"
#include "engine/component/test_mode.h"
#include "engine/extended/extended_items.h"
#include "engine/strings/string_collection.h"
#include "platform/graphics/graphics_backend.h"
#include "platform/rtl/format_settings.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/scoped_settings.h"

namespace ql::engine_test {
namespace {

using plat::Owned;

// Every byte counts as one width unit, so ExpandWidth targets follow directly from the length; the
// context pointer is ignored.
int CharCount(std::string_view text, void*) {
  return static_cast<int>(text.size());
}

TEST(PseudoTranslateTest, FlipCaseAndExpandChars) {
  // Only letters change case; spaces and dots stay.
  EXPECT_EQ(FlipCase("Save As..."), "sAVE aS...");
  EXPECT_EQ(FlipCase("Open"), "oPEN");
  EXPECT_EQ(FlipCase(""), "");
  struct Row {
    const char* text;
    int percent;
    char padding;
    const char* expected;
  };
  // The padding count is length times percent over 100, rounded down: 4 at 50% gives 2 and 5 at
  // 30% gives 1. Later characters take the extra pads, as "A*B*C**D**" shows for 6 pads over 4
  // letters. Zero or negative percents add none.
  const Row rows[] = {{"ABC", 100, '*', "A*B*C*"},
                      {"ABCD", 50, '*', "ABC*D*"},
                      {"ABCD", 150, '*', "A*B*C**D**"},
                      {"Hello", 30, '*', "Hello*"},
                      {"Open", 100, '*', "O*p*e*n*"},
                      {"ABC", -50, '*', "ABC"},
                      {"", 100, '*', ""},
                      {"AB", 200, '_', "A__B__"},
                      {"AB", 0, '*', "AB"}};
  for (const Row& row : rows) {
    EXPECT_EQ(ExpandChars(row.text, row.percent, row.padding), row.expected)
        << row.text << " at " << row.percent;
  }
}

TEST(PseudoTranslateTest, ExpandWidthInsertsFromTheEndTowardsTheFront) {
  // With every character one unit wide, the target of percent p is length * (1 + p / 100).
  struct Row {
    const char* text;
    int percent;
    const char* expected;
  };
  // Pads go before characters, filling from the last gap forwards, and the text is upper-cased
  // ("abcd" gives "A**BC***D"). For "ABCD" at 50 the target is 6, so one pad goes before D and one
  // before B. A single letter is padded in front of it.
  const Row rows[] = {{"ABCD", 25, "ABC*D"},
                      {"ABCD", 50, "A*BC*D"},
                      {"ABCD", 75, "A*BC**D"},
                      {"ABCD", 100, "A**BC**D"},
                      {"abcd", 125, "A**BC***D"},
                      {"OK", 50, "O*K"},
                      {"OK", 100, "O**K"},
                      {"OK", 150, "O***K"},
                      {"A", 100, "*A"},
                      {"A", 200, "**A"},
                      {"", 100, ""},
                      {"ABCD", 0, "ABCD"}};
  for (const Row& row : rows) {
    EXPECT_EQ(ExpandWidth(row.text, row.percent, '*', &CharCount, nullptr), row.expected)
        << row.text << " at " << row.percent;
  }
}

// Measures like the headless back end except that the asterisk has no width.
class TZeroWidthPadding : public plat::TGraphicsBackend {
 public:
  plat::TFontMetrics Metrics(const plat::TFontData& font) override {
    return plat::HeadlessMetrics(font);
  }
  int TextWidth(const plat::TFontData& font, std::u16string_view text) override {
    int width = 0;
    // Only '*' is measured as zero width; every other character counts the headless average width.
    for (char16_t c : text) width += c == u'*' ? 0 : plat::HeadlessMetrics(font).AveCharWidth;
    return width;
  }
};

TEST(PseudoTranslateTest, ExpandWidthMeasuresInTheTestFontAndEnds) {
  TTestModeInfo settings;
  EXPECT_EQ(settings.Kind(), tmkExpandWidth);
  // The default kind is width expansion, so the result is upper-cased, padded and measured in the
  // test font.
  const std::string result = PseudoTranslate(settings, "Open");
  EXPECT_EQ(result.substr(0, 1), "O");
  EXPECT_EQ(std::string(result.begin(), result.end()).find_first_not_of("OPEN*"),
            std::string::npos);
  // The default settings at least double the measured width of "Open".
  EXPECT_GE(TestModeTextWidth(result), 2 * TestModeTextWidth("Open")) << result;

  TZeroWidthPadding backend;
  // The previous back end is restored straight after the call, so later tests measure normally.
  plat::TGraphicsBackend* previous = plat::SetGraphicsBackend(&backend);
  const std::string bounded = PseudoTranslate(settings, "Open");
  plat::SetGraphicsBackend(previous);
  // The insertion before "N" adds no width, and the loop stops instead of inserting forever.
  EXPECT_EQ(bounded, "OPE*N") << "a padding that adds no width stops after one insertion";
}

// A window with a caption, a control and a language component linked to a dispatcher.
class TestModeTest : public EngineTest {
 protected:
  // Captions hold a row for the window's class and two Control1 rows; the tests delete or rewrite
  // rows by index 1 or 2. Test mode starts on, with flipped case.
  void SetUp() override {
    window->SetName("Window1");
    control->SetName("Control1");
    dispatcher->SetNumOfLanguages(3);
    lang->SetLangDispatcher(dispatcher.get());
    lang->Captions()->Add(D("TTestWindow|Window||"));
    lang->Captions()->Add(D("Control1|Open|Offen|"));
    lang->Captions()->Add(D("Control1|Open||"));
    lang->Fonts()->Add(D("Control1|Arial||"));
    info()->SetActive(true);
    info()->SetKind(tmkFlipCase);
  }
  TTestModeInfo* info() { return dispatcher->TestModeInfo(); }
  // Switching the language alone does not refresh the window; ApplyLanguage writes the values into
  // the window and the control.
  void Show(int language) {
    lang->SetActiveLanguage(language);
    lang->ApplyLanguage();
  }

  // dispatcher and window are declared before control and lang, and the window is built before the
  // two objects that take window.get().
  Owned<TqlLangDispatcher> dispatcher{new TqlLangDispatcher(nullptr)};
  Owned<TTestWindow> window{new TTestWindow()};
  TTestControl* control = new TTestControl(window.get());
  TqlLang* lang = new TqlLang(window.get());
};

TEST_F(TestModeTest, ApplyingReplacesEmptyValuesOnly) {
  // After this, index 1 is "Control1|Open||", whose only value is language 1's.
  lang->Captions()->Delete(1);  // Control1 has no language-2 value
  struct Row {
    const char* rule;
    int language;
    TTestModeKind kind;
    const char* caption;
    const char* window;
  };
  // Rows run in order on the same window. The window row also has no language-2 or language-3
  // value, so it is pseudo-translated too.
  const Row rows[] = {
      {"language 1 is never pseudo-translated", 1, tmkFlipCase, "Open", "Window"},
      {"flipped case", 2, tmkFlipCase, "oPEN", "wINDOW"},
      {"padding between the letters", 3, tmkExpandChars, "O*p*e*n*", "W*i*n*d*o*w*"},
  };
  for (const Row& row : rows) {
    info()->SetKind(row.kind);
    Show(row.language);
    EXPECT_EQ(control->caption, row.caption) << row.rule;
    EXPECT_EQ(window->caption, row.window) << row.rule;
  }
}

TEST_F(TestModeTest, PresentValuesFallbacksAndOtherDispatchers) {
  // This leaves the row with "Offen" for language 2.
  lang->Captions()->Delete(2);
  Show(2);
  EXPECT_EQ(control->caption, "Offen") << "a present value is used unchanged";

  // The default language's value comes before the pseudo-translation.
  lang->Captions()->SetStrings(1, D("Control1|Open||Ouvrir|"));
  lang->SetUseDefaultLanguage(true);
  lang->SetDefaultLanguage(3);
  Show(2);
  EXPECT_EQ(control->caption, "Ouvrir");
  lang->SetUseDefaultLanguage(false);

  // An empty language-1 value gives nothing to pseudo-translate; ttGetDefault then applies.
  lang->Captions()->SetStrings(1, D("Control1|||"));
  control->caption = "shown";
  lang->SetActiveLanguage(1);
  Show(3);
  EXPECT_EQ(control->caption, "shown");

  // Switched off, or another dispatcher in test mode: values stay as found.
  lang->Captions()->SetStrings(1, D("Control1|Open||"));
  info()->SetActive(false);
  lang->SetActiveLanguage(1);
  control->caption = "shown";
  Show(2);
  EXPECT_EQ(control->caption, "shown");
  // This second dispatcher is in test mode but is never linked, so it has no effect on lang.
  Owned<TqlLangDispatcher> other(new TqlLangDispatcher(nullptr));
  other->TestModeInfo()->SetActive(true);
  lang->SetLangDispatcher(nullptr);
  lang->SetActiveLanguage(1);
  control->caption = "shown";
  Show(2);
  EXPECT_EQ(control->caption, "shown") << "a component without a dispatcher is never in test mode";
}

TEST_F(TestModeTest, LookupsByIdentifierAndByText) {
  lang->Strings()->Add(D("Greeting|Hello|Hallo||"));
  lang->Strings()->Add(D("Bye|Bye|||"));
  lang->Strings()->Add(D("Blank||||"));
  lang->RebuildStringCollections();
  Show(3);
  // Language 3 is empty, so language 1's "Hello" is flipped.
  EXPECT_EQ(lang->LookupString("Greeting"), "hELLO") << "snapshot path";
  EXPECT_EQ(lang->LookupString("Blank"), "") << "empty language 1 gives nothing";
  // The text search on Strings also gives nothing when language 1 is empty.
  EXPECT_EQ(lang->FindTranslation(lang->Strings(), "Blank", true), "");
  // A list other than Strings takes the text search.
  lang->OtherStrings()->Add(D("Control1.Hint|Help|||"));
  EXPECT_EQ(lang->FindTranslation(lang->OtherStrings(), "Control1.Hint", false), "hELP");
  Show(2);
  EXPECT_EQ(lang->LookupString("Greeting"), "Hallo");
  // By the resource-language text: the sorted copy by language 1.
  FillStringCollection(lang, lang->StringsByResourceText(), 1);
  EXPECT_EQ(lang->StringsByResourceText()->TranslateText("Bye", 2), "bYE");
  EXPECT_EQ(lang->StringsByResourceText()->TranslateText("Hello", 2), "Hallo");
  info()->SetActive(false);
  // With test mode off, the empty language-2 value comes back as it is.
  EXPECT_EQ(lang->StringsByResourceText()->TranslateText("Bye", 2), "");
}

TEST_F(TestModeTest, LocalesStayExtendedTranslationsArePseudoTranslated) {
  // The saved format settings are restored when the test ends, so the EUR written below does not
  // leak into later tests.
  plat::test::ScopedFormatSettings saved;
  lang->SetChangeLocales(true);
  SetLines(lang->Locales(), {"Currency String|GBP|||"});
  plat::FormatSettings().CurrencyString = "EUR";
  // The Currency String row has no language-2 value, yet the locale keeps EUR while the caption is
  // flipped.
  Show(2);
  EXPECT_EQ(control->caption, "oPEN");
  EXPECT_EQ(plat::FormatSettings().CurrencyString, "EUR") << "locale values are never replaced";

  TqlExtendedItem* item = lang->ExtendedTranslations()->Add();
  item->SetIdentifier("Control1.Hint");
  // The second value, for language 2, is empty, so the hint is language 1's "Tip" flipped.
  item->SetValues(D("Tip||"));
  lang->ApplyExtendedTranslations();
  EXPECT_EQ(control->hint, "tIP");
  item->SetValues(D("Tip|Tipp|"));
  lang->ApplyExtendedTranslations();
  EXPECT_EQ(control->hint, "Tipp");
}

}  // namespace
}  // namespace ql::engine_test
