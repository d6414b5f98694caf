// Plural forms by identifier and number: the category each language's rules give, the entry of
// that category or the "other" one, the fallbacks to other languages (each with its own rules),
// test mode, and putting the number into the text.
#include <string>
#include <vector>

#include "engine/component/lang_dispatcher.h"
#include "engine/component/plural_lookup.h"
#include "engine/component/test_mode.h"
#include "engine/strings/plural_forms.h"
#include "platform/rtl/exception.h"
#include "tests/engine/engine_fixture.h"

namespace ql::engine_test {
namespace {

using plat::Owned;

// Each test gets a window and a language component built on it; lookups then run against that
// component's Strings and its sorted copies.
class PluralLookupTest : public EngineTest {
 protected:
  // Languages named as a window names them.
  void SetLanguages(std::initializer_list<const char*> names) {
    // The count is set before the names are written. Names go to indices 0 to size-1 in list
    // order, so the tests' language 1 is the first name given.
    lang_->SetNumOfLanguages(static_cast<int>(names.size()));
    int i = 0;
    for (const char* name : names) lang_->LangNames()->SetStrings(i++, name);
  }
  // Lookups read the sorted copy, and lines written directly reach it only through a rebuild.
  // Without the rebuild the new lines would not be found.
  void SetStrings(std::initializer_list<std::string_view> lines) {
    SetLines(lang_->Strings(), lines);
    lang_->RebuildStringCollections();
  }

