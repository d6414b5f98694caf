// An entry's identifier taken apart once: the component it names, the property path after it and,
// for an item of a collection, the collection, the item index and the item's property. Every
// place that needs a part of an identifier reads it here, so that what a malformed identifier
// means is decided in one place.
//
// Identifier shapes, by list kind:
//   Captions, Hints, Fonts, ...   Component
//   MultiLines, OtherStrings      Component.Property[.SubProperty]
//   Collections                   Component.[Holder.]Collection[Index].ItemProperty[.Sub]
// The parts are views into the identifier, which must outlive the reference.
#pragma once

#include <cstddef>
#include <string_view>
#include <utility>

namespace ql {

class TEntryRef {
 public:
  TEntryRef() = default;
  explicit TEntryRef(std::string_view ident);

  // The reference to an entry's identifier: the text before its first delimiter, the whole
  // entry when it has none.
  static TEntryRef OfEntry(std::string_view entry, char delim);

  std::string_view Ident() const { return ident_; }

  // The text before the first "." (the whole identifier without one): a component's name, or
  // the owner's class name.
  std::string_view Component() const { return ident_.substr(0, dot_); }
  // Whether the identifier has a "." and so a path after its component.
  bool HasPath() const { return dot_ != std::string_view::npos; }
  // The text after the first "."; empty without one.
  std::string_view Path() const { return HasPath() ? ident_.substr(dot_ + 1) : std::string_view(); }
  // The "." and the path after it, as a suffix to put behind another component name; empty
  // without a path.
  std::string_view DotPath() const { return HasPath() ? ident_.substr(dot_) : std::string_view(); }

  // A property path split at its first ".": the property, and the property of the object it
  // holds. Only one level is followed: everything after the second "." is one name.
  std::string_view Property() const { return SplitAtDot(Path()).first; }
  bool HasSubProperty() const { return Path().find('.') != std::string_view::npos; }
  std::string_view SubProperty() const { return SplitAtDot(Path()).second; }

  // An item path. Whether the identifier has a "[" after its component: without one it names
  // no collection item, and the three parts below are empty.
  bool HasItemIndex() const { return open_ != std::string_view::npos; }
  // The text between the first "." and the first "[": "Collection" or "Holder.Collection".
  std::string_view CollectionPath() const;
  // The text between the first "[" and the first "]" (to the end without a "]").
  std::string_view IndexText() const;
  // The text after the first "]" and the "." behind it; empty when nothing follows.
  std::string_view ItemPath() const;
  // The index read strictly: the collection part (the path after an optional "Properties."
  // prefix, up to the next ".") must be "Collection[" index and one closing byte; the index is
  // what lies between "[" and that last byte. Pruning reads it so, and an entry whose
  // collection part has anything after "]" has no readable index.
  std::string_view StrictIndexText() const;

  // text split at its first ".": before it and after it (after is empty without one).
  static std::pair<std::string_view, std::string_view> SplitAtDot(std::string_view text);

 private:
  std::string_view ident_;
  size_t dot_ = std::string_view::npos;   // the first "."
  size_t open_ = std::string_view::npos;  // the first "[" after the first "."
};

}  // namespace ql
