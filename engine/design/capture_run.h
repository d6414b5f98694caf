// One run of a language component's capture: the owner's own texts and font, then a walk over
// the owner's components per list kind. Each walk matches a property's identifier against the
// list through an index of the list, so that a run stays linear in the number of entries and
// properties.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/component/lang_component.h"
#include "engine/design/entry_index.h"
#include "engine/lists/language_columns.h"
#include "platform/typinfo/prop_info.h"

namespace ql {

class TCaptureRun {
 public:
  explicit TCaptureRun(TqlCustomLang& lang);
  // Deletes what the run marked for deletion, also when an error ended it.
  ~TCaptureRun();
  TCaptureRun(const TCaptureRun&) = delete;
  TCaptureRun& operator=(const TCaptureRun&) = delete;
  // The owner's caption, hint and font, the lists in their order, validation and the extended
  // translations. Platform errors pass to the caller, which ends the run.
  void Run();

 private:
  // How a candidate property met its list.
  enum class TMatch { kFound, kAdded, kFromOrphan, kNotAdded };
  struct TMatchResult {
    TMatch how = TMatch::kNotAdded;
    std::string orphan;  // the orphan entry taken over (kFromOrphan)
  };

  // The owner's caption or hint (list kind stCaptions or stHints).
  void CaptureOwnerText(plat::TStrings* list, TStringsType kind, std::string_view property);
  void CaptureOwnerFont();
  // Gives entry 0 of list the owner's class name for its identifier when it is keyed by the
  // owner's name, or when its language-1 value equals current (and, with require_value, current
  // is not empty).
  void RekeyOwnerEntry(plat::TStrings* list, const std::string& current, bool require_value);

  void WalkTexts(plat::TStrings* list, TStringsType kind, std::string_view property);
  void WalkFonts();
  // Whether CharSets holds an entry with name followed by the delimiter anywhere in its text.
  bool HasCharsetEntry(const std::string& name);
  // Records entry (at index of CharSets) in the indexes of CharSets, where they are built.
  void RecordCharsetEntry(std::string_view entry, int index);
  void RecordCharsetIdent(std::string_view entry, int index);
  void RecordCharsetTails(std::string_view entry, int index);
  // What FindTranslation (CharSets, name) gives for language in the designer, found through an
  // index of CharSets; where the index cannot answer alike (line breaks or NUL bytes in an entry,
  // a short entry, an empty value) FindTranslation itself answers.
  std::string CharsetValue(const std::string& name, int language);
  void WalkMultiLines();
  void WalkPropertiesLists();
  void WalkOtherStrings();
  void CaptureOtherStrings(plat::TObject* object, const std::string& ident,
                           std::string_view name_prefix);
  void WalkCollections();
  void CaptureCollection(plat::TComponent* component, plat::TCollection* collection,
                         const std::string& path_head, bool with_exclusions);

  // Looks for the entry of ident (the prefix rule of kind) and refreshes its active column in the
  // designer, or adds an entry, taken over from an orphan when one holds value. component is the
  // one the property belongs to (the action test of captions and hints).
  TMatchResult Match(plat::TStrings* list, TStringsType kind, const std::string& ident,
                     const std::string& value, plat::TComponent* component);
  void Add(plat::TStrings* list, const std::string& entry);
  // Writes value into the active column of the first entry of list whose identifier equals ident
  // by CompareText, as SetTranslation does for a list other than Strings.
  void WriteActiveColumn(plat::TStrings* list, const std::string& ident, const std::string& value);
  // RemoveCapturedEntries through the list's index: the entries are marked, and deleted when the
  // walk ends (ApplyRemovals).
  void RemoveCaptured(plat::TStrings* list, std::string_view ident, TStringsType kind,
                      std::string_view property);
  TEntryIndex& IndexFor(plat::TStrings* list);
  // Deletes the entries marked by RemoveCaptured and drops every index.
  void ApplyRemovals();
  // Drops the indexes of the lists (and of the charsets in them).
  void ForgetListIndexes();
  // Drops every index and what the run knows of the orphans: the lists were pruned.
  void ForgetIndexes();
  // FindOrphanEntry through an index of the orphan list by active-language value.
  std::string OrphanHolding(const std::string& value);

  // Whether a walk passes component by: language components, dispatchers and DoNotTranslate.
  bool PassesBy(plat::TComponent* component) const;
  bool IsExcludedName(std::string_view property) const;
  // IsPropertyExcluded, with the look-ups in ExcludedProperties remembered by property name (the
  // settings do not change during a run).
  bool IsExcluded(std::string_view component_name, std::string_view property_name);
  // The text of a string-kind property; "" when reading it raises.
  std::string ReadText(plat::TObject* object, plat::PPropInfo prop) const;
  // value followed by the delimiter count times.
  std::string Columns(const std::string& value, int count) const;

  TqlCustomLang& lang_;
  TLanguageColumns& columns_;  // the active language is switched for the charsets of a rename
  plat::TComponent* owner_;
  char delim_;
  int languages_;
  int active_;
  bool designing_;
  std::vector<std::pair<plat::TStrings*, std::unique_ptr<TEntryIndex>>> indexes_;
  // The orphans' active-language values (with language 1 as fallback), each with its first
  // orphan's index; built on first use after a prune.
  std::unordered_map<std::string, int> orphans_by_value_;
  bool orphans_indexed_ = false;
  // For HasCharsetEntry: every text of a CharSets entry that ends right before a delimiter, read
  // backwards, with the entry's index; built on first use after a prune.
  std::multimap<std::string, int, std::less<>> charset_tails_;
  bool charset_tails_built_ = false;
  // For CharsetValue: the identifiers of the CharSets entries after the first, upper-cased as
  // AnsiUpperCase does, each with its list indexes in ascending order; and whether every entry is
  // one line of the list's text (no line break, no NUL byte).
  std::unordered_map<std::string, std::vector<int>> charset_idents_;
  bool charset_idents_built_ = false;
  bool charsets_plain_ = true;
  std::unordered_map<std::string, bool> excluded_names_;
};

// The name of a font charset in the charset table; "" for a value the table lacks.
std::string CharsetNameOf(uint8_t charset);

}  // namespace ql