  // window_ is declared before lang_, so it is built first; lang_'s initializer reads
  // window_.get(). lang_ is held as a raw pointer and nothing here deletes it.
  Owned<TTestWindow> window_{new TTestWindow()};
  TqlLang* lang_ = new TqlLang(window_.get());
};

// Every language has a value for all six categories, so a wrongly chosen category shows.
TEST_F(PluralLookupTest, EachLanguagePicksTheCategoryOfItsRules) {
  SetLanguages({"English", "German", "Russian", "Polish", "Arabic", "Japanese"});
  const char* tags[] = {"en", "de", "ru", "pl", "ar", "ja"};
  std::vector<std::string> lines;
  // One line per category, for example "Files#few|en:few|de:few|ru:few|pl:few|ar:few|ja:few|". The
  // returned value therefore names both the language column and the category that was picked.
  for (std::string_view category : plat::kPluralCategoryNames) {
    std::string line = "Files#" + std::string(category) + "|";
    for (const char* tag : tags) line += std::string(tag) + ":" + std::string(category) + "|";
    lines.push_back(line);
  }
  // The lines are built at run time as std::string, so Strings is cleared and filled here. The
  // rebuild after it makes the new lines visible to lookups.
  lang_->Strings()->Clear();
  for (const std::string& line : lines) lang_->Strings()->Add(D(line));
  lang_->RebuildStringCollections();

  // Traced by the table below: Russian gives 21 one, 22 few, 25 many, 11 many and 101 one. Polish
  // gives 21 many and 101 many. Arabic gives 0 zero, 2 two, 3 few, 11 many and 101 other. Every
  // language gives 1.5 other.
  const double numbers[] = {0, 1, 2, 3, 5, 11, 21, 22, 25, 101, 1.5};
  const char* expected[6][11] = {
      {"other", "one", "other", "other", "other", "other", "other", "other", "other", "other",
       "other"},
      {"other", "one", "other", "other", "other", "other", "other", "other", "other", "other",
       "other"},
      {"many", "one", "few", "few", "many", "many", "one", "few", "many", "one", "other"},
      {"many", "one", "few", "few", "many", "many", "many", "few", "many", "many", "other"},
      {"zero", "one", "two", "few", "few", "many", "many", "many", "many", "other", "other"},
      {"other", "other", "other", "other", "other", "other", "other", "other", "other", "other",
       "other"},
  };
  // Languages are 1-based here, so tags and expected are indexed with language - 1.
  for (int language = 1; language <= 6; ++language) {
    lang_->SetActiveLanguage(language);
    for (size_t i = 0; i < std::size(numbers); ++i) {
      const std::string want = std::string(tags[language - 1]) + ":" + expected[language - 1][i];
      SCOPED_TRACE(want + " for " + std::to_string(numbers[i]));
      EXPECT_EQ(GetPluralString(*lang_, "Files", numbers[i]), want);
      EXPECT_EQ(GetPluralString(*lang_, "files", numbers[i]), want) << "identifiers ignore case";
    }
  }
}

// Value columns below are English, German and Russian.
TEST_F(PluralLookupTest, MissingFormsFallBackToOtherThenToOtherLanguages) {
  SetLanguages({"English", "German", "Russian"});
  SetStrings({
      "Files#one|%d file|%d Datei|%d \xf4\xe0\xe9\xeb|",
      "Files#few||||",  // Russian's few form left empty
      "Files#other|%d files|%d Dateien||",
      "Open#one|one open||",
      "Open#other|all open||\xe2\xf1\xe5|",
  });
  struct Row {
    const char* rule;
    int language;
    const char* name;
    double n;
    const char* expected;
  };
  // For the second row, 3 is few in Russian. Russian's few and other are both empty, so language 1
  // is read by English rules, where 3 is other, giving "%d files". In the German row, 1 is one,
  // but German's one and other are empty, so English one answers.
  const Row rows[] = {
      {"the category's entry", 3, "Files", 21, "%d \xf4\xe0\xe9\xeb"},
      {"an empty form and an empty other: the form of language 1 by its own rules (other)", 3,
       "Files", 3, "%d files"},
      {"language 1 by its own rules: one for 1", 1, "Files", 1, "%d file"},
      {"a category without an entry reads other", 3, "Open", 5, "\xe2\xf1\xe5"},
      {"other stands in for an empty form of the category", 3, "Open", 21, "\xe2\xf1\xe5"},
      {"German falls back to English for 1", 2, "Open", 1, "one open"},
      {"an identifier without forms", 2, "Missing", 1, ""},
      {"the base identifier alone is no form", 2, "Files#", 1, ""},
  };
  // The active language is set before every row because rows switch between languages.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    lang_->SetActiveLanguage(row.language);
    EXPECT_EQ(GetPluralString(*lang_, row.name, row.n), row.expected);
  }
}

TEST_F(PluralLookupTest, DefaultLanguageChainAndRaising) {
  SetLanguages({"English", "Russian", "Polish"});
  SetStrings({
      "Files#one|%d file||%d plik|",
      "Files#few|||%d pliki|",
      "Files#many|||%d plik\xf3w|",
      "Files#other|%d files|||",
      "OnlyOther#other|x|||",
  });
  // Active Russian has an empty column everywhere, and Polish is made the default language that is
  // tried next.
  lang_->SetActiveLanguage(2);
  lang_->SetUseDefaultLanguage(true);
  lang_->SetDefaultLanguage(3);
  // Russian has nothing: Polish by Polish rules (21 is many there, one in Russian).
  EXPECT_EQ(GetPluralString(*lang_, "Files", 21), "%d plik\xf3w");
  EXPECT_EQ(GetPluralString(*lang_, "Files", 22), "%d pliki");
  // The fallback to the default language does not change the active language.
  EXPECT_EQ(lang_->ActiveLanguage(), 2);
  lang_->SetUseDefaultLanguage(false);
  // With no default, language 1 answers by English rules, where 21 is other.
  EXPECT_EQ(GetPluralString(*lang_, "Files", 21), "%d files") << "language 1 without the default";

  lang_->SetDoRaiseExceptions(true);
  // EXPECT_THROW only checks the type; the try block calls again to read the message.
  EXPECT_THROW(GetPluralString(*lang_, "Missing", 1), ELanguageError);
  try {
    GetPluralString(*lang_, "Missing", 1);
  } catch (const ELanguageError& e) {
    EXPECT_EQ(e.Message(), "String identifier \"Missing\" not found!");
  }
  // In English, 1 is one and there is no one entry; the other entry answers without an error.
  EXPECT_EQ(GetPluralString(*lang_, "OnlyOther", 1), "x") << "an other entry is enough";
  // Russian 5 is many; many and other are empty in Russian, so the fallback reaches English other
  // without raising.
  EXPECT_EQ(GetPluralString(*lang_, "Files", 5), "%d files") << "empty forms are no error";
}

TEST_F(PluralLookupTest, FormatPutsTheNumberIn) {
  SetLanguages({"English", "Russian"});
  SetStrings({"Windows#one|%d window open|%d \xee\xea\xed\xee|",
              "Windows#few||%d \xee\xea\xed\xe0|", "Windows#many||%d \xee\xea\xee\xed|",
              "Windows#other|%d windows open||", "Bad#other|%s|%s|"});
  // The form is chosen by category first, then the number replaces %d. In English 1 is one and 3
  // is other; in Russian 111 is many, like 5.
  EXPECT_EQ(FormatPluralString(*lang_, "Windows", 1), "1 window open");
  EXPECT_EQ(FormatPluralString(*lang_, "Windows", 3), "3 windows open");
  lang_->SetActiveLanguage(2);
  EXPECT_EQ(FormatPluralString(*lang_, "Windows", 1), "1 \xee\xea\xed\xee");
  EXPECT_EQ(FormatPluralString(*lang_, "Windows", 3), "3 \xee\xea\xed\xe0");
  EXPECT_EQ(FormatPluralString(*lang_, "Windows", 5), "5 \xee\xea\xee\xed");
  EXPECT_EQ(FormatPluralString(*lang_, "Windows", 111), "111 \xee\xea\xee\xed");
  // Bad has only an other form, "%s", and a number put into it raises a conversion error.
  EXPECT_THROW(FormatPluralString(*lang_, "Bad", 1), plat::EConvertError);
}

TEST_F(PluralLookupTest, LanguageNamesGiveTheRules) {
  // "Русский" in Windows-1251, the code page of the language's charset.
  SetLanguages({"English", "\xd0\xf3\xf1\xf1\xea\xe8\xe9", "Klingon", "pl"});
  // Language 2 has no charset entry yet.
  EXPECT_EQ(PluralLocale(*lang_, 2), "") << "read as Windows-1252 the name is no language";
  // After this entry, language 2's name is read in its charset and maps to "ru".
  lang_->CharSets()->Add(D("TTestWindow|DEFAULT_CHARSET|RUSSIAN_CHARSET||"));
  EXPECT_EQ(PluralLocale(*lang_, 1), "en");
  EXPECT_EQ(PluralLocale(*lang_, 2), "ru");
  EXPECT_EQ(PluralLocale(*lang_, 3), "") << "an unknown name follows the root rules";
  EXPECT_EQ(PluralLocale(*lang_, 4), "pl") << "a tag names its locale";
  // Index 5 is beyond the four languages and index 0 is below them; both give the root rules.
  EXPECT_EQ(PluralLocale(*lang_, 5), "");
  EXPECT_EQ(PluralLocale(*lang_, 0), "");
  // Columns a to d and A to D belong to languages 1 to 4, so each answer shows which language and
  // category were used.
  SetStrings({"N#one|a|b|c|d|", "N#few|a|b|c|d|", "N#other|A|B|C|D|"});
  lang_->SetActiveLanguage(2);
  EXPECT_EQ(GetPluralString(*lang_, "N", 3), "b");
  lang_->SetActiveLanguage(3);
  // Klingon follows the root rules, so 1 falls to the other entry's third column.
  EXPECT_EQ(GetPluralString(*lang_, "N", 1), "C") << "every number is other";
  lang_->SetActiveLanguage(4);
  EXPECT_EQ(GetPluralString(*lang_, "N", 22), "d");
}

// The designer has no sorted copy and another component's list is read by its text: the forms are
// found there alike, identifiers ignoring case.
TEST_F(PluralLookupTest, DesignerAndDelegatedListsAreSearchedByText) {
  SetLanguages({"English", "Russian"});
  // Lines are set without a rebuild; the rebuild only happens once designing is on, so no sorted
  // copy is filled and lookups use the text search.
  SetLines(lang_->Strings(), {"N#one|one|ru-one|", "n#FEW|x|x|", "N#other|other|ru-other|"});
  lang_->SetDesigning(true);
  lang_->RebuildStringCollections();
  lang_->SetActiveLanguage(2);
  // Russian 21 is one, and "n" still matches the "N#one" line.
  EXPECT_EQ(GetPluralString(*lang_, "n", 21), "ru-one");
  EXPECT_EQ(GetPluralString(*lang_, "N", 3), "x") << "the category ignores case too";
  // Russian 5 is many, which has no entry, so other answers.
  EXPECT_EQ(GetPluralString(*lang_, "N", 5), "ru-other");
  lang_->SetDesigning(false);

  Owned<TTestWindow> other_window(new TTestWindow());
  auto* other = new TqlLang(other_window.get());
  other->SetNumOfLanguages(2);
  SetLines(other->Strings(), {"N#one|shared one|geteilt eins|", "N#other|shared|geteilt|"});
  Owned<TqlLangDispatcher> dispatcher(new TqlLangDispatcher(nullptr));
  dispatcher->SetNumOfLanguages(2);
  lang_->SetOptions(TqlLangOptions{loUseExtUDStrings});
  // Delegation is switched on but there is no dispatcher, so the own list is not asked either.
  EXPECT_EQ(GetPluralString(*lang_, "N", 1), "") << "delegation without a dispatcher: nothing";
  // lang_ is linked first, so other's list is the one that answers.
  for (TqlCustomLang* c : {lang_, other}) c->SetLangDispatcher(dispatcher.get());
  SetLanguages({"English", "German"});
  lang_->SetActiveLanguage(2);
  // The answer comes from the second column of other's list, the column of lang_'s active
  // language.
  EXPECT_EQ(GetPluralString(*lang_, "N", 1), "geteilt eins");
  EXPECT_EQ(GetPluralString(*lang_, "N", 7), "geteilt");
}

// Test mode settings live on the dispatcher, so SetUp links the component before switching test
// mode on.
class PluralTestModeTest : public PluralLookupTest {
 protected:
  void SetUp() override {
    dispatcher_->SetNumOfLanguages(2);
    lang_->SetLangDispatcher(dispatcher_.get());
    SetLanguages({"English", "Russian"});
    // Russian has its few form only.
    SetStrings({"Windows#one|%d window open||", "Windows#few||%d \xee\xea\xed\xe0|",
                "Windows#other|%d windows open||"});
    dispatcher_->TestModeInfo()->SetActive(true);
    lang_->SetActiveLanguage(2);
  }
  Owned<TqlLangDispatcher> dispatcher_{new TqlLangDispatcher(nullptr)};
};

TEST_F(PluralTestModeTest, PseudoTranslatesLanguageOnesFormForTheNumber) {
  dispatcher_->TestModeInfo()->SetKind(tmkFlipCase);
  EXPECT_EQ(GetPluralString(*lang_, "Windows", 3), "%d \xee\xea\xed\xe0") << "a form is kept";
  // Russian 1 is one, and its one form is empty. English rules pick English's one form, which is
  // flipped including the "%d".
  EXPECT_EQ(GetPluralString(*lang_, "Windows", 1), "%D WINDOW OPEN");
  // 21 is one in Russian but other in English: English's other form.
  EXPECT_EQ(GetPluralString(*lang_, "Windows", 21), "%D WINDOWS OPEN");
  EXPECT_EQ(FormatPluralString(*lang_, "Windows", 21), "21 WINDOWS OPEN");
  // Padding between the characters would break "%d": the number goes in first.
  dispatcher_->TestModeInfo()->SetKind(tmkExpandChars);
  // "5 windows open" is padded with one '*' after every character, the digit included.
  EXPECT_EQ(FormatPluralString(*lang_, "Windows", 5), "5* *w*i*n*d*o*w*s* *o*p*e*n*");
  lang_->SetActiveLanguage(1);
  // Language 1 is the source of pseudo-translations and is shown unchanged.
  EXPECT_EQ(FormatPluralString(*lang_, "Windows", 5), "5 windows open") << "language 1 never";
  dispatcher_->TestModeInfo()->SetActive(false);
  lang_->SetActiveLanguage(2);
  // With test mode off, the empty Russian form falls back to English's form unchanged.
  EXPECT_EQ(FormatPluralString(*lang_, "Windows", 5), "5 windows open") << "off: language 1";
}

TEST(PluralFormIdentifierTest, SpellingBothWays) {
  EXPECT_EQ(PluralFormIdentifier("FilesFound", plat::TPluralCategory::kFew), "FilesFound#few");
  struct Row {
    const char* identifier;
    const char* base;  // null: not a form's identifier
  };
  // The base is everything before the last '#': "A#B#other" gives "A#B". An empty base, a category
  // in another spelling, an unknown category and a missing '#' all give no form.
  const Row rows[] = {{"FilesFound#few", "FilesFound"}, {"A#B#other", "A#B"}, {"#one", nullptr},
                      {"Files#One", nullptr},           {"Files#", nullptr},  {"Files", nullptr},
                      {"Files#several", nullptr}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.identifier);
    const auto parsed = ParsePluralFormIdentifier(row.identifier);
    // ASSERT stops the row before parsed->base is read when nothing was parsed.
    ASSERT_EQ(parsed.has_value(), row.base != nullptr);
    if (parsed) {
      EXPECT_EQ(parsed->base, row.base);
    }
  }
}

}  // namespace
}  // namespace ql::engine_test
