#include "engine/strings/string_collection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "ini/memini_text.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/text_compare.h"

namespace ql {
namespace {

// Entries are written with '|' for the delimiter byte 1.
std::string D(std::string_view text) {
  std::string s(text);
  std::replace(s.begin(), s.end(), '|', '\x01');
  return s;
}

plat::Owned<plat::TStringList> Lines(std::initializer_list<std::string_view> lines) {
  plat::Owned<plat::TStringList> list(new plat::TStringList);
  for (std::string_view line : lines) list->Add(D(line));
  return list;
}

class StringCollectionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { plat::SetCollationLocale("en_US"); }
  static void TearDownTestSuite() { plat::SetCollationLocale(""); }

  plat::Owned<TqlStringsCollection> Filled(const plat::TStrings& lines, int languages,
                                           int sort_column) {
    plat::Owned<TqlStringsCollection> c(new TqlStringsCollection(nullptr));
    c->FillFromStrings(lines, languages, '\x01', sort_column);
    return c;
  }
};

// --- filling ---

TEST_F(StringCollectionTest, FillSplitsEachLineAsTheColumnReaderDoes) {
  const std::vector<std::string> lines = {D("IDS_A|one|eins|"),
                                          D("IDS_B|one"),
                                          D("IDS_C"),
                                          "",
                                          D("|lead|x|"),
                                          D("IDS_D||zwei|extra|"),
                                          std::string("IDS_E\x01"
                                                      "a\0b\x01"
                                                      "c\x01",
                                                      11),
                                          D("IDS_F|||")};
  plat::Owned<plat::TStringList> list(new plat::TStringList);
  for (const auto& l : lines) list->Add(l);
  const int kLanguages = 3;
  auto c = Filled(*list, kLanguages, 0);
  ASSERT_EQ(c->Count(), static_cast<int>(lines.size()));
  for (int i = 0; i < c->Count(); ++i) {
    TqlStringsCollectionItem* item = c->Items(i);
    // Sorted by identifier: find the line the item came from by its identifier.
    auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return ExtractDelimitedValue(l, '\x01', 0) == item->Ident();
    });
    ASSERT_NE(it, lines.end()) << item->Ident();
    SCOPED_TRACE(*it);
    ASSERT_EQ(item->LangValues()->Count(), kLanguages);
    for (int k = 1; k <= kLanguages; ++k) {
      EXPECT_EQ(item->LangValues()->Strings(k - 1), ExtractDelimitedValue(*it, '\x01', k));
    }
  }
}

TEST_F(StringCollectionTest, FillSortsByTheAskedColumn) {
  auto list = Lines({"b|Zebra|", "A|apple|", "c|Apple|", "D||"});
  auto by_id = Filled(*list, 1, 0);
  std::string ids;
  for (int i = 0; i < by_id->Count(); ++i) ids += by_id->Items(i)->Ident();
  EXPECT_EQ(ids, "AbcD");
  auto by_text = Filled(*list, 1, 1);
  EXPECT_EQ(by_text->SortColumn(), 1);
  std::string texts;
  for (int i = 0; i < by_text->Count(); ++i)
    texts += by_text->Items(i)->LangValues()->Strings(0) + ",";
  EXPECT_EQ(texts, ",apple,Apple,Zebra,");
}

