#include "ini/mem_ini_entry.h"

#include <algorithm>
#include <cassert>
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

TMemIniEntry::Item TMemIniEntry::MakeItem(std::string_view line) const {
  const size_t eq = line.find('=');
  std::string_view key = line.substr(0, eq);
  std::string_view value = eq == std::string_view::npos ? std::string_view() : line.substr(eq + 1);
  return Item{std::string(key), order_->IsFast(key),
              std::make_unique<TMemIniValue>(std::string(value))};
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
  items_.erase(items_.begin() + index);
}

void TMemIniEntry::Clear() {
  items_.clear();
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
    Item probe{key, order_->IsFast(key), nullptr};
    auto found = tree.lower_bound(probe);
    if (found != tree.end() && order_->Compare(found->key, found->fast, key, probe.fast) == 0) {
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

void TMemIniEntry::SortAppended() {
  // Inserting each key in front of its equals leaves equal keys in reverse order of addition:
  // reversing the input and sorting stably gives exactly that.
  std::reverse(items_.begin(), items_.end());
  std::stable_sort(items_.begin(), items_.end(), [this](const Item& a, const Item& b) {
    return order_->Compare(a.key, a.fast, b.key, b.fast) < 0;
  });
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
