// A text translation file read once, as a model that needs no language component and no window:
// the file's options (delimiter, language names, fixed languages), its windows, and each
// window's key lines per list kind and in "Extended", found through an index instead of a walk
// of every key. Which window a key belongs to is decided here, and only here.
//
// The file is parsed by the memory INI file's rules (sections and keys found without regard to
// case, keys of a section in their stored order); the model keeps that parse and indexes it, so
// key and value texts are views into the one copy of the file.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/lists/lang_types.h"
#include "ini/mem_ini_file.h"

namespace ql {

class TTextFileModel {
 public:
  // Reads text (the bytes of a text translation file; any bytes are accepted) in one pass.
  explicit TTextFileModel(std::string_view text);
  ~TTextFileModel();
  TTextFileModel(const TTextFileModel&) = delete;
  TTextFileModel& operator=(const TTextFileModel&) = delete;

  // "DELIMITER" of "OPTIONS" (the writer of extended translations spells it "Delimiter" of
  // "Options": the same key), "~!@#" when missing.
  const std::string& Delimiter() const { return delimiter_; }
  // Whether the names section holds at least one key (then it replaces a component's names).
  bool HasLanguageNames() const { return has_language_names_; }
  // Language_1, Language_2, ... up to the first missing or empty one.
  const std::vector<std::string>& LanguageNames() const { return language_names_; }
  // The names n (1-based, up to the number of names) that "Language_Fixed<n>" of "OPTIONS" marks
  // as fixed (an integer other than 0), in column order.
  const std::vector<std::string>& FixedLanguageNames() const { return fixed_language_names_; }

  // The windows the file holds, by the one rule: every text before the first "." of a key of a
  // list kind's section (kinds in order) or of "Extended" that is an identifier, compared without
  // regard to ASCII case (the first spelling met names the window), in the order first met; a
  // name N met beside "T" + N is that window's component name (keys "Form1.X" beside
  // "TForm1.Y" are window TForm1's), not a window of its own.
  const std::vector<std::string>& Windows() const { return windows_; }
  // The window of Windows() that key (of a list kind's section or "Extended") belongs to, by
  // the same rule; "" when none.
  std::string WindowOfKey(std::string_view key) const;

  // The section of kind (null when the file has none) and its number of distinct keys, those of
  // every window counted.
  const TMemIniEntry* KindSection(TStringsType kind) const { return sections_[kind].entry; }
  int DistinctKeyCount(TStringsType kind) const { return sections_[kind].distinct; }
  const TMemIniEntry* ExtendedSection() const { return extended_.entry; }

  // The indexes into KindSection(kind), ascending, of the keys that may belong to the window of
  // class class_name whose component is called component_name: a superset of the keys whose
  // head, after the item-index spelling is decoded, equals either name followed by "." without
  // regard to case. Callers still check each key; the index only spares them the other windows.
  std::vector<int> WindowKeys(TStringsType kind, std::string_view class_name,
                              std::string_view component_name) const;
  // The indexes into ExtendedSection(), ascending, of the keys that begin with class_name and
  // "." in exact case.
  std::vector<int> ExtendedKeys(std::string_view class_name) const;

  // The parse itself, for readers that walk it with the memory INI file's own calls; they must not
  // change it.
  TMemIniFile& IniFile() const { return ini_; }

  // The value of key in section as the memory INI file finds it (the first of equal keys), or
  // default_value.
  std::string GetString(std::string_view section, std::string_view key,
                        std::string_view default_value) const;

 private:
  struct TSectionIndex {
    const TMemIniEntry* entry = nullptr;
    int distinct = 0;
    // By the head of each printable-ASCII key (the text before its first "."), ASCII upper-cased.
    std::unordered_map<std::string, std::vector<int>> by_folded_head;
    // By the exact head, for the extended translations' exact match.
    std::unordered_map<std::string, std::vector<int>> by_exact_head;
    // Keys with any other byte: every window looks at them.
    std::vector<int> other;
  };
  void IndexSection(TSectionIndex& index, const TMemIniEntry* entry);
  void FindWindows();

  mutable TMemIniFile ini_;
  std::string delimiter_;
  bool has_language_names_ = false;
  std::vector<std::string> language_names_;
  std::vector<std::string> fixed_language_names_;
  std::array<TSectionIndex, kStringsTypeCount> sections_;
  TSectionIndex extended_;
  std::vector<std::string> windows_;
  // ASCII upper-cased head -> the window it belongs to.
  std::unordered_map<std::string, std::string> window_of_head_;
};

// The component name of a window of class class_name as the file's keys may spell it: the class
// name without its leading "T" ("TForm1" is "Form1"); a name without one stays as it is.
std::string WindowComponentName(std::string_view class_name);

// A list entry's identifier as a key of kind spells it: for the kinds whose identifiers carry
// item indexes every "[" becomes "-" and every "]" "+".
std::string KeyIdentifier(TStringsType kind, std::string_view identifier);
// The other way, applied to a whole key (or key text): its first "-" becomes "[" and then its
// first "+" "]"; other kinds unchanged.
void DecodeItemIndexes(TStringsType kind, std::string& key);

}  // namespace ql
