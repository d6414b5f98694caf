// The neutral model of a translation set that qlconvert converts between formats: windows by class
// name, each with its units (one per list entry or extended translation: the list kind, the
// identifier and one value per language column), and the language names of the set.
//
// Values are the bytes the lists hold: text in the code page of the language's charset, or UTF-8
// for a window whose language component keeps its lists in UTF-8 (see code_pages.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lists/lang_types.h"
#include "platform/typinfo/type_kind.h"

namespace qlconvert {

// The kind of a unit that is an extended translation rather than a list entry (the list kinds are
// 0 .. ql::kStringsTypeCount - 1).
inline constexpr int kExtendedKind = ql::kStringsTypeCount;

struct TUnit {
  int kind = 0;  // a ql::TStringsType, or kExtendedKind
  std::string identifier;
  // Extended translations only: the kind of the property the path names.
  plat::TTypeKind type = plat::tkUnknown;
  // values[k - 1] is language k's value; every column the entry holds, also beyond the set's
  // languages. A missing column reads as empty.
  std::vector<std::string> values;

  // Language k's value ("" when the unit has no such column).
  const std::string& Value(int language) const;
  // Sets language k's value, adding empty columns up to it.
  void SetValue(int language, std::string value);
};

struct TWindow {
  std::string class_name;    // the window's class, e.g. "TForm1"
  bool is_utf8 = false;      // whether the window's lists hold UTF-8 (IsUTF8)
  std::vector<TUnit> units;  // list entries in list order, kinds in order; then extended ones

  // The first unit of kind with identifier (exact bytes); null when there is none.
  TUnit* FindUnit(int kind, std::string_view identifier);
  const TUnit* FindUnit(int kind, std::string_view identifier) const;
};

struct TTranslationSet {
  std::vector<std::string> languages;  // languages[k - 1] is language k's name
  std::vector<std::string> fixed_languages;
  std::vector<TWindow> windows;

  TWindow* FindWindow(std::string_view class_name);
  const TWindow* FindWindow(std::string_view class_name) const;
  // The 1-based column of the language called name (exact), or 0.
  int LanguageIndex(std::string_view name) const;
  int UnitCount() const;
};

// Adds window, whose columns are named by names, to set. A window that another of the set's has
// already given (same class name) raises plat::Exception naming source. Columns are mapped to the
// set's languages by name, the set taking the names it lacks; when the mapping is not one to one
// in order, the window's columns beyond its named ones are dropped and *warning says so.
void AddWindow(TTranslationSet& set, TWindow window, const std::vector<std::string>& names,
               const std::string& source, std::string* warning);

// The readable name of a kind in unit contexts: "Captions", ..., "ListView_TreeView_Items",
// "Extended".
std::string_view KindName(int kind);
// The kind of a name that KindName gives; nullopt for any other text.
std::optional<int> KindOfName(std::string_view name);
// The type kind of its name ("tkInteger"); nullopt for any other text.
std::optional<plat::TTypeKind> TypeKindOfName(std::string_view name);

// A unit's context in exchange files: window, kind name and identifier joined by "|", such as
// "TForm1|Captions|Button1". Unique within a set (a window has one unit per kind and identifier
// that counts), stable while the identifier is, and readable.
std::string UnitContext(const TWindow& window, const TUnit& unit);
struct TContext {
  std::string window;
  int kind = 0;
  std::string identifier;
};
// The other way; the identifier is everything after the second "|" (it may hold "|" itself).
// nullopt when the text has no two "|" or names no kind.
std::optional<TContext> ParseContext(std::string_view context);

}  // namespace qlconvert
