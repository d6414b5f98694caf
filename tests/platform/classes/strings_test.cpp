/*
 * Checks the string list's observable behaviour against fixed tables and models: splitting and
 * joining line text, comma and delimited text with quoting, name=value lookups, sorted insertion
 * under each duplicate policy, index and sorted-list errors, change notifications, objects carried
 * with lines, owned objects, stable sorting, a random run compared with a flat vector, and round
 * trips through streams and files. Most tests loop over rows under SCOPED_TRACE, so a failure
 * names the rule it broke. LinesOf and Fill convert between a list and a plain vector, so whole
 * results compare in one EXPECT_EQ. The suite sets the collation locale once before any test, and
 * the expected sort orders below are read under it.
 */
#include "platform/classes/strings.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/classes/streams.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/text_compare.h"

namespace plat {
namespace {

using Lines = std::vector<std::string>;

// Reads through Count and Strings, so empty lines are copied too and an empty list gives an empty
// vector.
Lines LinesOf(const TStrings& list) {
  Lines lines;
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list.Strings(i));
  return lines;
}

// Clears first so the list holds exactly the given lines; on a sorted list Add would reorder them,
// so tests fill unsorted lists and switch sorting on afterwards.
void Fill(TStrings& list, const Lines& lines) {
  list.Clear();
  for (const std::string& line : lines) list.Add(line);
}

// Counts an object's destructions, for lists that own their objects.
class TCounted : public TObject {
 public:
  explicit TCounted(int* destroyed) : destroyed_(destroyed) {}
  ~TCounted() override { ++*destroyed_; }

 private:
  // Points at a counter owned by the test, which must outlive every object the list may still
  // free.
  int* destroyed_;
};

class StringListTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { SetCollationLocale("en_US"); }
};

TEST_F(StringListTest, SetTextSplitsLines) {
  // A CR LF pair is one break, but LF CR and CR CR LF are two: in "a\r\r\nb" the first CR ends
  // "a", the CR LF then ends an empty line, and "b" follows.
  const struct {
    const char* rule;
    std::string text;
    Lines lines;
  } rows[] = {
      {"CR LF ends a line", "a\r\nb", {"a", "b"}},
      {"CR alone ends a line", "a\rb", {"a", "b"}},
      {"LF alone ends a line", "a\nb", {"a", "b"}},
      {"a final break makes no empty line", "a\r\n", {"a"}},
      {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
      {"CR CR LF is two breaks", "a\r\r\nb", {"a", "", "b"}},
      {"an empty line between breaks", "a\r\n\r\nb\n", {"a", "", "b"}},
      {"a lone break is one empty line", "\r\n", {""}},
      {"NUL ends the text", std::string("a\nb\0c\nd", 7), {"a", "b"}},
      {"empty text gives no lines", "", {}},
      {"blanks are kept", "  x  \n", {"  x  "}},
  };
  TStringList list;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.rule);
    // The leftover line before each SetText shows that SetText replaces the lines rather than
    // appending, also when the new text yields none.
    list.Add("old line");
    list.SetText(row.text);
    EXPECT_EQ(LinesOf(list), row.lines);
  }
}

TEST_F(StringListTest, TextEndsEveryLineWithCrLf) {
  TStringList list;
  EXPECT_EQ(list.Text(), "");
  Fill(list, {"a", "", "b"});
  // Every line gets its own CR LF, the last one included, so three lines give three breaks.
  EXPECT_EQ(list.Text(), "a\r\n\r\nb\r\n");
  EXPECT_EQ(list.GetText(), list.Text());
}

