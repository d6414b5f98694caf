/*
 * Exercises TMemIniFile: parsing text or line lists into sections and keys, lookups that ignore
 * case, saving with sorted sections and keys and equal keys newest first, typed getters and
 * setters, and removal. Randomised and hand-built cases check that bulk loading and PutStrings
 * give exactly what single inserts and single puts give. A fixture with a temporary folder for
 * each test covers flushing to disk, reloading and failed writes.
 */
#include "ini/mem_ini_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/classes/strings.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/replace_file.h"
#include "platform/rtl/text_compare.h"

namespace ql {
namespace {

// Joins lines, each ended by CR LF, the line ending that SaveToText produces.
std::string Lines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* l : lines) text.append(l).append("\r\n");
  return text;
}

TEST(MemIniFileTest, ReadsKeyLines) {
  struct Row {
    const char* rule;
    std::string text;
    const char* section;
    const char* key;
    const char* expected;  // "<default>" when the default comes back
  };
  // The NUL row is built with an explicit length so that the embedded NUL reaches LoadFromText.
  // The high-byte row expects a lookup whose first byte differs to still find the key.
  const Row rows[] = {
      {"plain key", "[S]\nk=v\n", "S", "k", "v"},
      {"empty value is not the default", "[S]\nKey=\n", "S", "Key", ""},
      {"split at the first =", "[S]\na=b=c\n", "S", "a", "b=c"},
      {"line without = is a key with an empty value", "[S]\nalone\n", "S", "alone", ""},
      {"last of equal keys is found", "[S]\nk=1\nk=2\n", "S", "k", "2"},
      {"keys without regard to case", "[S]\nKey=v\n", "s", "KEY", "v"},
      {"sections merge without regard to case", "[Main]\na=1\n[MAIN]\nb=2\n", "main", "b", "2"},
      {"blanks stay in key and value", "[S]\n k = v \n", "S", " k ", " v "},
      {"leading blank makes a key line, not a comment", "[S]\n ; note\n", "S", " ; note", ""},
      {"comment skipped", "[S]\n;k=v\n", "S", ";k", "<default>"},
      {"unclosed header is a key line", "[S]\n[Open\n", "S", "[Open", ""},
      {"lines before the first header ignored", "k=v\n[S]\n", "S", "k", "<default>"},
      {"empty section name", "[]\nk=v\n", "", "k", "v"},
      {"header name untrimmed", "[ S ]\nk=v\n", " S ", "k", "v"},
      {"CR alone ends a line", "[S]\rk=v\rj=w", "S", "j", "w"},
      {"NUL ends the text", std::string("[S]\nk=v\n\0j=w\n", 14), "S", "j", "<default>"},
      {"missing section", "[S]\nk=v\n", "T", "k", "<default>"},
      {"missing key", "[S]\nk=v\n", "S", "x", "<default>"},
      {"high bytes in keys", "[S]\n\xC4pfel=1\n", "S", "\xE4pfel", "1"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    TMemIniFile ini;
    ini.LoadFromText(row.text);
    EXPECT_EQ(ini.GetString(row.section, row.key, "<default>"), row.expected);
    // The line-list reader gives the same content as the text reader.
    plat::TStringList lines;
    // The same text, split by TStringList, must load to an identical saved form, so both readers
    // keep every rule above.
    lines.SetText(row.text);
    TMemIniFile from_lines;
    from_lines.LoadFromLines(&lines);
    EXPECT_EQ(from_lines.SaveToText(), ini.SaveToText());
  }
}

TEST(MemIniFileTest, WritesSortedSectionsAndKeys) {
  TMemIniFile ini;
  ini.LoadFromText("; comment\n[b]\nz=1\nA=2\n[Main]\nk=1\nk=2\n[a]\n\n[MAIN]\nx\n[Empty]\n");
  // Sections and keys are sorted without regard to case. Main and MAIN merge under the first
  // spelling, k=2 comes before k=1, and x is saved as x=. The comment is gone, empty sections are
  // kept, and an empty line follows each section.
  EXPECT_EQ(ini.SaveToText(), Lines({"[a]", "", "[b]", "A=2", "z=1", "", "[Empty]", "", "[Main]",
                                     "k=2", "k=1", "x=", ""}));
  plat::TStringList out;
  out.Add("kept");
  // SaveToLines appends: kept stays first and the 13 saved lines follow, giving 14.
  ini.SaveToLines(&out);
  EXPECT_EQ(out.Strings(0), "kept");
  EXPECT_EQ(out.Count(), 14);
  EXPECT_EQ(out.Strings(1), "[a]");
  EXPECT_EQ(out.Strings(13), "");
}

TEST(MemIniFileTest, EqualKeysNewestFirst) {
  TMemIniFile ini;
  ini.LoadFromText("[S]\nk=1\nk=2\n");
  // Drops the newest k (k=2), matched without regard to case, so the older k=1 is found
  // afterwards.
  ini.DropKey("S", "K");
  EXPECT_EQ(ini.GetString("S", "k", "-"), "1");
  ini.LoadFromText("[S]\nk=1\nk=2\n");
  ini.PutString("S", "k", "3");  // replaces the one found (k=2), k=1 stays behind it
  EXPECT_EQ(ini.SaveToText(), Lines({"[S]", "k=3", "k=1", ""}));
}

TEST(MemIniFileTest, PutStringAndSections) {
  TMemIniFile ini;
  // The key a=b with value c is stored as the line a=b=c, which reads back as key a with value b=c
  // because lines split at the first =.
  ini.PutString("S", "a=b", "c");
  EXPECT_EQ(ini.GetString("S", "a", "-"), "b=c");
  // s reaches the existing section S, and an empty value is saved as x=.
  ini.PutString("s", "x", "");
  EXPECT_EQ(ini.SaveToText(), Lines({"[S]", "a=b=c", "x=", ""}));

  ini.LoadFromText("[Empty]\n[Full]\nk=v\n");
  // A section with no keys does not count for HasSection, although it is still loaded and saved.
  EXPECT_FALSE(ini.HasSection("Empty"));
  EXPECT_TRUE(ini.HasSection("FULL"));
  EXPECT_FALSE(ini.HasSection("None"));

  plat::TStringList list;
  list.Add("old");
  // The list is cleared first: old is gone and only the two section names remain.
  ini.GetSectionNames(&list);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Strings(0), "Empty");
  ini.PutString("Full", "a", "1");
  // Keys come back sorted, so the new a comes before k.
  ini.GetSectionKeys("full", &list);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Strings(0), "a");
  EXPECT_EQ(list.Strings(1), "k");
  ini.GetSectionValues("Full", &list);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Strings(1), "v");
  // A missing section leaves the list empty.
  ini.GetSectionValues("None", &list);
  EXPECT_EQ(list.Count(), 0);

  ini.DropSection("FULL");
  EXPECT_EQ(ini.GetString("Full", "k", "-"), "-");
  ini.DropSection("None");
  ini.DropKey("None", "k");
  EXPECT_EQ(ini.SaveToText(), Lines({"[Empty]", ""}));
}

