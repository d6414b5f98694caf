// Texts with plural forms in exchange files: the Plural-Forms formula made from each language's
// CLDR rules, PO plural messages and XLIFF plural groups there and back into the category entries,
// refused files, and gettext's own msgfmt and ngettext agreeing with the engine's look-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/component/plural_lookup.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/plural_rules.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/scoped_temp_dir.h"
#include "tests/support/tool_run.h"
#include "tools/qlconvert/exchange_units.h"
#include "tools/qlconvert/gettext_plurals.h"
#include "tools/qlconvert/po_file.h"
#include "tools/qlconvert/xliff_file.h"

namespace qlconvert {
namespace {

namespace fs = std::filesystem;
using plat::TPluralCategory;

// Turns a UTF-8 literal into the Windows-1251 bytes the set stores for the Russian column.
std::string Cp1251(std::string_view utf8) {
  return plat::WideToAnsi(plat::Utf8ToWide(utf8), 1251);
}
// The reverse conversion, so the engine's Windows-1251 result can be compared with the UTF-8
// output of ngettext.
std::string FromCp1251(std::string_view bytes) {
  return plat::WideToUtf8(plat::AnsiToWide(bytes, 1251));
}

// For every integer, the form gettext's expression picks stands for the category ICU gives.
TEST(GettextPluralsTest, FormulaPicksTheCategoryIcuGives) {
  // The empty locale is included too, and it must still yield at least one category.
  const char* locales[] = {"en", "de",  "ru",  "pl",  "ar",  "ja",  "fr", "pt", "pt_PT", "es",
                           "it", "cs",  "sk",  "uk",  "be",  "lt",  "lv", "ro", "he",    "ga",
                           "gd", "cy",  "sl",  "mt",  "br",  "is",  "mk", "hr", "sr",    "bs",
                           "da", "fil", "ksh", "lag", "shi", "tzm", "gv", "kw", "zh",    ""};
  for (const char* locale : locales) {
    SCOPED_TRACE(locale);
    const TGettextPlurals plurals = GettextPluralsOf(locale);
    ASSERT_FALSE(plurals.categories.empty());
    std::vector<unsigned long long> numbers;
    // All integers up to 1200 cover every last-digit and last-two-digit pattern the rules test.
    // The extra values reach past the 32-bit range, up to 3000000000.
    for (unsigned long long n = 0; n <= 1200; ++n) numbers.push_back(n);
    for (unsigned long long n : {100000ULL, 1000000ULL, 1000001ULL, 2000000ULL, 3000000000ULL})
      numbers.push_back(n);
    for (unsigned long long n : numbers) {
      // FormOf returns an index into categories; this is the index a PO translation's msgstr[n]
      // would use.
      const int form = plurals.FormOf(n);
      ASSERT_GE(form, 0);
      ASSERT_LT(form, static_cast<int>(plurals.categories.size()));
      ASSERT_EQ(plurals.categories[static_cast<size_t>(form)],
                plat::PluralCategoryOf(locale, static_cast<double>(n)))
          << n << " with " << plurals.Header();
    }
  }
  // Fractions-only categories stay out; the order is CLDR's.
  const std::vector<TPluralCategory> russian = {TPluralCategory::kOne, TPluralCategory::kFew,
                                                TPluralCategory::kMany};
  // Russian's "other" applies only to fractions, so its integer forms are one, few and many, in
  // that order.
  EXPECT_EQ(GettextPluralsOf("ru").categories, russian);
  EXPECT_EQ(GettextPluralsOf("ja").Header(), "nplurals=1; plural=0;");
  EXPECT_EQ(GettextPluralsOf("en").Header(), "nplurals=2; plural=n == 1 ? 0 : 1;");
  EXPECT_EQ(GettextPluralsOf("ar").categories.size(), 6u);
  // Header comparison ignores blanks and a trailing semicolon, but two different formulas never
  // match, even when nplurals agrees.
  EXPECT_TRUE(SamePluralForms("nplurals=2; plural=n == 1 ? 0 : 1;", " nplurals=2;plural=n==1?0:1"));
  EXPECT_FALSE(SamePluralForms("nplurals=2; plural=n == 1 ? 0 : 1;", "nplurals=2; plural=n>1;"));
}

// A window with one text with plural forms in English, German and Russian (Windows-1251 under
// RUSSIAN_CHARSET), one plain string, and the engine reading the same entries.
class PluralExchangeTest : public ql::engine_test::EngineTest {
 protected:
  // A text with plural forms is held as one Strings entry per category, named base#category; the
  // part before '#' is the exported text's identifier.
  void SetUp() override {
    set_.languages = {"English", "German", "Russian"};
    TWindow window;
    window.class_name = "TForm2";
    auto add = [&](int kind, const char* identifier, std::vector<std::string> values) {
      TUnit unit;
      unit.kind = kind;
      unit.identifier = identifier;
      unit.values = std::move(values);
      window.units.push_back(std::move(unit));
    };
    add(ql::stStrings, "Title", {"Windows", "Fenster", Cp1251("Окна")});
    add(ql::stStrings, "Open#one",
        {"%d window open", "%d Fenster offen", Cp1251("Открыто %d окно")});
    // English and German have no few or many forms, so those columns stay empty.
    add(ql::stStrings, "Open#few", {"", "", Cp1251("Открыто %d окна")});
    add(ql::stStrings, "Open#many", {"", "", Cp1251("Открыто %d окон")});
    // Russian "other" holds a value, but since it is fractions-only it is never exported. This is
    // what lets the tests show that an import leaves it alone.
    add(ql::stStrings, "Open#other",
        {"%d windows open", "%d Fenster offen", Cp1251("Открыто %d окна (доля)")});
    // RUSSIAN_CHARSET on the third column is what makes that column's values Windows-1251.
    add(ql::stCharSets, "TForm2", {"DEFAULT_CHARSET", "DEFAULT_CHARSET", "RUSSIAN_CHARSET"});
    set_.windows.push_back(std::move(window));
  }
  TWindow& Window() { return set_.windows.at(0); }
  std::string Value(const char* identifier, int language) {
    const TUnit* unit = Window().FindUnit(ql::stStrings, identifier);
    // "<missing>" makes a lookup for an absent entry fail the comparison rather than dereference
    // null.
    return unit != nullptr ? unit->Value(language) : "<missing>";
  }
  // The Russian forms emptied, as in a copy awaiting its translation.
  TTranslationSet WithoutRussianForms() const {
    TTranslationSet copy = set_;
    for (TUnit& unit : copy.windows.at(0).units) {
      // Only entries with '#' are plural forms, so Title keeps its Russian value.
      if (unit.identifier.find('#') != std::string::npos) unit.SetValue(3, "");
    }
    return copy;
  }
  const TExchangeUnit& PluralUnit(const TExchangeFile& file) {
    for (const TExchangeUnit& unit : file.units) {
      if (unit.plural) return unit;
    }
    // Records the failure but still returns a reference; file.units.at(0) throws if the file holds
    // no units at all.
    ADD_FAILURE() << "no plural unit";
    return file.units.at(0);
  }

