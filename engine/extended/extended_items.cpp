/*
 * Defines the extended-translation item and its collection and publishes the item's properties. An
 * item's identifier is worked out from its stored path plus an optional related component, so
 * renaming that component changes the identifier. The collection links each item back to its
 * language component, which supplies both the owner class name and the ancestor rule used when
 * Values are written. Values go to the stream as the raw binary property "ValuesEx", not as a
 * published property.
 */
#include "engine/extended/extended_items.h"

#include <utility>

#include "engine/lists/entry_ref.h"
#include "platform/classes/streams.h"
#include "platform/rtl/strutils.h"
#include "platform/rtl/text_compare.h"
#include "platform/streaming/filer.h"
#include "platform/typinfo/publish.h"

namespace ql {

namespace {

void DescribeExtendedItem(plat::TTypeBuilder& b) {
  // Values is the last property in the chain and is marked not stored, so its bytes travel only
  // through "ValuesEx" in DefineProperties.
  plat::Publish<TqlExtendedItem>(b)
      .Property("IsRoot", &TqlExtendedItem::IsRoot)
      .Property("Identifier", &TqlExtendedItem::Identifier, &TqlExtendedItem::SetIdentifier)
      .Property("PropertyType", &TqlExtendedItem::PropertyType, &TqlExtendedItem::SetPropertyType)
      .Property("Values", &TqlExtendedItem::Values, &TqlExtendedItem::SetValues)
      .Stored(false);
}

}  // namespace

plat::TClass TqlExtendedItem::StaticClass() {
  return plat::DefineClass<TqlExtendedItem>("TqlExtendedItem", &DescribeExtendedItem);
}

plat::TClass TqlExtendedItems::StaticClass() {
  return plat::DefineClass<TqlExtendedItems>("TqlExtendedItems");
}

plat::TComponent* TqlExtendedItem::Lang() const {
  auto* items = plat::As<TqlExtendedItems>(Collection());
  return items != nullptr ? items->Lang() : nullptr;
}

std::string TqlExtendedItem::Identifier() const {
  if (related_ == nullptr) return identifier_;
  plat::TComponent* lang = Lang();
  // When the related component is the language component's owner, its class name leads the path
  // (for example "TForm1"). Any other related component leads with its current name, so a rename
  // shows up without rewriting identifier_.
  std::string result =
      lang != nullptr && related_ == lang->Owner() ? related_->ClassName() : related_->Name();
  result += TEntryRef(identifier_).DotPath();
  return result;
}

bool TqlExtendedItem::IsRoot() const {
  plat::TComponent* lang = Lang();
  if (lang == nullptr || lang->Owner() == nullptr) return false;
  // The trailing "." stops owner class "TForm1" from matching "TForm10.Caption".
  // "TForm1.Font.Size" counts as root and "Button1.Width" does not.
  return plat::StartsStr(lang->Owner()->ClassName() + ".", Identifier());
}

std::string TqlExtendedItem::DisplayName() {
  return identifier_.empty() ? inherited::DisplayName() : identifier_;
}

// Only another TqlExtendedItem is read, and related_ is never copied. Any other source is ignored
// rather than passed to the inherited Assign.
void TqlExtendedItem::Assign(plat::TPersistent* source) {
  if (auto* item = plat::As<TqlExtendedItem>(source)) {
    identifier_ = item->identifier_;
    values_ = item->values_;
    property_type_ = item->property_type_;
  }
}

void TqlExtendedItem::DefineProperties(plat::TFiler* filer) {
  inherited::DefineProperties(filer);
  filer->DefineBinaryProperty(
      "ValuesEx",
      [this](plat::TStream& stream) {
        // Every byte left in the stream becomes the values. With zero bytes left, values_ ends up
        // empty and ReadBuffer is skipped.
        values_.assign(static_cast<size_t>(stream.Size() - stream.Position()), '\0');
        if (!values_.empty())
          stream.ReadBuffer(values_.data(), static_cast<int64_t>(values_.size()));
      },
      [this](plat::TStream& stream) {
        if (!values_.empty())
          stream.WriteBuffer(values_.data(), static_cast<int64_t>(values_.size()));
      },
      ValuesDiffer(filer->Ancestor()));
}

bool TqlExtendedItem::ValuesDiffer(plat::TPersistent* ancestor) const {
  // Empty values are never written. With no ancestor, any non-empty values are.
  if (values_.empty()) return false;
  if (ancestor == nullptr) return true;
  auto* items = plat::As<TqlExtendedItems>(Collection());
  // While the language component writes only what differs from its ancestor, the values are left
  // out of the stream.
  if (items != nullptr && items->UsesInheritedData()) return false;
  auto* theirs = plat::As<TqlExtendedItem>(ancestor);
  // A non-item ancestor always differs. Otherwise the comparison is case-sensitive, so "Abc"
  // against "abc" is written.
  return theirs == nullptr || !plat::AnsiSameStr(values_, theirs->values_);
}

TqlExtendedItems::TqlExtendedItems(plat::TComponent* owner,
                                   std::function<bool()> uses_inherited_data)
    : TCollection(TqlExtendedItem::StaticClass()),
      lang_(owner),
      uses_inherited_data_(std::move(uses_inherited_data)) {}

// Returning the language component makes it this collection's owner in the persistence chain.
plat::TPersistent* TqlExtendedItems::GetOwner() {
  return lang_;
}

TqlExtendedItem* TqlExtendedItems::Add() {
  return static_cast<TqlExtendedItem*>(TCollection::Add());
}

TqlExtendedItem* TqlExtendedItems::Items(int index) const {
  return static_cast<TqlExtendedItem*>(TCollection::Items(index));
}

// This is a linear scan over the computed Identifier, so a related component's current name is
// what gets matched.
TqlExtendedItem* TqlExtendedItems::Find(std::string_view identifier) const {
  for (int i = 0; i < Count(); ++i) {
    if (plat::AnsiSameText(Items(i)->Identifier(), identifier)) return Items(i);
  }
  return nullptr;
}

}  // namespace ql