TEST(MemIniFileTest, TypedValues) {
  struct Row {
    const char* text;
    int32_t expected;
  };
  const Row rows[] = {{"0x1F", 31}, {"0X1f", 31},        {"$1F", 31}, {"-12", -12},
                      {"+7", 7},    {"12abc", -99},      {"0x", -99}, {"", -99},
                      {"1 ", -99},  {"99999999999", -99}};
  TMemIniFile ini;
  // Hex is accepted with 0x, 0X or $, and a sign with + or -. Trailing text, a bare prefix, an
  // empty text, a trailing blank or a value beyond 32 bits gives the default -99.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    ini.PutString("N", "v", row.text);
    EXPECT_EQ(ini.GetInteger("N", "v", -99), row.expected);
  }
  EXPECT_EQ(ini.GetInteger("N", "missing", 5), 5);

  ini.PutInteger("N", "i", -42);
  EXPECT_EQ(ini.GetString("N", "i", ""), "-42");
  // true is written as 1, and reading also takes other numbers, such as 2, as true.
  ini.PutBool("N", "t", true);
  ini.PutBool("N", "f", false);
  EXPECT_EQ(ini.GetString("N", "t", ""), "1");
  EXPECT_TRUE(ini.GetBool("N", "t", false));
  EXPECT_FALSE(ini.GetBool("N", "f", true));
  EXPECT_TRUE(ini.GetBool("N", "missing", true));
  ini.PutString("N", "b", "2");
  EXPECT_TRUE(ini.GetBool("N", "b", false));

  ini.PutFloat("N", "x", 1.5);
  EXPECT_DOUBLE_EQ(ini.GetFloat("N", "x", 0), 1.5);
  ini.PutString("N", "bad", "1.5.5");
  EXPECT_DOUBLE_EQ(ini.GetFloat("N", "bad", 7), 7);
  EXPECT_DOUBLE_EQ(ini.GetFloat("N", "missing", 7), 7);

  const plat::TDateTime date = 45000;           // a whole day
  const plat::TDateTime time = 0.5 + 1.0 / 24;  // 13:00:00
  ini.PutDate("D", "d", date);
  ini.PutTime("D", "t", time);
  ini.PutDateTime("D", "dt", date + time);
  EXPECT_DOUBLE_EQ(ini.GetDate("D", "d", 0), date);
  // The time values are compared with a tolerance, because the text form may not keep every bit of
  // the fraction.
  EXPECT_NEAR(ini.GetTime("D", "t", 0), time, 1e-9);
  EXPECT_NEAR(ini.GetDateTime("D", "dt", 0), date + time, 1e-9);
  ini.PutString("D", "bad", "not a date");
  EXPECT_DOUBLE_EQ(ini.GetDate("D", "bad", 3), 3);
  EXPECT_DOUBLE_EQ(ini.GetTime("D", "bad", 3), 3);
  EXPECT_DOUBLE_EQ(ini.GetDateTime("D", "missing", 3), 3);
}

