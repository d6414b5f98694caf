// One run of a language component's capture: the owner's own texts and font, then a walk over
// the owner's components per list kind. Each walk matches a property's identifier against the
// list through an index of the list, so that a run stays linear in the number of entries and
// properties.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/component/lang_component.h"
#include "engine/design/entry_index.h"
#include "platform/typinfo/prop_info.h"

namespace ql {

class TCaptureRun {
 public:
  explicit TCaptureRun(TqlCustomLang& lang);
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
  // RemoveCapturedEntries through the list's index.
  void RemoveCaptured(plat::TStrings* list, std::string_view ident, TStringsType kind,
                      std::string_view property);
  TEntryIndex& IndexFor(plat::TStrings* list);
  // Drops every index: the lists were pruned.
  void ForgetIndexes() { indexes_.clear(); }

  // Whether a walk passes component by: language components, dispatchers and DoNotTranslate.
  bool PassesBy(plat::TComponent* component) const;
  bool IsExcludedName(std::string_view property) const;
  // The text of a string-kind property; "" when reading it raises.
  std::string ReadText(plat::TObject* object, plat::PPropInfo prop) const;
  // value followed by the delimiter count times.
  std::string Columns(const std::string& value, int count) const;

  TqlCustomLang& lang_;
  TqlCustomLang::TPrivate& d_;  // the active language is switched for the charsets of a rename
  plat::TComponent* owner_;
  char delim_;
  int languages_;
  int active_;
  bool designing_;
  std::vector<std::pair<plat::TStrings*, std::unique_ptr<TEntryIndex>>> indexes_;
};

// The name of a font charset in the charset table; "" for a value the table lacks.
std::string CharsetNameOf(uint8_t charset);

}  // namespace ql
