/*
 * Tests TByteHashTable, which takes a byte hash, a 32-bit ref and a predicate that compares a
 * stored ref's key with the probe key. It grows the table from its small start through 5003
 * inserts, then checks lookups and misses.
 */
#include "platform/rtl/byte_hash_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plat {
namespace {

TEST(ByteHashTableTest, FindsEveryKeyAfterGrowingAndKeepsTheFirstRef) {
  std::vector<std::string> keys;
  for (int i = 0; i < 5000; ++i) keys.push_back("key " + std::to_string(i));
  // Index 5000 repeats "key 7", 5001 is empty and 5002 holds a NUL. The explicit length 3 keeps
  // the string from being cut at that NUL.
  keys.insert(keys.end(), {"key 7", "", std::string("a\0b", 3)});
  TByteHashTable index;  // starts small, so the inserts below make it grow several times
  for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
    const std::string& key = keys[static_cast<size_t>(i)];
    index.Insert(HashBytes(key), static_cast<uint32_t>(i),
                 [&](uint32_t ref) { return keys[ref] == key; });
  }
  // 5003 inserts minus the rejected duplicate of "key 7" leave 5002 entries.
  EXPECT_EQ(index.Size(), 5002u);
  auto find = [&](const std::string& key) {
    const uint32_t ref = index.Find(HashBytes(key), [&](uint32_t r) { return keys[r] == key; });
    // Maps kNone to -1 so misses print as -1.
    return ref == TByteHashTable::kNone ? -1 : static_cast<int>(ref);
  };
  for (int i = 0; i < 5000; ++i) ASSERT_EQ(find(keys[static_cast<size_t>(i)]), i);
  struct Row {
    const char* rule;
    std::string key;
    int32_t want;
  };
  const Row rows[] = {{"a repeated key keeps its first ref", "key 7", 7},
                      {"empty key", "", 5001},
                      {"key with a NUL byte", std::string("a\0b", 3), 5002},
                      {"prefix of a NUL key", "a", -1},
                      {"longer than any key", "key 50000", -1},
                      {"letter case counts", "KEY 1", -1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.rule);
    EXPECT_EQ(find(r.key), r.want);
  }
}

}  // namespace
}  // namespace plat
