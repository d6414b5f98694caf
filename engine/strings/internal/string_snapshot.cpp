#include "engine/strings/internal/string_snapshot.h"

#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "ini/ini_key_order.h"
#include "platform/rtl/byte_hash_table.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/text_compare.h"

namespace ql {
namespace {

struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
using StringMap = std::unordered_map<std::string, int32_t, StringHash, std::equal_to<>>;

// The binary search over count keys: cmp(i) compares key i with the query (-1, 0 or 1). It stops
// at the first key equal to the query that it meets; when it has narrowed down to a key below the
// query, it looks at the next key once more.
template <class Cmp>
int BinarySearch(int count, const Cmp& cmp) {
  if (count == 0) return -1;
  int lo = 0;
  int hi = count - 1;
  do {
    const int mid = (lo + hi) / 2;
    const int c = cmp(mid);
    if (c == 0) return mid;
    if (c > 0) {
      hi = mid;
    } else {
      if (mid == lo) return mid + 1 < count && cmp(mid + 1) == 0 ? mid + 1 : -1;
      lo = mid;
    }
  } while (lo < hi);
  return -1;
}

// The comparisons an index was built under; its answers hold only while they are in use.
struct Stamp {
  uint64_t generation = 0;
  int code_page = 0;
  static Stamp Now() { return {plat::CollationGeneration(), plat::GetACP()}; }
  bool Current() const {
    return generation == plat::CollationGeneration() && code_page == plat::GetACP();
  }
  bool operator==(const Stamp&) const = default;
};

// Folds the ASCII letters of a text made only of printable ASCII into out (s.size() bytes);
// false for any other text.
bool FoldPrintableAscii(std::string_view s, char* out) {
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c > 0x7E) return false;
    out[i] = static_cast<char>(plat::AsciiUpper(c));
  }
  return true;
}

uint32_t Load32(const char* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

void Put32(std::string& out, uint32_t v) {
  out.append(reinterpret_cast<const char*>(&v), 4);
}

// A record of values: their number n, n end offsets, then their bytes one after another, so that
// reading a value touches one place.
void AppendRecord(std::string& out, const std::string_view* values, uint32_t n) {
  Put32(out, n);
  uint32_t end = 0;
  for (uint32_t k = 0; k < n; ++k) Put32(out, end += static_cast<uint32_t>(values[k].size()));
  for (uint32_t k = 0; k < n; ++k) out.append(values[k]);
}

uint32_t RecordCount(const char* r) {
  return Load32(r);
}

// Value lang (1-based) of a record; "" beyond its values.
std::string_view RecordValue(const char* r, int lang) {
  const uint32_t n = Load32(r);
  if (lang < 1 || static_cast<uint32_t>(lang) > n) return {};
  const char* data = r + 4 + 4 * n;
  const uint32_t begin = lang == 1 ? 0 : Load32(r + 4 * (lang - 1));
  return {data + begin, Load32(r + 4 * lang) - begin};
}

// Up to this many identifiers are found by the binary search alone: a few comparisons, where an
// index by identifier first needs the collation's printable-ASCII check (a one-time cost of tens of
// millions of instructions, which a window's own few strings at start-up should not pay).
constexpr int kMostIdentsWithoutIndex = 64;

}  // namespace

// The values of every entry: entry i's record starts at records[i] in bytes.
struct TqlStringsSnapshot::Values {
  std::string bytes;
  std::vector<uint32_t> records;

  void Add(const std::string_view* values, uint32_t n) {
    records.push_back(static_cast<uint32_t>(bytes.size()));
    AppendRecord(bytes, values, n);
  }
  const char* Record(int item) const { return bytes.data() + records[static_cast<size_t>(item)]; }
};

// Sorted keys form runs of keys that the search's comparison calls equal, and every text equal to
// a run's keys (the search meets keys below, equal and above it alike) gets the same answer: the
// item the search returns for the run's first key. An index keeps one class per run: a member
// whose key identifies it, and the answer. Its table finds a class by the key's bytes; the class's
// record in `arena` holds the answer, the key (32-bit length, bytes) and the answer's values, so a
// hit reads one record.
struct TqlStringsSnapshot::HashIndex {
  Stamp stamp;
  std::vector<std::pair<int32_t, int32_t>> classes;  // key item, answer
  plat::TByteHashTable table;
  std::string arena;

