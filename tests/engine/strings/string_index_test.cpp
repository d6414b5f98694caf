// The index of a collection's snapshot must answer every query exactly as the binary search over
// the sorted items does: generated keys with mixed case, duplicates, 1252 letters, control bytes,
// empty keys, prefixes, and texts that the collation calls equal though their bytes differ.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/strings/string_collection.h"
#include "platform/rtl/text_compare.h"

namespace ql {
namespace {

// Pieces of keys: letters in both cases, 1252 letters with their folded and expanded relatives,
// contraction candidates of some collations, ignorable control bytes, digits and their
// superscript forms, punctuation. '|' is the delimiter of the test lines.
const std::vector<std::string> kPieces = {"a",
                                          "A",
                                          "b",
                                          "B",
                                          "e",
                                          "\xE9" /* e acute */,
                                          "\xC9",
                                          "ss",
                                          "SS",
                                          "\xDF" /* sharp s */,
                                          "ae",
                                          "\xE4" /* a umlaut */,
                                          "\xC4",
                                          "ch",
                                          "CH",
                                          "cH",
                                          "aa",
                                          "\xE5",
                                          "\x01",
                                          "\x1F",
                                          "\x7F",
                                          "2",
                                          "\xB2" /* superscript 2 */,
                                          "_",
                                          "-",
                                          " ",
                                          "IDS_RES_",
                                          "0",
                                          "9",
                                          "\xA0"};

std::vector<std::string> GeneratedKeys(std::mt19937& rng, int n) {
  std::vector<std::string> keys = {"", ""};
  auto piece = [&] { return kPieces[rng() % kPieces.size()]; };
  while (static_cast<int>(keys.size()) < n) {
    const int r = static_cast<int>(rng() % 10);
    if (r == 0 && !keys.empty()) {
      keys.push_back(keys[rng() % keys.size()]);  // exact duplicate
    } else if (r == 1 && !keys.empty()) {
      keys.push_back(plat::AnsiLowerCase(keys[rng() % keys.size()]));  // equal up to case
    } else {
      std::string k;
      for (int i = static_cast<int>(rng() % 5); i > 0; --i) k += piece();
      keys.push_back(k);
    }
  }
  return keys;
}

std::vector<std::string> Queries(std::mt19937& rng, const std::vector<std::string>& keys) {
  std::set<std::string> q;
  for (const std::string& k : keys) {
    q.insert(k);
    q.insert(plat::AnsiUpperCase(k));
    q.insert(plat::AnsiLowerCase(k));
    q.insert(plat::UpperCase(k));
    if (!k.empty()) q.insert(k.substr(0, k.size() - 1));  // a prefix
    q.insert(k + kPieces[rng() % kPieces.size()]);
    q.insert("\x01" + k);
  }
  for (int i = 0; i < 300; ++i) {
    std::string k;
    for (int j = static_cast<int>(rng() % 4); j > 0; --j) k += kPieces[rng() % kPieces.size()];
    q.insert(k);
  }
  return {q.begin(), q.end()};
}

plat::Owned<TqlStringsCollection> Fill(const std::vector<std::string>& keys, int sort_column) {
  plat::Owned<plat::TStringList> lines(new plat::TStringList);
  for (size_t i = 0; i < keys.size(); ++i) {
    // Column 0 and column 1 both carry the key, column 2 tells the entries apart.
    lines->Add(keys[i] + "|" + keys[i] + "|v" + std::to_string(i) + "|");
  }
  plat::Owned<TqlStringsCollection> c(new TqlStringsCollection(nullptr));
  c->FillFromStrings(*lines, 2, '|', sort_column);
  return c;
}

void ExpectSameAnswers(const TqlStringsSnapshot& s, const std::vector<std::string>& queries,
                       bool by_ident) {
  int found = 0;
  for (const std::string& q : queries) {
    const int want = by_ident ? s.BinarySearchIdent(q) : s.BinarySearchText(q);
    const int got = by_ident ? s.SearchIdent(q) : s.SearchText(q);
    ASSERT_EQ(got, want) << "query bytes: " << ::testing::PrintToString(q);
    found += want >= 0;
  }
  // The queries exercise both outcomes.
  EXPECT_GT(found, 0);
  EXPECT_LT(found, static_cast<int>(queries.size()));
}

class StringIndexTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { plat::SetCollationLocale(GetParam()); }
  void TearDown() override { plat::SetCollationLocale("en_US"); }
};

TEST_P(StringIndexTest, IndexGivesTheBinarySearchAnswers) {
  std::mt19937 rng(2024);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::vector<std::string> keys = GeneratedKeys(rng, 400);
    const std::vector<std::string> queries = Queries(rng, keys);

    auto by_id = Fill(keys, 0);
    auto id_snap = by_id->Snapshot();
    ASSERT_TRUE(id_snap->IdentIndexed());
    ExpectSameAnswers(*id_snap, queries, true);

    auto by_text = Fill(keys, 1);
    auto text_snap = by_text->Snapshot();
    ASSERT_TRUE(text_snap->TextIndexed());
    ExpectSameAnswers(*text_snap, queries, false);
  }
}

TEST_P(StringIndexTest, PlainAsciiIdentifiersWithAndWithoutOtherKeys) {
  // Only printable ASCII identifiers (the common case, served by folding), then the same with
  // keys that a plain ASCII query can equal only through the collation.
  std::mt19937 rng(5);
  std::vector<std::string> keys;
  for (int i = 0; i < 300; ++i) {
    std::string k = "IDS_RES_" + std::to_string(rng() % 200);
    if (rng() % 3 == 0) k = plat::LowerCase(k);
    keys.push_back(k);
  }
  std::vector<std::string> queries = Queries(rng, keys);
  queries.insert(queries.end(), {"strasse", "STRASSE", "IDS2", "ids2", "IDSX", "idsx"});
  auto plain = Fill(keys, 0);
  ExpectSameAnswers(*plain->Snapshot(), queries, true);

  keys.insert(keys.end(), {"Stra\xDF"
                           "e",
                           "IDS\xB2", "IDS\x01X"});
  auto mixed = Fill(keys, 0);
  ExpectSameAnswers(*mixed->Snapshot(), queries, true);
}

INSTANTIATE_TEST_SUITE_P(Collations, StringIndexTest,
                         ::testing::Values("en_US", "de_DE", "sv_SE", "sk_SK", "da_DK"));

TEST(StringIndexStaleTest, ChangedCollationFallsBackToTheBinarySearch) {
  plat::SetCollationLocale("en_US");
  std::mt19937 rng(11);
  const std::vector<std::string> keys = GeneratedKeys(rng, 300);
  const std::vector<std::string> queries = Queries(rng, keys);
  auto by_id = Fill(keys, 0);
  auto by_text = Fill(keys, 1);
  auto id_snap = by_id->Slot()->Load();
  auto text_snap = by_text->Slot()->Load();
  ASSERT_TRUE(id_snap->IdentIndexed());
  plat::SetCollationLocale("sv_SE");
  EXPECT_FALSE(id_snap->IdentIndexed());
  EXPECT_FALSE(text_snap->TextIndexed());
  ExpectSameAnswers(*id_snap, queries, true);
  ExpectSameAnswers(*text_snap, queries, false);
  plat::SetCollationLocale("en_US");
}

}  // namespace
}  // namespace ql
