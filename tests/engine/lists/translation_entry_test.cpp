// The one reader of translation entries: identifier and columns for the shapes entries take,
// '|' standing for the delimiter byte.
#include "engine/lists/translation_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/engine_fixture.h"

namespace ql::engine_test {
namespace {

// column0 differs from ident only for a leading delimiter: there column 0 is "|OK", with the
// delimiter kept, while the identifier is empty.
struct EntryRow {
  const char* rule;
  std::string entry;  // '|' is the delimiter
  std::string ident;
  std::string ident_or_empty;
  std::string column0;
  std::vector<std::string> columns;  // EntryColumn(1..n)
  std::vector<std::string> split;    // EntryColumns
};

TEST(TranslationEntryTest, IdentifierAndColumnsOfEveryShape) {
  const EntryRow rows[] = {
      {"ordinary entry",
       "Button1|OK|Gut|",
       "Button1",
       "Button1",
       "Button1",
       {"OK", "Gut", ""},
       {"Button1", "OK", "Gut"}},
      {"no delimiter: the whole entry is the identifier, yet it names nothing",
       "Button1",
       "Button1",
       "",
       "Button1",
       {"", ""},
       {"Button1"}},
      {"leading delimiter: column 0 keeps it, the identifier is empty",
       "|OK|Gut|",
       "",
       "",
       "|OK",
       {"OK", "Gut"},
       {"", "OK", "Gut"}},
      {"empty columns in between",
       "Label1|||Drei|",
       "Label1",
       "Label1",
       "Label1",
       {"", "", "Drei"},
       {"Label1", "", "", "Drei"}},
      {"text after the last delimiter is one more column",
       "Label1|One|Two",
       "Label1",
       "Label1",
       "Label1",
       {"One", "Two", ""},
       {"Label1", "One", "Two"}},
      {"a NUL ends the entry for the column reader",
       std::string("Label1|One\0|Two|", 16),
       "Label1",
       "Label1",
       "Label1",
       {"One", ""},
       {}},
      {"empty entry", "", "", "", "", {"", ""}, {}},
  };
  for (const EntryRow& row : rows) {
    SCOPED_TRACE(row.rule);
    const std::string entry = D(row.entry);
    // The identifier ends at the first delimiter; EntryIdentOrEmpty also gives "" when there is no
    // delimiter at all, as for "Button1".
    EXPECT_EQ(EntryIdent(entry, '\x01'), D(row.ident));
    EXPECT_EQ(EntryIdentOrEmpty(entry, '\x01'), D(row.ident_or_empty));
    EXPECT_EQ(EntryColumn(entry, '\x01', 0), D(row.column0));
    // For every row, a negative column reads as empty.
    EXPECT_EQ(EntryColumn(entry, '\x01', -1), "");
    for (size_t k = 0; k < row.columns.size(); ++k) {
      // Columns past the last one read as empty, which the rows' trailing "" values check.
      EXPECT_EQ(EntryColumn(entry, '\x01', static_cast<int>(k + 1)), row.columns[k]) << k + 1;
    }
    // EntryColumns is checked only for entries without a NUL, since the column reader stops at the
    // NUL.
    if (entry.find('\0') == std::string::npos) {
      std::vector<std::string> split;
      for (std::string_view c : EntryColumns(entry, '\x01')) split.push_back(Bars(c));
      EXPECT_EQ(split, row.split);
    }
    // The split for a string collection item agrees with the column reader column by column.
    std::string ident;
    std::vector<std::string> values;
    // As many values are asked for as the row lists columns. The identifier given back equals
    // column 0, so for a leading delimiter it keeps that delimiter.
    SplitEntryValues(entry, '\x01', static_cast<int>(row.columns.size()), ident, values);
    EXPECT_EQ(ident, D(row.column0));
    EXPECT_EQ(values, row.columns);
  }
}

}  // namespace
}  // namespace ql::engine_test