  plat::test::ScopedTempDir temp_;
  const fs::path dir_ = temp_.Path();
  TTranslationSet set_;
};

TEST_F(PluralExchangeTest, ExportGroupsTheFormsInTheLanguagesOrder) {
  // Exports column 3 (Russian); the header comes from the language's CLDR rules.
  const TExchangeFile russian = ExportLanguage(set_, 3, 0, nullptr);
  EXPECT_EQ(russian.plural_forms, GettextPluralsOf("ru").Header());
  // The four Open# entries collapse into one plural unit between Title and the CharSets entry.
  ASSERT_EQ(russian.units.size(), 3u) << "Title, the plural text and the charset";
  const TExchangeUnit& unit = russian.units[1];
  EXPECT_TRUE(unit.plural);
  EXPECT_EQ(unit.context, "TForm2|Strings|Open");
  EXPECT_EQ(unit.source, "%d window open");
  EXPECT_EQ(unit.source_plural, "%d windows open");
  // Three targets, one per integer category in CLDR order; "other" is absent.
  const std::vector<std::string> forms = {"Открыто %d окно", "Открыто %d окна", "Открыто %d окон"};
  EXPECT_EQ(unit.plural_targets, forms);

  const TExchangeFile german = ExportLanguage(set_, 2, 0, nullptr);
  // German follows the English rule, one and other, so its two targets come from Open#one and
  // Open#other.
  EXPECT_EQ(german.plural_forms, "nplurals=2; plural=n == 1 ? 0 : 1;");
  const std::vector<std::string> german_forms = {"%d Fenster offen", "%d Fenster offen"};
  EXPECT_EQ(PluralUnit(german).plural_targets, german_forms);

  TTranslationSet plain = set_;
  // Keeping only Title leaves no plural text, and with it no Plural-Forms header.
  plain.windows.at(0).units.resize(1);
  EXPECT_EQ(ExportLanguage(plain, 3, 0, nullptr).plural_forms, "") << "no plural unit, no header";
}

TEST_F(PluralExchangeTest, PoAndXliffRoundTrips) {
  const TExchangeFile exported = ExportLanguage(set_, 3, 0, nullptr);
  struct Row {
    const char* format;
    TExchangeFile read;
  };
  const fs::path po = dir_ / "ru.po";
  plat::test::WriteFile(po, PoFileBytes(exported));
  const std::string xliff = XliffText(exported, "Project2.lng");
  EXPECT_NE(xliff.find("restype=\"x-gettext-plurals\""), std::string::npos) << xliff;
  // XLIFF puts each plural text in a group marked x-gettext-plurals; the id suffix [2] is the
  // third form, which is Russian "many".
  EXPECT_NE(xliff.find("id=\"TForm2|Strings|Open[2]\""), std::string::npos) << xliff;
  const Row rows[] = {{"PO", ReadPoFile(po.string())}, {"XLIFF", ReadXliff("ru.xlf", xliff)}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.format);
    EXPECT_EQ(row.read.plural_forms, exported.plural_forms);
    EXPECT_EQ(PluralUnit(row.read).plural_targets, PluralUnit(exported).plural_targets);
    EXPECT_EQ(PluralUnit(row.read).source_plural, "%d windows open");

    TTranslationSet copy = WithoutRussianForms();
    // Importing into the copy whose Russian forms were emptied must restore each form from the
    // file, with nothing stale and nothing added.
    const TImportReport report = ImportLanguage(copy, row.read, "ru", "", 0);
    EXPECT_TRUE(report.stale.empty());
    EXPECT_EQ(report.added, 0);
    for (const char* identifier : {"Open#one", "Open#few", "Open#many"}) {
      EXPECT_EQ(copy.windows.at(0).FindUnit(ql::stStrings, identifier)->Value(3),
                Value(identifier, 3))
          << identifier;
    }
    EXPECT_EQ(copy.windows.at(0).FindUnit(ql::stStrings, "Open#other")->Value(3), "")
        << "a fractions-only form is not in the file and stays as it was";
  }
}

TEST_F(PluralExchangeTest, ImportAddsATextTheWindowLacks) {
  TExchangeFile file = ExportLanguage(set_, 3, 0, nullptr);
  TTranslationSet target = set_;
  target.windows.at(0).units.resize(1);  // Title only
  const TImportReport report = ImportLanguage(target, file, "ru.po", "", 0);
  // The window holds only Title, so the import adds Open#one, Open#few, Open#many and Open#other,
  // plus the CharSets entry.
  EXPECT_EQ(report.added, 5) << "the four forms and the window's CharSets entry";
  const TWindow& window = target.windows.at(0);
  EXPECT_EQ(window.FindUnit(ql::stStrings, "Open#one")->Value(1), "%d window open");
  EXPECT_EQ(window.FindUnit(ql::stStrings, "Open#one")->Value(3), Value("Open#one", 3));
  // English has no few form, so the added entry's English stays empty. Open#other takes its
  // English from the unit's source_plural.
  EXPECT_EQ(window.FindUnit(ql::stStrings, "Open#few")->Value(1), "");
  EXPECT_EQ(window.FindUnit(ql::stStrings, "Open#many")->Value(3), Value("Open#many", 3));
  EXPECT_EQ(window.FindUnit(ql::stStrings, "Open#other")->Value(1), "%d windows open");
}

TEST_F(PluralExchangeTest, StaleSourcesAndBadFilesChangeNothing) {
  const TExchangeFile good = ExportLanguage(set_, 3, 0, nullptr);
  {
    TTranslationSet changed = WithoutRussianForms();
    // Changing the English plural makes the file's source_plural stale. The whole text is then
    // reported with the current plural, and none of its forms is applied, not even the matching
    // one.
    changed.windows.at(0).FindUnit(ql::stStrings, "Open#other")->SetValue(1, "%d open windows");
    const TImportReport report = ImportLanguage(changed, good, "ru.po", "", 0);
    ASSERT_EQ(report.stale.size(), 1u);
    EXPECT_EQ(report.stale[0].current_source_plural, "%d open windows");
    EXPECT_EQ(changed.windows.at(0).FindUnit(ql::stStrings, "Open#one")->Value(3), "");
  }
  struct Row {
    const char* rule;
    void (*spoil)(TExchangeFile&);
  };
  // Each row spoils one thing: an English header on a Russian file, two forms where the header
  // says three, a plural text placed in Captions, and a form with a character Windows-1251 lacks.
  const Row rows[] = {
      {"another language's formula",
       [](TExchangeFile& f) { f.plural_forms = "nplurals=2; plural=n == 1 ? 0 : 1;"; }},
      {"a form missing",
       [](TExchangeFile& f) {
         for (TExchangeUnit& u : f.units) {
           if (u.plural) u.plural_targets.pop_back();
         }
       }},
      {"plural forms outside Strings",
       [](TExchangeFile& f) {
         for (TExchangeUnit& u : f.units) {
           if (u.plural) u.context = "TForm2|Captions|Open";
         }
       }},
      {"a form the code page cannot hold",
       [](TExchangeFile& f) {
         for (TExchangeUnit& u : f.units) {
           if (u.plural) u.plural_targets[0] = "Ω";
         }
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    TExchangeFile bad = good;
    row.spoil(bad);
    TTranslationSet copy = WithoutRussianForms();
    EXPECT_THROW(ImportLanguage(copy, bad, "ru.po", "", 0), plat::Exception);
    // Every refused file leaves the emptied Russian form empty.
    EXPECT_EQ(copy.windows.at(0).FindUnit(ql::stStrings, "Open#one")->Value(3), "");
  }
}

// The demo names its Russian column "Русский" in Windows-1251: exchange files carry it in UTF-8
// (a PO file with its bytes raw could not be written at all), its plural rules come from it, and
// the import finds the column again by it.
TEST_F(PluralExchangeTest, LanguageNamesInTheirCodePageTravelAsUtf8) {
  // The column name itself is stored in Windows-1251.
  set_.languages[2] = Cp1251("Русский");
  const TExchangeFile file = ExportLanguage(set_, 3, 0, nullptr);
  EXPECT_EQ(file.target_language, "Русский");
  EXPECT_EQ(file.plural_forms, GettextPluralsOf("ru").Header());
  const fs::path po = dir_ / "ru.po";
  plat::test::WriteFile(po, PoFileBytes(file));
  const TExchangeFile read = ReadPoFile(po.string());
  EXPECT_EQ(read.target_language, "Русский");
  EXPECT_EQ(ReadXliff("ru.xlf", XliffText(file, "Project2.lng")).target_language, "Русский");

  TTranslationSet copy = WithoutRussianForms();
  ImportLanguage(copy, read, po.string(), "", 0);
  // The UTF-8 name from the file matches the stored Windows-1251 name, so no fourth column is
  // made.
  EXPECT_EQ(copy.languages.size(), 3u) << "the column is found, not added";
  EXPECT_EQ(copy.windows.at(0).FindUnit(ql::stStrings, "Open#few")->Value(3), Value("Open#few", 3));

  // A language the set lacks is added under its name in the code page its values take.
  TTranslationSet two = WithoutRussianForms();
  // Cutting the set to two languages and two values per unit makes the import add Russian; its
  // name is stored back in Windows-1251.
  two.languages.resize(2);
  for (TUnit& unit : two.windows.at(0).units) unit.values.resize(2);
  ImportLanguage(two, read, po.string(), "", 0);
  ASSERT_EQ(two.languages.size(), 3u);
  EXPECT_EQ(two.languages[2], Cp1251("Русский"));
  EXPECT_EQ(two.windows.at(0).FindUnit(ql::stStrings, "Open#many")->Value(3),
            Value("Open#many", 3));
}

// gettext's own tools on the exported Russian file: msgfmt --check accepts it, and ngettext on the
// compiled catalogue picks for each number the text the engine's look-up gives.
TEST_F(PluralExchangeTest, GettextAgreesWithTheEngine) {
  if (std::string(CLIENT_MSGFMT).empty()) GTEST_SKIP() << "gettext's msgfmt is not installed";
  const std::string msgfmt = CLIENT_MSGFMT;
  const fs::path po = dir_ / "ru.po";
  plat::test::WriteFile(po, PoFileBytes(ExportLanguage(set_, 3, 0, nullptr)));
  // dir/ru/LC_MESSAGES/qlplural.mo is the layout gettext searches when TEXTDOMAINDIR is dir,
  // LANGUAGE is ru and the domain is qlplural.
  const fs::path catalogue = dir_ / "ru" / "LC_MESSAGES";
  fs::create_directories(catalogue);
  const plat::test::CommandRun check =
      plat::test::RunCommand(msgfmt + " --check -o " + (catalogue / "qlplural.mo").string() + " " +
                             po.string() + " 2>" + (dir_ / "msgfmt.txt").string());
  // msgfmt's stderr goes to a file so a failed check shows its complaint.
  ASSERT_EQ(check.exit_code, 0) << plat::test::ReadFile(dir_ / "msgfmt.txt");
  const std::string ngettext = (fs::path(msgfmt).parent_path() / "ngettext").string();
  ASSERT_TRUE(fs::exists(ngettext)) << "gettext's ngettext should stand beside msgfmt";

  plat::Owned<ql::engine_test::TTestWindow> window(new ql::engine_test::TTestWindow());
  ql::TqlLang* lang = new ql::TqlLang(window.get());
  lang->SetNumOfLanguages(3);
  for (int k = 0; k < 3; ++k) lang->LangNames()->SetStrings(k, set_.languages[k]);
  // Each Strings entry becomes one line: the identifier, then each language's value, each followed
  // by \x01, for example "Title\x01Windows\x01Fenster\x01Окна\x01" with the last value in
  // Windows-1251.
  for (const TUnit& unit : Window().units) {
    if (unit.kind != ql::stStrings) continue;
    std::string line = unit.identifier + '\x01';
    for (int k = 1; k <= 3; ++k) line += unit.Value(k) + '\x01';
    lang->Strings()->Add(line);
  }
  // The collections are rebuilt after all lines are added and before any lookup.
  lang->RebuildStringCollections();
  lang->SetActiveLanguage(3);

  // Under Russian rules, 1, 21, 101 and 1001 fall in "one"; 2 to 4 and 22 fall in "few"; and 0, 5,
  // 11, 12, 14, 25, 111 and 1000000 fall in "many".
  for (int n : {0, 1, 2, 3, 4, 5, 11, 12, 14, 21, 22, 25, 101, 111, 1001, 1000000}) {
    SCOPED_TRACE(n);
    const plat::test::CommandRun run = plat::test::RunCommand(
        "LC_ALL=C.UTF-8 LANGUAGE=ru TEXTDOMAINDIR=" + dir_.string() + " " + ngettext +
        " -d qlplural -c 'TForm2|Strings|Open' '%d window open' '%d windows open' " +
        std::to_string(n));
    ASSERT_EQ(run.exit_code, 0);
    const std::string ours = FromCp1251(ql::GetPluralString(*lang, "Open", n));
    EXPECT_EQ(run.out, ours);
    // Matching alone would also pass if both sides fell back to English, so this rules the
    // fallback out.
    EXPECT_NE(ours, "%d windows open") << "the Russian catalogue answers, not the fallback";
  }

  // Statistics count a plural message by its first form, as msgfmt counts it.
  Window().FindUnit(ql::stStrings, "Open#one")->SetValue(3, "");
  const TExchangeFile partial = ExportLanguage(set_, 3, 0, nullptr);
  plat::test::WriteFile(dir_ / "partial.po", PoFileBytes(partial));
  const plat::test::CommandRun statistics = plat::test::RunCommand(
      msgfmt + " --statistics -o /dev/null " + (dir_ / "partial.po").string() + " 2>&1");
  // With the first Russian form empty, the plural text counts as untranslated, while Title and the
  // CharSets entry count as translated.
  EXPECT_EQ(StatisticsLine(CountUnits(partial)), "2 translated messages, 1 untranslated message.");
  EXPECT_NE(statistics.out.find(StatisticsLine(CountUnits(partial))), std::string::npos)
      << statistics.out;
}

}  // namespace
}  // namespace qlconvert