// A collection filled from a list holds its entries in a store until its items are asked for; it
// must sort, search and edit them as items would be. Keys repeat and equal each other up to case,
// so that the sort's treatment of equal keys shows.
TEST_F(StringCollectionTest, EntriesInTheStoreBehaveAsItems) {
  std::mt19937 rng(7);
  const char* const kKeys[] = {"a", "A", "b", "B", "ab", "Ab", "", "c", "a", "ba"};
  plat::Owned<plat::TStringList> list(new plat::TStringList);
  for (int i = 0; i < 300; ++i) {
    const std::string id = kKeys[rng() % std::size(kKeys)];
    const std::string text = kKeys[rng() % std::size(kKeys)];
    // Some lines lack the second language; the second value tells the entries apart.
    list->Add(D(id + "|" + text + (i % 7 == 0 ? "" : "|v" + std::to_string(i) + "|")));
  }
  for (int column : {0, 1, 2}) {
    SCOPED_TRACE("sort column " + std::to_string(column));
    auto stored = Filled(*list, 2, column);
    ASSERT_NE(stored->Store(), nullptr);
    // The same entries added one by one as items, then sorted.
    plat::Owned<TqlStringsCollection> items(new TqlStringsCollection(nullptr));
    for (int i = 0; i < list->Count(); ++i) {
      TqlStringsCollectionItem* item = items->Add();
      item->SetIdent(ExtractDelimitedValue(list->Strings(i), '', 0));
      for (int k = 1; k <= 2; ++k)
        item->LangValues()->Add(ExtractDelimitedValue(list->Strings(i), '', k));
    }
    items->SetSortColumn(column);
    items->SortEntries();
    auto same = [&](const char* step) {
      SCOPED_TRACE(step);
      const auto a = stored->Snapshot();
      const auto b = items->Snapshot();
      ASSERT_EQ(a->Count(), b->Count());
      for (int i = 0; i < a->Count(); ++i) {
        ASSERT_EQ(a->Ident(i), b->Ident(i)) << "item " << i;
        ASSERT_EQ(a->Value(i, 1), b->Value(i, 1)) << "item " << i;
        ASSERT_EQ(a->Value(i, 2), b->Value(i, 2)) << "item " << i;
      }
      for (const char* key : kKeys) {
        EXPECT_EQ(stored->IndexOfIdent(key), items->IndexOfIdent(key));
        EXPECT_EQ(stored->ValueOfIdent(key, 2), items->ValueOfIdent(key, 2));
        EXPECT_EQ(stored->TranslateText(key, 2), items->TranslateText(key, 2));
      }
    };
    same("filled");
    EXPECT_EQ(stored->SetTranslationValue("B", 2, "edited"),
              items->SetTranslationValue("B", 2, "edited"));
    EXPECT_EQ(stored->SetTranslationValue("ab", 1, "b"), items->SetTranslationValue("ab", 1, "b"));
    same("edited");
    for (auto* c : {stored.get(), items.get()}) {
      c->SetSortColumn(column == 1 ? 2 : 1);
      c->SortEntries();
    }
    same("sorted again");
    ASSERT_NE(stored->Store(), nullptr) << "no item was asked for yet";
    // Asking for items turns the entries into items in the same order.
    ASSERT_EQ(stored->Items(0)->Ident(), items->Items(0)->Ident());
    EXPECT_EQ(stored->Store(), nullptr);
    same("made items");
    stored->Items(1)->LangValues()->SetStrings(1, "changed item");
    items->Items(1)->LangValues()->SetStrings(1, "changed item");
    same("items changed");
  }
}

// --- look-ups ---

TEST_F(StringCollectionTest, ValueOfIdentAndIndexOfIdent) {
  auto list = Lines({"IDS_RES_65275|Test message!|Test message in German!|", "IDS_RES_2|two||",
                     "IDS_Dup|first|", "IDS_RES_65276|short", "ids_dup|second|"});
  auto c = Filled(*list, 2, 0);
  struct Row {
    const char* rule;
    const char* name;
    int lang;
    const char* want;
  };
  const Row rows[] = {
      {"exact identifier", "IDS_RES_65275", 2, "Test message in German!"},
      {"letter case is ignored", "ids_res_65275", 1, "Test message!"},
      {"a prefix does not match", "IDS_RES_6527", 1, ""},
      {"a longer name does not match", "IDS_RES_652750", 1, ""},
      {"found with an empty value", "IDS_RES_2", 2, ""},
      {"missing column reads empty", "IDS_RES_65276", 2, ""},
      {"language beyond the item's lines", "IDS_RES_65275", 3, ""},
      {"language 0", "IDS_RES_65275", 0, ""},
      {"unknown identifier", "IDS_NONE", 1, ""},
      {"empty name on a list without empty identifiers", "", 1, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.rule);
    EXPECT_EQ(c->ValueOfIdent(r.name, r.lang), r.want);
  }
  // Duplicates (the same identifier up to letter case): the search gives one of them.
  const std::string dup = c->ValueOfIdent("IDS_DUP", 1);
  EXPECT_TRUE(dup == "first" || dup == "second") << dup;

  EXPECT_EQ(c->Items(c->IndexOfIdent("ids_res_2"))->Ident(), "IDS_RES_2");
  EXPECT_EQ(c->IndexOfIdent("IDS_RES_"), -1);
  plat::Owned<TqlStringsCollection> empty(new TqlStringsCollection(nullptr));
  EXPECT_EQ(empty->ValueOfIdent("IDS_RES_2", 1), "");
  EXPECT_EQ(empty->IndexOfIdent(""), -1);
}

