// The language component's construction, published settings and setters.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/apply/apply_language.h"
#include "engine/component/lang_component.h"
#include "engine/component/list_pruning.h"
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

// One window owning one language component, for tests that need nothing beyond a fresh component.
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

// A new component has one language named "Language N1", no apply scope and no orphan list yet.
// Every translation list is empty. It holds two string-list class names, fifteen dialog captions
// and twenty excluded property names.
TEST_F(LangSettingsTest, NewComponentHasTheDefaults) {
  EXPECT_EQ(lang->Version(), "6.0.2");
  EXPECT_EQ(Lines(lang->LangNames()), std::vector<std::string>{"Language N1"});
  EXPECT_EQ(lang->Language(), "Language N1");
  EXPECT_EQ(lang->ActiveLanguage(), 1);
  EXPECT_EQ(lang->NumOfLanguages(), 1);
  EXPECT_EQ(lang->LangDelim(), '\x01');
  // -1 means no list is the apply scope. A list setter given a foreign list makes that list the
  // scope, as the list setter test shows.
  EXPECT_EQ(ApplyScopeOf(*lang), -1);
  EXPECT_EQ(lang->TranslateType(), ttNoChange);
  EXPECT_TRUE(lang->Options().Empty());
  EXPECT_EQ(lang->ChangingCursor(), -1);
  EXPECT_EQ(lang->ResourceLanguageIndex(), 1);
  EXPECT_EQ(lang->DefaultLanguage(), 1);
  EXPECT_FALSE(lang->IsUTF8());
  EXPECT_EQ(OrphanEntriesOf(*lang), nullptr);
  EXPECT_EQ(Lines(lang->StringsTypes()),
            (std::vector<std::string>{"TIB_STRINGLIST", "TSTRINGLIST"}));
  for (plat::TStrings* list :
       {lang->Captions(), lang->Hints(), lang->DisplayLabels(), lang->Fonts(), lang->MultiLines(),
        lang->Strings(), lang->OtherStrings(), lang->Locales(), lang->Collections(),
        lang->CharSets(), lang->DoNotTranslate(), lang->SmartExcludeProps(),
        lang->FixedLanguageNames()}) {
    EXPECT_EQ(list->Count(), 0);
  }

  // Each dialog caption holds a key and one text, matching the single language of a new component.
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

// The dialog captions come from the resource strings as read at start-up. A hook that is active
// while the second component is built does not reach them.
TEST_F(LangSettingsTest, DialogCaptionsComeFromTheResourcesAsReadAtStartUp) {
  // A hook installed later (as the redirection does) changes nothing for new components.
  Owned<TTestWindow> other{new TTestWindow()};
  TqlLang* second = nullptr;
  {
    plat::test::ScopedResStringHook hook(
        [](const plat::TResStringRec*) { return std::string("hooked"); });
    second = new TqlLang(other.get());
  }
  // Strings(3) is the fourth line, whose key and text both stay "Confirm".
  EXPECT_EQ(Bars(second->DlgsCaptions()->Strings(3)), "Confirm|Confirm|");
}

// The locale values are read when the component is built. The German settings, with a changed
// currency text and month names, are in force only during construction and are restored
// afterwards, yet the component keeps them.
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
  // Index 11 holds the twelve short month names joined by commas.
  EXPECT_EQ(values[11], "a,b,c,d,e,f,g,h,i,j,k,l");
  // The day names of the moment too: the German ones, not those restored afterwards.
  const plat::TFormatSettings german_settings = plat::LocaleFormatSettings("de_DE");
  std::string long_days;
  for (const std::string& day : german_settings.LongDayNames) {
    long_days += (long_days.empty() ? "" : ",") + day;
  }
  EXPECT_EQ(values[14], long_days);
  // Seven day names joined by commas give six commas.
  EXPECT_EQ(std::count(values[14].begin(), values[14].end(), ','), 6);
}

