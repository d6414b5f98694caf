/*
 * Maps list kinds to the section names of text translation files and converts entry values between
 * two forms: in memory, language values split by one delimiter byte with real CR and LF; in a key
 * line, a delimiter text with 0x19 and 0x1A for the breaks. It also picks one language column out
 * of a key-line value, matches a type kind name, and compares key prefixes under an IniKeyOrder.
 * The functions keep no shared state. EncodeValue and DecodeValue undo each other only for values
 * that hold neither 0x19, 0x1A nor the delimiter text.
 */
#include "engine/files/text_file_format.h"

#include <iterator>

#include "platform/rtl/text_compare.h"

namespace ql::text_file {

// The names are indexed by kind, so their order must follow the TStringsType enumerators, and kind
// must be below kStringsTypeCount.
std::string_view KindSection(TStringsType kind) {
  static constexpr std::string_view kSections[kStringsTypeCount] = {
      "Captions", "Hints", "DisplayLabels", "Fonts",       "Multilines", "Dialogs",
      "Strings",  "Other", "Locales",       "Collections", "CharSets",   "ListView_TreeView_Items"};
  return kSections[kind];
}

bool KindHasItemIndexes(TStringsType kind) {
  return kind == stCollections || kind == stListView_TreeView_Items;
}

// from must not be empty: find of an empty text returns pos itself, so pos would never advance.
// Example: ("a~b~c", "~", "|") gives "a|b|c".
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  for (;;) {
    size_t found = text.find(from, pos);
    if (found == std::string_view::npos) break;
    out.append(text.substr(pos, found - pos)).append(to);
    pos = found + from.size();
  }
  out.append(text.substr(pos));
  return out;
}

// Example: "A\x01B\r\nC" with lang_delim 0x01 and the default delimiter "~!@#" gives "A~!@#B",
// then 0x19 0x1A, then "C".
std::string EncodeValue(std::string_view values, char lang_delim, std::string_view delimiter) {
  std::string out;
  out.reserve(values.size() + 8 * delimiter.size());
  for (char c : values) {
    if (c == lang_delim) {
      out.append(delimiter);
    } else if (c == '\r') {
      out.push_back(kFileCR);
    } else if (c == '\n') {
      out.push_back(kFileLF);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string DecodeValue(std::string_view value, char lang_delim, std::string_view delimiter) {
  // An empty delimiter skips ReplaceAll, which needs a non-empty from, so only the line breaks are
  // decoded.
  std::string out =
      delimiter.empty() ? std::string(value) : ReplaceAll(value, delimiter, {&lang_delim, 1});
  for (char& c : out) {
    if (c == kFileCR) {
      c = '\r';
    } else if (c == kFileLF) {
      c = '\n';
    }
  }
  return out;
}

std::string_view ValueColumn(std::string_view value, std::string_view delimiter, int column) {
  if (column < 1) return {};
  // A value without the delimiter is read as filling both of the first two columns. Example:
  // "Hello" gives "Hello" for column 2 and "" for column 3.
  if (delimiter.empty() || value.find(delimiter) == std::string_view::npos) {
    return column <= 2 ? value : std::string_view();
  }
  size_t start = 0;
  // Skips column-1 delimiters. Example: "a~b~c" with "~" and column 2 finds the first "~" at 1, so
  // start is 2 and the column ends at 3, giving "b". Column 4 runs out of delimiters and gives "".
  for (int k = 1; k < column; ++k) {
    const size_t found = value.find(delimiter, start);
    if (found == std::string_view::npos) return {};
    start = found + delimiter.size();
  }
  const size_t end = value.find(delimiter, start);
  return value.substr(start, end == std::string_view::npos ? end : end - start);
}

plat::TTypeKind TypeKindOfValue(std::string_view value, std::string_view delimiter) {
  // The type name is the text before the first delimiter. When there is none, find gives npos and
  // substr keeps the whole value.
  if (!delimiter.empty()) value = value.substr(0, value.find(delimiter));
  for (size_t i = 0; i < std::size(plat::kTypeKindNames); ++i) {
    if (plat::SameText(plat::kTypeKindNames[i], value)) return static_cast<plat::TTypeKind>(i);
  }
  return plat::tkUnknown;
}

bool StartsWithIgnoringCase(const IniKeyOrder& order, std::string_view text,
                            std::string_view prefix) {
  return text.size() >= prefix.size() &&
         StartsWithIgnoringCase(order, text, order.IsFast(text.substr(0, prefix.size())), prefix,
                                order.IsFast(prefix));
}

bool StartsWithIgnoringCase(const IniKeyOrder& order, std::string_view text, bool head_fast,
                            std::string_view prefix, bool prefix_fast) {
  // A text shorter than prefix fails before any collation; otherwise only its first prefix.size()
  // bytes are compared.
  if (text.size() < prefix.size()) return false;
  text = text.substr(0, prefix.size());
  // The same bytes need no collation.
  return text == prefix || order.Equal(text, head_fast, prefix, prefix_fast);
}

}  // namespace ql::text_file
