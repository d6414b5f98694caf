// An index of one translation list by entry identifier, for the prefix searches of capture: the
// first or last entry whose text begins with a prefix, found without reading the list once per
// search. An entry's identifier is its text before the first delimiter (all of it when it has
// none); since a prefix never holds the delimiter, an entry begins with a prefix exactly when its
// identifier does, and it begins with the prefix followed by the delimiter exactly when its
// identifier equals the prefix.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component/lang_types.h"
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
  // Records the entry just appended to the list.
  void Added(std::string_view entry);
  // Forgets what the index holds; the next search reads the list again. Call it after deleting
  // or inserting entries anywhere but at the end.
  void Invalidate() { count_ = -1; }

 private:
  struct TSlot {
    int index;
    bool delimited;  // the entry holds the delimiter (an entry without one never ends a prefix)
  };
  using TMap = std::multimap<std::string, TSlot, std::less<>>;
  // Reads the list again unless the index stands for it (same entry count as recorded).
  void Refresh();
  // The entries of a search, visited in identifier order.
  template <class F>
  void Visit(std::string_view prefix, bool whole_ident, F&& visit);

  plat::TStrings* list_;
  char delim_;
  TMap by_ident_;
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