// The owner decides. A window with a published font gives false, a module without one gives true,
// and no owner gives false.
TEST_F(LangSettingsTest, OwnerFontDecidesNoOwnerFont) {
  EXPECT_FALSE(lang->NoOwnerFont());  // the window publishes a TFont "Font"
  Owned<TTestModule> module{new TTestModule()};
  EXPECT_TRUE((new TqlLang(module.get()))->NoOwnerFont());
  Owned<TqlLang> unowned{new TqlLang(nullptr)};
  EXPECT_FALSE(unowned->NoOwnerFont());
}

// A second component on an owner that already has one throws, whether it is the derived or the
// base class. The owner's component count is unchanged, so the refused one is not left in it.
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

// What a component shows of its settings and lists (the lists with the delimiter 1 as '|').
struct TSettings {
  int num_of_languages = 0;
  std::vector<std::string> lang_names;
  int active_language = 0;
  std::string language;
  int apply_scope = 0;
  int lang_delim = 0;
  int default_language = 0;
  int resource_language_index = 0;
  bool is_utf8 = false;
  bool lists_in_utf8 = false;
  std::string version;
  std::vector<std::string> strings, captions, other_strings, dlgs_captions;

  // Compares only the four lists, which separates a stored outcome, with the lists untouched, from
  // a converted one.
  bool SameLists(const TSettings& other) const {
    return strings == other.strings && captions == other.captions &&
           other_strings == other.other_strings && dlgs_captions == other.dlgs_captions;
  }
};

// A snapshot of everything the setter test compares, so a snapshot before and one after a call
// show exactly what the call changed.
TSettings SettingsOf(const TqlLang& lang) {
  TSettings s;
  s.num_of_languages = lang.NumOfLanguages();
  s.lang_names = Lines(lang.LangNames());
  s.active_language = lang.ActiveLanguage();
  s.language = lang.Language();
  s.apply_scope = ApplyScopeOf(lang);
  s.lang_delim = lang.LangDelim();
  s.default_language = lang.DefaultLanguage();
  s.resource_language_index = lang.ResourceLanguageIndex();
  s.is_utf8 = lang.IsUTF8();
  s.lists_in_utf8 = lang.ListsInUTF8();
  s.version = lang.Version();
  s.strings = Lines(lang.Strings());
  s.captions = Lines(lang.Captions());
  s.other_strings = Lines(lang.OtherStrings());
  s.dlgs_captions = Lines(lang.DlgsCaptions());
  return s;
}

// Compared field by field, so a failure names the setting that differs.
void ExpectSettings(const TSettings& got, const TSettings& want) {
  EXPECT_EQ(got.num_of_languages, want.num_of_languages);
  EXPECT_EQ(got.lang_names, want.lang_names);
  EXPECT_EQ(got.active_language, want.active_language);
  EXPECT_EQ(got.language, want.language);
  EXPECT_EQ(got.apply_scope, want.apply_scope);
  EXPECT_EQ(got.lang_delim, want.lang_delim);
  EXPECT_EQ(got.default_language, want.default_language);
  EXPECT_EQ(got.resource_language_index, want.resource_language_index);
  EXPECT_EQ(got.is_utf8, want.is_utf8);
  EXPECT_EQ(got.lists_in_utf8, want.lists_in_utf8);
  EXPECT_EQ(got.version, want.version);
  EXPECT_EQ(got.strings, want.strings);
  EXPECT_EQ(got.captions, want.captions);
  EXPECT_EQ(got.other_strings, want.other_strings);
  EXPECT_EQ(got.dlgs_captions, want.dlgs_captions);
}

using TLangAction = std::function<void(TqlLang&)>;

// A call of the setter Method with value.
template <auto Method, class V>
TLangAction Call(V value) {
  // Method is the setter as a member-function pointer fixed at compile time. value is copied into
  // the lambda, so the action outlives the expression that built it. V is deduced by value, so a
  // string literal is kept as its pointer.
  return [value](TqlLang& lang) { (lang.*Method)(value); };
}

// Adds suffix to each line, to model padding with empty texts.
void AppendToEach(std::vector<std::string>& lines, const std::string& suffix) {
  for (std::string& line : lines) line += suffix;
}
// Swaps one character in each line, to model a change of delimiter.
void ReplaceInEach(std::vector<std::string>& lines, char from, char to) {
  for (std::string& line : lines) std::replace(line.begin(), line.end(), from, to);
}

