/*
 * Builds and caches one reflection table per class. GetClassTable builds a class's table on first
 * use: it gets the parent's table first, copies its property list and its property, method and
 * field indexes, runs the class's describer through a TTypeBuilder, then sorts a name-ordered copy
 * of the properties and publishes the table with an atomic compare-exchange. TTypeBuilder edits
 * the table under construction: new properties go at the end, and a redeclared property takes over
 * its inherited slot, so inherited properties stay in front in declaration order.
 */
#include "platform/typinfo/internal/class_table.h"

#include <algorithm>
#include <atomic>

#include "platform/rtl/byte_hash_table.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/text_compare.h"
#include "platform/typinfo/publish.h"

namespace plat {

namespace internal {

// Names are matched with SameText, so the hash folds ASCII case; otherwise a name looked up in a
// different case would miss its bucket.
size_t AsciiCaseHash::operator()(std::string_view name) const noexcept {
  return static_cast<size_t>(HashBytesAsciiFolded(name));
}

bool AsciiCaseEqual::operator()(std::string_view a, std::string_view b) const noexcept {
  return SameText(a, b);
}

// Copied entries point at members the parent's table owns; this table's own_ lists begin empty.
TClassTable::TClassTable(TClass cls, const TClassTable* parent) : cls(cls) {
  if (parent != nullptr) {
    props = parent->props;
    prop_index = parent->prop_index;
    methods = parent->methods;
    fields = parent->fields;
  }
}

void TClassTable::Finish() {
  // Runs after the describer, so added and redeclared properties are both in the sorted copy.
  sorted_props = props;
  std::sort(sorted_props.begin(), sorted_props.end(),
            [](PPropInfo a, PPropInfo b) { return CompareText(a->Name(), b->Name()) < 0; });
}

const TClassTable& GetClassTable(TClass cls) {
  // The acquire load pairs with the successful compare-exchange, so a reader that sees the pointer
  // sees a fully built table.
  if (auto* built = cls->reflection.load(std::memory_order_acquire)) {
    return static_cast<const TClassTable&>(*built);
  }
  const TClassTable* parent = cls->Parent() != nullptr ? &GetClassTable(cls->Parent()) : nullptr;
  auto table = std::make_unique<TClassTable>(cls, parent);
  // A class with no describer gets a copy of its parent's members.
  if (DescribeFn describe = cls->Describer()) {
    TTypeBuilder builder(*table);
    describe(builder);
  }
  table->Finish();
  TClassInfo::ReflectionData* expected = nullptr;
  // Two threads may both build a table; the loser's unique_ptr frees its copy, and the failed
  // exchange leaves the winner's pointer in expected.
  if (cls->reflection.compare_exchange_strong(expected, table.get(), std::memory_order_acq_rel,
                                              std::memory_order_acquire)) {
    return *table.release();
  }
  return static_cast<const TClassTable&>(*expected);  // another thread published first
}

// Publishes `member` under its name in `index`, replacing a member of the same name.
template <class Member>
void Replace(NameIndex<const Member*>& index, const Member* member) {
  // emplace never overwrites an existing key, so the old entry is erased first.
  auto it = index.find(std::string_view(member->Name()));
  if (it != index.end()) index.erase(it);
  index.emplace(member->Name(), member);
}

}  // namespace internal

using internal::TClassTable;

TClass TTypeBuilder::Class() const noexcept {
  return table_.cls;
}

namespace {

// Puts prop into the table: at the place of the property of the same name when there is one,
// else after all others.
void PlaceProperty(TClassTable& table, std::unique_ptr<TPropInfo> prop_owner, int* index_out) {
  TPropInfo* prop = prop_owner.get();
  auto it = table.prop_index.find(std::string_view(prop->Name()));
  // For example, with parent properties [Left, Top], redeclaring Left puts the new entry at index
  // 0 and Top keeps index 1. A new name gets the next index.
  if (it != table.prop_index.end()) {
    *index_out = it->second->Index();
    table.props[static_cast<size_t>(*index_out)] = prop;
    table.prop_index.erase(it);
  } else {
    *index_out = static_cast<int>(table.props.size());
    table.props.push_back(prop);
  }
  table.prop_index.emplace(prop->Name(), prop);
  table.own_props.push_back(std::move(prop_owner));
}

}  // namespace

TPropInfo* TTypeBuilder::AddProperty(std::string_view name, PTypeInfo type,
                                     std::shared_ptr<const internal::TPropAccess> access) {
  std::unique_ptr<TPropInfo> prop(new TPropInfo());
  prop->name_ = std::string(name);
  prop->type_ = type;
  prop->access_ = std::move(access);
  prop->declaring_class_ = table_.cls;
  TPropInfo* result = prop.get();
  // The index is written through result's own index_ field, so the property learns its slot from
  // PlaceProperty.
  PlaceProperty(table_, std::move(prop), &result->index_);
  return result;
}

TPropInfo* TTypeBuilder::RedeclareProperty(std::string_view name) {
  auto it = table_.prop_index.find(name);
  if (it == table_.prop_index.end()) {
    throw EPropertyError("Property " + std::string(name) + " does not exist");
  }
  // The copy keeps the type, access, default and stored settings; only the declaring class
  // changes. A name absent from the table throws.
  std::unique_ptr<TPropInfo> prop(new TPropInfo(*it->second));
  prop->declaring_class_ = table_.cls;
  TPropInfo* result = prop.get();
  PlaceProperty(table_, std::move(prop), &result->index_);
  return result;
}

void TTypeBuilder::SetTypeName(TPropInfo* prop, std::string_view type_name) {
  prop->type_ = NamedTypeInfo(prop->type_, type_name);
}

void TTypeBuilder::SetDefault(TPropInfo* prop, int64_t value) {
  // Only ordinal kinds and tkInt64 take a default; every other kind throws.
  if (!(tkOrdinal + TTypeKinds{tkInt64}).Contains(prop->Kind())) {
    throw EPropertyError("Property " + prop->Name() + " of type " + prop->TypeName() +
                         " cannot have a default");
  }
  prop->has_default_ = true;
  prop->default_ = value;
}

void TTypeBuilder::SetNoDefault(TPropInfo* prop) {
  prop->has_default_ = false;
  prop->default_ = 0;
}

void TTypeBuilder::SetStored(TPropInfo* prop, bool stored) {
  prop->stored_mode_ = stored ? TPropInfo::StoredMode::kAlways : TPropInfo::StoredMode::kNever;
  // A fixed setting drops any earlier stored function.
  prop->stored_fn_ = nullptr;
}

void TTypeBuilder::SetStored(TPropInfo* prop, std::function<bool(TObject*)> stored) {
  prop->stored_mode_ = TPropInfo::StoredMode::kByFunction;
  prop->stored_fn_ = std::move(stored);
}

void TTypeBuilder::AddMethod(std::unique_ptr<TMethodInfo> method) {
  internal::Replace(table_.methods, static_cast<PMethodInfo>(method.get()));
  table_.own_methods.push_back(std::move(method));
}

void TTypeBuilder::AddField(std::unique_ptr<TFieldInfo> field) {
  internal::Replace(table_.fields, static_cast<PFieldInfo>(field.get()));
  table_.own_fields.push_back(std::move(field));
}

bool TPropInfo::IsStored(TObject* instance) const {
  switch (stored_mode_) {
    case StoredMode::kAlways:
      return true;
    case StoredMode::kNever:
      return false;
    case StoredMode::kByFunction:
      // In function mode a null instance counts as not stored.
      return instance != nullptr && stored_fn_(instance);
  }
  return true;
}

}  // namespace plat
