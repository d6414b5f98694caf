// The two test windows read from their text forms: a window built like the demo, and the apply
// window that carries every list kind in three languages (English, German, Russian).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/apply/apply_language.h"
#include "engine/component/lang_component.h"
#include "engine/extended/extended_items.h"
#include "form_resources_engine_tests.h"
#include "platform/controls/actions.h"
#include "platform/controls/list_controls.h"
#include "platform/controls/menus.h"
#include "platform/controls/std_controls.h"
#include "platform/graphics/font.h"
#include "platform/rtl/format_settings.h"
#include "platform/streaming/form_reading.h"
#include "tests/engine/apply_window_classes.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/scoped_settings.h"

namespace ql::engine_test {
namespace {

using Strings = std::vector<std::string>;

// The demo's window class; its controls are found by name.
class TForm1 : public plat::TForm {
  QL_CLASS(TForm1, plat::TForm)

 public:
  explicit TForm1(plat::TComponent* owner) : TForm(owner) {}
};
// This class, registered under the name "TForm1", is the one LoadWindow hands to
// CreateComponentFromResources.
plat::TClass TForm1::StaticClass() {
  return plat::DefineClass<TForm1>("TForm1");
}

// A function-local static registers the form resources and the apply window classes once per
// process, before the first window is read. Each call then builds a new window with no owner and
// hands it to an Owned pointer.
template <class T>
plat::Owned<T> LoadWindow() {
  static const bool registered = [] {
    RegisterFormResources_engine_tests();
    apply_window::RegisterApplyWindowClasses();
    return true;
  }();
  (void)registered;
  return plat::Owned<T>(
      plat::CastTo<T>(plat::CreateComponentFromResources(T::StaticClass(), nullptr)));
}

// Looks a child up by name in the owner and casts it to T.
template <class T>
T* Find(plat::TComponent* owner, const char* name) {
  return plat::CastTo<T>(owner->FindComponent(name));
}

Strings LinesOf(const plat::TStrings* list) {
  Strings lines;
  for (int i = 0; i < list->Count(); ++i) lines.push_back(list->Strings(i));
  return lines;
}

// The switches below change the process-wide FormatSettings, and the fixture holds this scoped
// object for the length of each test.
class WindowTest : public EngineTest {
 protected:
  plat::test::ScopedFormatSettings restore_format_settings_;
};

TEST_F(WindowTest, DemoWindowSwitchesCharsetKeepsFontAndCaptions) {
  auto form = LoadWindow<TForm1>();
  auto* lang = Find<TqlLang>(form.get(), "qlLang1");
  int changes = 0;
  lang->SetOnChangeLanguage([&](plat::TObject*) { ++changes; });
  ASSERT_EQ(lang->NumOfLanguages(), 2);
  ASSERT_EQ(form->Font()->Charset(), plat::DEFAULT_CHARSET);
  // DesignInfo packs Top into the high 16 bits and Left into the low 16, so (228 << 16) | 336 is
  // 14942544.
  EXPECT_EQ(lang->DesignInfo(), (228 << 16) | 336);  // its designer position, Left 336, Top 228

  // German sets the window's charset to ANSI_CHARSET while its font name stays Tahoma, and the
  // captions checked keep their stored English text.
  lang->SetActiveLanguage(2);
  EXPECT_EQ(lang->Language(), "German");
  EXPECT_EQ(form->Font()->Charset(), plat::ANSI_CHARSET);
  EXPECT_EQ(form->Font()->Name(), "Tahoma");
  EXPECT_EQ(ActiveCharsetOf(*lang), 0);
  EXPECT_EQ(form->Caption(), "Form1");
  EXPECT_EQ(Find<plat::TButton>(form.get(), "Button1")->Caption(), "Test with resource");
  EXPECT_EQ(Find<plat::TButton>(form.get(), "Button2")->Caption(), "Test with TqlLang");
  EXPECT_EQ(changes, 1);

  lang->SetActiveLanguage(2);  // the active language again: nothing happens
  EXPECT_EQ(changes, 1);

  // Back in language 1 the charset returns to DEFAULT_CHARSET, and the handler has run once per
  // real switch.
  lang->SetActiveLanguage(1);
  EXPECT_EQ(form->Font()->Charset(), plat::DEFAULT_CHARSET);
  EXPECT_EQ(form->Font()->Name(), "Tahoma");
  EXPECT_EQ(ActiveCharsetOf(*lang), 1);
  EXPECT_EQ(form->Caption(), "Form1");
  EXPECT_EQ(changes, 2);
}

class ApplyWindowTest : public WindowTest {
 protected:
  // English US settings give the German switch a known start, so the separators, month names and
  // currency checked later show what the switch wrote. ItemIndex 1 lets the German test check that
  // the selection outlasts the replaced items.
  void SetUp() override {
    WindowTest::SetUp();
    plat::FormatSettings() = plat::EnglishUSFormatSettings();
    window = LoadWindow<apply_window::TApplyWindow>();
    lang = Find<TqlLang>(window.get(), "Lang1");
    colors = Find<plat::TListBox>(window.get(), "ColorsList");
    colors->SetItemIndex(1);
  }
  plat::TLabel* Label(const char* name) { return Find<plat::TLabel>(window.get(), name); }