  int32_t AnswerAt(uint32_t ref) const { return static_cast<int32_t>(Load32(arena.data() + ref)); }
  std::string_view KeyAt(uint32_t ref) const {
    return {arena.data() + ref + 8, Load32(arena.data() + ref + 4)};
  }
  const char* ValuesAt(uint32_t ref) const {
    return arena.data() + ref + 8 + Load32(arena.data() + ref + 4);
  }
  // Adds a class with its key and the answer's values.
  void AddClass(std::string_view key, int32_t answer, const char* answer_record) {
    const uint32_t ref = static_cast<uint32_t>(arena.size());
    Put32(arena, static_cast<uint32_t>(answer));
    Put32(arena, static_cast<uint32_t>(key.size()));
    arena.append(key);
    // Copies the answer's record as it is: count, ends, bytes.
    const uint32_t n = RecordCount(answer_record);
    const uint32_t size = 4 + 4 * n + (n == 0 ? 0 : Load32(answer_record + 4 * n));
    arena.append(answer_record, size);
    table.Insert(plat::HashBytes(key), ref, [&](uint32_t other) { return KeyAt(other) == key; });
  }
};

// By identifier (AnsiCompareText). A class's key is the folded identifier of a printable ASCII
// member, used when the collation treats printable ASCII as folded bytes; every other query finds
// its run by the collation's sort key.
struct TqlStringsSnapshot::IdentIndex : HashIndex {
  bool ascii_folds = false;
  // Some identifier is not printable ASCII, so a printable ASCII query absent from the table may
  // still equal one.
  bool has_other = false;
  std::vector<std::pair<int32_t, int32_t>> runs;  // first item of a run, answer
  const std::vector<std::string>* idents = nullptr;

  mutable std::once_flag by_key_once;
  mutable StringMap by_key;
  const StringMap& ByKey() const {
    std::call_once(by_key_once, [this] {
      by_key.reserve(runs.size());
      for (auto [first, answer] : runs) {
        by_key.emplace(plat::AnsiCompareTextKey((*idents)[static_cast<size_t>(first)]), answer);
      }
    });
    return by_key;
  }
};

// By the text of language SortColumn (AnsiCompareStr): texts are equal only when their bytes are,
// so a class's key is the run's text.
struct TqlStringsSnapshot::TextIndex : HashIndex {};

TqlStringsSnapshot::TqlStringsSnapshot(Entries entries, int sort_column)
    : count_(static_cast<int>(entries.idents.size())), sort_column_(sort_column) {
  idents_ = std::make_shared<const std::vector<std::string>>(std::move(entries.idents));
  auto values = std::make_shared<Values>();
  values->records.reserve(static_cast<size_t>(count_));
  std::vector<std::string_view> line;
  for (int i = 0; i < count_; ++i) {
    line.assign(entries.values.begin() + entries.first[static_cast<size_t>(i)],
                entries.values.begin() + entries.first[static_cast<size_t>(i) + 1]);
    values->Add(line.data(), static_cast<uint32_t>(line.size()));
  }
  values_ = std::move(values);
  if (count_ == 0) return;
  if (sort_column_ == 0) {
    if (count_ > kMostIdentsWithoutIndex) BuildIdentIndex();
  } else {
    BuildTextIndex();
  }
}

TqlStringsSnapshot::~TqlStringsSnapshot() = default;

