#include "engine/design/entry_index.h"

#include <algorithm>

namespace ql {

namespace {

std::string_view IdentOf(std::string_view entry, char delim) {
  return entry.substr(0, entry.find(delim));
}

}  // namespace

void TEntryIndex::Refresh() {
  if (count_ == list_->Count()) return;
  by_ident_.clear();
  std::string entry;
  const int count = list_->Count();
  for (int i = 0; i < count; ++i) {
    list_->ReadString(i, entry);
    by_ident_.emplace(std::string(IdentOf(entry, delim_)),
                      TSlot{i, entry.find(delim_) != std::string::npos});
  }
  count_ = count;
}

template <class F>
void TEntryIndex::Visit(std::string_view prefix, bool whole_ident, F&& visit) {
  Refresh();
  if (whole_ident) {
    auto [first, last] = by_ident_.equal_range(prefix);
    for (auto it = first; it != last; ++it) {
      if (it->second.delimited) visit(it->second.index);
    }
    return;
  }
  for (auto it = by_ident_.lower_bound(prefix);
       it != by_ident_.end() && std::string_view(it->first).starts_with(prefix); ++it) {
    visit(it->second.index);
  }
}

int TEntryIndex::First(std::string_view prefix, bool whole_ident) {
  int found = -1;
  Visit(prefix, whole_ident, [&](int i) {
    if (found < 0 || i < found) found = i;
  });
  return found;
}

int TEntryIndex::Last(std::string_view prefix, bool whole_ident) {
  int found = -1;
  Visit(prefix, whole_ident, [&](int i) { found = std::max(found, i); });
  return found;
}

std::vector<int> TEntryIndex::All(std::string_view prefix, bool whole_ident) {
  std::vector<int> found;
  Visit(prefix, whole_ident, [&](int i) { found.push_back(i); });
  std::sort(found.begin(), found.end(), std::greater<>());
  return found;
}

void TEntryIndex::Added(std::string_view entry) {
  if (count_ < 0 || count_ + 1 != list_->Count()) {
    count_ = -1;
    return;
  }
  by_ident_.emplace(std::string(IdentOf(entry, delim_)),
                    TSlot{count_, entry.find(delim_) != std::string_view::npos});
  ++count_;
}

TCapturedPrefix CapturedEntryPrefix(std::string_view ident, TStringsType kind,
                                    std::string_view property_name) {
  TCapturedPrefix prefix;
  prefix.text.assign(ident);
  switch (kind) {
    case stMultiLines:
    case stOtherStrings:
      prefix.text.append(".").append(property_name);
      prefix.whole_ident = true;
      break;
    case stCollections:
      prefix.text.append(".").append(property_name);
      break;
    default:
      prefix.whole_ident = true;
      break;
  }
  return prefix;
}

}  // namespace ql
