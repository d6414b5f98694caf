// The redirection of resource strings: every load of the process comes back in the serving
// component's active language, matched exactly by its text in the resource language.
#include <string>

#include "engine/component/lang_dispatcher.h"
#include "engine/component/test_mode.h"
#include "engine/files/qlb_file_manager.h"
#include "engine/strings/string_collection.h"
#include "tests/engine/resources/resource_redirect_fixture.h"
#include "tests/support/scoped_temp_dir.h"

namespace ql::engine_test {
namespace {

using plat::Owned;

class ResourceRedirectTest : public EngineTest {
 protected:
  static void SetUpTestSuite() {
    EngineTest::SetUpTestSuite();
    RegisterRedirectTestStrings();
  }
  void TearDown() override {
    SetMaxNamedResourceId(0);
    window_.reset();
    later_.reset();
    ASSERT_EQ(ResourceLangComponent(), nullptr);
  }

  Owned<TTestWindow> window_;
  Owned<TTestWindow> later_;
};

TEST_F(ResourceRedirectTest, LoadsComeInTheActiveLanguage) {
  TqlLang* lang = CreateServingWindow(window_);
  ASSERT_EQ(ResourceLangComponent(), lang);
  EXPECT_EQ(plat::LoadStr(kResTestMessage), "Test message!") << "English is the resource language";

  lang->SetActiveLanguage(2);
  struct Row {
    const char* rule;
    int id;
    const char* expected;
  };
  const Row rows[] = {
      {"a program text is translated", kResTestMessage, "Test message in German!"},
      {"the platform's own title is translated", plat::SMsgDlgConfirm, "Bestätigen"},
      {"a platform caption is translated", plat::SMsgDlgYes, "&Ja"},
      {"the same text under another identifier gets the same translation", kResSameText,
       "Test message in German!"},
      {"matching is case-sensitive", kResOtherCase, "test message!"},
      {"a text without an entry stays", kResUntranslated, "Not in the list"},
      {"an empty translation leaves the resource text", kResEmptyGerman, "Only English"},
      {"identifiers are not looked up by name unless asked", kResPlain, "Schlicht"},
      {"an unregistered identifier loads empty", kResUnregistered, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    EXPECT_EQ(plat::LoadStr(row.id), row.expected);
    plat::TResStringRec rec(plat::MainInstance(), static_cast<uint16_t>(row.id));
    EXPECT_EQ(plat::LoadResString(&rec), row.expected);
  }
  EXPECT_EQ(plat::FmtLoadStr(kResFormat, {7, "drei"}), "Wert 7 von drei")
      << "the translation is formatted";
  const plat::TResStringRec text_record(nullptr, "Test message!");
  EXPECT_EQ(plat::LoadResString(&text_record), "Test message in German!")
      << "a record that carries its text";

  lang->SetActiveLanguage(1);
  EXPECT_EQ(plat::LoadStr(plat::SMsgDlgConfirm), "Confirm");
}

TEST_F(ResourceRedirectTest, NewComponentsKeepTheResourceTextsAsDialogCaptions) {
  TqlLang* lang = CreateServingWindow(window_);
  lang->SetActiveLanguage(2);
  ASSERT_EQ(plat::LoadStr(plat::SMsgDlgConfirm), "Bestätigen");
  Owned<TTestWindow> other(new TTestWindow());
  auto* fresh = new TqlLang(other.get());
  EXPECT_EQ(Bars(fresh->DlgsCaptions()->Strings(3)), "Confirm|Confirm|");
  EXPECT_EQ(Bars(fresh->DlgsCaptions()->Strings(4)), "Yes|&Yes|");
}

TEST_F(ResourceRedirectTest, EmptyResourceTextIsLookedUpLikeAnyOther) {
  TqlLang* lang = CreateServingWindow(window_, {"Blank||Leer|"});
  lang->SetActiveLanguage(2);
  EXPECT_EQ(plat::LoadStr(kResUnregistered), "Leer");
}

TEST_F(ResourceRedirectTest, NamedIdentifiersComeFirstUpToTheLimit) {
  TqlLang* lang = CreateServingWindow(window_);
  lang->SetActiveLanguage(2);
  lang->SetDoRaiseExceptions(true);
  struct Row {
    int max_named;
    int id;
    const char* expected;
  };
  const Row rows[] = {
      {0, kResPlain, "Schlicht"},                               // no identifier by name
      {kResPlain, kResPlain, "Benannt"},                        // by name
      {kResPlain - 1, kResPlain, "Schlicht"},                   // above the limit: by text
      {kResPlain, kResTestMessage, "Test message in German!"},  // the name has the same answer
      // No entry of that name: the text translation, and no error although DoRaiseExceptions is on.
      {kResPlain, kResSameText, "Test message in German!"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("limit " + std::to_string(row.max_named) + ", id " + std::to_string(row.id));
    SetMaxNamedResourceId(row.max_named);
    EXPECT_EQ(plat::LoadStr(row.id), row.expected);
  }
}

// A load by name asks the serving component's own look-up at the moment of the load, as
// LookupString does: what it delegates to, test mode and Strings as they are then.
TEST_F(ResourceRedirectTest, NamedLoadsFollowTheComponentsOwnLookUp) {
  plat::test::ScopedTempDir dir;
  Owned<TqlLangDispatcher> dispatcher(new TqlLangDispatcher(nullptr));
  dispatcher->SetNumOfLanguages(2);
  dispatcher->TestModeInfo()->SetKind(tmkFlipCase);
  // The serving window keeps its Strings elsewhere: loUseExtUDStrings asks the dispatcher's other
  // components. No other component is linked yet when the redirection is installed.
  TqlLang* lang = CreateServingWindow(window_, {"Own|Own|Eigen|"});
  lang->SetOptions(lang->Options().Include(loUseExtUDStrings));
  lang->SetLangDispatcher(dispatcher.get());
  lang->SetActiveLanguage(2);
  SetMaxNamedResourceId(kResPlain);

  // A window linked afterwards, filled from a binary file (no rebuild of its sorted copies).
  Owned<TTestWindow> stored_window(new TTestWindow());
  auto* stored = new TqlLang(stored_window.get());
  stored->SetNumOfLanguages(2);
  SetLines(stored->Strings(), {"IDS_RES_64006|Named|Aus der Datei|", "IDS_RES_64003|Named text||"});
  TQLBFileManager writer;
  writer.AddStoredComponent("TTestWindow", stored);
  const std::string file = dir.File("later.qlb");
  writer.SaveToFile(file);
  later_.reset(new TTestWindow());
  auto* other = new TqlLang(later_.get());
  other->SetLangDispatcher(dispatcher.get());
  other->LoadFromQLBFile(file);
  ASSERT_EQ(other->Strings()->Count(), 2);

  EXPECT_EQ(lang->LookupString("IDS_RES_64006"), "Aus der Datei");
  EXPECT_EQ(plat::LoadStr(kResPlain), "Aus der Datei") << "the window linked later serves the name";

  // Its Strings edited directly, without a rebuild: the next load sees the edit.
  other->Strings()->SetStrings(0, D("IDS_RES_64006|Named|Geaendert|", other->LangDelim()));
  EXPECT_EQ(plat::LoadStr(kResPlain), "Geaendert");

  // Test mode: the named entry's empty German value gives its pseudo-translation, not the
  // resource text "Not in the list" that the text match leaves untranslated.
  EXPECT_EQ(plat::LoadStr(kResUntranslated), "Not in the list");
  dispatcher->TestModeInfo()->SetActive(true);
  EXPECT_EQ(lang->LookupString("IDS_RES_64003"), "nAMED TEXT");
  EXPECT_EQ(plat::LoadStr(kResUntranslated), "nAMED TEXT");
  dispatcher->TestModeInfo()->SetActive(false);

  // A missing name falls back to the text match (the serving window's own Strings, which do not
  // hold the text) and raises nothing, DoRaiseExceptions or not.
  lang->SetDoRaiseExceptions(true);
  EXPECT_EQ(plat::LoadStr(kResTestMessage), "Test message!");
  later_.reset();
  window_.reset();
}

TEST_F(ResourceRedirectTest, ResourceLanguageIndexResortsTheTextCopy) {
  TqlLang* lang = CreateServingWindow(window_);
  try {
    lang->SetResourceLanguageIndex(3);
    ADD_FAILURE() << "no error for a resource language beyond the languages";
  } catch (const ELanguageError& e) {
    EXPECT_EQ(e.Message(), "3 - is not a valid property value!\rValue must be within [1..2]!");
  }
  lang->SetResourceLanguageIndex(2);
  EXPECT_EQ(lang->StringsByResourceText()->SortColumn(), 2);
  EXPECT_EQ(plat::LoadStr(kResGerman), "Test message!") << "German resources, English active";
  EXPECT_EQ(plat::LoadStr(kResTestMessage), "Test message!") << "no German value matches";
  lang->SetActiveLanguage(2);
  EXPECT_EQ(plat::LoadStr(kResGerman), "Test message in German!") << "languages equal: no look-up";
}

TEST_F(ResourceRedirectTest, BothSortedCopiesReadOneStoreOfTheText) {
  TqlLang* lang = CreateServingWindow(window_);
  // Filled one after the other (at the end of loading, then when the component starts serving)
  // and again together by a rebuild: the text is held once.
  ASSERT_NE(lang->StringsById()->Store(), nullptr);
  EXPECT_EQ(lang->StringsById()->Store(), lang->StringsByResourceText()->Store());
  lang->RebuildStringCollections();
  EXPECT_EQ(lang->StringsById()->Store(), lang->StringsByResourceText()->Store());

  // An edit reaches both copies and the list.
  lang->SetActiveLanguage(2);
  lang->SetTranslation(lang->Strings(), "Neue Meldung!", "IDS_RES_64000", 2);
  EXPECT_EQ(lang->LookupString("IDS_RES_64000"), "Neue Meldung!");
  EXPECT_EQ(plat::LoadStr(kResTestMessage), "Neue Meldung!");
  EXPECT_EQ(lang->Strings()->Strings(0), D("IDS_RES_64000|Test message!|Neue Meldung!|"));

  // A list changed since the first copy was made is read again, not shared.
  lang->Strings()->Add(D("IDS_RES_64007|Test message in German!|Deutsch|"));
  FillStringCollection(lang, lang->StringsByResourceText(), 1);
  EXPECT_NE(lang->StringsById()->Store(), lang->StringsByResourceText()->Store());
  EXPECT_EQ(plat::LoadStr(kResGerman), "Deutsch");
  EXPECT_EQ(lang->LookupString("IDS_RES_64007"), "") << "the copy by identifier is not refilled";
}

TEST_F(ResourceRedirectTest, OnlyEligibleComponentsServe) {
  struct Row {
    const char* rule;
    bool handle;
    bool designing;
  };
  const Row rows[] = {{"HandleResourceStrings off", false, false}, {"in the designer", true, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    window_.reset(new TTestWindow());
    auto* lang = new TqlLang(window_.get());
    lang->SetHandleResourceStrings(row.handle);
    if (row.designing) window_->SetDesigning(true);
    lang->Loaded();
    EXPECT_EQ(ResourceLangComponent(), nullptr);
  }
  window_.reset();
  Owned<TqlLang> ownerless(new TqlLang(nullptr));
  ownerless->SetHandleResourceStrings(true);
  ownerless->Loaded();
  EXPECT_EQ(ResourceLangComponent(), nullptr) << "a component without an owner";
}

TEST_F(ResourceRedirectTest, TakeOverOnlyByComponentsLoadedAfterTheServerWent) {
  TqlLang* first = CreateServingWindow(window_);
  first->SetActiveLanguage(2);
  Owned<TTestWindow> earlier;
  TqlLang* second = CreateServingWindow(earlier);
  second->SetActiveLanguage(2);
  EXPECT_EQ(ResourceLangComponent(), first) << "the first eligible component serves";

  window_.reset();
  EXPECT_EQ(ResourceLangComponent(), nullptr);
  EXPECT_EQ(plat::LoadStr(kResTestMessage), "Test message!")
      << "untranslated once the server is gone, although another component was loaded earlier";

  TqlLang* third = CreateServingWindow(later_);
  EXPECT_EQ(ResourceLangComponent(), third);
  third->SetActiveLanguage(2);
  EXPECT_EQ(plat::LoadStr(kResTestMessage), "Test message in German!");
  earlier.reset();
  EXPECT_EQ(ResourceLangComponent(), third);
}

}  // namespace
}  // namespace ql::engine_test