TEST_F(StringListTest, CommaTextQuotesWhatNeedsIt) {
  // Quotes appear when a line holds a blank, the delimiter, a quote or a control character, or
  // when the only line is empty, since bare empty text would read back as no lines; in {"", ""}
  // the comma alone shows two items.
  const struct {
    const char* rule;
    Lines lines;
    std::string comma_text;
  } rows[] = {
      {"plain items", {"a", "b"}, "a,b"},
      {"an empty list", {}, ""},
      {"a blank forces quotes", {"a b"}, "\"a b\""},
      {"the delimiter forces quotes", {"a,b"}, "\"a,b\""},
      {"quotes are doubled", {"say \"hi\""}, "\"say \"\"hi\"\"\""},
      {"a control character forces quotes", {"a\tb"}, "\"a\tb\""},
      {"high bytes need no quotes", {"\xE4\xF6"}, "\xE4\xF6"},
      {"a single empty line is two quotes", {""}, "\"\""},
      {"empty items among others stay empty", {"", ""}, ","},
      {"mixed", {"x", "", "y z"}, "x,,\"y z\""},
  };
  TStringList list;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.rule);
    Fill(list, row.lines);
    EXPECT_EQ(list.CommaText(), row.comma_text);
    // Reading the text back gives the same lines.
    TStringList back;
    // A fresh list is used so the round trip is not disturbed by lines from earlier rows.
    back.SetCommaText(row.comma_text);
    EXPECT_EQ(LinesOf(back), row.lines);
  }
}

TEST_F(StringListTest, SetCommaTextUnquotesAndSplits) {
  // Unquoted blanks split like commas, and a delimiter after an item opens another item; "a," ends
  // with an empty item, while in "a, " the blank is skipped and the text ends before any item
  // starts.
  const struct {
    const char* rule;
    std::string text;
    Lines lines;
  } rows[] = {
      {"commas separate", "a,b", {"a", "b"}},
      {"unquoted blanks separate", "a b", {"a", "b"}},
      {"blanks around items are dropped", "  a ,  b  ", {"a", "b"}},
      {"quoted blanks stay", "\"a b\",c", {"a b", "c"}},
      {"doubled quotes give one", "\"x\"\"y\"", {"x\"y"}},
      {"adjacent delimiters enclose an empty item", "a,,b", {"a", "", "b"}},
      {"a leading delimiter gives an empty item", ",a", {"", "a"}},
      {"a final delimiter gives an empty item", "a,", {"a", ""}},
      {"a final delimiter followed by a blank gives none", "a, ", {"a"}},
      {"text after a closing quote is another item", "\"a\"b", {"a", "b"}},
      {"an unterminated quote runs to the end", "\"open, end", {"open, end"}},
      {"two quotes are one empty item", "\"\"", {""}},
      {"empty text gives no lines", "", {}},
      {"blanks only give no lines", "  \t ", {}},
      {"NUL ends the text", std::string("a,b\0,c", 6), {"a", "b"}},
  };
  TStringList list;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.rule);
    // As with SetText, the old line must be gone after each call, even for rows that give no
    // lines.
    list.Add("old line");
    list.SetCommaText(row.text);
    EXPECT_EQ(LinesOf(list), row.lines);
  }
}

TEST_F(StringListTest, DelimitedTextUsesTheListsDelimiterAndQuote) {
  TStringList list;
  // With ';' and '\'' the line "x,y" needs no quotes, while "it's" gets quoted with its quote
  // doubled.
  list.SetDelimiter(';');
  list.SetQuoteChar('\'');
  Fill(list, {"a;b", "c d", "x,y", "it's"});
  EXPECT_EQ(list.DelimitedText(), "'a;b';'c d';x,y;'it''s'");
  // Comma text keeps its own rules whatever the list's delimiter is.
  EXPECT_EQ(list.CommaText(), "a;b,\"c d\",\"x,y\",it's");

  // ',' is not the delimiter here, so "a,b" stays whole; the quoted 'c;d' is one item, the blank
  // after it splits off "e", and each of the two final ';' opens an empty item.
  list.SetDelimitedText("a,b;'c;d' e;;");
  EXPECT_EQ(LinesOf(list), (Lines{"a,b", "c;d", "e", "", ""}));
}

