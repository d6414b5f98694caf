// An entry's identifier taken apart: component, property path and item path, for the shapes the
// lists hold and the malformed ones that each reader must treat alike.
#include "engine/lists/entry_ref.h"

#include <gtest/gtest.h>

#include <string>

namespace ql {
namespace {

struct RefRow {
  const char* ident;
  const char* component;
  const char* path;
  const char* property;
  const char* sub_property;
  bool item;  // HasItemIndex
  const char* collection_path;
  const char* index;
  const char* item_path;
  const char* strict_index;
};

TEST(EntryRefTest, PartsOfEveryIdentifierShape) {
  const RefRow rows[] = {
      {"Button1", "Button1", "", "", "", false, "", "", "", ""},
      {"Memo1.Lines", "Memo1", "Lines", "Lines", "", false, "", "", "", ""},
      {"Label1.Font.Name", "Label1", "Font.Name", "Font", "Name", false, "", "", "", ""},
      // only one level of sub-property: the rest is one name
      {"A.B.C.D", "A", "B.C.D", "B", "C.D", false, "", "", "", ""},
      {"Grid1.Columns[2].Title", "Grid1", "Columns[2].Title", "Columns[2]", "Title", true,
       "Columns", "2", "Title", "2"},
      {"Grid1.Columns[0].Title.Caption", "Grid1", "Columns[0].Title.Caption", "Columns[0]",
       "Title.Caption", true, "Columns", "0", "Title.Caption", "0"},
      {"View1.Properties.Columns[11].Caption", "View1", "Properties.Columns[11].Caption",
       "Properties", "Columns[11].Caption", true, "Properties.Columns", "11", "Caption", "11"},
      // text after "]" in the collection part: the loose reading takes the index up to "]" and
      // skips one byte after it, the strict one finds no readable index
      {"Grid1.Items[1]x.Caption", "Grid1", "Items[1]x.Caption", "Items[1]x", "Caption", true,
       "Items", "1", ".Caption", "1]"},
      {"Grid1.Items[3", "Grid1", "Items[3", "Items[3", "", true, "Items", "3", "", ""},
      {"Grid1.Items[4]", "Grid1", "Items[4]", "Items[4]", "", true, "Items", "4", "", "4"},
      {"Grid1.Items", "Grid1", "Items", "Items", "", false, "", "", "", ""},
      // a "[" before the first "." opens no item index
      {"A[0].B", "A[0]", "B", "B", "", false, "", "", "", ""},
      {".Caption", "", "Caption", "Caption", "", false, "", "", "", ""},
      {"", "", "", "", "", false, "", "", "", ""},
  };
  for (const RefRow& row : rows) {
    SCOPED_TRACE(row.ident);
    const TEntryRef ref(row.ident);
    EXPECT_EQ(ref.Ident(), row.ident);
    EXPECT_EQ(ref.Component(), row.component);
    EXPECT_EQ(ref.Path(), row.path);
    EXPECT_EQ(ref.HasPath(), std::string(row.ident).find('.') != std::string::npos);
    EXPECT_EQ(ref.DotPath(), ref.HasPath() ? "." + std::string(row.path) : "");
    EXPECT_EQ(ref.Property(), row.property);
    EXPECT_EQ(ref.SubProperty(), row.sub_property);
    EXPECT_EQ(ref.HasItemIndex(), row.item);
    EXPECT_EQ(ref.CollectionPath(), row.collection_path);
    EXPECT_EQ(ref.IndexText(), row.index);
    EXPECT_EQ(ref.ItemPath(), row.item_path);
    EXPECT_EQ(ref.StrictIndexText(), row.strict_index);
  }
}

TEST(EntryRefTest, TheIdentifierOfAnEntryEndsAtItsFirstDelimiter) {
  EXPECT_EQ(TEntryRef::OfEntry("Memo1.Lines|a.b|c[1]|", '|').Ident(), "Memo1.Lines");
  EXPECT_FALSE(TEntryRef::OfEntry("Memo1|a.b[1]|", '|').HasPath());
  EXPECT_EQ(TEntryRef::OfEntry("Memo1.Lines", '|').Ident(), "Memo1.Lines");
  EXPECT_EQ(TEntryRef::OfEntry("|x|", '|').Ident(), "");
}

}  // namespace
}  // namespace ql
