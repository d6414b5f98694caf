/*
 * Implements the string lists. TStrings builds adding, moving, exchanging, name=value access, text
 * and delimited-text conversion, and streaming from its virtual primitives, so a descendant mainly
 * supplies storage. Multi-step changes run inside BeginUpdate/EndUpdate, whose counter calls
 * SetUpdateState only on entering and leaving the outermost update. TStringList stores text and
 * object pairs in items_, sends Changing before and Changed after each edit, and keeps its lines
 * in Find's binary-search order when sorted_. It frees the objects it holds when owns_objects_ is
 * set, and it overrides the generic paths with direct operations on items_.
 */
#include "platform/classes/strings.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "platform/classes/file_stream.h"
#include "platform/classes/streams.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/text_compare.h"

namespace plat {

namespace {

// Bytes up to 0x20 separate items of delimited text (and force quoting on output).
bool IsBlankOrControl(char c) {
  return static_cast<unsigned char>(c) <= ' ';
}

// The text up to its first NUL byte: the platform's texts end there.
std::string_view UpToNul(std::string_view text) {
  const std::size_t nul = text.find('\0');
  return nul == std::string_view::npos ? text : text.substr(0, nul);
}

std::string QuotedString(std::string_view s, char quote) {
  std::string result;
  result.reserve(s.size() + 2);
  result += quote;
  for (char c : s) {
    result += c;
    // Each quote inside is doubled: with quote '"', a"b becomes "a""b", which ExtractQuoted reads
    // back as a"b.
    if (c == quote) result += quote;
  }
  result += quote;
  return result;
}

// Reads the quoted item that starts at text[pos] (the quote character): returns the unquoted text
// and leaves pos after the closing quote, or at the end when the quote is not closed.
std::string ExtractQuoted(std::string_view text, std::size_t& pos, char quote) {
  std::string result;
  ++pos;
  while (pos < text.size()) {
    const std::size_t next = text.find(quote, pos);
    // With no closing quote, the loop stops and the rest of the text from pos becomes the item.
    if (next == std::string_view::npos) break;
    result.append(text.substr(pos, next - pos));
    pos = next + 1;
    if (pos < text.size() && text[pos] == quote) {
      result += quote;  // a doubled quote stands for one
      ++pos;
    } else {
      return result;
    }
  }
  result.append(text.substr(pos));
  pos = text.size();
  return result;
}

// Runs body inside one update of list; the update ends also when body raises.
template <class Body>
void WithinUpdate(TStrings& list, Body&& body) {
  list.BeginUpdate();
  try {
    body();
  } catch (...) {
    list.EndUpdate();
    throw;
  }
  list.EndUpdate();
}

constexpr std::string_view kSortedListError = "Operation not allowed on sorted list";
constexpr std::string_view kDuplicateString = "String list does not allow duplicates";

}  // namespace

// ---- TStrings ----

TClass TStrings::StaticClass() {
  return DefineClass<TStrings>("TStrings");
}

void TStrings::IndexError(int index) {
  throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

int TStrings::Add(std::string_view s) {
  const int index = GetCount();
  Insert(index, s);
  return index;
}

int TStrings::AddObject(std::string_view s, TObject* obj) {
  const int index = Add(s);
  PutObject(index, obj);
  return index;
}

void TStrings::AddStrings(const TStrings* strings) {
  // Adding a list to itself adds its lines as they were before.
  std::vector<std::pair<std::string, TObject*>> copy;
  const int count = strings->Count();
  copy.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) copy.emplace_back(strings->Get(i), strings->GetObject(i));
  WithinUpdate(*this, [&] {
    for (const auto& [s, obj] : copy) AddObject(s, obj);
  });
}

void TStrings::InsertObject(int index, std::string_view s, TObject* obj) {
  Insert(index, s);
  PutObject(index, obj);
}

void TStrings::Put(int index, std::string_view s) {
  // This generic replacement reads the object first and reattaches it through InsertObject, so
  // only the text changes.
  TObject* obj = GetObject(index);
  Delete(index);
  InsertObject(index, s, obj);
}

void TStrings::Exchange(int index1, int index2) {
  WithinUpdate(*this, [&] {
    const std::string s1 = Get(index1);
    const std::string s2 = Get(index2);
    TObject* o1 = GetObject(index1);
    TObject* o2 = GetObject(index2);
    // Put keeps each index's old object, so the two PutObject calls after it are what swap the
    // objects.
    Put(index1, s2);
    Put(index2, s1);
    PutObject(index1, o2);
    PutObject(index2, o1);
  });
}

void TStrings::Move(int cur_index, int new_index) {
  if (cur_index == new_index) return;
  WithinUpdate(*this, [&] {
    const std::string s = Get(cur_index);
    TObject* obj = GetObject(cur_index);
    // new_index counts positions after the removal: for a, b, c, Move(0, 2) gives b, c, a.
    Delete(cur_index);
    InsertObject(new_index, s, obj);
  });
}

int TStrings::IndexOf(std::string_view s) const {
  const int count = GetCount();
  for (int i = 0; i < count; ++i) {
    // Lines are matched by CompareStrings, which is case-insensitive in the base; descendants may
    // override it.
    if (CompareStrings(Get(i), s) == 0) return i;
  }
  return -1;
}

int TStrings::IndexOfName(std::string_view name) const {
  const int count = GetCount();
  for (int i = 0; i < count; ++i) {
    const std::string line = Get(i);
    // Only the first separator splits the line: with '=', the line "a=b=c" has name "a" and value
    // "b=c". A line without the separator has no name and never matches.
    const std::size_t sep = line.find(name_value_separator_);
    if (sep != std::string::npos &&
        CompareStrings(std::string_view(line).substr(0, sep), name) == 0) {
      return i;
    }
  }
  return -1;
}

int TStrings::IndexOfObject(const TObject* obj) const {
  const int count = GetCount();
  for (int i = 0; i < count; ++i) {
    if (GetObject(i) == obj) return i;
  }
  return -1;
}

bool TStrings::Equals(const TStrings* strings) const {
  const int count = GetCount();
  if (count != strings->GetCount()) return false;
  for (int i = 0; i < count; ++i) {
    // Texts are compared exactly, without CompareStrings, and the objects are ignored.
    if (Get(i) != strings->Get(i)) return false;
  }
  return true;
}

void TStrings::Assign(TPersistent* source) {
  if (auto* other = As<TStrings>(source)) {
    // Assigning a list to itself would first Clear the source, so it does nothing.
    if (other == this) return;
    WithinUpdate(*this, [&] {
      Clear();
      delimiter_ = other->delimiter_;
      quote_char_ = other->quote_char_;
      name_value_separator_ = other->name_value_separator_;
      AddStrings(other);
    });
    return;
  }
  // When source is not a string list, the base asks source->AssignTo, which raises EConvertError
  // unless the source's class handles this pair.
  TPersistent::Assign(source);
}

std::string TStrings::Names(int index) const {
  const std::string line = Get(index);
  const std::size_t sep = line.find(name_value_separator_);
  return sep == std::string::npos ? std::string() : line.substr(0, sep);
}

std::string TStrings::Values(std::string_view name) const {
  const int index = IndexOfName(name);
  // An absent name and a name with an empty value both give "".
  return index >= 0 ? ValueFromIndex(index) : std::string();
}

std::string TStrings::ValueFromIndex(int index) const {
  const std::string line = Get(index);
  const std::size_t sep = line.find(name_value_separator_);
  return sep == std::string::npos ? std::string() : line.substr(sep + 1);
}

void TStrings::SetValues(std::string_view name, std::string_view value) {
  int index = IndexOfName(name);
  // An empty value removes the line instead of storing "name=": with '=', SetValues("k", "v") adds
  // or replaces k=v, and SetValues("k", "") deletes it.
  if (!value.empty()) {
    std::string line(name);
    line += name_value_separator_;
    line += value;
    if (index < 0) {
      Add(line);
    } else {
      Put(index, line);
    }
  } else if (index >= 0) {
    Delete(index);
  }
}

std::string TStrings::GetTextStr() const {
  const int count = GetCount();
  std::string result;
  for (int i = 0; i < count; ++i) {
    result += Get(i);
    // Every line, the last one too, ends in CR LF, so SetTextStr reads the result back as the same
    // lines.
    result += "\r\n";
  }
  return result;
}

void TStrings::SetTextStr(std::string_view text) {
  text = UpToNul(text);
  WithinUpdate(*this, [&] {
    Clear();
    std::size_t pos = 0;
    while (pos < text.size()) {
      // CR LF, a lone CR and a lone LF each end a line. A final terminator adds no empty line, but
      // two in a row do: "a\n\nb" gives a, "" and b.
      const std::size_t end = text.find_first_of("\r\n", pos);
      if (end == std::string_view::npos) {
        Add(text.substr(pos));
        break;
      }
      Add(text.substr(pos, end - pos));
      pos = end;
      if (text[pos] == '\r') ++pos;
      if (pos < text.size() && text[pos] == '\n') ++pos;
    }
  });
}

std::string TStrings::DelimitedText() const {
  return JoinDelimited(delimiter_, quote_char_);
}

void TStrings::SetDelimitedText(std::string_view text) {
  SplitDelimited(text, delimiter_, quote_char_);
}

std::string TStrings::CommaText() const {
  return JoinDelimited(',', '"');
}

void TStrings::SetCommaText(std::string_view text) {
  SplitDelimited(text, ',', '"');
}

std::string TStrings::JoinDelimited(char delimiter, char quote) const {
  const int count = GetCount();
  // A single empty line would otherwise give "", which SplitDelimited reads as no lines at all;
  // writing two quote characters keeps it as one empty item.
  if (count == 1 && Get(0).empty()) return std::string(2, quote);
  std::string result;
  for (int i = 0; i < count; ++i) {
    const std::string line = Get(i);
    const std::string_view scanned = UpToNul(line);
    // Only the text before a NUL is scanned, but the whole line is written. With ',' and '"', the
    // lines a b and c give "a b",c.
    const bool needs_quotes = std::any_of(scanned.begin(), scanned.end(), [=](char c) {
      return IsBlankOrControl(c) || c == quote || c == delimiter;
    });
    if (i > 0) result += delimiter;
    result += needs_quotes ? QuotedString(line, quote) : line;
  }
  return result;
}

void TStrings::SplitDelimited(std::string_view text, char delimiter, char quote) {
  text = UpToNul(text);
  auto skip_blanks = [&text](std::size_t& pos) {
    while (pos < text.size() && IsBlankOrControl(text[pos])) ++pos;
  };
  WithinUpdate(*this, [&] {
    Clear();
    std::size_t pos = 0;
    skip_blanks(pos);
    // Blanks and control bytes separate items just as the delimiter does, so unquoted a b splits
    // into a and b; only a quoted item keeps its blanks.
    while (pos < text.size()) {
      if (text[pos] == quote) {
        Add(ExtractQuoted(text, pos, quote));
      } else {
        const std::size_t start = pos;
        while (pos < text.size() && !IsBlankOrControl(text[pos]) && text[pos] != delimiter) ++pos;
        Add(text.substr(start, pos - start));
      }
      skip_blanks(pos);
      if (pos < text.size() && text[pos] == delimiter) {
        // A delimiter that is the last byte of the text adds one empty item: a, "b ""c""", gives
        // a, b "c" and "".
        if (pos + 1 == text.size()) Add("");
        ++pos;
        skip_blanks(pos);
      }
    }
  });
}

void TStrings::BeginUpdate() {
  // SetUpdateState runs before the count rises here and after it falls in EndUpdate, so it runs
  // while the count is 0, and only for the outermost pair.
  if (update_count_ == 0) SetUpdateState(true);
  ++update_count_;
}

void TStrings::EndUpdate() {
  --update_count_;
  if (update_count_ == 0) SetUpdateState(false);
}

int TStrings::CompareStrings(std::string_view a, std::string_view b) const {
  return AnsiCompareText(a, b);
}

void TStrings::LoadFromStream(TStream* stream) {
  // The text is read from the stream's current position to its end. A negative remainder gives an
  // empty buffer, and a short Read trims the text to the bytes that arrived.
  const int64_t size = stream->Size() - stream->Position();
  std::string text(static_cast<std::size_t>(std::max<int64_t>(size, 0)), '\0');
  const int64_t read = stream->Read(text.data(), static_cast<int64_t>(text.size()));
  text.resize(static_cast<std::size_t>(read));
  SetTextStr(text);
}

void TStrings::SaveToStream(TStream* stream) const {
  const std::string text = GetTextStr();
  // WriteBuffer raises EWriteError when the stream takes fewer bytes than the text holds.
  stream->WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
}

void TStrings::LoadFromFile(const std::string& file_name) {
  TFileStream stream(file_name, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(&stream);
}

void TStrings::SaveToFile(const std::string& file_name) const {
  TFileStream stream(file_name, fmCreate);
  SaveToStream(&stream);
}

// ---- TStringList ----

TClass TStringList::StaticClass() {
  return DefineClass<TStringList>("TStringList");
}

TStringList::~TStringList() {
  on_change_.Clear();
  on_changing_.Clear();
  // Objects are freed only when the list owns them; otherwise they are left to whoever holds them.
  if (owns_objects_) {
    for (int i = 0; i < items_.Size(); ++i) TObject::Free(items_.At(i).object);
  }
}

void TStringList::Changed() {
  // While UpdateCount() is above 0 these send nothing; SetUpdateState calls them at count 0,
  // giving one Changing at the start of an outermost update and one Changed at its end.
  if (UpdateCount() == 0) on_change_(this);
}

void TStringList::Changing() {
  if (UpdateCount() == 0) on_changing_(this);
}

void TStringList::SetUpdateState(bool updating) {
  if (updating) {
    Changing();
  } else {
    Changed();
  }
}

void TStringList::CheckIndex(int index) const {
  // Any index outside 0..Size()-1 raises EStringListError "List index out of bounds (n)".
  if (index < 0 || index >= items_.Size()) IndexError(index);
}

std::string TStringList::Get(int index) const {
  CheckIndex(index);
  return items_.At(index).text;
}

void TStringList::GetInto(int index, std::string& out) const {
  CheckIndex(index);
  out.assign(items_.At(index).text);
}

TObject* TStringList::GetObject(int index) const {
  CheckIndex(index);
  return items_.At(index).object;
}

void TStringList::Put(int index, std::string_view s) {
  // Changing a text in place could break the order that Find relies on, so a sorted list refuses
  // it.
  if (sorted_) throw EStringListError(std::string(kSortedListError));
  CheckIndex(index);
  Changing();
  items_.At(index).text.assign(s);
  Changed();
}

void TStringList::PutObject(int index, TObject* obj) {
  CheckIndex(index);
  Changing();
  items_.At(index).object = obj;
  Changed();
}

int TStringList::Add(std::string_view s) {
  return AddObject(s, nullptr);
}

int TStringList::AddObject(std::string_view s, TObject* obj) {
  int index = items_.Size();
  // In a sorted list, Find sets index to the first line not less than s, which is where the new
  // line goes; an unsorted list keeps index at Size() and appends.
  if (sorted_ && Find(s, index)) {
    switch (duplicates_) {
      // dupIgnore returns the index of the equal line already there and adds nothing; dupAccept
      // falls through and inserts before the equal lines.
      case dupIgnore:
        return index;
      case dupError:
        throw EStringListError(std::string(kDuplicateString));
      case dupAccept:
        break;
    }
  }
  InsertItem(index, s, obj);
  return index;
}

void TStringList::Assign(TPersistent* source) {
  auto* other = As<TStringList>(source);
  // A sorted list places each line; an unsorted one appends them in order, which one copy of the
  // other's storage does at once.
  if (other == nullptr || other == this || sorted_) {
    TStrings::Assign(source);
    return;
  }
  std::vector<internal::StringItem> items;
  items.reserve(static_cast<std::size_t>(other->items_.Size()));
  for (int i = 0; i < other->items_.Size(); ++i) items.push_back(other->items_.At(i));
  WithinUpdate(*this, [&] {
    Clear();
    SetDelimiter(other->Delimiter());
    SetQuoteChar(other->QuoteChar());
    SetNameValueSeparator(other->NameValueSeparator());
    // This return leaves only the lambda, so WithinUpdate still ends the update.
    if (items.empty()) return;
    Changing();
    items_.Assign(std::move(items));
    Changed();
  });
}

void TStringList::SetLines(std::vector<std::string> lines) {
  // A sorted list places each line through Add, so its duplicates rule applies; an unsorted list
  // hands the vector to items_ in one step.
  if (sorted_) {
    WithinUpdate(*this, [&] {
      Clear();
      for (const std::string& line : lines) Add(line);
    });
    return;
  }
  WithinUpdate(*this, [&] {
    Clear();
    if (lines.empty()) return;
    Changing();
    items_.AssignTexts(std::move(lines));
    Changed();
  });
}

void TStringList::Insert(int index, std::string_view s) {
  InsertObject(index, s, nullptr);
}

void TStringList::InsertObject(int index, std::string_view s, TObject* obj) {
  if (sorted_) throw EStringListError(std::string(kSortedListError));
  // An index equal to the size is accepted and appends the line.
  if (index < 0 || index > items_.Size()) IndexError(index);
  InsertItem(index, s, obj);
}

// There is no sorted or range check here: AddObject reaches this with an index that Find chose.
void TStringList::InsertItem(int index, std::string_view s, TObject* obj) {
  Changing();
  items_.Insert(index, internal::StringItem{std::string(s), obj});
  Changed();
}

void TStringList::Delete(int index) {
  CheckIndex(index);
  Changing();
  TObject* obj = items_.At(index).object;
  // The item leaves the list before its object is freed, so anything the object's destruction does
  // sees the list without it.
  items_.Erase(index);
  if (owns_objects_) TObject::Free(obj);
  Changed();
}

void TStringList::Clear() {
  // An empty list returns without sending Changing or Changed.
  if (items_.Size() == 0) return;
  Changing();
  // All items are moved out first, so owned objects are freed only once the list is already empty.
  std::vector<internal::StringItem> items = items_.TakeAll();
  if (owns_objects_) {
    for (internal::StringItem& item : items) TObject::Free(item.object);
  }
  Changed();
}

void TStringList::Exchange(int index1, int index2) {
  CheckIndex(index1);
  CheckIndex(index2);
  Changing();
  std::swap(items_.At(index1), items_.At(index2));
  Changed();
}

void TStringList::Move(int cur_index, int new_index) {
  if (cur_index == new_index) return;
  if (sorted_) throw EStringListError(std::string(kSortedListError));
  CheckIndex(cur_index);
  // Both indexes are checked against the size before the removal, so new_index may be Size()-1,
  // which moves the item to the end.
  CheckIndex(new_index);
  Changing();
  internal::StringItem item = std::move(items_.At(cur_index));
  items_.Erase(cur_index);
  items_.Insert(new_index, std::move(item));
  Changed();
}

int TStringList::CompareStrings(std::string_view a, std::string_view b) const {
  // case_sensitive_ chooses the comparison that Find, IndexOf and Sort all use.
  return case_sensitive_ ? AnsiCompareStr(a, b) : AnsiCompareText(a, b);
}

bool TStringList::Find(std::string_view s, int& index) const {
  // This binary search needs the list ordered by CompareStrings. On a miss, index is the insertion
  // point: in a, c, Find("b") sets index to 1 and returns false.
  index =
      items_.LowerBound([this, s](const std::string& item) { return CompareStrings(item, s) < 0; });
  return index < items_.Size() && CompareStrings(items_.At(index).text, s) == 0;
}

int TStringList::IndexOf(std::string_view s) const {
  // An unsorted list has no order for Find, so it falls back to the linear scan.
  if (!sorted_) return TStrings::IndexOf(s);
  int index;
  return Find(s, index) ? index : -1;
}

void TStringList::SortItems(const std::function<int(int, int)>& compare) {
  std::vector<int> order(static_cast<std::size_t>(items_.Size()));
  // A permutation of indices is sorted, since compare receives indices; stable_sort keeps lines
  // that compare equal in their present order.
  std::iota(order.begin(), order.end(), 0);
  // The comparison reads the list, so it stays untouched until the order is known.
  std::stable_sort(order.begin(), order.end(),
                   [&compare](int a, int b) { return compare(a, b) < 0; });
  // Only now are the items taken out and rebuilt: order[k] is the old index of the line that ends
  // up at position k.
  std::vector<internal::StringItem> items = items_.TakeAll();
  std::vector<internal::StringItem> sorted;
  sorted.reserve(items.size());
  for (int i : order) sorted.push_back(std::move(items[static_cast<std::size_t>(i)]));
  items_.Assign(std::move(sorted));
}

void TStringList::Sort() {
  CustomSort([](TStringList* list, int a, int b) {
    return list->CompareStrings(list->items_.At(a).text, list->items_.At(b).text);
  });
}

void TStringList::CustomSort(const TStringListSortCompare& compare) {
  // A sorted list is already in order and cannot be rearranged, and a list of 0 or 1 lines has
  // nothing to sort.
  if (sorted_ || items_.Size() <= 1) return;
  Changing();
  try {
    SortItems([this, &compare](int a, int b) { return compare(this, a, b); });
  } catch (...) {
    // Changed is sent also when compare raises, matching the Changing above; the items are still
    // in their old order, because SortItems moves them only after the sort has finished.
    Changed();
    throw;
  }
  Changed();
}

void TStringList::SetSorted(bool value) {
  if (sorted_ == value) return;
  // Sort runs before sorted_ is set, since CustomSort skips a list already marked sorted; turning
  // sorting off keeps the present order.
  if (value) Sort();
  sorted_ = value;
}

void TStringList::SetCaseSensitive(bool value) {
  if (case_sensitive_ == value) return;
  case_sensitive_ = value;
  if (sorted_) {
    // sorted_ is cleared for the Sort call so that CustomSort does not skip the list, then set
    // again once the lines follow the new comparison.
    sorted_ = false;
    Sort();
    sorted_ = true;
  }
}

}  // namespace plat