// Names English and German, no captions (a switch would move the entry of the missing component A
// to the orphans), and the Strings list made the apply scope through its setter.
void TwoNamedLanguages(TqlLang& lang) {
  lang.Captions()->Clear();
  Owned<plat::TStringList> names(new plat::TStringList());
  names->SetText("English\nGerman\n");
  lang.SetLangNames(names.get());
  Owned<plat::TStringList> strings(new plat::TStringList());
  // Goes through a copy because the component's own list is ignored by its setter. A foreign list
  // is copied in and makes Strings the apply scope.
  strings->Assign(lang.Strings());
  lang.SetStrings(strings.get());
  EXPECT_EQ(ApplyScopeOf(lang), stStrings);
}

// Each row calls one setter with one value at run time, while the component is streamed in or
// while it is suspended, on a component with one language (unless the row prepares another
// state), Strings "IDS_1|Best\xE4tigen|" and Captions "A|x|". Refused and ignored values change
// nothing; a stored value changes the settings the row names and no list; a converted one changes
// the lists too.
TEST_F(LangSettingsTest, SettersStoreRefuseIgnoreOrConvert) {
  // Streaming and suspension are switched on only around the setter call, and both are off again
  // before the after-snapshot.
  enum TMode { kRunTime, kStreaming, kSuspended };
  enum TOutcome { kStored, kConverted, kIgnored, kRefused };
  struct Row {
    const char* rule;
    TLangAction prepare;  // may be empty
    TMode mode;
    TLangAction set;
    TOutcome outcome;
    std::string error;                       // the ELanguageError's message when refused
    std::function<void(TSettings&)> change;  // what a stored or converted value changes
  };
  // Captions of uneven length: "A" has three texts, "B" one and "C" none. Lowering the count then
  // shows which lines are cut and which are left alone.
  const auto kThreeLanguages = [](TqlLang& lang) {
    lang.SetNumOfLanguages(3);
    SetLines(lang.Captions(), {"A|x|y|z|", "B|x|", "C"});
    SetLines(lang.OtherStrings(), {"T.P|1|2|3|"});
    lang.LangNames()->SetStrings(0, "English");
  };
  const Row rows[] = {
      // clang-format off
      // NumOfLanguages.
      {"NumOfLanguages below 1 is refused", {}, kRunTime,
       Call<&TqlLang::SetNumOfLanguages>(0), kRefused,
       "0 - is not a valid property value !\rValue must be more than ZERO !", {}},
      {"NumOfLanguages below 1 is refused also while streaming", {}, kStreaming,
       Call<&TqlLang::SetNumOfLanguages>(-2), kRefused,
       "-2 - is not a valid property value !\rValue must be more than ZERO !", {}},
      {"NumOfLanguages raised at run time names the new languages and pads Strings and "
       "DlgsCaptions, not the other lists",
       {}, kRunTime, Call<&TqlLang::SetNumOfLanguages>(3), kConverted, "",
       [](TSettings& s) {
         s.num_of_languages = 3;
         s.lang_names = {"Language N1", "Language N2", "Language N3"};
         // Worked example: one text becomes three, the two new ones empty, each closed by the
         // delimiter.
         s.strings = {"IDS_1|Best\xE4tigen|||"};
         AppendToEach(s.dlgs_captions, "||");
       }},
      {"NumOfLanguages lowered at run time drops names and cuts every list after the last "
       "language",
       kThreeLanguages, kRunTime, Call<&TqlLang::SetNumOfLanguages>(2), kConverted, "",
       [](TSettings& s) {
         s.num_of_languages = 2;
         s.lang_names = {"English", "Language N2"};
         s.strings = {"IDS_1|Best\xE4tigen||"};
         // Only texts after the second language go. "A|x|y|z|" loses z, while "B|x|" and "C" have
         // nothing to lose.
         s.captions = {"A|x|y|", "B|x|", "C"};
         s.other_strings = {"T.P|1|2|"};
         // At three languages the dialog captions end in two empty texts, "Warning|Warning|||".
         // Dropping the last delimiter leaves "Warning|Warning||".
         for (std::string& line : s.dlgs_captions) line.pop_back();
       }},
      {"NumOfLanguages while streaming pads nothing and keeps a DefaultLanguage streamed "
       "before it",
       [](TqlLang& lang) {
         // Streams in DefaultLanguage 2 while there is still one language. The row checks that the
         // NumOfLanguages following it in the stream leaves it at 2.
         lang.SetLoading(true);
         lang.SetDefaultLanguage(2);
         lang.SetLoading(false);
       },
       kStreaming, Call<&TqlLang::SetNumOfLanguages>(2), kStored, "",
       [](TSettings& s) {
         s.num_of_languages = 2;
         s.lang_names = {"Language N1", "Language N2"};
       }},
      // ActiveLanguage.
      {"ActiveLanguage 0 is refused", TwoNamedLanguages, kRunTime,
       Call<&TqlLang::SetActiveLanguage>(0), kRefused,
       "0 - is not a valid property value!\rValue must be within [1..2]!", {}},
      {"ActiveLanguage above NumOfLanguages is refused", TwoNamedLanguages, kRunTime,
       Call<&TqlLang::SetActiveLanguage>(3), kRefused,
       "3 - is not a valid property value!\rValue must be within [1..2]!", {}},
      {"ActiveLanguage 0 is ignored while streaming", TwoNamedLanguages, kStreaming,
       Call<&TqlLang::SetActiveLanguage>(0), kIgnored, "", {}},
      {"ActiveLanguage above NumOfLanguages is ignored while streaming", TwoNamedLanguages,
       kStreaming, Call<&TqlLang::SetActiveLanguage>(3), kIgnored, "", {}},
      {"ActiveLanguage at run time names the language and ends the apply scope",
       TwoNamedLanguages, kRunTime, Call<&TqlLang::SetActiveLanguage>(2), kStored, "",
       [](TSettings& s) {
         s.active_language = 2;
         s.language = "German";
         // A run-time switch ends the Strings scope that TwoNamedLanguages set.
         s.apply_scope = -1;
       }},
      {"ActiveLanguage while streaming leaves the name to the loaded hook", TwoNamedLanguages,
       kStreaming, Call<&TqlLang::SetActiveLanguage>(2), kStored, "",
       [](TSettings& s) {
         s.active_language = 2;
         // While streaming, the index is stored but Language stays "English".
         s.apply_scope = -1;
       }},
      // Language.
      {"Language not among LangNames is refused", TwoNamedLanguages, kRunTime,
       Call<&TqlLang::SetLanguage>("French"), kRefused,
       "Language name shall be included in LangNames property!", {}},
      {"Language found ignoring case switches to it, spelt as LangNames spells it",
       TwoNamedLanguages, kRunTime, Call<&TqlLang::SetLanguage>("german"), kStored, "",
       [](TSettings& s) {
         s.active_language = 2;
         s.language = "German";
         s.apply_scope = -1;
       }},
      {"Language not among LangNames while streaming is appended to them, no switch",
       TwoNamedLanguages, kStreaming, Call<&TqlLang::SetLanguage>("French"), kStored, "",
       [](TSettings& s) {
         s.language = "French";
         // The count stays 2 although a third name is appended.
         s.lang_names = {"English", "German", "French"};
       }},
      {"Language while suspended is stored, no switch", TwoNamedLanguages, kSuspended,
       Call<&TqlLang::SetLanguage>("German"), kStored, "",
       [](TSettings& s) { s.language = "German"; }},
      // LangDelim.
      {"LangDelim at run time converts the entries", {}, kRunTime,
       Call<&TqlLang::SetLangDelim>(2), kConverted, "",
       [](TSettings& s) {
         // Every delimiter in the lists holding entries is replaced. OtherStrings is empty here,
         // so it shows no change.
         s.lang_delim = 2;
         ReplaceInEach(s.strings, '|', '\x02');
         ReplaceInEach(s.captions, '|', '\x02');
         ReplaceInEach(s.dlgs_captions, '|', '\x02');
       }},
      {"LangDelim while streaming stores the byte only", {}, kStreaming,
       Call<&TqlLang::SetLangDelim>(3), kStored, "", [](TSettings& s) { s.lang_delim = 3; }},
      // DefaultLanguage.
      {"DefaultLanguage within the languages is stored",
       Call<&TqlLang::SetNumOfLanguages>(2), kRunTime, Call<&TqlLang::SetDefaultLanguage>(2),
       kStored, "", [](TSettings& s) { s.default_language = 2; }},
      {"DefaultLanguage above NumOfLanguages is ignored", {}, kRunTime,
       Call<&TqlLang::SetDefaultLanguage>(2), kIgnored, "", {}},
      {"DefaultLanguage 0 is ignored", Call<&TqlLang::SetNumOfLanguages>(2), kRunTime,
       Call<&TqlLang::SetDefaultLanguage>(0), kIgnored, "", {}},
      {"DefaultLanguage is stored as it comes while streaming (NumOfLanguages follows it)", {},
       kStreaming, Call<&TqlLang::SetDefaultLanguage>(2), kStored, "",
       [](TSettings& s) { s.default_language = 2; }},
      // ResourceLanguageIndex.
      {"ResourceLanguageIndex within the languages is stored",
       Call<&TqlLang::SetNumOfLanguages>(2), kRunTime,
       Call<&TqlLang::SetResourceLanguageIndex>(2), kStored, "",
       [](TSettings& s) { s.resource_language_index = 2; }},
      {"ResourceLanguageIndex above NumOfLanguages is refused", {}, kRunTime,
       Call<&TqlLang::SetResourceLanguageIndex>(2), kRefused,
       "2 - is not a valid property value!\rValue must be within [1..1]!", {}},
      {"ResourceLanguageIndex is stored as it comes while streaming", {}, kStreaming,
       Call<&TqlLang::SetResourceLanguageIndex>(2), kStored, "",
       [](TSettings& s) { s.resource_language_index = 2; }},
      // IsUTF8.
      {"IsUTF8 on at run time converts the lists to UTF-8", {}, kRunTime,
       Call<&TqlLang::SetIsUTF8>(true), kConverted, "",
       [](TSettings& s) {
         s.is_utf8 = s.lists_in_utf8 = true;
         // The one byte above 127 becomes the two-byte sequence, and the flag telling which form
         // the lists are in follows.
         s.strings = {"IDS_1|Best\xC3\xA4tigen|"};
       }},
      {"IsUTF8 off at run time converts them back", Call<&TqlLang::SetIsUTF8>(true), kRunTime,
       Call<&TqlLang::SetIsUTF8>(false), kConverted, "",
       [](TSettings& s) {
         s.is_utf8 = s.lists_in_utf8 = false;
         s.strings = {"IDS_1|Best\xE4tigen|"};
       }},
      {"IsUTF8 while streaming stores the flag only", {}, kStreaming,
       Call<&TqlLang::SetIsUTF8>(true), kStored, "", [](TSettings& s) { s.is_utf8 = true; }},
      {"IsUTF8 while suspended stores the flag only", {}, kSuspended,
       Call<&TqlLang::SetIsUTF8>(true), kStored, "", [](TSettings& s) { s.is_utf8 = true; }},
      // Version.
      {"Version ignores the value", {}, kRunTime,
       Call<&TqlLang::SetVersion>("1.0"), kIgnored, "", {}},
      {"Version ignores the value also while streaming", {}, kStreaming,
       Call<&TqlLang::SetVersion>("1.0"), kIgnored, "", {}},
      // clang-format on
  };
  // Each row gets a new owner and component, so no row sees another row's changes.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    Owned<TTestWindow> owner{new TTestWindow()};
    auto* component = new TqlLang(owner.get());
    SetLines(component->Strings(), {"IDS_1|Best\xE4tigen|"});
    SetLines(component->Captions(), {"A|x|"});
    if (row.prepare) row.prepare(*component);
    // Taken after prepare, so each row's change is stated relative to the prepared state.
    const TSettings before = SettingsOf(*component);

    if (row.mode == kStreaming) component->SetLoading(true);
    if (row.mode == kSuspended) component->SetSuspended(true);
    // Only ELanguageError is caught, so a refusal raised as any other type fails the test.
    const std::string error = MessageOf<ELanguageError>([&] { row.set(*component); });
    // Both flags are cleared whatever the mode, so the after-snapshot reads the run-time state.
    component->SetLoading(false);
    component->SetSuspended(false);
    const TSettings after = SettingsOf(*component);

    // A refused row must yield exactly its message, and every other row must raise nothing.
    EXPECT_EQ(error, row.outcome == kRefused ? row.error : "<none>");
    TSettings expected = before;
    if (row.outcome == kStored || row.outcome == kConverted) {
      ASSERT_TRUE(row.change) << "a stored or converted value names what changes";
      row.change(expected);
      // Checks the row itself: a stored value's change must leave the four lists alone, and a
      // converted value's change must alter at least one of them.
      EXPECT_EQ(expected.SameLists(before), row.outcome == kStored)
          << "only a converted value changes the lists";
    } else {
      EXPECT_FALSE(row.change) << "a refused or ignored value changes nothing";
    }
    ExpectSettings(after, expected);
  }
}