// Loading many lines at once must order keys exactly as adding them one by one does.
TEST(MemIniFileTest, BulkLoadOrdersAsSingleInserts) {
  // Each round builds one section of 60 lines. The keys are 1 to 3 pieces, so they often repeat or
  // differ only in case, and the values are line numbers so that equal keys stay distinguishable.
  std::mt19937 rng(7);
  const char* alphabet[] = {"a", "A", "b", "_", ".", "1", "-", "\xE4", "\xC4", " "};
  for (int round = 0; round < 50; ++round) {
    std::string text = "[S]\n";
    TMemIniEntry expected;
    for (int i = 0; i < 60; ++i) {
      std::string key;
      for (int n = rng() % 3; n >= 0; --n) key += alphabet[rng() % 10];
      std::string line = key + "=" + std::to_string(i);
      text += line + "\n";
      // The reference entry inserts each line on its own.
      expected.AddKeyLine(line);
    }
    TMemIniFile ini;
    ini.LoadFromText(text);
    // Looking the section up as s shows that section names match without regard to case.
    const TMemIniEntry* got = ini.FindSection("s");
    ASSERT_NE(got, nullptr);
    ASSERT_EQ(got->Count(), expected.Count());
    for (int i = 0; i < got->Count(); ++i) {
      ASSERT_EQ(got->Key(i), expected.Key(i)) << i;
      ASSERT_EQ(got->Value(i)->Value, expected.Value(i)->Value) << i;
    }
  }
}

