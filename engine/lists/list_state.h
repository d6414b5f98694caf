// The translation lists a language component owns, one per list kind, with the entries pruning
// moved out and the memo each prune leaves for the application that follows it.
#pragma once

#include <array>

#include "engine/lists/lang_types.h"
#include "engine/lists/prune_memo.h"
#include "platform/classes/object.h"
#include "platform/classes/strings.h"

namespace ql {

struct TListState {
  using ListPtr = plat::Owned<plat::TStringList>;

  std::array<ListPtr, kStringsTypeCount> by_kind;  // kind 11 stays null
  // Entries moved out by pruning, in pruning order; null until the first prune.
  ListPtr orphans;
  std::array<TPruneMemo, kStringsTypeCount> prune_memos;
};

}  // namespace ql