  plat::Owned<apply_window::TApplyWindow> window;
  TqlLang* lang = nullptr;
  plat::TListBox* colors = nullptr;
};

// Reading the form applies nothing: the window keeps its stored English caption and width, and the
// language component's counts match what was stored.
TEST_F(ApplyWindowTest, LoadsAsStoredWithoutApplying) {
  EXPECT_EQ(lang->NumOfLanguages(), 3);
  EXPECT_EQ(lang->Locales()->Count(), 4);
  EXPECT_EQ(lang->ExtendedTranslations()->Count(), 5);
  EXPECT_EQ(window->Caption(), "Apply window");
  EXPECT_EQ(window->Width(), 520);
  EXPECT_EQ(Find<plat::TButton>(window.get(), "OpenButton")->Caption(), "&Open");
}

TEST_F(ApplyWindowTest, GermanTranslatesEveryKind) {
  lang->SetActiveLanguage(2);
  auto* open_button = Find<plat::TButton>(window.get(), "OpenButton");
  auto* holder = Find<apply_window::TSortedHolder>(window.get(), "Holder1");
  auto* grid = Find<apply_window::TColumnsGrid>(window.get(), "Grid1");
  auto* memo = Find<plat::TMemo>(window.get(), "Memo1");

  EXPECT_EQ(window->Caption(), "Anwendungsfenster");
  EXPECT_EQ(window->Hint(),
            "\xDC"
            "bersetztes Fenster");
  EXPECT_EQ(window->Font()->Charset(), plat::ANSI_CHARSET);
  // The help file takes the German relative path as written.
  EXPECT_EQ(window->HelpFile(), ".\\help\\de.hlp");
  EXPECT_EQ(Label("NameLabel")->Caption(), "Vorname:");
  EXPECT_EQ(Label("NameLabel")->Hint(), "Ihr Name");
  EXPECT_EQ(Label("GreetingLabel")->Caption(), "Hallo, Welt");
  EXPECT_EQ(Label("GreetingLabel")->Hint(), "Gru\xDF");
  EXPECT_EQ(Label("FixedLabel")->Font()->Name(), "Times New Roman");
  EXPECT_EQ(Label("FollowLabel")->Font()->Name(), "Tahoma");  // follows its parent
  EXPECT_TRUE(Label("FollowLabel")->ParentFont());
  EXPECT_EQ(Find<plat::TMenuItem>(window.get(), "FileMenu")->Caption(), "&Datei");
  EXPECT_EQ(Find<plat::TMenuItem>(window.get(), "OpenItem")->Caption(),
            "&\xD6"
            "ffnen");
  EXPECT_EQ(open_button->Caption(),
            "&\xD6"
            "ffnen");  // from its action, not its own entry
  EXPECT_EQ(LinesOf(colors->Items()), (Strings{"Rot", "Gr\xFCn", "Blau"}));
  // The selection set in SetUp survives the replaced items.
  EXPECT_EQ(colors->ItemIndex(), 1);
  // The sorted holder orders the German lines.
  EXPECT_EQ(LinesOf(holder->Lines()), (Strings{"Apple", "Mango", "Zebra"}));
  auto* size = static_cast<apply_window::TColumn*>(grid->Items()->Items(0));
  auto* price = static_cast<apply_window::TColumn*>(grid->Properties()->Columns()->Items(0));
  EXPECT_EQ(size->caption,
            "Gr\xF6\xDF"
            "e");
  EXPECT_EQ(price->caption, "Preis");
  EXPECT_EQ(lang->Collections()->Count(), 2);  // no Width on an item, no item 5
  EXPECT_EQ(lang->Captions()->Count(), 7);     // the action-linked button's entry is gone

  // The German switch rewrites the process-wide separators and month names set in SetUp.
  EXPECT_EQ(plat::FormatSettings().ThousandSeparator, ' ');
  EXPECT_EQ(plat::FormatSettings().DecimalSeparator, ',');
  EXPECT_EQ(plat::FormatSettings().ShortMonthNames[2], "M\xE4r");
  EXPECT_EQ(plat::FormatSettings().ShortMonthNames[3], "Apr");
  EXPECT_EQ(plat::FormatSettings().CurrencyString, "$");  // empty German value

  // Width, alignment, font style, the holder's ratio and the memo's lines are values other than
  // captions, hints and fonts. ReadPathValue reads a property back as text, here the style as a
  // comma list.
  EXPECT_EQ(window->Width(), 600);
  EXPECT_EQ(Label("NameLabel")->Alignment(), plat::taRightJustify);
  EXPECT_EQ(lang->ReadPathValue("FixedLabel.Font.Style"), "fsBold,fsItalic");
  EXPECT_EQ(holder->ratio, 2.5);  // German writes it with its decimal comma
  EXPECT_EQ(LinesOf(memo->Lines()), (Strings{"eins", "zwei", "drei"}));
}

TEST_F(ApplyWindowTest, RussianSetsTheCyrillicCharsetAndWideCaption) {
  // German is applied first, so the missing Russian hint can be seen to leave the German one in
  // place.
  lang->SetActiveLanguage(2);
  lang->SetActiveLanguage(3);
  // The Russian charset reaches the window, a label with its own font, and a label following the
  // window's font.
  EXPECT_EQ(ActiveCharsetOf(*lang), plat::RUSSIAN_CHARSET);
  EXPECT_EQ(window->Font()->Charset(), plat::RUSSIAN_CHARSET);
  EXPECT_EQ(Label("FixedLabel")->Font()->Charset(), plat::RUSSIAN_CHARSET);
  EXPECT_EQ(Label("NameLabel")->Font()->Charset(), plat::RUSSIAN_CHARSET);  // follows the window
  // TWideLabel carries a wide caption next to its 8-bit Caption.
  auto* greeting = Find<apply_window::TWideLabel>(window.get(), "GreetingLabel");
  EXPECT_EQ(greeting->WideCaption(), u"Привет, мир");
  EXPECT_EQ(greeting->Font()->Charset(), plat::RUSSIAN_CHARSET);
  // The 8-bit caption it shows is the Cyrillic code page's.
  EXPECT_EQ(greeting->Caption(), "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0");
  EXPECT_EQ(Label("NameLabel")->Hint(), "Ihr Name");  // no Russian hint: the German one stays
  EXPECT_EQ(window->Width(), 640);

  // Language 1 undoes the charset, the wide caption and the caption, and the thousand separator is
  // "," again after German's blank.
  lang->SetActiveLanguage(1);
  EXPECT_EQ(window->Font()->Charset(), plat::DEFAULT_CHARSET);
  EXPECT_EQ(greeting->WideCaption(), u"Hello, world");
  EXPECT_EQ(window->Caption(), "Apply window");
  EXPECT_EQ(plat::FormatSettings().ThousandSeparator, ',');
}

}  // namespace
}  // namespace ql::engine_test
