// The language component's construction, published settings and setters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/component/lang_component.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/resstrings.h"
#include "platform/controls/control_types.h"
#include "platform/controls/peer.h"
#include "platform/controls/screen.h"
#include "platform/rtl/format_settings.h"
#include "platform/typinfo/prop_list.h"
#include "platform/typinfo/prop_values.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/scoped_settings.h"

namespace ql::engine_test {
namespace {

using plat::Owned;

class LangSettingsTest : public EngineTest {
 protected:
  Owned<TTestWindow> window{new TTestWindow()};
  TqlLang* lang = new TqlLang(window.get());
};

// The message of the exception that fn raises as E, or "<none>".
template <class E, class F>
std::string MessageOf(F fn) {
  try {
    fn();
  } catch (const E& e) {
    return e.Message();
  }
  return "<none>";
}

TEST_F(LangSettingsTest, NewComponentHasTheDefaults) {
  EXPECT_EQ(lang->Version(), "6.0.2");
  EXPECT_EQ(Lines(lang->LangNames()), std::vector<std::string>{"Language N1"});
  EXPECT_EQ(lang->Language(), "Language N1");
  EXPECT_EQ(lang->ActiveLanguage(), 1);
  EXPECT_EQ(lang->NumOfLanguages(), 1);
  EXPECT_EQ(lang->LangDelim(), '\x01');
  EXPECT_EQ(lang->ApplyScope(), -1);
  EXPECT_EQ(lang->TranslateType(), ttNoChange);
  EXPECT_TRUE(lang->Options().Empty());
  EXPECT_EQ(lang->ChangingCursor(), -1);
  EXPECT_EQ(lang->ResourceLanguageIndex(), 1);
  EXPECT_EQ(lang->DefaultLanguage(), 1);
  EXPECT_FALSE(lang->IsUTF8());
  EXPECT_EQ(lang->OrphanEntries(), nullptr);
  EXPECT_EQ(Lines(lang->StringsTypes()),
            (std::vector<std::string>{"TIB_STRINGLIST", "TSTRINGLIST"}));
  for (plat::TStrings* list :
       {lang->Captions(), lang->Hints(), lang->DisplayLabels(), lang->Fonts(), lang->MultiLines(),
        lang->Strings(), lang->OtherStrings(), lang->Locales(), lang->Collections(),
        lang->CharSets(), lang->DoNotTranslate(), lang->SmartExcludeProps(),
        lang->FixedLanguageNames()}) {
    EXPECT_EQ(list->Count(), 0);
  }

  const std::vector<std::string> captions = {"Warning|Warning|",
                                             "Error|Error|",
                                             "Information|Information|",
                                             "Confirm|Confirm|",
                                             "Yes|&Yes|",
                                             "No|&No|",
                                             "OK|OK|",
                                             "Cancel|Cancel|",
                                             "Abort|&Abort|",
                                             "Retry|&Retry|",
                                             "Ignore|&Ignore|",
                                             "All|&All|",
                                             "No To All|N&o to All|",
                                             "Yes To All|Yes to &All|",
                                             "Help|&Help|"};
  EXPECT_EQ(Lines(lang->DlgsCaptions()), captions);

  const std::vector<std::string> excluded = {"Category",
                                             "SecondaryShortCuts",
                                             "HelpKeyword",
                                             "InitialDir",
                                             "HelpKeyword",
                                             "ActivePage",
                                             "ImeName",
                                             "DefaultExt",
                                             "FileName",
                                             "FieldName",
                                             "PickList",
                                             "DisplayFormat",
                                             "EditMask",
                                             "KeyList",
                                             "LookupDisplayFields",
                                             "DropDownSpecRow",
                                             "TableName",
                                             "DatabaseName",
                                             "IndexName",
                                             "MasterFields"};
  EXPECT_EQ(Lines(lang->ExcludedProperties()), excluded);
}

TEST_F(LangSettingsTest, DialogCaptionsComeFromTheResourcesAsReadAtStartUp) {
  // A hook installed later (as the redirection does) changes nothing for new components.
  Owned<TTestWindow> other{new TTestWindow()};
  TqlLang* second = nullptr;
  {
    plat::test::ScopedResStringHook hook(
        [](const plat::TResStringRec*) { return std::string("hooked"); });
    second = new TqlLang(other.get());
  }
  EXPECT_EQ(Bars(second->DlgsCaptions()->Strings(3)), "Confirm|Confirm|");
}

TEST_F(LangSettingsTest, CapturesTheLocaleValuesOfTheMoment) {
  Owned<TTestModule> module{new TTestModule()};
  TqlLang* german = nullptr;
  {
    plat::test::ScopedFormatSettings restore;
    plat::FormatSettings() = plat::LocaleFormatSettings("de_DE");
    plat::FormatSettings().CurrencyString = "EUR";
    plat::FormatSettings().ShortMonthNames = {"a", "b", "c", "d", "e", "f",
                                              "g", "h", "i", "j", "k", "l"};
    german = new TqlLang(module.get());
  }

  const TLocaleValues& values = german->DefaultLocaleValues();
  EXPECT_EQ(values[0], "EUR");
  EXPECT_EQ(values[1], ".");  // thousand separator as a one-character text
  EXPECT_EQ(values[2], ",");
  EXPECT_EQ(values[11], "a,b,c,d,e,f,g,h,i,j,k,l");
  // The day names of the moment too: the German ones, not those restored afterwards.
  const plat::TFormatSettings german_settings = plat::LocaleFormatSettings("de_DE");
  std::string long_days;
  for (const std::string& day : german_settings.LongDayNames) {
    long_days += (long_days.empty() ? "" : ",") + day;
  }
  EXPECT_EQ(values[14], long_days);
  EXPECT_EQ(std::count(values[14].begin(), values[14].end(), ','), 6);
}

TEST_F(LangSettingsTest, OwnerFontDecidesNoOwnerFont) {
  EXPECT_FALSE(lang->NoOwnerFont());  // the window publishes a TFont "Font"
  Owned<TTestModule> module{new TTestModule()};
  EXPECT_TRUE((new TqlLang(module.get()))->NoOwnerFont());
  Owned<TqlLang> unowned{new TqlLang(nullptr)};
  EXPECT_FALSE(unowned->NoOwnerFont());
}

TEST_F(LangSettingsTest, SecondLanguageComponentOnOneOwnerIsRefused) {
  int before = window->ComponentCount();
  EXPECT_EQ(MessageOf<plat::Exception>([&] { new TqlLang(window.get()); }),
            "Only one TqlCustomLang component per Form/DataModule allowed!");
  EXPECT_EQ(MessageOf<plat::Exception>([&] { new TqlCustomLang(window.get()); }),
            "Only one TqlCustomLang component per Form/DataModule allowed!");
  EXPECT_EQ(window->ComponentCount(), before);
  // Another owner may have its own.
  Owned<TTestModule> module{new TTestModule()};
  EXPECT_NO_THROW(new TqlLang(module.get()));
}

TEST_F(LangSettingsTest, NumOfLanguagesGrowsAndShrinksNamesAndColumns) {
  lang->SetNumOfLanguages(3);
  EXPECT_EQ(Lines(lang->LangNames()),
            (std::vector<std::string>{"Language N1", "Language N2", "Language N3"}));
  SetLines(lang->Captions(), {"A|x|y|z|", "B|x|", "C"});
  SetLines(lang->OtherStrings(), {"T.P|1|2|3|"});
  lang->LangNames()->SetStrings(0, "English");

  lang->SetNumOfLanguages(2);
  EXPECT_EQ(Lines(lang->LangNames()), (std::vector<std::string>{"English", "Language N2"}));
  EXPECT_EQ(Lines(lang->Captions()), (std::vector<std::string>{"A|x|y|", "B|x|", "C"}));
  EXPECT_EQ(Lines(lang->OtherStrings()), std::vector<std::string>{"T.P|1|2|"});
  EXPECT_EQ(lang->NumOfLanguages(), 2);
}

TEST_F(LangSettingsTest, NumOfLanguagesPadsStringsAtRunTime) {
  SetLines(lang->Strings(), {"IDS_1|one|"});
  SetLines(lang->Captions(), {"A|x|"});
  lang->SetNumOfLanguages(2);
  EXPECT_EQ(Lines(lang->Strings()), std::vector<std::string>{"IDS_1|one||"});
  EXPECT_EQ(Lines(lang->DlgsCaptions())[0], "Warning|Warning||");
  // Other lists keep their columns: a missing column reads as empty.
  EXPECT_EQ(Lines(lang->Captions()), std::vector<std::string>{"A|x|"});
}

TEST_F(LangSettingsTest, NumOfLanguagesBelowOneIsRefusedAlsoWhileStreaming) {
  const std::string expected =
      "0 - is not a valid property value !\rValue must be more than ZERO !";
  EXPECT_EQ(MessageOf<ELanguageError>([&] { lang->SetNumOfLanguages(0); }), expected);
  lang->SetLoading(true);
  EXPECT_EQ(MessageOf<ELanguageError>([&] { lang->SetNumOfLanguages(-2); }),
            "-2 - is not a valid property value !\rValue must be more than ZERO !");
  lang->SetLoading(false);
  EXPECT_EQ(lang->NumOfLanguages(), 1);
  EXPECT_EQ(lang->LangNames()->Count(), 1);
}

TEST_F(LangSettingsTest, NumOfLanguagesWhileStreamingDoesNotPad) {
  SetLines(lang->Strings(), {"IDS_1|one|"});
  lang->SetLoading(true);
  lang->SetNumOfLanguages(2);
  lang->SetLoading(false);
  EXPECT_EQ(Lines(lang->Strings()), std::vector<std::string>{"IDS_1|one|"});
  EXPECT_EQ(lang->LangNames()->Count(), 2);
}

TEST_F(LangSettingsTest, ActiveLanguageChecksItsRangeOutsideStreaming) {
  lang->SetNumOfLanguages(2);
  struct Row {
    const char* rule;
    int value;
    std::string message;
  };
  const Row rows[] = {
      {"below 1", 0, "0 - is not a valid property value!\rValue must be within [1..2]!"},
      {"above NumOfLanguages", 3,
       "3 - is not a valid property value!\rValue must be within [1..2]!"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    EXPECT_EQ(MessageOf<ELanguageError>([&] { lang->SetActiveLanguage(row.value); }), row.message);
    EXPECT_EQ(lang->ActiveLanguage(), 1);
    lang->SetLoading(true);
    EXPECT_NO_THROW(lang->SetActiveLanguage(row.value));
    lang->SetLoading(false);
    EXPECT_EQ(lang->ActiveLanguage(), 1);
  }
}

TEST_F(LangSettingsTest, ActiveLanguageStoresTheNameOutsideStreamingOnly) {
  auto* names = new plat::TStringList();
  Owned<plat::TStringList> holder(names);
  names->Add("English");
  names->Add("German");
  lang->SetLangNames(names);
  lang->SetCaptions(names);  // makes the captions the scope
  ASSERT_EQ(lang->ApplyScope(), 0);

  lang->SetActiveLanguage(2);
  EXPECT_EQ(lang->ActiveLanguage(), 2);
  EXPECT_EQ(lang->Language(), "German");
  EXPECT_EQ(lang->ApplyScope(), -1);

  lang->SetLoading(true);
  lang->SetActiveLanguage(1);
  lang->SetLoading(false);
  EXPECT_EQ(lang->ActiveLanguage(), 1);
  EXPECT_EQ(lang->Language(), "German");  // the name follows in the loaded hook's time, not here
}

// A window system that only records the cursors it is asked to show.
class TCursorRecorder final : public plat::TWindowSystem {
 public:
  std::unique_ptr<plat::TControlPeer> CreatePeer(plat::TControl&) override { return nullptr; }
  void ProcessMessages() override {}
  void RunUntil(const std::function<bool()>&) override {}
  void RunModal(plat::TCustomForm&, const std::function<void()>&) override {}
  void Post(std::function<void()>) override {}
  void SetCursor(int cursor) override { shown.push_back(cursor); }
  std::vector<plat::TMonitorInfo> Monitors() override { return {}; }
  std::vector<int> shown;
};

TEST_F(LangSettingsTest, LanguageSwitchShowsTheBusyCursorOverTheDefaultOnly) {
  lang->SetNumOfLanguages(3);
  TCursorRecorder recorder;
  plat::TWindowSystem* saved = plat::SetWindowSystem(&recorder);
  struct Row {
    const char* rule;
    plat::TCursor changing_cursor;
    plat::TCursor screen_cursor;
    bool designing;
    std::vector<int> shown;
  };
  const Row rows[] = {
      {"shown and put back",
       plat::crHourGlass,
       plat::crDefault,
       false,
       {plat::crHourGlass, plat::crDefault}},
      {"no busy cursor configured", -1, plat::crDefault, false, {}},
      {"another cursor is showing", plat::crHourGlass, plat::crHandPoint, false, {}},
      {"not in the designer", plat::crHourGlass, plat::crDefault, true, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    plat::Screen->SetCursor(row.screen_cursor);
    lang->SetDesigning(row.designing);
    lang->SetChangingCursor(row.changing_cursor);
    recorder.shown.clear();
    lang->SetActiveLanguage(lang->ActiveLanguage() % 3 + 1);
    EXPECT_EQ(recorder.shown, row.shown);
    EXPECT_EQ(plat::Screen->Cursor(), row.screen_cursor);
  }
  // An invalid index raises before any cursor is shown.
  lang->SetDesigning(false);
  lang->SetChangingCursor(plat::crHourGlass);
  plat::Screen->SetCursor(plat::crDefault);
  recorder.shown.clear();
  EXPECT_THROW(lang->SetActiveLanguage(4), ELanguageError);
  EXPECT_TRUE(recorder.shown.empty());
  plat::SetWindowSystem(saved);
}

TEST_F(LangSettingsTest, LangNamesSetsLanguageAndCount) {
  Owned<plat::TStringList> names(new plat::TStringList());
  names->SetText("English\nGerman\nFrench\n");
  lang->SetLangNames(names.get());
  EXPECT_EQ(lang->NumOfLanguages(), 3);
  EXPECT_EQ(lang->Language(), "English");
  EXPECT_EQ(Lines(lang->LangNames()), (std::vector<std::string>{"English", "German", "French"}));

  lang->SetActiveLanguage(3);
  names->SetText("One\nTwo\n");
  EXPECT_THROW(lang->SetLangNames(names.get()), plat::EStringListError);
  // The lines are copied, the rest stays.
  EXPECT_EQ(Lines(lang->LangNames()), (std::vector<std::string>{"One", "Two"}));
  EXPECT_EQ(lang->NumOfLanguages(), 3);
  EXPECT_EQ(lang->Language(), "French");

  // The component's own list changes nothing.
  lang->SetLangNames(lang->LangNames());
  EXPECT_EQ(lang->NumOfLanguages(), 3);
}

TEST_F(LangSettingsTest, LanguageMustBeOneOfTheNames) {
  Owned<plat::TStringList> names(new plat::TStringList());
  names->SetText("English\nGerman\n");
  lang->SetLangNames(names.get());

  EXPECT_EQ(MessageOf<ELanguageError>([&] { lang->SetLanguage("French"); }),
            "Language name shall be included in LangNames property!");
  EXPECT_EQ(lang->Language(), "English");

  // Found ignoring case: the switch then names the language as LangNames spells it.
  lang->SetLanguage("german");
  EXPECT_EQ(lang->Language(), "German");
  EXPECT_EQ(lang->ActiveLanguage(), 2);

  lang->SetLoading(true);
  lang->SetLanguage("French");
  lang->SetLoading(false);
  EXPECT_EQ(lang->Language(), "French");
  EXPECT_EQ(Lines(lang->LangNames()), (std::vector<std::string>{"English", "German", "French"}));
  EXPECT_EQ(lang->ActiveLanguage(), 2);  // no switch while streaming
}

TEST_F(LangSettingsTest, LanguageDoesNotSwitchWhileSuspended) {
  Owned<plat::TStringList> names(new plat::TStringList());
  names->SetText("English\nGerman\n");
  lang->SetLangNames(names.get());
  lang->SetSuspended(true);
  lang->SetLanguage("German");
  EXPECT_EQ(lang->Language(), "German");
  EXPECT_EQ(lang->ActiveLanguage(), 1);
}

TEST_F(LangSettingsTest, LangDelimConvertsEntriesOutsideStreaming) {
  SetLines(lang->Captions(), {"A|x|"});
  lang->SetLangDelim(2);
  EXPECT_EQ(lang->LangDelim(), '\x02');
  EXPECT_EQ(lang->Captions()->Strings(0), "A\x02x\x02");
  EXPECT_EQ(lang->DlgsCaptions()->Strings(0), "Warning\x02Warning\x02");

  lang->SetLoading(true);
  lang->SetLangDelim(3);
  lang->SetLoading(false);
  EXPECT_EQ(lang->LangDelim(), '\x03');
  EXPECT_EQ(lang->Captions()->Strings(0), "A\x02x\x02");
}

TEST_F(LangSettingsTest, DefaultLanguageOutOfRangeIsIgnoredExceptWhileStreaming) {
  lang->SetDefaultLanguage(2);
  EXPECT_EQ(lang->DefaultLanguage(), 1);
  lang->SetLoading(true);
  lang->SetDefaultLanguage(2);  // NumOfLanguages is streamed after it
  lang->SetNumOfLanguages(2);
  lang->SetLoading(false);
  EXPECT_EQ(lang->DefaultLanguage(), 2);
  lang->SetDefaultLanguage(0);
  EXPECT_EQ(lang->DefaultLanguage(), 2);
}

TEST_F(LangSettingsTest, ResourceLanguageIndexChecksItsRangeOutsideStreaming) {
  EXPECT_EQ(MessageOf<ELanguageError>([&] { lang->SetResourceLanguageIndex(2); }),
            "2 - is not a valid property value!\rValue must be within [1..1]!");
  lang->SetLoading(true);
  lang->SetResourceLanguageIndex(2);
  lang->SetLoading(false);
  EXPECT_EQ(lang->ResourceLanguageIndex(), 2);
}

TEST_F(LangSettingsTest, ChangeLocalesFillsAnEmptyLocalesListOnce) {
  lang->SetChangeLocales(true);
  ASSERT_EQ(lang->Locales()->Count(), 15);
  for (int i = 0; i < 15; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lang->Locales()->Strings(i),
              std::string(kLocaleItemNames[i]) + '\x01' + lang->DefaultLocaleValues()[i] + '\x01');
  }
  lang->Locales()->Delete(14);
  lang->SetChangeLocales(false);
  lang->SetChangeLocales(true);
  EXPECT_EQ(lang->Locales()->Count(), 14);
}

TEST_F(LangSettingsTest, IsUTF8ConvertsTheListsOutsideStreaming) {
  SetLines(lang->Strings(), {"IDS_1|Best\xE4tigen|"});
  lang->SetIsUTF8(true);
  EXPECT_TRUE(lang->ListsInUTF8());
  EXPECT_EQ(lang->Strings()->Strings(0),
            "IDS_1\x01"
            "Best\xC3\xA4tigen\x01");
  lang->SetIsUTF8(false);
  EXPECT_FALSE(lang->ListsInUTF8());
  EXPECT_EQ(lang->Strings()->Strings(0),
            "IDS_1\x01"
            "Best\xE4tigen\x01");

  lang->SetLoading(true);
  lang->SetIsUTF8(true);
  lang->SetLoading(false);
  EXPECT_TRUE(lang->IsUTF8());
  EXPECT_FALSE(lang->ListsInUTF8());
  EXPECT_EQ(lang->Strings()->Strings(0),
            "IDS_1\x01"
            "Best\xE4tigen\x01");
}

TEST_F(LangSettingsTest, OptionsWithCommonStringsEmptyListsInTheDesignerOnly) {
  lang->SetChangeLocales(true);
  lang->SetOptions({loUseExtCommonStrings});
  EXPECT_EQ(lang->DlgsCaptions()->Count(), 15);
  EXPECT_EQ(lang->Locales()->Count(), 15);

  lang->SetOptions({});
  lang->SetDesigning(true);
  lang->SetOptions({loUseExtCommonStrings, loUseExtUDStrings});
  EXPECT_EQ(lang->DlgsCaptions()->Count(), 0);
  EXPECT_EQ(lang->Locales()->Count(), 0);
}

TEST_F(LangSettingsTest, VersionIgnoresAssignedValues) {
  lang->SetVersion("1.0");
  EXPECT_EQ(lang->Version(), "6.0.2");
}

TEST_F(LangSettingsTest, ListSettersCopyForeignListsAndSetTheScope) {
  struct Row {
    const char* name;
    TStringsType kind;
  };
  const Row rows[] = {{"Captions", stCaptions},           {"Hints", stHints},
                      {"DisplayLabels", stDisplayLabels}, {"Fonts", stFonts},
                      {"MultiLines", stMultiLines},       {"Strings", stStrings},
                      {"OtherStrings", stOtherStrings},   {"Locales", stLocales},
                      {"Collections", stCollections},     {"CharSets", stCharSets}};
  Owned<plat::TStringList> source(new plat::TStringList());
  source->Add(D("Button1|Hello|"));
  int scope = -1;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    plat::TStrings* own = lang->GetTranslationList(row.kind);
    ASSERT_NE(own, nullptr);
    plat::SetObjectProp(lang, row.name, own);  // the own list: nothing happens
    EXPECT_EQ(lang->ApplyScope(), scope);
    EXPECT_EQ(own->Count(), 0);
    plat::SetObjectProp(lang, row.name, source.get());
    // The setter copies the line, then applies the language, which moves the entries of
    // components the window does not have (it has no Button1) to the orphan list.
    std::vector<std::string> copied = Lines(own);
    if (plat::TStrings* orphans = lang->OrphanEntries()) {
      for (const std::string& line : Lines(orphans)) copied.push_back(line);
      orphans->Clear();
    }
    EXPECT_EQ(copied, std::vector<std::string>{"Button1|Hello|"});
    EXPECT_EQ(lang->ApplyScope(), static_cast<int>(row.kind));
    own->Clear();
    scope = row.kind;
  }
  // DlgsCaptions copies and sets no scope.
  plat::SetObjectProp(lang, "DlgsCaptions", source.get());
  EXPECT_EQ(Lines(lang->DlgsCaptions()), std::vector<std::string>{"Button1|Hello|"});
  EXPECT_EQ(lang->ApplyScope(), scope);
}

TEST_F(LangSettingsTest, PublishedInStoredOrderWithDefaults) {
  std::vector<std::string> names;
  for (plat::PPropInfo prop : plat::GetPropList(TqlLang::StaticClass())) {
    names.push_back(prop->Name());
  }
  const std::vector<std::string> expected = {"Name",
                                             "Tag",
                                             "Version",
                                             "IsInheritedOwner",
                                             "StringsTypes",
                                             "SmartExcludeProps",
                                             "HandleResourceStrings",
                                             "ResourceLanguageIndex",
                                             "UseInheritedData",
                                             "TranslateExtendedFirst",
                                             "UseDefaultLanguage",
                                             "DefaultLanguage",
                                             "IsUTF8",
                                             "Captions",
                                             "Hints",
                                             "DisplayLabels",
                                             "Strings",
                                             "Fonts",
                                             "MultiLines",
                                             "OtherStrings",
                                             "Locales",
                                             "CharSets",
                                             "Collections",
                                             "DlgsCaptions",
                                             "NumOfLanguages",
                                             "ActiveLanguage",
                                             "ChangeLocales",
                                             "LangDispatcher",
                                             "OnChangeLanguage",
                                             "LangDelim",
                                             "DoNotTranslate",
                                             "LangNames",
                                             "Language",
                                             "TranslateType",
                                             "Options",
                                             "NeedAllDlgs",
                                             "ChangingCursor",
                                             "ExcludedProperties",
                                             "DoRaiseExceptions",
                                             "ExtendedTranslations"};
  EXPECT_EQ(names, expected);

  struct Row {
    const char* name;
    int64_t default_value;
    const char* type_name;
  };
  const Row rows[] = {{"LangDelim", 9, "Byte"},
                      {"ChangingCursor", -1, "TCursor"},
                      {"ResourceLanguageIndex", 1, "Word"},
                      {"DefaultLanguage", 1, "Integer"},
                      {"NumOfLanguages", 1, "Integer"},
                      {"ActiveLanguage", 1, "Integer"},
                      {"TranslateType", 0, "TTranslateType"},
                      {"Options", 0, "TqlLangOptions"},
                      {"IsUTF8", 0, "Boolean"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    plat::PPropInfo prop = plat::GetPropInfo(TqlLang::StaticClass(), row.name);
    ASSERT_NE(prop, nullptr);
    EXPECT_TRUE(prop->HasDefault());
    EXPECT_EQ(prop->Default(), row.default_value);
    EXPECT_EQ(prop->TypeName(), row.type_name);
  }
}

TEST_F(LangSettingsTest, StoredRulesOfTheListSettings) {
  auto stored = [&](const char* name) { return plat::GetPropInfo(lang, name)->IsStored(lang); };
  EXPECT_FALSE(stored("Captions"));
  EXPECT_FALSE(stored("DlgsCaptions"));
  EXPECT_TRUE(stored("StringsTypes"));
  EXPECT_TRUE(stored("LangNames"));
  EXPECT_TRUE(stored("ExcludedProperties"));  // 20 default names
  EXPECT_FALSE(stored("DoNotTranslate"));
  EXPECT_FALSE(stored("SmartExcludeProps"));
  lang->DoNotTranslate()->Add("Button1");
  lang->SmartExcludeProps()->Add("Button1.Caption");
  lang->ExcludedProperties()->Clear();
  EXPECT_TRUE(stored("DoNotTranslate"));
  EXPECT_TRUE(stored("SmartExcludeProps"));
  EXPECT_FALSE(stored("ExcludedProperties"));
}

TEST_F(LangSettingsTest, EngineStartUpRegistersTheComponentClass) {
  EXPECT_EQ(plat::GetClass("TqlLang"), TqlLang::StaticClass());
  InitializeEngineUnit();  // again: harmless
  EXPECT_EQ(plat::FindClass("tqllang"), TqlLang::StaticClass());
}

TEST_F(LangSettingsTest, IsStringsTypeIgnoresCase) {
  EXPECT_TRUE(lang->IsStringsType("TStringList"));
  EXPECT_FALSE(lang->IsStringsType("TStrings"));
}

}  // namespace
}  // namespace ql::engine_test
