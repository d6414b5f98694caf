// Internal to the reflection layer: the table of one class's published members, built once from
// its ancestors' table and its describer, and published into the class's reflection slot. Callers
// use the functions of prop_list.h, prop_values.h and published_members.h instead.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/classes/object.h"
#include "platform/typinfo/prop_info.h"

namespace plat::internal {

// Hash and equality of names with the ASCII letters folded to one case, usable with string_view
// keys without building a string.
struct AsciiCaseHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const noexcept;
};
struct AsciiCaseEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept;
};
template <class V>
using NameIndex = std::unordered_map<std::string, V, AsciiCaseHash, AsciiCaseEqual>;

class TClassTable final : public TClassInfo::ReflectionData {
 public:
  // Starts from the ancestors' members (parent may be null for the root class).
  TClassTable(TClass cls, const TClassTable* parent);

  TClass cls;
  std::vector<PPropInfo> props;         // declaration order, index i holds Index() == i
  std::vector<PPropInfo> sorted_props;  // by name, ASCII case ignored; filled by Finish
  NameIndex<PPropInfo> prop_index;
  NameIndex<PMethodInfo> methods;
  NameIndex<PFieldInfo> fields;

  // What this class itself published (members of ancestors belong to their own tables).
  std::vector<std::unique_ptr<TPropInfo>> own_props;
  std::vector<std::unique_ptr<TMethodInfo>> own_methods;
  std::vector<std::unique_ptr<TFieldInfo>> own_fields;

  // Completes the table once the describer has run.
  void Finish();
};

// The table of cls, built on first use from its ancestors' tables and its describer. Thread-safe:
// concurrent first uses may each build a table, and exactly one is published and returned to all.
// Raises what a describer raises; the class is then described again on the next use.
const TClassTable& GetClassTable(TClass cls);

}  // namespace plat::internal
