// The one writer of text translation files: windows' lists, language names and extended
// translations put into a file's text, as the language component's savers write them one after
// the other (each reading the text the one before wrote), with one parse of the old text and one
// production of the new, whatever the number of windows and kinds. Only a text that holds equal
// keys (which each reading puts in the other order) is read again between two writes, so that
// the bytes stay those of the writes one after the other.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/lists/lang_types.h"
#include "ini/mem_ini_file.h"
#include "platform/typinfo/type_kind.h"

namespace plat {
class TStrings;
}

namespace ql {

// What one window writes besides its lists: its names and how its entries are split.
struct TTextFileWindow {
  std::string class_name;      // keys are written under it
  std::string component_name;  // its keys under this name are removed from each written kind
  char lang_delim = '\x01';    // the byte between an entry's identifier and language values
  const plat::TStrings* language_names = nullptr;
  int num_of_languages = 0;
};

struct TTextFileExtendedItem {
  std::string identifier;
  std::string values;  // language values, each followed by the window's lang_delim
  plat::TTypeKind type = plat::tkUnknown;
};

class TTextFileWriter {
 public:
  // Starts from old_text, the current content of the file ("" for a new one), read by the memory
  // INI file's rules (comments and the input's order are not kept).
  explicit TTextFileWriter(std::string_view old_text);

  // SaveKindToStream's change of the file: "DELIMITER" of "OPTIONS" set to delimiter; the names
  // section written anew (a missing or empty name as "Language N<n>"); the misspelt names section
  // removed; each entry of list as a key class name + "." + identifier (item indexes spelt "-"
  // and "+") with its values encoded; and the window's keys under its component name (exact
  // case) removed from the kind's section, up to its first key that begins with "[".
  void PutKind(const TTextFileWindow& window, TStringsType kind, const plat::TStrings& list,
               std::string_view delimiter);
  // SaveExtendedToStream's change: "Delimiter" of "Options" set to delimiter (the same key as
  // above, spelt as the last write), the names section written anew, and for each item its
  // values key and its "_TypeKind" key in "Extended".
  void PutExtended(const TTextFileWindow& window, const std::vector<TTextFileExtendedItem>& items,
                   std::string_view delimiter);

  // The file's text: every section in sorted order, its keys in stored order, one empty line
  // after each section, every line ended by CR LF.
  std::string Text() const { return ini_.SaveToText(); }

 private:
  void PutLanguageNames(const TTextFileWindow& window);
  // Before every write but the first: the text read again when it holds equal keys.
  void ReadAgainIfNeeded();
  TMemIniFile ini_;
  bool written_ = false;
  bool has_equal_keys_ = false;
};

}  // namespace ql