void TqlStringsSnapshot::BuildIdentIndex() {
  const Stamp stamp = Stamp::Now();
  auto ix = std::make_shared<IdentIndex>();
  ix->stamp = stamp;
  ix->idents = idents_.get();
  const auto& idents = *idents_;
  // The key order gives the signs AnsiCompareText gives, with a fast path for printable ASCII;
  // each identifier's eligibility for it is worked out once.
  const std::shared_ptr<const IniKeyOrder> order = IniKeyOrder::Current();
  std::vector<char> fast(static_cast<size_t>(count_));
  for (int i = 0; i < count_; ++i) {
    fast[static_cast<size_t>(i)] = order->IsFast(idents[static_cast<size_t>(i)]);
  }
  auto compare = [&](int a, int b) {
    return order->Compare(idents[static_cast<size_t>(a)], fast[static_cast<size_t>(a)],
                          idents[static_cast<size_t>(b)], fast[static_cast<size_t>(b)]);
  };
  ix->runs.push_back({0, 0});
  for (int i = 1; i < count_; ++i) {
    const int c = compare(i - 1, i);
    if (c > 0) return;  // not in order: the binary search runs
    if (c != 0) ix->runs.push_back({i, 0});
  }
  ix->ascii_folds = plat::AnsiCompareTextFoldsPrintableAscii();
  std::string folded;
  for (size_t r = 0; r < ix->runs.size(); ++r) {
    auto& [first, answer] = ix->runs[r];
    // What BinarySearchIdent answers for the run's identifier.
    answer = BinarySearch(count_, [&, f = first](int i) { return compare(i, f); });
    const int end = r + 1 < ix->runs.size() ? ix->runs[r + 1].first : count_;
    bool has_class = false;
    for (int i = first; i < end; ++i) {
      const std::string& ident = idents[static_cast<size_t>(i)];
      folded.resize(ident.size());
      if (!FoldPrintableAscii(ident, folded.data())) {
        ix->has_other = true;
      } else if (ix->ascii_folds && !has_class) {
        ix->classes.push_back({i, answer});
        has_class = true;
      }
    }
  }
  FillIdentTable(*ix);
  if (ix->stamp == Stamp::Now()) ident_index_ = std::move(ix);
}

void TqlStringsSnapshot::FillIdentTable(IdentIndex& ix) const {
  ix.table = plat::TByteHashTable(ix.classes.size());
  ix.arena.clear();
  std::string folded;
  for (auto [key_item, answer] : ix.classes) {
    const std::string& ident = (*idents_)[static_cast<size_t>(key_item)];
    folded.resize(ident.size());
    FoldPrintableAscii(ident, folded.data());
    ix.AddClass(folded, answer, values_->Record(answer));
  }
}

void TqlStringsSnapshot::BuildTextIndex() {
  const Stamp stamp = Stamp::Now();
  auto ix = std::make_shared<TextIndex>();
  ix->stamp = stamp;
  for (int i = 1; i < count_; ++i) {
    if (plat::AnsiCompareStr(Key(i - 1), Key(i)) > 0) return;  // not in order
  }
  for (int i = 0; i < count_; ++i) {
    if (i > 0 && Key(i) == Key(i - 1)) continue;
    ix->classes.push_back({i, BinarySearchText(Key(i))});
  }
  FillTextTable(*ix);
  if (ix->stamp == Stamp::Now()) text_index_ = std::move(ix);
}

void TqlStringsSnapshot::FillTextTable(TextIndex& ix) const {
  ix.table = plat::TByteHashTable(ix.classes.size());
  ix.arena.clear();
  for (auto [key_item, answer] : ix.classes)
    ix.AddClass(Key(key_item), answer, values_->Record(answer));
}

int TqlStringsSnapshot::ValueCount(int item) const {
  return static_cast<int>(RecordCount(values_->Record(item)));
}

std::string_view TqlStringsSnapshot::Value(int item, int lang) const {
  return RecordValue(values_->Record(item), lang);
}

std::string_view TqlStringsSnapshot::Key(int item) const {
  return Value(item, sort_column_);
}

std::string_view TqlStringsSnapshot::ValueOf(int item, const char* record, int lang) const {
  return RecordValue(record != nullptr ? record : values_->Record(item), lang);
}

int TqlStringsSnapshot::BinarySearchIdent(std::string_view name) const {
  const auto& idents = *idents_;
  return BinarySearch(
      count_, [&](int i) { return plat::AnsiCompareText(idents[static_cast<size_t>(i)], name); });
}

int TqlStringsSnapshot::BinarySearchText(std::string_view text) const {
  return BinarySearch(count_, [&](int i) { return plat::AnsiCompareStr(Key(i), text); });
}

