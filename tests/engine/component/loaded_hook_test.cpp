// The deferred work of the loaded hook: delimiter normalisation, the tab-data check, completing
// the locale list, common-string options and padding in the designer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/component/lang_component.h"
#include "tests/engine/engine_fixture.h"

namespace ql::engine_test {
namespace {

using plat::Owned;
using Strings = std::vector<std::string>;

class LoadedHookTest : public EngineTest {
 protected:
  // Runs the loaded hook as the reader does: the component is loading, then Loaded clears it.
  void Load(TqlCustomLang* target) {
    // Sets the loading state first so that Loaded runs its deferred work the same way it does
    // after streaming, and clears that state again.
    target->SetLoading(true);
    target->Loaded();
  }

  Owned<TTestWindow> window{new TTestWindow()};
  // Members are initialised in declaration order, so the window must be declared above this line
  // for window.get() to return a live owner.
  TqlLang* lang = new TqlLang(window.get());
};

TEST_F(LoadedHookTest, TabDelimiterBecomesByteOne) {
  lang->SetLoading(true);
  // 9 is the tab character code; Loaded turns a tab delimiter into '\x01', and the tabbed entries
  // added below then compare equal to their bar form.
  lang->SetLangDelim(9);
  lang->Captions()->Add("Button1\tYes\t");
  lang->Strings()->Add("S1\tone\t");
  lang->Loaded();
  EXPECT_EQ(lang->LangDelim(), '\x01');
  EXPECT_EQ(Lines(lang->Captions()), Strings{"Button1|Yes|"});
  EXPECT_EQ(Lines(lang->Strings()), Strings{"S1|one|"});
  EXPECT_FALSE(lang->ComponentState().Contains(plat::csLoading));
}

TEST_F(LoadedHookTest, TabDataCheckLooksAtTheFirstEntries) {
  struct Row {
    const char* rule;
    // Pointer to a member getter, so each row can choose which list holds the entry under test.
    plat::TStrings* (TqlCustomLang::*list)() const;
    std::string first;
    bool converted;
  };
  // Two languages: a caption or hint entry in tab form has three tabs.
  const Row rows[] = {
      {"dialog caption with a tab", &TqlCustomLang::DlgsCaptions, "Yes\t&Yes|", true},
      {"locale with a tab", &TqlCustomLang::Locales, "Currency String\t$", true},
      {"caption with languages + 1 tabs", &TqlCustomLang::Captions, "B\tx\ty\t", true},
      {"hint with languages + 1 tabs", &TqlCustomLang::Hints, "B\tx\ty\t", true},
      {"caption with fewer tabs", &TqlCustomLang::Captions, "B\tx\ty", false},
      {"caption with more tabs", &TqlCustomLang::Captions, "B\tx\ty\tz\t", false},
      {"tabs only in another list", &TqlCustomLang::Strings, "S\tx\ty\t", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    Owned<TTestWindow> owner{new TTestWindow()};
    auto* target = new TqlLang(owner.get());
    // With two languages, a caption or hint in tab form has 2 + 1 = 3 tabs: "B\tx\ty\t" converts,
    // while two or four tabs do not.
    target->SetNumOfLanguages(2);
    (target->*row.list)()->Insert(0, D(row.first));
    target->OtherStrings()->Add("Button1.Hint\tsecond\t");  // converted along with the rest
    Load(target);
    const std::string expected_tail =
        row.converted ? "Button1.Hint|second|" : "Button1.Hint\tsecond\t";
    EXPECT_EQ(Lines(target->OtherStrings()), Strings{expected_tail});
    std::string first = Bars((target->*row.list)()->Strings(0));
    // For a converted row, the first entry no longer contains any tab.
    EXPECT_EQ(first.find('\t') == std::string::npos, row.converted) << first;
  }
}

TEST_F(LoadedHookTest, ElevenLocalesAreCompletedWithTheNameLists) {
  // Exactly 11 locale entries, named after the first 11 item names.
  for (int i = 0; i < 11; ++i) {
    lang->Locales()->Add(std::string(kLocaleItemNames[i]) + "|x|");
  }
  Load(lang);
  // Loaded appends indices 11 to 14 from the item names and the default values, joined by '\x01',
  // giving 15 entries.
  ASSERT_EQ(lang->Locales()->Count(), 15);
  EXPECT_EQ(lang->Locales()->Strings(11),
            "Short Month Names\x01" + lang->DefaultLocaleValues()[11] + "\x01");
  EXPECT_EQ(lang->Locales()->Strings(14),
            "Long Day Names\x01" + lang->DefaultLocaleValues()[14] + "\x01");

  // Other counts stay as they are.
  Owned<TTestWindow> owner{new TTestWindow()};
  auto* other = new TqlLang(owner.get());
  // Ten entries are not the trigger count, so no names are appended.
  for (int i = 0; i < 10; ++i) other->Locales()->Add("x|y|");
  Load(other);
  EXPECT_EQ(other->Locales()->Count(), 10);
}

TEST_F(LoadedHookTest, CommonStringsOptionEmptiesDialogsAndLocales) {
  lang->SetChangeLocales(true);
  lang->SetLoading(true);
  lang->SetOptions({loUseExtCommonStrings});
  // While loading, setting the option leaves the 15 dialog captions in place; only Loaded empties
  // the dialog and locale lists.
  EXPECT_EQ(lang->DlgsCaptions()->Count(), 15);  // nothing while streaming
  lang->Loaded();
  EXPECT_EQ(lang->DlgsCaptions()->Count(), 0);
  EXPECT_EQ(lang->Locales()->Count(), 0);
}

TEST_F(LoadedHookTest, DesignerPadsTheColumns) {
  lang->SetNumOfLanguages(2);
  lang->Strings()->Clear();
  lang->Strings()->Add(D("S1|one|"));
  Load(lang);
  EXPECT_EQ(Lines(lang->Strings()), Strings{"S1|one|"});  // at run time nothing is padded here

  // In the designer, an entry that is short of columns for two languages gets an empty column
  // appended.
  window->SetDesigning(true);
  Load(lang);
  EXPECT_EQ(Lines(lang->Strings()), Strings{"S1|one||"});
}

TEST_F(LoadedHookTest, SuspendedOrUnownedComponentDoesNothing) {
  // A suspended component keeps its tab delimiter, yet Loaded still clears csLoading.
  lang->SetSuspended(true);
  lang->SetLoading(true);
  lang->SetLangDelim(9);
  lang->Loaded();
  EXPECT_EQ(lang->LangDelim(), '\t');
  EXPECT_FALSE(lang->ComponentState().Contains(plat::csLoading));

  // A component with no owner also skips the delimiter change.
  Owned<TqlLang> unowned{new TqlLang(nullptr)};
  unowned->SetLoading(true);
  unowned->SetLangDelim(9);
  unowned->Loaded();
  EXPECT_EQ(unowned->LangDelim(), '\t');
}

}  // namespace
}  // namespace ql::engine_test
