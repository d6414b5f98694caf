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

bool IsPrintableAscii(std::string_view s) {
  for (const char ch : s) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

// Whether two printable ASCII texts are equal with their ASCII letters folded.
bool SameFolded(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (plat::AsciiUpper(static_cast<unsigned char>(a[i])) !=
        plat::AsciiUpper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// Up to this many identifiers are found by the binary search alone: a few comparisons, where an
// index by identifier first needs the collation's printable-ASCII check (a one-time cost of tens of
// millions of instructions, which a window's own few strings at start-up should not pay).
constexpr int kMostIdentsWithoutIndex = 64;

}  // namespace

// Sorted keys form runs of keys that the search's comparison calls equal, and every text equal to
// a run's keys (the search meets keys below, equal and above it alike) gets the same answer: the
// item the search returns for the run's first key. An index keeps one class per run: a member
// whose key identifies it, and the answer. Its table finds a class by the key's bytes; the key is
// read where the snapshot keeps it, so the index holds no text of its own.
struct TqlStringsSnapshot::HashIndex {
  Stamp stamp;
  // The entry whose key stands for the class (an entry of the store, so a key is read without
  // the order), and the answer.
  std::vector<std::pair<uint32_t, int32_t>> classes;
  plat::TByteHashTable table;
};

// By identifier (AnsiCompareText). A class's key is the identifier of a printable ASCII member,
// compared and hashed with its ASCII letters folded, used when the collation treats printable ASCII
// as folded bytes; every other query finds its run by the collation's sort key.
struct TqlStringsSnapshot::IdentIndex : HashIndex {
  bool ascii_folds = false;
  // Some identifier is not printable ASCII, so a printable ASCII query absent from the table may
  // still equal one.
  bool has_other = false;
  std::vector<std::pair<int32_t, int32_t>> runs;  // first item of a run, answer
  // The identifiers, shared: a snapshot edited from this one keeps the index.
  std::shared_ptr<const TqlEntryStore> store;
  std::shared_ptr<const Order> order;

  mutable std::once_flag by_key_once;
  mutable StringMap by_key;
  const StringMap& ByKey() const {
    std::call_once(by_key_once, [this] {
      by_key.reserve(runs.size());
      for (auto [first, answer] : runs) {
        by_key.emplace(plat::AnsiCompareTextKey(store->Ident((*order)[static_cast<size_t>(first)])),
                       answer);
      }
    });
    return by_key;
  }
};

// By the text of language SortColumn (AnsiCompareStr): texts are equal only when their bytes are,
// so a class's key is the run's text.
struct TqlStringsSnapshot::TextIndex : HashIndex {};

namespace {

// The store and order of entries given one by one: item i is entry i.
std::shared_ptr<const TqlEntryStore> StoreOf(const TqlStringsSnapshot::Entries& entries) {
  auto store = std::make_shared<TqlEntryStore>();
  std::vector<std::string_view> line;
  for (size_t i = 0; i < entries.idents.size(); ++i) {
    line.assign(entries.values.begin() + entries.first[i],
                entries.values.begin() + entries.first[i + 1]);
    store->Add(entries.idents[i], line.data(), static_cast<uint32_t>(line.size()));
  }
  store->Finish();
  return store;
}

std::shared_ptr<const TqlStringsSnapshot::Order> IdentityOrder(size_t count) {
  auto order = std::make_shared<TqlStringsSnapshot::Order>(count);
  for (size_t i = 0; i < count; ++i) (*order)[i] = static_cast<uint32_t>(i);
  return order;
}

}  // namespace

TqlStringsSnapshot::TqlStringsSnapshot(Entries entries, int sort_column)
    : TqlStringsSnapshot(StoreOf(entries), IdentityOrder(entries.idents.size()), sort_column) {}

TqlStringsSnapshot::TqlStringsSnapshot(std::shared_ptr<const TqlEntryStore> store,
                                       std::shared_ptr<const Order> order, int sort_column)
    : count_(static_cast<int>(order->size())),
      sort_column_(sort_column),
      store_(std::move(store)),
      order_(std::move(order)) {
  BuildIndex();
}

void TqlStringsSnapshot::BuildIndex() {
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
  ix->store = store_;
  ix->order = order_;
  // The key order gives the signs AnsiCompareText gives, with a fast path for printable ASCII;
  // each identifier's eligibility for it is worked out once.
  const std::shared_ptr<const IniKeyOrder> order = IniKeyOrder::Current();
  std::vector<char> fast(static_cast<size_t>(count_));
  for (int i = 0; i < count_; ++i) fast[static_cast<size_t>(i)] = order->IsFast(Ident(i));
  auto compare = [&](int a, int b) {
    return order->Compare(Ident(a), fast[static_cast<size_t>(a)], Ident(b),
                          fast[static_cast<size_t>(b)]);
  };
  ix->runs.push_back({0, 0});
  for (int i = 1; i < count_; ++i) {
    const int c = compare(i - 1, i);
    if (c > 0) return;  // not in order: the binary search runs
    if (c != 0) ix->runs.push_back({i, 0});
  }
  ix->ascii_folds = plat::AnsiCompareTextFoldsPrintableAscii();
  for (size_t r = 0; r < ix->runs.size(); ++r) {
    auto& [first, answer] = ix->runs[r];
    // What BinarySearchIdent answers for the run's identifier.
    answer = BinarySearch(count_, [&, f = first](int i) { return compare(i, f); });
    const int end = r + 1 < ix->runs.size() ? ix->runs[r + 1].first : count_;
    bool has_class = false;
    for (int i = first; i < end; ++i) {
      const std::string_view ident = Ident(i);
      if (!IsPrintableAscii(ident)) {
        ix->has_other = true;
      } else if (ix->ascii_folds && !has_class) {
        ix->classes.push_back({Entry(i), answer});
        has_class = true;
      }
    }
  }
  ix->table = plat::TByteHashTable(ix->classes.size());
  for (size_t c = 0; c < ix->classes.size(); ++c) {
    const std::string_view ident = store_->Ident(ix->classes[c].first);
    ix->table.Insert(
        plat::HashBytesAsciiFolded(ident), static_cast<uint32_t>(c),
        [&](uint32_t other) { return SameFolded(store_->Ident(ix->classes[other].first), ident); });
  }
  ix->runs.shrink_to_fit();
  ix->classes.shrink_to_fit();
  if (ix->stamp == Stamp::Now()) ident_index_ = std::move(ix);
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
    ix->classes.push_back({Entry(i), BinarySearchText(Key(i))});
  }
  ix->table = plat::TByteHashTable(ix->classes.size());
  for (size_t c = 0; c < ix->classes.size(); ++c) {
    const std::string_view key = store_->Value(ix->classes[c].first, sort_column_);
    ix->table.Insert(plat::HashBytes(key), static_cast<uint32_t>(c), [&](uint32_t other) {
      return store_->Value(ix->classes[other].first, sort_column_) == key;
    });
  }
  ix->classes.shrink_to_fit();
  if (ix->stamp == Stamp::Now()) text_index_ = std::move(ix);
}

int TqlStringsSnapshot::BinarySearchIdent(std::string_view name) const {
  return BinarySearch(count_, [&](int i) { return plat::AnsiCompareText(Ident(i), name); });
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

int TqlStringsSnapshot::SearchIdent(std::string_view name) const {
  const IdentIndex* ix = ident_index_.get();
  if (ix == nullptr || !ix->stamp.Current()) return BinarySearchIdent(name);
  if (ix->ascii_folds && IsPrintableAscii(name)) {
    // Identifiers that fold alike hash alike.
    const uint32_t c = ix->table.Find(plat::HashBytesAsciiFolded(name), [&](uint32_t r) {
      // Most queries spell the identifier as it is stored.
      const std::string_view ident = store_->Ident(ix->classes[r].first);
      return ident == name || SameFolded(ident, name);
    });
    if (c != plat::TByteHashTable::kNone) return ix->classes[c].second;
    if (!ix->has_other) return -1;
  }
  const StringMap& by_key = ix->ByKey();
  auto it = by_key.find(std::string_view(plat::AnsiCompareTextKey(name)));
  return it == by_key.end() ? -1 : it->second;
}

int TqlStringsSnapshot::SearchText(std::string_view text) const {
  const TextIndex* ix = text_index_.get();
  if (ix == nullptr || !ix->stamp.Current()) return BinarySearchText(text);
  const uint32_t c = ix->table.Find(plat::HashBytes(text), [&](uint32_t r) {
    return store_->Value(ix->classes[r].first, sort_column_) == text;
  });
  return c == plat::TByteHashTable::kNone ? -1 : ix->classes[c].second;
}

std::string TqlStringsSnapshot::ValueOfIdent(std::string_view name, int lang) const {
  const int item = SearchIdent(name);
  return item < 0 ? std::string() : std::string(Value(item, lang));
}

bool TqlStringsSnapshot::FindTranslation(std::string_view text, int lang, std::string_view& value,
                                         std::string_view& first_language) const {
  const int item = SearchText(text);
  if (item < 0) return false;
  value = Value(item, lang);
  first_language = Value(item, 1);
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
  copy->store_ = store_->WithValue(Entry(item), lang, value);
  // The indexes hold answers, not values: only an edit of the text search's key needs the text
  // index built afresh.
  if (lang == sort_column_) {
    copy->text_index_.reset();
    copy->BuildTextIndex();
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