TEST_F(StringListTest, NamesAndValues) {
  TStringList list;
  Fill(list, {"Key=Value", "NoSeparator", "k2=a=b", "Empty="});
  EXPECT_EQ(list.Names(0), "Key");
  EXPECT_EQ(list.Names(1), "");
  EXPECT_EQ(list.Names(2), "k2");
  EXPECT_EQ(list.Values("KEY"), "Value") << "names compare without case";
  EXPECT_EQ(list.Values("k2"), "a=b") << "the name ends at the first separator";
  EXPECT_EQ(list.Values("Empty"), "");
  EXPECT_EQ(list.Values("NoSeparator"), "") << "a line without separator has no name";
  EXPECT_EQ(list.IndexOfName("empty"), 3);
  EXPECT_EQ(list.IndexOfName("missing"), -1);
  EXPECT_EQ(list.ValueFromIndex(1), "");

  // The name matches without case, and the whole line is rewritten, so the stored name takes the
  // caller's spelling "K2".
  list.SetValues("K2", "new");
  EXPECT_EQ(list.Strings(2), "K2=new") << "set in place";
  list.SetValues("added", "x");
  EXPECT_EQ(list.Strings(4), "added=x") << "appended";
  // An empty value deletes the matching line and the later lines move up, which is why "added=x"
  // ends at index 3.
  list.SetValues("key", "");
  EXPECT_EQ(LinesOf(list), (Lines{"NoSeparator", "K2=new", "Empty=", "added=x"}))
      << "an empty value deletes the line";
  // An empty value for a missing name neither adds nor deletes.
  list.SetValues("nothing", "");
  EXPECT_EQ(list.Count(), 4);

  list.SetCaseSensitive(true);
  EXPECT_EQ(list.Values("k2"), "") << "a case-sensitive list compares names with case";
  EXPECT_EQ(list.Values("K2"), "new");

  // After the separator becomes ':', "b=2" has no name; SetText also replaces all earlier lines.
  list.SetNameValueSeparator(':');
  list.SetText("a:1\nb=2");
  EXPECT_EQ(list.Values("a"), "1");
  EXPECT_EQ(list.Names(1), "");
}

TEST_F(StringListTest, SortedListsAndDuplicates) {
  const struct {
    const char* rule;
    TDuplicates duplicates;
    bool case_sensitive;
    Lines expected;  // empty: adding "B" raises
  } rows[] = {
      {"ignore keeps the first of equal lines", dupIgnore, false, {"a", "b", "c"}},
      {"accept inserts before equal lines", dupAccept, false, {"a", "B", "b", "c"}},
      {"error refuses equal lines", dupError, false, {}},
      {"with case, B differs from b", dupError, true, {"a", "b", "B", "c"}},
  };
  // Each row builds a fresh sorted list from "c", "b", "a" and then adds "B", which equals "b"
  // only when case is ignored.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.rule);
    TStringList list;
    list.SetSorted(true);
    list.SetDuplicates(row.duplicates);
    list.SetCaseSensitive(row.case_sensitive);
    list.Add("c");
    list.Add("b");
    list.Add("a");
    // With dupError the refused Add raises and must leave the three lines as they were.
    if (row.expected.empty()) {
      try {
        list.Add("B");
        ADD_FAILURE() << "no error";
      } catch (const EStringListError& e) {
        EXPECT_EQ(e.Message(), "String list does not allow duplicates");
      }
      EXPECT_EQ(LinesOf(list), (Lines{"a", "b", "c"}));
      continue;
    }
    // Add returns the index of the line that stays: the existing "b" under dupIgnore, otherwise
    // the new "B".
    const int index = list.Add("B");
    EXPECT_EQ(LinesOf(list), row.expected);
    EXPECT_EQ(list.Strings(index).front(), row.duplicates == dupIgnore ? 'b' : 'B');
  }
}

TEST_F(StringListTest, FindGivesFirstMatchOrInsertionPoint) {
  TStringList list;
  list.SetSorted(true);
  list.SetDuplicates(dupAccept);
  // Accepted duplicates go before their equals, so "Banana", added last, lands at index 1, giving
  // apple, Banana, banana, banana, cherry.
  for (const char* s : {"cherry", "apple", "banana", "banana", "Banana"}) list.Add(s);
  // For a missing key Find returns false and sets the insertion point: "blueberry" after the
  // bananas at 4, "" at 0, "zzz" at Count, 5; IndexOf then gives -1.
  const struct {
    const char* key;
    bool found;
    int index;
  } rows[] = {{"apple", true, 0}, {"BANANA", true, 1}, {"banana", true, 1}, {"blueberry", false, 4},
              {"", false, 0},     {"zzz", false, 5},   {"cherry", true, 4}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.key);
    int index = -1;
    EXPECT_EQ(list.Find(row.key, index), row.found);
    EXPECT_EQ(index, row.index);
    EXPECT_EQ(list.IndexOf(row.key), row.found ? row.index : -1);
  }
}