// A window system that only records the cursors it is asked to show.
class TCursorRecorder final : public plat::TWindowSystem {
 public:
  // No peer is made, since only the cursor calls matter here.
  std::unique_ptr<plat::TControlPeer> CreatePeer(plat::TControl&) override { return nullptr; }
  void ProcessMessages() override {}
  void RunUntil(const std::function<bool()>&) override {}
  void RunModal(plat::TCustomForm&, const std::function<void()>&) override {}
  void Post(std::function<void()>) override {}
  void SetCursor(int cursor) override { shown.push_back(cursor); }
  std::vector<plat::TMonitorInfo> Monitors() override { return {}; }
  std::vector<int> shown;
};

// The busy cursor is shown only when one is configured, the screen shows the default cursor and
// the component is not in the designer. In every case the screen's cursor is the same afterwards
// as before the switch.
TEST_F(LangSettingsTest, LanguageSwitchShowsTheBusyCursorOverTheDefaultOnly) {
  // Three languages, so the next index in each row is always valid.
  lang->SetNumOfLanguages(3);
  TCursorRecorder recorder;
  // The recorder replaces the window system for this test, and the saved one is put back at the
  // end.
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
    // Cleared after the screen's cursor is set, so only what the switch itself shows is compared.
    recorder.shown.clear();
    // Worked example: 1 goes to 2, 2 to 3 and 3 to 1, so each row is a real switch.
    lang->SetActiveLanguage(lang->ActiveLanguage() % 3 + 1);
    EXPECT_EQ(recorder.shown, row.shown);
    EXPECT_EQ(plat::Screen->Cursor(), row.screen_cursor);
  }
  // An invalid index raises before any cursor is shown.
  lang->SetDesigning(false);
  lang->SetChangingCursor(plat::crHourGlass);
  plat::Screen->SetCursor(plat::crDefault);
  recorder.shown.clear();
  // Index 4 is above three languages and is refused before any cursor is shown.
  EXPECT_THROW(lang->SetActiveLanguage(4), ELanguageError);
  EXPECT_TRUE(recorder.shown.empty());
  plat::SetWindowSystem(saved);
}