bool TqlStringsSnapshot::IdentIndexed() const noexcept {
  return ident_index_ != nullptr && ident_index_->stamp.Current();
}

bool TqlStringsSnapshot::TextIndexed() const noexcept {
  return text_index_ != nullptr && text_index_->stamp.Current();
}

int TqlStringsSnapshot::FindIdent(std::string_view name, const char** record) const {
  *record = nullptr;
  const IdentIndex* ix = ident_index_.get();
  if (ix == nullptr || !ix->stamp.Current()) return BinarySearchIdent(name);
  if (ix->ascii_folds) {
    char local[128];
    std::string heap;
    char* buffer = local;
    if (name.size() > sizeof local) {
      heap.resize(name.size());
      buffer = heap.data();
    }
    if (FoldPrintableAscii(name, buffer)) {
      const std::string_view folded(buffer, name.size());
      const uint32_t ref = ix->table.Find(plat::HashBytes(folded),
                                          [&](uint32_t r) { return ix->KeyAt(r) == folded; });
      if (ref != plat::TByteHashTable::kNone) {
        *record = ix->ValuesAt(ref);
        return ix->AnswerAt(ref);
      }
      if (!ix->has_other) return -1;
    }
  }
  const StringMap& by_key = ix->ByKey();
  auto it = by_key.find(std::string_view(plat::AnsiCompareTextKey(name)));
  return it == by_key.end() ? -1 : it->second;
}

int TqlStringsSnapshot::FindText(std::string_view text, const char** record) const {
  *record = nullptr;
  const TextIndex* ix = text_index_.get();
  if (ix == nullptr || !ix->stamp.Current()) return BinarySearchText(text);
  const uint32_t ref =
      ix->table.Find(plat::HashBytes(text), [&](uint32_t r) { return ix->KeyAt(r) == text; });
  if (ref == plat::TByteHashTable::kNone) return -1;
  *record = ix->ValuesAt(ref);
  return ix->AnswerAt(ref);
}

int TqlStringsSnapshot::SearchIdent(std::string_view name) const {
  const char* record;
  return FindIdent(name, &record);
}

int TqlStringsSnapshot::SearchText(std::string_view text) const {
  const char* record;
  return FindText(text, &record);
}

std::string TqlStringsSnapshot::ValueOfIdent(std::string_view name, int lang) const {
  const char* record;
  const int item = FindIdent(name, &record);
  return item < 0 ? std::string() : std::string(ValueOf(item, record, lang));
}

bool TqlStringsSnapshot::FindTranslation(std::string_view text, int lang, std::string_view& value,
                                         std::string_view& first_language) const {
  const char* record;
  const int item = FindText(text, &record);
  if (item < 0) return false;
  value = ValueOf(item, record, lang);
  first_language = ValueOf(item, record, 1);
  return true;
}

std::string TqlStringsSnapshot::TranslateText(std::string_view text, int lang,
                                              const TqlPseudoTranslateHook* hook) const {
  std::string_view value, first;
  if (!FindTranslation(text, lang, value, first)) return std::string(text);
  if (value.empty() && lang > 1 && hook != nullptr && *hook) return (*hook)(first);
  return std::string(value);
}

