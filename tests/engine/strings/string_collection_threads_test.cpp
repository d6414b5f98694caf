// Readers on other threads translate through a collection while its owning thread refills,
// re-sorts, edits and finally destroys it: every answer must come from one whole state.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/strings/string_collection.h"
#include "platform/rtl/text_compare.h"

namespace ql {
namespace {

constexpr int kEntries = 300;

// Version v of the list: entry i is "IDS_<i>|text <i>|<v><i>|".
plat::Owned<plat::TStringList> Version(char v) {
  plat::Owned<plat::TStringList> lines(new plat::TStringList);
  for (int i = 0; i < kEntries; ++i) {
    const std::string n = std::to_string(i);
    lines->Add("IDS_" + n +
               "\x01"
               "text " +
               n + "\x01" + v + n + "\x01");
  }
  return lines;
}

bool IsVersionValue(const std::string& got, int i) {
  const std::string n = std::to_string(i);
  return got == "A" + n || got == "B" + n || got == "E" + n;
}

TEST(StringCollectionThreadsTest, ReadersSeeWholeStatesWhileTheOwnerChangesAndDestroys) {
  plat::SetCollationLocale("en_US");
  auto a = Version('A');
  auto b = Version('B');
  plat::Owned<TqlStringsCollection> by_id(new TqlStringsCollection(nullptr));
  plat::Owned<TqlStringsCollection> by_text(new TqlStringsCollection(nullptr));
  by_id->FillFromStrings(*a, 2, '\x01', 0);
  by_text->FillFromStrings(*a, 2, '\x01', 1);
  std::shared_ptr<const TqlStringsSnapshotSlot> id_slot = by_id->Slot();
  std::shared_ptr<const TqlStringsSnapshotSlot> text_slot = by_text->Slot();

  std::atomic<bool> stop{false};
  std::atomic<bool> collections_alive{true};
  std::atomic<int> bad{0};
  std::atomic<long> reads{0};
  // Readers that went through the collections tell when they have stopped doing so.
  std::atomic<int> left_collections{0};
  auto reader = [&](unsigned seed, bool through_collection) {
    unsigned i = seed;
    bool left = !through_collection;
    while (!stop.load()) {
      i = (i * 1103515245u + 12345u) % kEntries;
      const std::string n = std::to_string(i);
      const bool use_collection = !left && collections_alive.load();
      if (!use_collection && !left) {
        left = true;
        ++left_collections;
      }
      const std::string v = use_collection ? by_id->ValueOfIdent("ids_" + n, 2)
                                           : id_slot->ValueOfIdent("ids_" + n, 2);
      // "" only once the collection is gone.
      if (!IsVersionValue(v, static_cast<int>(i)) && !(v.empty() && !collections_alive.load()))
        ++bad;
      const std::string t = use_collection ? by_text->TranslateText("text " + n, 2)
                                           : text_slot->TranslateText("text " + n, 2);
      // The text itself while sorted by another column or after the collection is gone.
      if (!IsVersionValue(t, static_cast<int>(i)) && t != "text " + n) ++bad;
      ++reads;
    }
  };
  std::vector<std::thread> readers;
  readers.emplace_back(reader, 1u, true);
  readers.emplace_back(reader, 2u, false);
  readers.emplace_back(reader, 3u, true);

  for (int round = 0; round < 40; ++round) {
    const auto& data = round % 2 == 0 ? *b : *a;
    by_id->FillFromStrings(data, 2, '\x01', 0);
    by_text->FillFromStrings(data, 2, '\x01', 1);
    by_text->SetSortColumn(2);
    by_text->SortEntries();
    by_text->SetSortColumn(1);
    by_text->SortEntries();
    const std::string n = std::to_string(round % kEntries);
    by_id->SetTranslationValue("IDS_" + n, 2, "E" + n);
    by_text->SetTranslationValue("IDS_" + n, 2, "E" + n);
    // An edit of the item outside the collection's own operations, published by the next lookup.
    by_id->Items(round % kEntries)
        ->LangValues()
        ->SetStrings(1, "E" + by_id->Items(round % kEntries)->Ident().substr(4));
    EXPECT_FALSE(by_id->ValueOfIdent("IDS_0", 2).empty());
  }
  // The readers ran while the owner was changing the collections.
  EXPECT_GT(reads.load(), 0);
  collections_alive.store(false);
  while (left_collections.load() < 2) std::this_thread::yield();
  by_id.reset();
  by_text.reset();
  const long after = reads.load();
  while (reads.load() < after + 30) std::this_thread::yield();
  stop.store(true);
  for (auto& t : readers) t.join();

  EXPECT_EQ(bad.load(), 0);
  EXPECT_EQ(id_slot->ValueOfIdent("IDS_1", 2), "");
  EXPECT_EQ(text_slot->TranslateText("text 1", 2), "text 1");
}

}  // namespace
}  // namespace ql