// A names list sets the count to its length and Language to the name at the active index.
TEST_F(LangSettingsTest, LangNamesSetsLanguageAndCount) {
  Owned<plat::TStringList> names(new plat::TStringList());
  names->SetText("English\nGerman\nFrench\n");
  lang->SetLangNames(names.get());
  EXPECT_EQ(lang->NumOfLanguages(), 3);
  EXPECT_EQ(lang->Language(), "English");
  EXPECT_EQ(Lines(lang->LangNames()), (std::vector<std::string>{"English", "German", "French"}));

  lang->SetActiveLanguage(3);
  names->SetText("One\nTwo\n");
  // Two names cannot cover active language 3, so the setter raises EStringListError.
  EXPECT_THROW(lang->SetLangNames(names.get()), plat::EStringListError);
  // The lines are copied, the rest stays.
  EXPECT_EQ(Lines(lang->LangNames()), (std::vector<std::string>{"One", "Two"}));
  EXPECT_EQ(lang->NumOfLanguages(), 3);
  EXPECT_EQ(lang->Language(), "French");

  // The component's own list changes nothing.
  lang->SetLangNames(lang->LangNames());
  EXPECT_EQ(lang->NumOfLanguages(), 3);
}

// Turning ChangeLocales on fills Locales with fifteen lines of item name, delimiter, captured
// default value and delimiter. It does so only when the list is empty: after one line is deleted,
// turning it off and on again leaves fourteen.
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

