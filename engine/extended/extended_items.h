// Extended translations: per-language values for one published property of any kind, named by a
// property path ("Button1.Width", "TForm1.Font.Size"). The values of an item are laid out like the
// columns of a translation entry without its identifier: language 1 first, each value followed by
// the language component's delimiter.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/classes/collection.h"
#include "platform/classes/component.h"
#include "platform/typinfo/type_kind.h"

namespace ql {

class TqlExtendedItem : public plat::TCollectionItem {
  QL_CLASS(TqlExtendedItem, plat::TCollectionItem)

 public:
  explicit TqlExtendedItem(plat::TCollection* collection) : TCollectionItem(collection) {}

  // The stored path, its first segment replaced by the related component's current name (the
  // owner's class name when it is the owner) while one is set.
  std::string Identifier() const;
  void SetIdentifier(const std::string& value) { identifier_ = value; }
  const std::string& StoredIdentifier() const { return identifier_; }
  // Whether Identifier starts with the class name of the language component's owner and "."; false
  // when the language component has no owner.
  bool IsRoot() const;
  plat::TTypeKind PropertyType() const { return property_type_; }
  void SetPropertyType(plat::TTypeKind value) { property_type_ = value; }
  const std::string& Values() const { return values_; }
  void SetValues(const std::string& value) { values_ = value; }
  plat::TComponent* RelatedComponent() const { return related_; }
  void SetRelatedComponent(plat::TComponent* value) { related_ = value; }

  // The stored identifier, or the default display name when it is empty.
  std::string DisplayName() override;
  // From another TqlExtendedItem: identifier, values and property type (not the related
  // component). Any other source changes nothing.
  void Assign(plat::TPersistent* source) override;
  // Declares the binary property "ValuesEx" carrying the bytes of Values.
  void DefineProperties(plat::TFiler* filer) override;

  // The language component of the collection; null outside one.
  plat::TComponent* Lang() const;

 private:
  // Whether "ValuesEx" is written against ancestor (the ancestor's item of the same index, or
  // null without an ancestor).
  bool ValuesDiffer(plat::TPersistent* ancestor) const;

  std::string identifier_;
  std::string values_;
  plat::TTypeKind property_type_ = plat::tkUnknown;
  plat::TComponent* related_ = nullptr;
};

class TqlExtendedItems : public plat::TCollection {
  QL_CLASS(TqlExtendedItems, plat::TCollection)

 public:
  // owner is the language component holding the items; uses_inherited_data tells whether it
  // currently writes only what differs from its ancestor's data (asked when items are written).
  TqlExtendedItems(plat::TComponent* owner, std::function<bool()> uses_inherited_data);

  TqlExtendedItem* Add();
  // index must lie in [0, Count()); raises the list index error otherwise.
  TqlExtendedItem* Items(int index) const;
  // The first item whose Identifier equals identifier (locale-aware, case ignored); null if none.
  TqlExtendedItem* Find(std::string_view identifier) const;
  plat::TComponent* Lang() const { return lang_; }
  bool UsesInheritedData() const { return uses_inherited_data_ && uses_inherited_data_(); }
  plat::TPersistent* GetOwner() override;

 private:
  plat::TComponent* lang_;
  std::function<bool()> uses_inherited_data_;
};

}  // namespace ql