TEST_F(StringListTest, ReadStringGivesEachLineIntoOneBuffer) {
  TStringList list;
  Fill(list, {"a line long enough to live outside the string object", "", "short"});
  // The buffer starts with unrelated text, so each ReadString must replace it rather than append;
  // the long and the empty line cover both extremes.
  std::string buffer = "left over";
  for (int i = 0; i < list.Count(); ++i) {
    list.ReadString(i, buffer);
    EXPECT_EQ(buffer, list.Strings(i)) << i;
  }
  // Index 3 equals Count, one past the last line.
  EXPECT_THROW(list.ReadString(3, buffer), EStringListError);
}

TEST_F(StringListTest, BadIndexesAndSortedListErrors) {
  const struct {
    const char* rule;
    std::function<void(TStringList&)> op;
    std::string message;
  } rows[] = {
      {"read past the end", [](TStringList& l) { l.Strings(2); }, "List index out of bounds (2)"},
      {"negative read", [](TStringList& l) { l.Strings(-1); }, "List index out of bounds (-1)"},
      {"object past the end", [](TStringList& l) { l.Objects(5); }, "List index out of bounds (5)"},
      {"write past the end", [](TStringList& l) { l.SetStrings(2, "x"); },
       "List index out of bounds (2)"},
      {"delete past the end", [](TStringList& l) { l.Delete(2); }, "List index out of bounds (2)"},
      {"insert beyond the end", [](TStringList& l) { l.Insert(3, "x"); },
       "List index out of bounds (3)"},
      {"exchange with a bad index", [](TStringList& l) { l.Exchange(0, 2); },
       "List index out of bounds (2)"},
      {"move to a bad index", [](TStringList& l) { l.Move(0, 2); }, "List index out of bounds (2)"},
      {"insert into a sorted list",
       [](TStringList& l) {
         l.SetSorted(true);
         l.Insert(0, "x");
       },
       "Operation not allowed on sorted list"},
      {"set a line of a sorted list",
       [](TStringList& l) {
         l.SetSorted(true);
         l.SetStrings(0, "x");
       },
       "Operation not allowed on sorted list"},
      {"move in a sorted list",
       [](TStringList& l) {
         l.SetSorted(true);
         l.Move(0, 1);
       },
       "Operation not allowed on sorted list"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.rule);
    TStringList list;
    // Each row starts from "b", "a", so 2 is the first bad index; the sorted rows reorder to "a",
    // "b" before their refused call.
    Fill(list, {"b", "a"});
    try {
      row.op(list);
      ADD_FAILURE() << "no error";
    } catch (const EStringListError& e) {
      EXPECT_EQ(e.Message(), row.message);
    }
    EXPECT_EQ(list.Count(), 2) << "a refused operation changes nothing";
  }
  // The index error is a list error.
  TStringList list;
  // Index 0 is already out of bounds on an empty list.
  EXPECT_THROW(list.Delete(0), EListError);
  list.Insert(0, "x");  // inserting at Count appends
  EXPECT_EQ(list.Strings(0), "x");
}