// At run time the option leaves both lists filled. In the designer, setting the common and
// user-defined options empties the dialog captions and the locales.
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

// For each translation list, assigning its own list changes neither scope nor contents. A foreign
// list is copied in and becomes the apply scope.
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
  // The scope set by the row before, -1 ahead of the first row, which the own-list step must leave
  // alone.
  int scope = -1;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    plat::TStrings* own = lang->GetTranslationList(row.kind);
    ASSERT_NE(own, nullptr);
    plat::SetObjectProp(lang, row.name, own);  // the own list: nothing happens
    EXPECT_EQ(ApplyScopeOf(*lang), scope);
    EXPECT_EQ(own->Count(), 0);
    plat::SetObjectProp(lang, row.name, source.get());
    // The setter copies the line, then applies the language, which moves the entries of
    // components the window does not have (it has no Button1) to the orphan list.
    std::vector<std::string> copied = Lines(own);
    // The orphan list exists only once an apply has moved something into it. Its lines are added
    // back so the copied line is checked whole, then it is cleared for the next row.
    if (plat::TStrings* orphans = OrphanEntriesOf(*lang)) {
      for (const std::string& line : Lines(orphans)) copied.push_back(line);
      orphans->Clear();
    }
    EXPECT_EQ(copied, std::vector<std::string>{"Button1|Hello|"});
    EXPECT_EQ(ApplyScopeOf(*lang), static_cast<int>(row.kind));
    own->Clear();
    scope = row.kind;
  }
  // DlgsCaptions copies and sets no scope.
  plat::SetObjectProp(lang, "DlgsCaptions", source.get());
  EXPECT_EQ(Lines(lang->DlgsCaptions()), std::vector<std::string>{"Button1|Hello|"});
  EXPECT_EQ(ApplyScopeOf(*lang), scope);
}

