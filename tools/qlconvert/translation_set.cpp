/*
 * Implements the translation set's lookups and its growth by whole windows: units and windows are
 * found by linear search on exact bytes, and language columns count from 1. AddWindow merges a
 * window's language names into the set and renumbers each unit's values into the set's columns
 * when the order differs. KindName, UnitContext and ParseContext turn a unit into the
 * "window|kind|identifier" text of exchange files and back.
 */
#include "tools/qlconvert/translation_set.h"

#include <algorithm>
#include <iterator>

#include "platform/rtl/exception.h"

namespace qlconvert {

namespace {

// A static empty string lets Value return a reference even for a missing column.
const std::string kNoValue;

}  // namespace

const std::string& TUnit::Value(int language) const {
  if (language < 1 || static_cast<size_t>(language) > values.size()) return kNoValue;
  return values[static_cast<size_t>(language - 1)];
}

// language must be at least 1. Example: with one value, SetValue(3, "x") grows values to three and
// leaves language 2 empty.
void TUnit::SetValue(int language, std::string value) {
  if (static_cast<size_t>(language) > values.size()) values.resize(static_cast<size_t>(language));
  values[static_cast<size_t>(language - 1)] = std::move(value);
}

TUnit* TWindow::FindUnit(int kind, std::string_view identifier) {
  for (TUnit& unit : units) {
    if (unit.kind == kind && unit.identifier == identifier) return &unit;
  }
  return nullptr;
}

const TUnit* TWindow::FindUnit(int kind, std::string_view identifier) const {
  return const_cast<TWindow*>(this)->FindUnit(kind, identifier);
}

TWindow* TTranslationSet::FindWindow(std::string_view class_name) {
  for (TWindow& window : windows) {
    if (window.class_name == class_name) return &window;
  }
  return nullptr;
}

const TWindow* TTranslationSet::FindWindow(std::string_view class_name) const {
  return const_cast<TTranslationSet*>(this)->FindWindow(class_name);
}

int TTranslationSet::LanguageIndex(std::string_view name) const {
  for (size_t i = 0; i < languages.size(); ++i) {
    if (languages[i] == name) return static_cast<int>(i + 1);
  }
  // Columns found are at least 1, so 0 serves as "not found".
  return 0;
}

int TTranslationSet::UnitCount() const {
  int count = 0;
  for (const TWindow& window : windows) count += static_cast<int>(window.units.size());
  return count;
}

void AddWindow(TTranslationSet& set, TWindow window, const std::vector<std::string>& names,
               const std::string& source, std::string* warning) {
  // Checked before any language is added, so a refused window leaves the set unchanged.
  if (set.FindWindow(window.class_name) != nullptr) {
    throw plat::Exception(source + ": the window " + window.class_name + " is given twice");
  }
  std::vector<int> column;  // the set's column of each of the window's named columns
  bool in_order = true;
  for (size_t i = 0; i < names.size(); ++i) {
    int index = set.LanguageIndex(names[i]);
    if (index == 0) {
      set.languages.push_back(names[i]);
      index = static_cast<int>(set.languages.size());
    }
    column.push_back(index);
    // The window is in order only when its column i is the set's column i + 1, as when the set's
    // languages begin with the window's names; then values stay as they are, extra columns
    // included.
    if (index != static_cast<int>(i + 1)) in_order = false;
  }
  // Example: set languages {English, German}, window names {German, French}: French becomes column
  // 3 and column is {2, 3}; values {g, f, x} become {"", g, f} and x is dropped.
  if (!in_order) {
    bool dropped = false;
    for (TUnit& unit : window.units) {
      std::vector<std::string> mapped;
      for (size_t i = 0; i < column.size(); ++i) {
        if (i < unit.values.size()) {
          if (mapped.size() < static_cast<size_t>(column[i])) mapped.resize(column[i]);
          mapped[column[i] - 1] = std::move(unit.values[i]);
        }
      }
      dropped = dropped || unit.values.size() > column.size();
      // A unit with fewer values than named columns gets a shorter vector; its missing columns
      // read as empty through Value.
      unit.values = std::move(mapped);
    }
    if (dropped && warning != nullptr) {
      *warning = source + ": the languages of " + window.class_name +
                 " come in another order than the set's; its columns beyond its named languages "
                 "are left out";
    }
  }
  set.windows.push_back(std::move(window));
}

std::string_view KindName(int kind) {
  if (kind == kExtendedKind) return "Extended";
  // The list type's name loses its first two characters; kind must be a list kind or
  // kExtendedKind.
  return ql::kStringsTypeNames[kind].substr(2);
}

std::optional<int> KindOfName(std::string_view name) {
  for (int kind = 0; kind <= kExtendedKind; ++kind) {
    if (KindName(kind) == name) return kind;
  }
  return std::nullopt;
}

std::optional<plat::TTypeKind> TypeKindOfName(std::string_view name) {
  for (size_t i = 0; i < std::size(plat::kTypeKindNames); ++i) {
    if (plat::kTypeKindNames[i] == name) return static_cast<plat::TTypeKind>(i);
  }
  return std::nullopt;
}

std::string UnitContext(const TWindow& window, const TUnit& unit) {
  std::string context = window.class_name;
  context += '|';
  context += KindName(unit.kind);
  context += '|';
  context += unit.identifier;
  return context;
}

std::optional<TContext> ParseContext(std::string_view context) {
  const size_t first = context.find('|');
  // A "|" at position 0 means an empty window name, which is refused.
  if (first == std::string_view::npos || first == 0) return std::nullopt;
  const size_t second = context.find('|', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const std::optional<int> kind = KindOfName(context.substr(first + 1, second - first - 1));
  if (!kind) return std::nullopt;
  // Example: "TForm1|Captions|A|B" gives window "TForm1", the Captions kind and identifier "A|B";
  // "TForm1|Captions|" gives an empty identifier.
  return TContext{std::string(context.substr(0, first)), *kind,
                  std::string(context.substr(second + 1))};
}

}  // namespace qlconvert