TEST_F(StringListTest, ChangeEventsFireOncePerChangeOutsideUpdates) {
  TStringList list;
  int changing = 0, changed = 0;
  // expect_counts checks both counters and resets them, so each step below is measured alone.
  list.SetOnChanging([&](TObject* sender) {
    EXPECT_EQ(sender, &list);
    ++changing;
  });
  list.SetOnChange([&](TObject*) { ++changed; });
  auto expect_counts = [&](int expected_changing, int expected_changed, const char* rule) {
    SCOPED_TRACE(rule);
    EXPECT_EQ(changing, expected_changing);
    EXPECT_EQ(changed, expected_changed);
    changing = changed = 0;
  };

  list.Add("b");
  expect_counts(1, 1, "add");
  list.Clear();
  expect_counts(1, 1, "clear");
  list.Clear();
  expect_counts(0, 0, "clearing an empty list is no change");
  list.SetText("c\nb\na");
  expect_counts(1, 1, "setting the text is one change");
  list.SetCommaText("x,y,z");
  expect_counts(1, 1, "setting the comma text is one change");
  // Sort on an unsorted list reports a change even though "x,y,z" is already in order; only a list
  // marked sorted skips it.
  list.Sort();
  expect_counts(1, 1, "sort");
  list.SetSorted(true);
  expect_counts(1, 1, "switching sorting on sorts");
  list.Sort();
  expect_counts(0, 0, "sorting a sorted list does nothing");
  list.SetSorted(false);

  // Two nested levels, so the inner EndUpdate must stay silent.
  list.BeginUpdate();
  list.BeginUpdate();
  list.Add("1");
  list.Delete(0);
  // After Add and Delete the list holds x, y, z again, so index 0 is valid.
  list.SetObjects(0, nullptr);
  list.EndUpdate();
  expect_counts(1, 0, "inside updates only the start is reported");
  list.EndUpdate();
  expect_counts(0, 1, "the end of the outermost update is one change");

  list.BeginUpdate();
  try {
    // The catch swallows the index error so EndUpdate is still reached.
    list.Strings(99);
  } catch (const EStringListError&) {
  }
  list.EndUpdate();
  expect_counts(1, 1, "an update reports even when nothing changed");
}

TEST_F(StringListTest, ObjectsTravelWithTheirLines) {
  TObject o1, o2, o3;
  TStringList list;
  list.AddObject("one", &o1);
  list.AddObject("two", &o2);
  // The order is now three, one, two, so o2 sits at index 2.
  list.InsertObject(0, "three", &o3);
  EXPECT_EQ(list.IndexOfObject(&o2), 2);
  list.Exchange(0, 2);
  EXPECT_EQ(LinesOf(list), (Lines{"two", "one", "three"}));
  EXPECT_EQ(list.Objects(0), &o2);
  // Move takes "two" out of index 0 and puts it at 2 with its object, shifting the others up.
  list.Move(0, 2);
  EXPECT_EQ(LinesOf(list), (Lines{"one", "three", "two"}));
  EXPECT_EQ(list.Objects(2), &o2);
  list.SetStrings(2, "deux");
  EXPECT_EQ(list.Objects(2), &o2) << "setting a line keeps its object";

  TStringList copy;
  copy.SetDelimiter('|');
  // The target starts with its own delimiter and line, so Assign is shown to overwrite both.
  copy.Add("replaced");
  copy.Assign(&list);
  EXPECT_EQ(LinesOf(copy), LinesOf(list));
  EXPECT_EQ(copy.Objects(1), &o3);
  EXPECT_EQ(copy.Delimiter(), ',') << "assign copies the delimiter too";
  EXPECT_TRUE(copy.Equals(&list));
  copy.SetStrings(0, "ONE");
  EXPECT_FALSE(copy.Equals(&list)) << "lines compare byte for byte";

  // The count goes from 3 to 6, so only the three lines present before the call are added.
  copy.AddStrings(&copy);
  EXPECT_EQ(copy.Count(), 6) << "adding a list to itself doubles it";

  TPersistent not_strings;
  EXPECT_THROW(copy.Assign(&not_strings), EConvertError);
}