// The published properties appear in their stored order, and each listed property has a default
// value and a type name.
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
    // A default is expected for every row, including IsUTF8 and Options, whose default is 0.
    EXPECT_TRUE(prop->HasDefault());
    EXPECT_EQ(prop->Default(), row.default_value);
    EXPECT_EQ(prop->TypeName(), row.type_name);
  }
}

// Whether a list is stored depends on its contents. Captions and DlgsCaptions are not stored here.
// DoNotTranslate and SmartExcludeProps are stored once they hold a line. ExcludedProperties is
// stored with its default names but not once cleared.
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

// Starting the engine registers TqlLang. A second start leaves it registered, and lookup by name
// ignores case.
TEST_F(LangSettingsTest, EngineStartUpRegistersTheComponentClass) {
  EXPECT_EQ(plat::GetClass("TqlLang"), TqlLang::StaticClass());
  InitializeEngineUnit();  // again: harmless
  EXPECT_EQ(plat::FindClass("tqllang"), TqlLang::StaticClass());
}

// Only names in StringsTypes count, matched ignoring case, and "TStrings" is not among them.
TEST_F(LangSettingsTest, IsStringsTypeIgnoresCase) {
  EXPECT_TRUE(lang->IsStringsType("TStringList"));
  EXPECT_FALSE(lang->IsStringsType("TStrings"));
}

}  // namespace
}  // namespace ql::engine_test
