// TStrings, the platform's abstract list of text lines each with an attached object, and
// TStringList, its concrete, optionally sorted implementation.
//
// Lines are 8-bit strings in the system ANSI code page; indexes are 0-based. Every operation that
// takes an index raises EStringListError "List index out of bounds (<index>)" for an index outside
// the list. Name and line comparisons use the list's comparison: the locale-aware case-insensitive
// one (AnsiCompareText) for TStrings and for a TStringList with CaseSensitive off, the locale-aware
// case-sensitive one (AnsiCompareStr) with CaseSensitive on.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/event.h"
#include "platform/classes/internal/string_blocks.h"
#include "platform/classes/persistent.h"
#include "platform/rtl/enum_names.h"

namespace plat {

class TStream;

class TStrings : public TPersistent {
  QL_CLASS(TStrings, TPersistent)

 public:
  TStrings() = default;

  int Count() const { return GetCount(); }
  std::string Strings(int index) const { return Get(index); }
  // Copies the text of line index into out, reusing its storage: the text Strings gives, without
  // a new string for each line read in a loop. Raises as Strings does for a bad index.
  void ReadString(int index, std::string& out) const { GetInto(index, out); }
  // Replaces the text of a line and keeps its object.
  void SetStrings(int index, std::string_view s) { Put(index, s); }
  TObject* Objects(int index) const { return GetObject(index); }
  void SetObjects(int index, TObject* obj) { PutObject(index, obj); }

  // Appends a line (a sorted list inserts it in order); returns its index.
  virtual int Add(std::string_view s);
  virtual int AddObject(std::string_view s, TObject* obj);
  void Append(std::string_view s) { Add(s); }
  // Adds every line of strings with its object, inside one update.
  virtual void AddStrings(const TStrings* strings);
  // Inserts before index (0..Count; Count appends).
  virtual void Insert(int index, std::string_view s) = 0;
  virtual void InsertObject(int index, std::string_view s, TObject* obj);
  virtual void Delete(int index) = 0;
  virtual void Clear() = 0;
  virtual void Exchange(int index1, int index2);
  // Moves the line at cur_index, with its object, so that it ends up at new_index.
  virtual void Move(int cur_index, int new_index);
  // The first line equal to s by the list's comparison, or -1.
  virtual int IndexOf(std::string_view s) const;
  // The first line "name=value" whose name equals name by the list's comparison, or -1.
  virtual int IndexOfName(std::string_view name) const;
  virtual int IndexOfObject(const TObject* obj) const;
  // Same number of lines and byte-equal lines; objects are not compared.
  bool Equals(const TStrings* strings) const;
  // From another TStrings: its lines, objects, delimiter, quote character and name-value separator
  // replace this list's; other sources as TPersistent does.
  void Assign(TPersistent* source) override;

  // The name of a "name=value" line; "" when the line has no separator.
  std::string Names(int index) const;
  // The value of the first line named name (IndexOfName); "" when there is none.
  std::string Values(std::string_view name) const;
  // Sets the value of the first line named name, adding "name=value" when there is none; an empty
  // value deletes that line instead. Changing an existing line of a sorted list raises as
  // SetStrings does.
  void SetValues(std::string_view name, std::string_view value);
  // The text after the separator of the line at index; "" when the line has none.
  std::string ValueFromIndex(int index) const;
  char NameValueSeparator() const noexcept { return name_value_separator_; }
  void SetNameValueSeparator(char c) noexcept { name_value_separator_ = c; }

  // All lines, each followed by CR LF.
  std::string Text() const { return GetTextStr(); }
  std::string GetText() const { return GetTextStr(); }
  // Replaces the lines: a line ends at CR LF, CR or LF; a NUL byte ends the text; a final line
  // break makes no empty line.
  void SetText(std::string_view text) { SetTextStr(text); }

  // The lines separated by Delimiter; a line holding a blank or control character, the delimiter
  // or the quote character is quoted with QuoteChar, its quote characters doubled. A single empty
  // line gives two quote characters; an empty list gives "".
  std::string DelimitedText() const;
  // Replaces the lines by the items of text: a quoted part is unquoted (a doubled quote character
  // stands for one; an unterminated quote runs to the end of the text), unquoted blanks and
  // control characters separate items as the delimiter does, blanks around items are dropped, a
  // delimiter at the very end adds an empty item, and a text of blanks only gives no lines.
  void SetDelimitedText(std::string_view text);
  // DelimitedText with the delimiter "," and the quote character '"', whatever the list's own are.
  std::string CommaText() const;
  void SetCommaText(std::string_view text);
  char Delimiter() const noexcept { return delimiter_; }
  void SetDelimiter(char c) noexcept { delimiter_ = c; }
  char QuoteChar() const noexcept { return quote_char_; }
  void SetQuoteChar(char c) noexcept { quote_char_ = c; }

  // Updates nest; the list reports the start of the outermost update and the end of it, and no
  // change in between.
  void BeginUpdate();
  void EndUpdate();

  // Replaces the lines with the text from the stream's position to its end (as SetText).
  virtual void LoadFromStream(TStream* stream);
  // Writes Text (each line followed by CR LF) at the stream's position.
  virtual void SaveToStream(TStream* stream) const;
  // LoadFromStream of the file, opened for reading and denying writers; the file errors of
  // TFileStream pass to the caller.
  virtual void LoadFromFile(const std::string& file_name);
  // SaveToStream into the file, created or emptied.
  virtual void SaveToFile(const std::string& file_name) const;