TEST_F(StringListTest, AssignOfALongListKeepsOrderOrSortsAndNotifiesOnce) {
  TStringList source;
  TObject marker;
  for (int i = 1500; i > 0; --i) source.AddObject("line " + std::to_string(i), &marker);
  for (bool sorted : {false, true}) {
    SCOPED_TRACE(sorted ? "sorted target" : "unsorted target");
    TStringList target;
    target.Add("old");
    // The target is sorted with an old line before Assign, which must drop "old", keep the flag
    // and sort the copied lines within one OnChange.
    target.SetSorted(sorted);
    int changes = 0;
    target.SetOnChange([&](TObject*) { ++changes; });
    target.Assign(&source);
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(target.Count(), 1500);
    EXPECT_EQ(target.Objects(700), &marker);
    if (sorted) {
      EXPECT_EQ(target.Strings(0), "line 1");
      EXPECT_EQ(target.Strings(1), "line 10");
    } else {
      EXPECT_EQ(LinesOf(target), LinesOf(source));
      target.Insert(600, "inserted");  // the storage taken over still works
      EXPECT_EQ(target.Strings(600), "inserted");
      // The line at 600 before the insert moves to 601.
      EXPECT_EQ(target.Strings(601), source.Strings(600));
    }
  }
}

TEST_F(StringListTest, SetLinesReplacesTheLinesAsOneChange) {
  std::vector<std::string> lines;
  for (int i = 1500; i > 0; --i) lines.push_back("line " + std::to_string(i));
  for (bool sorted : {false, true}) {
    SCOPED_TRACE(sorted ? "sorted target" : "unsorted target");
    int destroyed = 0;
    TStringList target;
    target.SetOwnsObjects(true);
    target.AddObject("old", new TCounted(&destroyed));
    target.SetSorted(sorted);
    target.SetDelimiter(';');
    int changes = 0;
    target.SetOnChange([&](TObject*) { ++changes; });
    target.SetLines(lines);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(destroyed, 1) << "the old line's object is freed";
    EXPECT_EQ(target.Delimiter(), ';') << "settings stay";
    ASSERT_EQ(target.Count(), 1500);
    // SetLines takes only strings, so each new line has a null object.
    EXPECT_EQ(target.Objects(700), nullptr);
    if (sorted) {
      EXPECT_EQ(target.Strings(0), "line 1");
      EXPECT_EQ(target.Strings(1), "line 10");
    } else {
      EXPECT_EQ(LinesOf(target), lines);
      target.Insert(600, "inserted");  // the storage built at once still works
      EXPECT_EQ(target.Strings(600), "inserted");
      EXPECT_EQ(target.Strings(601), lines[600]);
      // Delete at the front checks the built storage once more after an insert.
      target.Delete(0);
      EXPECT_EQ(target.Strings(0), lines[1]);
    }
  }
  TStringList emptied;
  emptied.Add("x");
  // An empty vector clears the list.
  emptied.SetLines({});
  EXPECT_EQ(emptied.Count(), 0);
}

TEST_F(StringListTest, OwnedObjectsAreFreed) {
  int destroyed = 0;
  {
    TStringList list;
    list.SetOwnsObjects(true);
    // Four owned objects: Delete frees one, Move none, Clear the three left.
    for (int i = 0; i < 4; ++i) list.AddObject("x", new TCounted(&destroyed));
    list.Delete(0);
    EXPECT_EQ(destroyed, 1);
    list.Move(0, 1);
    EXPECT_EQ(destroyed, 1) << "moving does not free";
    list.Clear();
    EXPECT_EQ(destroyed, 4);
    list.AddObject("y", new TCounted(&destroyed));
    // A null object is allowed on an owned list and adds nothing to the count, so destruction
    // gives 5, not 6.
    list.AddObject("z", nullptr);
  }
  EXPECT_EQ(destroyed, 5) << "destroying the list frees the rest";
}

TEST_F(StringListTest, SortsAreStable) {
  TStringList list;
  Fill(list, {"b2", "a1", "b1", "a2"});
  // Only the first byte is compared, so b2 and b1 are equal and must keep input order.
  list.CustomSort([](TStringList* l, int i, int j) {
    return static_cast<int>(l->Strings(i)[0]) - static_cast<int>(l->Strings(j)[0]);
  });
  EXPECT_EQ(LinesOf(list), (Lines{"a1", "a2", "b2", "b1"}));

  Fill(list, {"b", "A", "a", "B"});
  // Case is ignored by default, so A/a and b/B are equal pairs that keep their input order.
  list.Sort();
  EXPECT_EQ(LinesOf(list), (Lines{"A", "a", "b", "B"})) << "equal lines keep their order";

  list.SetSorted(true);
  // Once case matters, lowercase goes before uppercase, and the list re-sorts without a Sort call.
  list.SetCaseSensitive(true);
  EXPECT_EQ(LinesOf(list), (Lines{"a", "A", "b", "B"})) << "a new comparison sorts again";
}

