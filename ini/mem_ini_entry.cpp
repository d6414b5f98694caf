#include "ini/mem_ini_entry.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <set>

#include "platform/classes/strings.h"

namespace ql {

plat::TClass TMemIniValue::StaticClass() {
  return plat::DefineClass<TMemIniValue>("TMemIniValue");
}

plat::TClass TMemIniEntry::StaticClass() {
  return plat::DefineClass<TMemIniEntry>("TMemIniEntry");
}

TMemIniEntry::TMemIniEntry() : order_(IniKeyOrder::Current()) {}

TMemIniEntry::~TMemIniEntry() = default;

const std::string& TMemIniEntry::Key(int index) const {
  const Item& item = items_[index];
  if (item.key_string == nullptr) item.key_string = std::make_unique<std::string>(item.key);
  return *item.key_string;
}

TMemIniValue* TMemIniEntry::Value(int index) const {
  const Item& item = items_[index];
  if (item.value_object == nullptr) item.value_object = NewValue(item.value);
  return item.value_object;
}

bool TMemIniEntry::SameKeyAsPrevious(int index) const {
  const Item& a = items_[index - 1];
  const Item& b = items_[index];
  return order_->Equal(a.key, a.fast, b.key, b.fast);
}

TMemIniValue* TMemIniEntry::NewValue(std::string_view text) const {
  TMemIniValue* value;
  if (!released_values_.empty()) {
    value = released_values_.back();
    released_values_.pop_back();
  } else {
    if (values_left_ == 0) {
      // Blocks grow with the entry, so n keys take O(log n) allocations.
      const size_t size = std::clamp<size_t>(items_.size() / 2, 16, 4096);
      value_blocks_.push_back(std::make_unique<TMemIniValue[]>(size));
      next_value_ = value_blocks_.back().get();
      values_left_ = size;
    }
    value = next_value_++;
    --values_left_;
  }
  value->Value.assign(text);
  return value;
}

void TMemIniEntry::ReleaseValue(TMemIniValue* value) {
  if (value == nullptr) return;
  std::string().swap(value->Value);
  released_values_.push_back(value);
}

TMemIniEntry::Item TMemIniEntry::MakeItem(std::string_view line) const {
  Item item;
  item.line = std::make_unique<std::string>(line);
  line = *item.line;
  const size_t eq = line.find('=');
  item.key = line.substr(0, eq);
  item.value = eq == std::string_view::npos ? std::string_view() : line.substr(eq + 1);
  item.fast = order_->IsFast(item.key);
  return item;
}

int TMemIniEntry::LowerBound(std::string_view key, bool fast) const {
  auto it = std::lower_bound(items_.begin(), items_.end(), key,
                             [&](const Item& item, std::string_view k) {
                               return order_->Compare(item.key, item.fast, k, fast) < 0;
                             });
  return static_cast<int>(it - items_.begin());
}

bool TMemIniEntry::Find(std::string_view key, int& index) const {
  const bool fast = order_->IsFast(key);
  index = LowerBound(key, fast);
  return index < Count() && order_->Compare(items_[index].key, items_[index].fast, key, fast) == 0;
}

int TMemIniEntry::AddKeyLine(std::string_view line) {
  Item item = MakeItem(line);
  const int index = LowerBound(item.key, item.fast);
  items_.insert(items_.begin() + index, std::move(item));
  return index;
}

void TMemIniEntry::Delete(int index) {
  assert(index >= 0 && index < Count());
  ReleaseValue(items_[index].value_object);
  items_.erase(items_.begin() + index);
}

void TMemIniEntry::Clear() {
  items_.clear();
  texts_.clear();
  released_values_.clear();
  next_value_ = nullptr;
  values_left_ = 0;
  value_blocks_.clear();
}

void TMemIniEntry::PutKeyValues(const std::vector<std::pair<std::string, std::string>>& pairs) {
  struct Less {
    const IniKeyOrder* order;
    bool operator()(const Item& a, const Item& b) const {
      return order->Compare(a.key, a.fast, b.key, b.fast) < 0;
    }
  };
  // A tree keeps the order while keys come and go; the array is rebuilt from it at the end.
  std::multiset<Item, Less> tree(Less{order_.get()});
  for (Item& item : items_) tree.insert(tree.end(), std::move(item));  // equal keys keep order
  items_.clear();
  std::string line;
  for (const auto& [key, value] : pairs) {
    Item probe;
    probe.key = key;
    probe.fast = order_->IsFast(key);
    auto found = tree.lower_bound(probe);
    if (found != tree.end() && order_->Compare(found->key, found->fast, key, probe.fast) == 0) {
      ReleaseValue(found->value_object);
      tree.erase(found);
    }
    line.assign(key).append("=").append(value);
    Item item = MakeItem(line);
    auto before = tree.lower_bound(item);
    tree.insert(before, std::move(item));  // in front of its equals
  }
  items_.reserve(tree.size());
  while (!tree.empty()) items_.push_back(std::move(tree.extract(tree.begin()).value()));
}

void TMemIniEntry::Append(std::string_view line) {
  items_.push_back(MakeItem(line));
}

void TMemIniEntry::AppendShared(std::string_view line,
                                const std::shared_ptr<const std::string>& text) {
  if (texts_.empty() || texts_.back() != text) texts_.push_back(text);
  Item& item = items_.emplace_back();
  const size_t eq = line.find('=');
  item.key = line.substr(0, eq);
  item.value = eq == std::string_view::npos ? std::string_view() : line.substr(eq + 1);
  item.fast = order_->IsFast(item.key);
}

void TMemIniEntry::SortAppended() {
  // Inserting each key in front of its equals leaves equal keys in reverse order of addition.
  // The keys are cut into runs that are strictly increasing in input order (so a run holds no
  // two equal keys), and neighbouring runs are merged with the later run first: a merge takes
  // from its first range on a tie, so of equal keys the later added comes first. Keys that
  // arrive in order (as the writer stores them) are one run and need no move at all; a few runs
  // cost a few linear passes; any input costs O(n log n).
  const size_t n = items_.size();
  if (n < 2) return;
  const IniKeyOrder& order = *order_;
  auto less = [&order](const Item& a, const Item& b) {
    return order.Compare(a.key, a.fast, b.key, b.fast) < 0;
  };
  std::vector<size_t> bounds{0};
  for (size_t i = 1; i < n; ++i) {
    if (!less(items_[i - 1], items_[i])) bounds.push_back(i);
  }
  if (bounds.size() == 1) return;
  bounds.push_back(n);

  std::vector<Item> other(n);
  while (bounds.size() > 2) {
    const auto from = items_.begin();
    const auto to = other.begin();
    std::vector<size_t> merged{0};
    size_t r = 0;
    for (; r + 2 < bounds.size(); r += 2) {
      const auto first = from + static_cast<std::ptrdiff_t>(bounds[r]);
      const auto middle = from + static_cast<std::ptrdiff_t>(bounds[r + 1]);
      const auto last = from + static_cast<std::ptrdiff_t>(bounds[r + 2]);
      std::merge(std::make_move_iterator(middle), std::make_move_iterator(last),
                 std::make_move_iterator(first), std::make_move_iterator(middle),
                 to + static_cast<std::ptrdiff_t>(bounds[r]), less);
      merged.push_back(bounds[r + 2]);
    }
    if (r + 1 < bounds.size()) {  // an odd run left over
      std::move(from + static_cast<std::ptrdiff_t>(bounds[r]), items_.end(),
                to + static_cast<std::ptrdiff_t>(bounds[r]));
      merged.push_back(n);
    }
    items_.swap(other);
    bounds.swap(merged);
  }
}

void TMemIniEntry::Assign(plat::TPersistent* source) {
  if (auto* lines = dynamic_cast<plat::TStrings*>(source)) {
    Clear();
    std::string line;
    for (int i = 0; i < lines->Count(); ++i) {
      lines->ReadString(i, line);
      Append(line);
    }
    SortAppended();
    return;
  }
  inherited::Assign(source);
}

}  // namespace ql