 protected:
  virtual std::string Get(int index) const = 0;
  virtual void GetInto(int index, std::string& out) const { out = Get(index); }
  virtual int GetCount() const = 0;
  virtual TObject* GetObject(int index) const { return nullptr; }
  virtual void Put(int index, std::string_view s);
  virtual void PutObject(int index, TObject* obj) {}
  virtual std::string GetTextStr() const;
  virtual void SetTextStr(std::string_view text);
  // Called with true when the outermost update begins and with false when it ends.
  virtual void SetUpdateState(bool updating) {}
  // The list's comparison of lines and names: <0, 0 or >0.
  virtual int CompareStrings(std::string_view a, std::string_view b) const;
  int UpdateCount() const noexcept { return update_count_; }

  [[noreturn]] static void IndexError(int index);

 private:
  std::string JoinDelimited(char delimiter, char quote) const;
  void SplitDelimited(std::string_view text, char delimiter, char quote);

  int update_count_ = 0;
  char delimiter_ = ',';
  char quote_char_ = '"';
  char name_value_separator_ = '=';
};

enum TDuplicates : uint8_t { dupIgnore, dupAccept, dupError };
inline constexpr std::string_view kDuplicatesNames[] = {"dupIgnore", "dupAccept", "dupError"};
constexpr TEnumNames DescribeEnum(TDuplicates) {
  return {"TDuplicates", kDuplicatesNames};
}

class TStringList;
// Compares the lines at index1 and index2 of list: <0, 0 or >0.
using TStringListSortCompare = std::function<int(TStringList* list, int index1, int index2)>;

// A string list kept in memory. With Sorted on, Add and AddObject insert in order (Duplicates
// decides about lines equal to one already there) and Find and IndexOf use binary search;
// Insert, InsertObject, Move and setting a line's text raise EStringListError "Operation not
// allowed on sorted list". Change notifications: OnChanging before and OnChange after each change,
// only outside updates. Objects are not owned unless OwnsObjects is on.
class TStringList : public TStrings {
  QL_CLASS(TStringList, TStrings)

 public:
  TStringList() = default;
  ~TStringList() override;

  int Add(std::string_view s) override;
  // On a sorted list: a line equal to s already there gives its index without adding (dupIgnore)
  // or raises EStringListError "String list does not allow duplicates" (dupError); dupAccept
  // inserts s before the lines equal to it.
  int AddObject(std::string_view s, TObject* obj) override;
  void Insert(int index, std::string_view s) override;
  void InsertObject(int index, std::string_view s, TObject* obj) override;
  void Delete(int index) override;
  void Clear() override;
  void Exchange(int index1, int index2) override;
  void Move(int cur_index, int new_index) override;
  int IndexOf(std::string_view s) const override;
  // As TStrings::Assign; an unsorted list takes another string list's lines in one copy of its
  // storage rather than line by line.
  void Assign(TPersistent* source) override;
  // Replaces the lines by lines, without objects, as one change (one OnChanging and one OnChange
  // outside an update); the list's other settings stay. A sorted list places each line as Add
  // does. The texts are moved in, not copied.
  void SetLines(std::vector<std::string> lines);

  // Binary search for s with the list's comparison (meaningful on a sorted list): true and the
  // index of the first equal line, or false and the index where s would be inserted.
  virtual bool Find(std::string_view s, int& index) const;
  // Sorts by the list's comparison, unless the list is already Sorted. The sort is stable: equal
  // lines keep their order.
  virtual void Sort();
  // Sorts with compare, which sees the list as it was before the sort and compares lines by their
  // indexes; stable; does nothing on a Sorted list.
  virtual void CustomSort(const TStringListSortCompare& compare);

  TDuplicates Duplicates() const noexcept { return duplicates_; }
  // Applies to later additions only; lines already in the list stay.
  void SetDuplicates(TDuplicates value) noexcept { duplicates_ = value; }
  bool Sorted() const noexcept { return sorted_; }
  // Switching sorting on sorts the list.
  void SetSorted(bool value);
  bool CaseSensitive() const noexcept { return case_sensitive_; }
  // A sorted list is sorted again by the new comparison.
  void SetCaseSensitive(bool value);
  bool OwnsObjects() const noexcept { return owns_objects_; }
  // When on, deleting a line or clearing or destroying the list frees the lines' objects.
  void SetOwnsObjects(bool value) noexcept { owns_objects_ = value; }

  const TNotifyEvent& OnChange() const noexcept { return on_change_; }
  void SetOnChange(TNotifyEvent event) { on_change_ = std::move(event); }
  const TNotifyEvent& OnChanging() const noexcept { return on_changing_; }
  void SetOnChanging(TNotifyEvent event) { on_changing_ = std::move(event); }

 protected:
  virtual void Changed();
  virtual void Changing();
  std::string Get(int index) const override;
  void GetInto(int index, std::string& out) const override;
  int GetCount() const override { return items_.Size(); }
  TObject* GetObject(int index) const override;
  void Put(int index, std::string_view s) override;
  void PutObject(int index, TObject* obj) override;
  void SetUpdateState(bool updating) override;
  int CompareStrings(std::string_view a, std::string_view b) const override;

 private:
  void CheckIndex(int index) const;
  void InsertItem(int index, std::string_view s, TObject* obj);
  // Sorts the items by compare of their original indexes, stably.
  void SortItems(const std::function<int(int, int)>& compare);

  internal::StringBlocks items_;
  TDuplicates duplicates_ = dupIgnore;
  bool sorted_ = false;
  bool case_sensitive_ = false;
  bool owns_objects_ = false;
  TNotifyEvent on_change_;
  TNotifyEvent on_changing_;
};

}  // namespace plat