TEST_F(StringCollectionTest, TranslateTextMatchesExactTextOfTheSortColumn) {
  auto list = Lines({"IDS_1|Confirm|Best\xE4tigen|", "IDS_2|&Yes|Ja|", "IDS_3|Untranslated||",
                     "IDS_4||Leer|", "IDS_5|Short"});
  auto c = Filled(*list, 2, 1);
  struct Row {
    const char* rule;
    const char* text;
    int lang;
    const char* want;
  };
  const Row rows[] = {
      {"translated", "Confirm", 2, "Best\xE4tigen"},
      {"same language", "&Yes", 1, "&Yes"},
      {"letter case counts", "confirm", 2, "confirm"},
      {"unknown text comes back", "Nothing", 2, "Nothing"},
      {"found with an empty value", "Untranslated", 2, ""},
      {"empty text matches the empty key", "", 2, "Leer"},
      {"fewer lines than the language", "Short", 2, ""},
      {"language beyond every item", "Confirm", 5, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.rule);
    EXPECT_EQ(c->TranslateText(r.text, r.lang), r.want);
  }
  plat::Owned<TqlStringsCollection> empty(new TqlStringsCollection(nullptr));
  EXPECT_EQ(empty->TranslateText("Confirm", 2), "Confirm");
}

TEST_F(StringCollectionTest, PseudoTranslateHookFillsEmptyTranslationsOfOtherLanguages) {
  auto list = Lines({"IDS_1|Confirm|Best\xE4tigen|", "IDS_3|Untranslated||"});
  auto c = Filled(*list, 2, 1);
  c->SetPseudoTranslateHook([](std::string_view first) { return "[" + std::string(first) + "]"; });
  EXPECT_EQ(c->TranslateText("Untranslated", 2), "[Untranslated]");
  EXPECT_EQ(c->TranslateText("Confirm", 2), "Best\xE4tigen");
  EXPECT_EQ(c->TranslateText("Untranslated", 1), "Untranslated");
  EXPECT_EQ(c->TranslateText("Unknown", 2), "Unknown");
  c->SetPseudoTranslateHook(nullptr);
  EXPECT_EQ(c->TranslateText("Untranslated", 2), "");
}

TEST_F(StringCollectionTest, SetTranslationValueEditsTheFirstItemInPlace) {
  auto list = Lines({"B|b1|b2|", "a|a1|a2|", "A|A1|A2|", "C|c1"});
  auto by_id = Filled(*list, 2, 0);
  auto by_text = Filled(*list, 2, 1);
  // "a" and "A" sort first; the first of them by CompareText changes, the other keeps its value.
  const std::string second_ident = by_id->Items(1)->Ident();
  EXPECT_TRUE(by_id->SetTranslationValue("A", 2, "new"));
  EXPECT_EQ(by_id->Items(0)->LangValues()->Strings(1), "new");
  EXPECT_EQ(by_id->Items(1)->LangValues()->Strings(1), second_ident + "2");
  // Look-ups see the new value.
  EXPECT_TRUE(by_id->SetTranslationValue("b", 1, "new b"));
  EXPECT_EQ(by_id->ValueOfIdent("B", 1), "new b");
  EXPECT_TRUE(by_text->SetTranslationValue("C", 2, "new c"));
  EXPECT_EQ(by_text->TranslateText("c1", 2), "new c");
  // Language beyond the lines, unknown identifier: nothing changes.
  EXPECT_FALSE(by_id->SetTranslationValue("B", 3, "x"));
  EXPECT_FALSE(by_id->SetTranslationValue("Z", 1, "x"));

  // An edit of the sort column leaves the order as it was; look-ups still give what the binary
  // search over that order gives.
  EXPECT_TRUE(by_text->SetTranslationValue("B", 1, "zz"));
  auto snap = by_text->Snapshot();
  for (const char* text : {"zz", "b1", "a1", "A1", "c1"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(snap->SearchText(text), snap->BinarySearchText(text));
  }
  EXPECT_EQ(by_text->TranslateText("a1", 2), "a2");
}

TEST_F(StringCollectionTest, DirectEditsOfItemsAreSeenByTheOwningThread) {
  auto list = Lines({"A|a1|", "B|b1|"});
  auto c = Filled(*list, 1, 0);
  c->Items(1)->LangValues()->SetStrings(0, "edited");
  EXPECT_EQ(c->ValueOfIdent("B", 1), "edited");
  c->Items(1)->SetIdent("Q");
  EXPECT_EQ(c->ValueOfIdent("Q", 1), "edited");
  c->Delete(0);
  EXPECT_EQ(c->ValueOfIdent("A", 1), "");
}

TEST_F(StringCollectionTest, SlotIsEmptiedWhenTheCollectionGoes) {
  auto list = Lines({"A|a1|a2|"});
  auto c = Filled(*list, 2, 1);
  std::shared_ptr<const TqlStringsSnapshotSlot> slot = c->Slot();
  EXPECT_EQ(slot->TranslateText("a1", 2), "a2");
  c.reset();
  EXPECT_EQ(slot->Load(), nullptr);
  EXPECT_EQ(slot->TranslateText("a1", 2), "a1");
  EXPECT_EQ(slot->ValueOfIdent("A", 2), "");
}

}  // namespace
}  // namespace ql