std::shared_ptr<const TqlStringsSnapshot> TqlStringsSnapshot::WithValue(
    int item, int lang, std::string_view value) const {
  std::shared_ptr<TqlStringsSnapshot> copy(new TqlStringsSnapshot(*this));
  if (item < 0 || item >= count_ || lang < 1 || lang > ValueCount(item)) return copy;
  auto values = std::make_shared<Values>();
  values->records.reserve(static_cast<size_t>(count_));
  std::vector<std::string_view> line;
  for (int i = 0; i < count_; ++i) {
    line.clear();
    for (int k = 1; k <= ValueCount(i); ++k) line.push_back(Value(i, k));
    if (i == item) line[static_cast<size_t>(lang) - 1] = value;
    values->Add(line.data(), static_cast<uint32_t>(line.size()));
  }
  copy->values_ = std::move(values);
  // The classes' records carry their answers' values: an index whose answers include the item
  // gets fresh records; an edit of the text search's key needs the text index built afresh.
  if (ident_index_ != nullptr) {
    for (auto [key_item, answer] : ident_index_->classes) {
      if (answer != item) continue;
      auto ix = std::make_shared<IdentIndex>();
      ix->stamp = ident_index_->stamp;
      ix->ascii_folds = ident_index_->ascii_folds;
      ix->has_other = ident_index_->has_other;
      ix->runs = ident_index_->runs;
      ix->idents = ident_index_->idents;
      ix->classes = ident_index_->classes;
      copy->FillIdentTable(*ix);
      copy->ident_index_ = std::move(ix);
      break;
    }
  }
  if (text_index_ != nullptr || lang == sort_column_) {
    copy->text_index_.reset();
    if (lang == sort_column_) {
      copy->BuildTextIndex();
    } else {
      auto ix = std::make_shared<TextIndex>();
      ix->stamp = text_index_->stamp;
      ix->classes = text_index_->classes;
      copy->FillTextTable(*ix);
      copy->text_index_ = std::move(ix);
    }
  }
  return copy;
}

namespace {
std::atomic<uint64_t> g_next_slot_id{1};
}  // namespace

TqlStringsSnapshotSlot::TqlStringsSnapshotSlot() : id_(g_next_slot_id.fetch_add(1)) {}

std::shared_ptr<const TqlStringsSnapshot> TqlStringsSnapshotSlot::Load() const {
  std::lock_guard lock(mutex_);
  return snapshot_;
}

void TqlStringsSnapshotSlot::Publish(std::shared_ptr<const TqlStringsSnapshot> snapshot) {
  {
    std::lock_guard lock(mutex_);
    snapshot_.swap(snapshot);
  }
  // After the swap: a reader that sees the new count loads this snapshot or a later one. The
  // replaced snapshot is released here, outside the lock.
  publications_.fetch_add(1, std::memory_order_release);
}

std::shared_ptr<const TqlPseudoTranslateHook> TqlStringsSnapshotSlot::Hook() const {
  std::lock_guard lock(mutex_);
  return hook_;
}

void TqlStringsSnapshotSlot::SetHook(std::shared_ptr<const TqlPseudoTranslateHook> hook) {
  std::lock_guard lock(mutex_);
  hook_.swap(hook);
}

const std::shared_ptr<const TqlStringsSnapshot>& TqlStringsSnapshotSlot::Current() const {
  struct Cached {
    uint64_t slot_id = 0;
    uint64_t publications = 0;
    std::shared_ptr<const TqlStringsSnapshot> snapshot;
  };
  thread_local Cached cache[4];
  thread_local unsigned next_victim = 0;
  const uint64_t publications = publications_.load(std::memory_order_acquire);
  for (Cached& c : cache) {
    if (c.slot_id != id_) continue;
    if (c.publications != publications) {
      c.snapshot = Load();
      c.publications = publications;
    }
    return c.snapshot;
  }
  Cached& c = cache[next_victim++ % 4];
  c.slot_id = id_;
  c.publications = publications;
  c.snapshot = Load();
  return c.snapshot;
}

std::string TqlStringsSnapshotSlot::ValueOfIdent(std::string_view name, int lang) const {
  const TqlStringsSnapshot* snapshot = Current().get();
  return snapshot == nullptr ? std::string() : snapshot->ValueOfIdent(name, lang);
}

std::string TqlStringsSnapshotSlot::TranslateText(std::string_view text, int lang) const {
  const std::shared_ptr<const TqlStringsSnapshot>& cached = Current();
  const TqlStringsSnapshot* snapshot = cached.get();
  if (snapshot == nullptr) return std::string(text);
  std::string_view value, first;
  if (!snapshot->FindTranslation(text, lang, value, first)) return std::string(text);
  if (value.empty() && lang > 1) {
    std::shared_ptr<const TqlPseudoTranslateHook> hook = Hook();
    if (hook != nullptr && *hook) {
      // The hook may read through slots itself and so replace this thread's cached snapshot;
      // `first` points into it.
      std::shared_ptr<const TqlStringsSnapshot> keep = cached;
      return (*hook)(first);
    }
  }
  return std::string(value);
}

}  // namespace ql