// Sections that arrive in order (as the writer stores them) or in a few ordered runs, with equal
// keys differing in case or bytes outside printable ASCII among them, still order exactly as
// single inserts do.
TEST(MemIniFileTest, BulkLoadOfOrderedRunsOrdersAsSingleInserts) {
  auto numbered = [](int from, int to) {
    std::vector<std::string> keys;
    for (int i = from; i < to; ++i) keys.push_back("TForm1.Label" + std::to_string(i));
    return keys;
  };
  // stable_sort keeps keys that compare equal in their input order.
  auto sorted = [](std::vector<std::string> keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
      return plat::AnsiCompareText(a, b) < 0;
    });
    return keys;
  };
  struct Case {
    const char* name;
    std::vector<std::string> keys;
  };
  std::vector<std::string> with_case = sorted(numbered(0, 40));
  // Two spellings of Label15 are placed at position 10, out of their sorted place.
  with_case.insert(with_case.begin() + 10, {"TFORM1.LABEL15", "tform1.label15"});
  std::vector<std::string> with_other = sorted(numbered(0, 40));
  with_other.insert(with_other.begin() + 20, {"TForm1.Label2\xE4", "TForm1.Label2\xC4"});
  with_other.push_back("TForm1.\xC4rger");
  const std::vector<Case> cases = {
      {"in order", sorted(numbered(0, 120))},
      {"in numeric order", numbered(0, 120)},  // runs 0-9, 10-99, 100-119
      {"equal keys differing in case", with_case},
      {"bytes outside printable ASCII", with_other},
      {"in reverse order",
       [&] {
         auto keys = sorted(numbered(0, 30));
         std::reverse(keys.begin(), keys.end());
         return keys;
       }()},
      {"one key twice in a row", {"a", "b", "b", "c", "B", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = "[S]\r\n";
    TMemIniEntry expected;
    for (size_t i = 0; i < c.keys.size(); ++i) {
      const std::string line = c.keys[i] + "=" + std::to_string(i);
      text += line + "\r\n";
      expected.AddKeyLine(line);
    }
    TMemIniFile ini;
    ini.LoadFromText(text);
    const TMemIniEntry* got = ini.FindSection("S");
    ASSERT_NE(got, nullptr);
    ASSERT_EQ(got->Count(), expected.Count());
    for (int i = 0; i < got->Count(); ++i) {
      ASSERT_EQ(got->Key(i), expected.Key(i)) << i;
      ASSERT_EQ(got->Value(i)->Value, expected.Value(i)->Value) << i;
    }
  }
}

// A batch of puts must give exactly what the same PutString calls give one by one.
TEST(MemIniFileTest, BatchPutsAsSinglePuts) {
  // Each round loads one random section into two files. It applies 30 random puts one by one to
  // the first file and as a single PutStrings batch to the second, then requires identical saved
  // text. The = and x=y pieces put = inside some keys.
  std::mt19937 rng(11);
  const char* parts[] = {"a", "A", "b", "=", "x=y", "\xE4", "\xC4", "_"};
  for (int round = 0; round < 50; ++round) {
    std::string text = "[S]\n";
    for (int i = 0; i < 20; ++i) text += std::string(parts[rng() % 8]) + parts[rng() % 8] + "=o\n";
    TMemIniFile one_by_one, batch;
    one_by_one.LoadFromText(text);
    batch.LoadFromText(text);
    std::vector<std::pair<std::string, std::string>> pairs;
    for (int i = 0; i < 30; ++i) {
      std::string key = std::string(parts[rng() % 8]) + parts[rng() % 8];
      std::string value = std::to_string(i);
      one_by_one.PutString("S", key, value);
      pairs.emplace_back(key, value);
    }
    // s names the existing S; an empty batch for a missing section must not create it, or the
    // saved texts would differ.
    batch.PutStrings("s", pairs);
    batch.PutStrings("None", {});
    ASSERT_EQ(batch.SaveToText(), one_by_one.SaveToText()) << text;
  }
}

TEST(MemIniEntryTest, AssignFromLines) {
  TMemIniEntry entry;
  entry.AddKeyLine("old=1");
  plat::TStringList lines;
  lines.SetText("b=2\nA=1\nb=3\nnoeq");
  // Assign replaces the old entry, so old=1 is gone. The four lines are sorted by key, with the
  // two b values newest first, and noeq becomes a key.
  entry.Assign(&lines);
  ASSERT_EQ(entry.Count(), 4);
  EXPECT_EQ(entry.Key(0), "A");
  EXPECT_EQ(entry.Value(1)->Value, "3");
  EXPECT_EQ(entry.Value(2)->Value, "2");
  EXPECT_EQ(entry.Key(3), "noeq");
  TMemIniEntry other;
  // Assigning from an entry rather than from a string list throws EConvertError.
  EXPECT_THROW(entry.Assign(&other), plat::EConvertError);
}

class MemIniFileOnDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name joins the process id and the test name; TearDown removes it.
    dir_ = std::filesystem::temp_directory_path() /
           ("memini_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(MemIniFileOnDiskTest, FlushAndReload) {
  const std::string name = (dir_ / "t.ini").string();
  {
    TMemIniFile ini(name);  // no file yet: empty
    EXPECT_EQ(ini.SectionCount(), 0);
    ini.PutString("S", "k", "v");
    ini.FlushToFile();
  }
  // The saved text uses CR LF and ends each section with an empty line.
  EXPECT_EQ(plat::ReadFileContents(name), "[S]\r\nk=v\r\n\r\n");
  // A rewrite keeps the file's permissions.
  namespace fs = std::filesystem;
  fs::permissions(name, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // A file that is loaded and flushed unchanged must keep the restricted permissions set above.
  TMemIniFile(name).FlushToFile();
  EXPECT_EQ(fs::status(name).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  TMemIniFile ini(name);
  EXPECT_EQ(ini.GetString("s", "K", "-"), "v");
  // CR-only line endings are read too, and ReloadFromFile replaces the former content.
  plat::ReplaceFileContents(name, "[T]\rx=1");
  ini.ReloadFromFile();
  EXPECT_EQ(ini.GetString("S", "k", "-"), "-");
  EXPECT_EQ(ini.GetString("T", "x", "-"), "1");
}

TEST_F(MemIniFileOnDiskTest, FailedFlushLeavesTheDiskAsItWas) {
  // A folder in the way of the file: the write fails and nothing changes.
  const std::string name = (dir_ / "t.ini").string();
  // A folder at the file's path makes the write fail.
  std::filesystem::create_directory(name);
  TMemIniFile named(name);
  named.PutString("S", "k", "v");
  EXPECT_THROW(named.FlushToFile(), plat::EFCreateError);
  EXPECT_TRUE(std::filesystem::is_directory(name));
  // A single entry in the test folder, the blocking folder, shows that no other file was left
  // behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
  // A missing folder.
  TMemIniFile lost((dir_ / "none" / "t.ini").string());
  lost.PutString("S", "k", "v");
  // With the parent folder missing, the flush fails and creates nothing, not even the folder.
  EXPECT_THROW(lost.FlushToFile(), plat::EFCreateError);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

}  // namespace
}  // namespace ql