// The blocked storage must give the same results as a flat array through inserts and deletes that
// split and merge many blocks.
TEST_F(StringListTest, LargeListsMatchAFlatModel) {
  // A fixed seed repeats the same inserts and deletes each run; about one step in three deletes
  // once the model is nonempty.
  std::mt19937 random(12345);
  TStringList list;
  Lines model;
  for (int step = 0; step < 8000; ++step) {
    const bool remove = !model.empty() && random() % 3 == 0;
    if (remove) {
      const int index = static_cast<int>(random() % model.size());
      list.Delete(index);
      model.erase(model.begin() + index);
    } else {
      // Positions run from 0 to the size inclusive, so appending at the end is covered.
      const int index = static_cast<int>(random() % (model.size() + 1));
      const std::string s = "s" + std::to_string(step);
      list.Insert(index, s);
      model.insert(model.begin() + index, s);
    }
  }
  ASSERT_EQ(LinesOf(list), model);
  while (model.size() > 10) {  // deleting most lines merges the blocks again
    list.Delete(static_cast<int>(model.size() / 2));
    model.erase(model.begin() + static_cast<long>(model.size() / 2));
  }
  EXPECT_EQ(LinesOf(list), model);

  TStringList sorted;
  sorted.SetSorted(true);
  sorted.SetDuplicates(dupAccept);
  Lines keys;
  for (int i = 0; i < 5000; ++i) {
    // Keys come from 2000 values, so duplicates are common.
    keys.push_back("k" + std::to_string(random() % 2000));
    sorted.Add(keys.back());
  }
  // Equal keys are identical strings here, so the order among duplicates cannot affect the
  // comparison.
  std::stable_sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
    return AnsiCompareText(a, b) < 0;
  });
  EXPECT_EQ(LinesOf(sorted), keys);
  // Every 97th key is looked up; IndexOf must land on the first of its run of equal keys.
  for (int i = 0; i < 5000; i += 97) {
    SCOPED_TRACE(keys[static_cast<std::size_t>(i)]);
    const int found = sorted.IndexOf(keys[static_cast<std::size_t>(i)]);
    ASSERT_GE(found, 0);
    EXPECT_EQ(sorted.Strings(found), keys[static_cast<std::size_t>(i)]);
    EXPECT_TRUE(found == 0 || sorted.Strings(found - 1) != sorted.Strings(found))
        << "the first of equal lines";
  }
}

TEST_F(StringListTest, StreamsAndFilesHoldTheText) {
  TStringList list;
  Fill(list, {"first", "", "\xE4 third"});
  TStringStream stream("prefix:");
  // Positioned at the end, so SaveToStream appends after "prefix:" instead of overwriting it.
  stream.Seek(0, soEnd);
  list.SaveToStream(&stream);
  EXPECT_EQ(stream.DataString(), "prefix:first\r\n\r\n\xE4 third\r\n");

  // Position 7 is just past the seven bytes of "prefix:", so loading sees only the saved text.
  stream.SetPosition(7);  // loading reads from the position to the end
  TStringList back;
  back.LoadFromStream(&stream);
  EXPECT_EQ(LinesOf(back), LinesOf(list));

  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("strings_test_" + std::to_string(::getpid()));
  list.SaveToFile(path.string());
  TStringList from_file;
  from_file.LoadFromFile(path.string());
  EXPECT_EQ(LinesOf(from_file), LinesOf(list));
  // The file size equals the Text length, so the file holds exactly the text with CR LF breaks.
  EXPECT_EQ(std::filesystem::file_size(path), list.Text().size());
  std::filesystem::remove(path);
  // The file was just removed, so loading must raise EFOpenError.
  EXPECT_THROW(from_file.LoadFromFile(path.string()), EFOpenError);
}

}  // namespace
}  // namespace plat
