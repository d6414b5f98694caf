/*
 * Finds the first "." and the first "[" after it once, in the constructor, and cuts each part out
 * of the identifier from those two positions. Every part is a view into the identifier and empty
 * when its marker is missing.
 */
#include "engine/lists/entry_ref.h"

namespace ql {

TEntryRef::TEntryRef(std::string_view ident) : ident_(ident), dot_(ident.find('.')) {
  // The "[" is searched only after the dot, so without a dot the entry has no item index.
  if (dot_ != std::string_view::npos) open_ = ident.find('[', dot_ + 1);
}

TEntryRef TEntryRef::OfEntry(std::string_view entry, char delim) {
  return TEntryRef(entry.substr(0, entry.find(delim)));
}

std::pair<std::string_view, std::string_view> TEntryRef::SplitAtDot(std::string_view text) {
  const size_t dot = text.find('.');
  if (dot == std::string_view::npos) return {text, {}};
  return {text.substr(0, dot), text.substr(dot + 1)};
}

std::string_view TEntryRef::CollectionPath() const {
  if (!HasItemIndex()) return {};
  // For example, "Form.Grid.Columns[2].Title" gives "Grid.Columns".
  return ident_.substr(dot_ + 1, open_ - dot_ - 1);
}

std::string_view TEntryRef::IndexText() const {
  if (!HasItemIndex()) return {};
  const std::string_view rest = ident_.substr(open_ + 1);
  return rest.substr(0, rest.find(']'));
}

std::string_view TEntryRef::ItemPath() const {
  if (!HasItemIndex()) return {};
  const size_t close = ident_.find(']', open_ + 1);
  // The byte right after "]" is skipped as the dot without being checked.
  if (close == std::string_view::npos || close + 2 > ident_.size()) return {};
  return ident_.substr(close + 2);
}

std::string_view TEntryRef::StrictIndexText() const {
  constexpr std::string_view kProperties = "Properties.";
  std::string_view rest = Path();
  if (rest.starts_with(kProperties)) rest.remove_prefix(kProperties.size());
  const std::string_view part = SplitAtDot(rest).first;
  const size_t bracket = part.find('[');
  if (bracket == std::string_view::npos || part.size() <= bracket + 1) return {};
  // The last byte of the part is dropped whatever it is: "Properties.Items[3].Caption" gives "3",
  // but "Items[3]x" gives "3]".
  return part.substr(bracket + 1, part.size() - bracket - 2);
}

}  // namespace ql
