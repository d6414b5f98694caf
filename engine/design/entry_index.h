// An index of one translation list by entry identifier, for the prefix searches of capture: the
// first or last entry whose text begins with a prefix, found without reading the list once per
// search. An entry's identifier is its text before the first delimiter (all of it when it has
// none); since a prefix never holds the delimiter, an entry begins with a prefix exactly when its
// identifier does, and it begins with the prefix followed by the delimiter exactly when its
// identifier equals the prefix.
//
// Deletions are deferred: Remove marks an entry, searches pass it by as if it were gone, and
// ApplyRemovals deletes the marked entries in one pass. The list indexes that searches return stay
// valid until then, so a walk that deletes entries never has the index read the list again.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/lists/lang_types.h"
#include "platform/classes/strings.h"

namespace ql {

class TEntryIndex {
 public:
  TEntryIndex(plat::TStrings* list, char delim) : list_(list), delim_(delim) {}

  // The lowest / highest list index of an entry whose identifier equals prefix (whole_ident) or
  // begins with it; -1 when there is none.
  int First(std::string_view prefix, bool whole_ident);
  int Last(std::string_view prefix, bool whole_ident);
  // Every such index, highest first.
  std::vector<int> All(std::string_view prefix, bool whole_ident);
  // The lowest list index of an entry that holds the delimiter and whose identifier equals ident
  // with ASCII letters folded (CompareText); -1 when there is none. That is the entry a column
  // write by identifier changes.
  int FirstSameText(std::string_view ident);
  // Records the entry just appended to the list.
  void Added(std::string_view entry);
  // Marks the entry at index as deleted: no search finds it from now on.
  void Remove(int index);
  bool IsRemoved(int index) const;
  // Deletes the marked entries from the list (in one update of the list) and forgets what the
  // index holds.
  void ApplyRemovals();
  // Forgets what the index holds; the next search reads the list again. Call it after deleting
  // or inserting entries anywhere but at the end, with no removal pending.
  void Invalidate() { count_ = -1; }

 private:
  struct TSlot {
    int index;
    bool delimited;  // the entry holds the delimiter (an entry without one never ends a prefix)
  };
  using TMap = std::multimap<std::string, TSlot, std::less<>>;
  // Reads the list again unless the index stands for it (same entry count as recorded). A list
  // changed behind the index's back first loses the entries marked as removed.
  void Refresh();
  void Record(std::string_view entry, int index);
  // The entries of a search, visited in identifier order.
  template <class F>
  void Visit(std::string_view prefix, bool whole_ident, F&& visit);

  plat::TStrings* list_;
  char delim_;
  TMap by_ident_;
  // Identifiers of the delimited entries with ASCII letters upper-cased, each with its list
  // indexes in ascending order.
  std::unordered_map<std::string, std::vector<int>> by_folded_ident_;
  std::vector<bool> removed_;  // by list index
  int removed_count_ = 0;
  int count_ = -1;
};

// The prefix of the entries RemoveCapturedEntries deletes: its text and whether the delimiter
// follows it (then the identifier must equal the text).
struct TCapturedPrefix {
  std::string text;
  bool whole_ident = false;
};
TCapturedPrefix CapturedEntryPrefix(std::string_view ident, TStringsType kind,
                                    std::string_view property_name);

}  // namespace ql
