/*
 * Keeps a sorted multimap from entry identifier to list index, plus an upper-cased map for
 * delimited entries, both rebuilt by Refresh whenever the recorded entry count differs from the
 * list's. Every search refreshes first, then walks the matching range and skips entries flagged in
 * removed_. Added extends the index in place only for a single append; otherwise it sets count_ to
 * -1, which no list count equals, so the next search rebuilds.
 */
#include "engine/design/entry_index.h"

#include <algorithm>

#include "engine/lists/list_update.h"
#include "engine/lists/translation_entry.h"

namespace ql {

namespace {

std::string AsciiUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace

void TEntryIndex::Record(std::string_view entry, int index) {
  const std::string_view ident = EntryIdent(entry, delim_);
  // The identifier is shorter than the entry only when a delimiter cut it off.
  const bool delimited = ident.size() != entry.size();
  by_ident_.emplace(std::string(ident), TSlot{index, delimited});
  if (delimited) by_folded_ident_[AsciiUpper(ident)].push_back(index);
  removed_.push_back(false);
}

void TEntryIndex::Refresh() {
  // Marks index the old positions, so they are applied before the list is read again.
  if (count_ == list_->Count()) return;
  if (removed_count_ > 0) ApplyRemovals();
  by_ident_.clear();
  by_folded_ident_.clear();
  removed_.clear();
  std::string entry;
  const int count = list_->Count();
  for (int i = 0; i < count; ++i) {
    list_->ReadString(i, entry);
    Record(entry, i);
  }
  count_ = count;
}

template <class F>
void TEntryIndex::Visit(std::string_view prefix, bool whole_ident, F&& visit) {
  Refresh();
  if (whole_ident) {
    auto [first, last] = by_ident_.equal_range(prefix);
    for (auto it = first; it != last; ++it) {
      // Equal identifiers without a delimiter are skipped: such an entry is the bare prefix, not
      // the prefix followed by the delimiter.
      if (it->second.delimited && !removed_[it->second.index]) visit(it->second.index);
    }
    return;
  }
  // Keys beginning with prefix sort together from lower_bound on, so the walk stops at the first
  // that does not, e.g. prefix "Btn" visits "Btn" and "Btn2" and stops at "Bu".
  for (auto it = by_ident_.lower_bound(prefix);
       it != by_ident_.end() && std::string_view(it->first).starts_with(prefix); ++it) {
    if (!removed_[it->second.index]) visit(it->second.index);
  }
}

int TEntryIndex::First(std::string_view prefix, bool whole_ident) {
  int found = -1;
  Visit(prefix, whole_ident, [&](int i) {
    // Visits come in identifier order, not index order, so the minimum is kept.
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

int TEntryIndex::FirstSameText(std::string_view ident) {
  Refresh();
  auto it = by_folded_ident_.find(AsciiUpper(ident));
  if (it == by_folded_ident_.end()) return -1;
  for (int i : it->second) {
    if (!removed_[i]) return i;
  }
  return -1;
}

void TEntryIndex::Added(std::string_view entry) {
  // The appended entry must be the only change since the last record, landing at index count_.
  if (count_ < 0 || count_ + 1 != list_->Count()) {
    // Not what the index recorded: the next search reads the list again.
    count_ = -1;
    return;
  }
  Record(entry, count_);
  ++count_;
}

void TEntryIndex::Remove(int index) {
  Refresh();
  // Out-of-range or already marked indexes are ignored, so removed_count_ counts each entry once.
  if (index < 0 || index >= count_ || removed_[index]) return;
  removed_[index] = true;
  ++removed_count_;
}

bool TEntryIndex::IsRemoved(int index) const {
  return index >= 0 && static_cast<size_t>(index) < removed_.size() && removed_[index];
}

void TEntryIndex::ApplyRemovals() {
  if (removed_count_ > 0) {
    TListUpdate update(list_);
    // From the last to the first, so that the indexes still to delete stay where they were.
    for (int i = static_cast<int>(removed_.size()) - 1; i >= 0; --i) {
      // Marks past the list's current end are skipped.
      if (removed_[i] && i < list_->Count()) list_->Delete(i);
    }
  }
  removed_.clear();
  removed_count_ = 0;
  // Deletions shifted the indexes, so the next search rebuilds.
  count_ = -1;
}

TCapturedPrefix CapturedEntryPrefix(std::string_view ident, TStringsType kind,
                                    std::string_view property_name) {
  TCapturedPrefix prefix;
  prefix.text.assign(ident);
  // E.g. ident "Memo1", stMultiLines and "Lines" give "Memo1.Lines" as a whole identifier;
  // stCollections gives the same text as a plain prefix.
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
