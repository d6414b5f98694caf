// The memo a prune of one list kind leaves for the application that follows it, kept with the
// language component's state; the pruning itself is in list_pruning.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {
class TComponent;
}  // namespace plat

namespace ql {

// What the last prune of a list kind found, entry by entry of the list it left: the component
// name of the identifier and the owned component of that name (null where the owner has none).
// It stands for those look-ups only while its stamp equals the owner's NamesVersion; a name that
// differs from the one recorded for an entry is looked up afresh.
struct TPruneMemo {
  uint64_t names_version = 0;  // 0: stands for nothing
  const plat::TComponent* owner = nullptr;
  std::vector<std::string> names;
  std::vector<plat::TComponent*> components;
};

}  // namespace ql
