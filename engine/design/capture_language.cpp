// Design-time capture: what the owner window shows becomes the active language's values in the
// translation lists. This file holds the frame of a run, the owner's own entries, the order of
// the lists, the matching of one property against its list, orphans and the extended
// translations; the walks over the owner's components are in capture_walks.cpp.
#include <string>

#include "engine/component/owned_state.h"
#include "engine/design/capture_run.h"
#include "engine/extended/extended_items.h"
#include "engine/lists/list_update.h"
#include "engine/lists/translation_entry.h"
#include "engine/locale/charsets.h"
#include "engine/reflect/prop_access.h"
#include "platform/controls/control.h"
#include "platform/typinfo/prop_list.h"

namespace ql {

using plat::TComponent;
using plat::TStrings;

// This is a linear scan of kCharsetNames in which the first entry with that value wins; a value
// missing from the table gives "".
std::string CharsetNameOf(uint8_t charset) {
  for (const TCharsetName& known : kCharsetNames) {
    if (known.value == charset) return std::string(known.name);
  }
  return {};
}

void TqlCustomLang::CaptureLanguage() {
  // Without an owner there is nothing to capture, and a suspended component leaves its lists
  // untouched.
  if (Owner() == nullptr || Suspended()) return;
  // Look-ups during the run never raise for a missing identifier; the setting and the orphan
  // list come back as they were, whatever ends the run.
  struct TRestore {
    TqlCustomLang& lang;
    bool raise;
    ~TRestore() {
      lang.SetDoRaiseExceptions(raise);
      ListStateOf(lang).orphans.reset();
    }
  } restore{*this, DoRaiseExceptions()};
  SetDoRaiseExceptions(false);
  // The orphan list is obtained before the run starts; restore resets it when CaptureLanguage
  // leaves.
  OrphanListOf(*this);
  try {
    // The run object is a temporary, so its destructor (ApplyRemovals) runs when Run returns and
    // also while an exception unwinds, before the catch below.
    TCaptureRun(*this).Run();
  } catch (const plat::Exception&) {
    // A platform error ends the run; what was written so far stays.
  }
}

std::string TqlCustomLang::FindOrphanEntry(std::string_view text) {
  // No orphan list means no orphans, which gives "".
  TStrings* orphans = ListStateOf(*this).orphans.get();
  if (orphans == nullptr) return {};
  for (int i = 0; i < orphans->Count(); ++i) {
    // The first orphan in list order whose translation equals text wins, and its whole entry is
    // returned.
    if (FindTranslationByIndex(orphans, i, true) == text) return orphans->Strings(i);
  }
  return {};
}

void TqlCustomLang::CaptureExtendedTranslations() {
  TqlExtendedItems* items = ExtendedTranslations();
  const std::string delim(1, LanguageColumnsOf(*this).delim);
  // The walk runs backwards because items whose path no longer resolves are deleted in place.
  for (int i = items->Count() - 1; i >= 0; --i) {
    TqlExtendedItem* item = items->Items(i);
    const std::string ident = item->Identifier();
    if (ResolvePathObject(ident) == nullptr) {
      items->Delete(i);
      continue;
    }
    const std::string current = ReadPathValue(ident);
    // The values are laid out as the columns of an entry without its identifier.
    const std::string as_entry = "x" + delim + item->Values();
    // The item is left alone when its active-language value already equals what the path shows.
    if (EntryColumn(as_entry, LanguageColumnsOf(*this).delim,
                    LanguageColumnsOf(*this).active_language) == current)
      continue;
    std::string values;
    // Every language column is rebuilt, each followed by a delimiter. With 2 languages, active
    // language 2 and current "Hi", the values "Hello|Hallo|" become "Hello|Hi|".
    for (int lang = 1; lang <= LanguageColumnsOf(*this).num_of_languages; ++lang) {
      values += lang == LanguageColumnsOf(*this).active_language
                    ? current
                    : std::string(EntryColumn(as_entry, LanguageColumnsOf(*this).delim, lang));
      values += LanguageColumnsOf(*this).delim;
    }
    item->SetValues(values);
  }
}

// --- The run ---------------------------------------------------------------------------------

TCaptureRun::TCaptureRun(TqlCustomLang& lang)
    : lang_(lang),
      columns_(LanguageColumnsOf(lang)),
      owner_(lang.Owner()),
      delim_(lang.LangDelim()),
      languages_(lang.NumOfLanguages()),
      active_(lang.ActiveLanguage()),
      designing_(lang.Owner()->ComponentState().Contains(plat::csDesigning)) {}

TCaptureRun::~TCaptureRun() {
  try {
    // Errors are swallowed because an exception leaving a destructor during unwinding would end
    // the program.
    ApplyRemovals();
  } catch (const plat::Exception&) {
    // The run is over either way; what was deleted stays deleted.
  }
}

void TCaptureRun::Run() {
  CaptureOwnerText(lang_.Captions(), stCaptions, "Caption");
  CaptureOwnerText(lang_.Hints(), stHints, "Hint");
  CaptureOwnerFont();

  // Each lambda captures this pointer; Clear empties the list between lists without releasing it.
  TStrings* orphans = OrphanListOf(lang_);
  // Each list: prune (its vanished components' entries become orphans), walk, drop the orphans
  // nobody took over.
  auto capture = [&](TStrings* list, TStringsType kind, auto&& walk) {
    // Pruning changes list positions, so every cached index must be dropped before the walk builds
    // new ones.
    lang_.PruneTranslationList(list, kind);
    ForgetIndexes();
    walk();
    // Marked removals are deleted first; then the orphans that no entry took over are discarded,
    // so they cannot be taken over by a later list.
    ApplyRemovals();
    orphans->Clear();
    ForgetIndexes();
  };
  // A property name in ExcludedProperties skips its whole list, leaving the entries that
  // RemoveExcludedEntries clears.
  if (!IsExcludedName("Caption")) {
    capture(lang_.Captions(), stCaptions,
            [&] { WalkTexts(lang_.Captions(), stCaptions, "Caption"); });
  }
  if (!IsExcludedName("Hint")) {
    capture(lang_.Hints(), stHints, [&] { WalkTexts(lang_.Hints(), stHints, "Hint"); });
  }
  if (!IsExcludedName("DisplayLabel")) {
    capture(lang_.DisplayLabels(), stDisplayLabels,
            [&] { WalkTexts(lang_.DisplayLabels(), stDisplayLabels, "DisplayLabel"); });
  }
  if (!IsExcludedName("Font") && !lang_.NoOwnerFont()) {
    capture(lang_.Fonts(), stFonts, [&] {
      WalkFonts();
      // CharSets is pruned only after the font walk has read the old charset entries of renamed
      // components through CharsetValue.
      ApplyRemovals();
      // The charsets of renamed components were copied from their old entries above.
      lang_.PruneTranslationList(lang_.CharSets(), stCharSets);
      ForgetIndexes();
    });
  }
  // MultiLines entries and "Properties." list entries share one list, so they share one prune and
  // one orphan pass.
  capture(lang_.MultiLines(), stMultiLines, [&] {
    WalkMultiLines();
    WalkPropertiesLists();
  });
  capture(lang_.OtherStrings(), stOtherStrings, [&] { WalkOtherStrings(); });
  capture(lang_.Collections(), stCollections, [&] { WalkCollections(); });

  // Validation and the extended translations come last, after every list has been walked.
  lang_.ValidateTranslationLists();
  lang_.CaptureExtendedTranslations();
}

bool TCaptureRun::IsExcludedName(std::string_view property) const {
  return lang_.ExcludedProperties()->IndexOf(property) >= 0;
}

bool TCaptureRun::IsExcluded(std::string_view component_name, std::string_view property_name) {
  if (property_name == "Name") return true;
  // try_emplace inserts only on the first request for a name; its ExcludedProperties result is
  // then remembered.
  auto [known, added] = excluded_names_.try_emplace(std::string(property_name), false);
  if (added) known->second = IsExcludedName(property_name);
  if (known->second) return true;
  // The component's own exclusions: usually none at all.
  if (lang_.SmartExcludeProps()->Count() == 0) return false;
  return lang_.IsPropertyExcluded(component_name, property_name);
}

std::string TCaptureRun::Columns(const std::string& value, int count) const {
  // Example with '|': Columns("TForm1", 1) gives "TForm1|", and Columns("TForm1|Hi", 3) gives
  // "TForm1|Hi|||", that is "Hi" and two empty columns.
  return value + std::string(static_cast<size_t>(count), delim_);
}

std::string TCaptureRun::ReadText(plat::TObject* object, plat::PPropInfo prop) const {
  try {
    return lang_.GetPropertyText(object, prop);
  } catch (const plat::Exception&) {
    return {};
  }
}

// --- The owner's own entries -------------------------------------------------------------------

void TCaptureRun::RekeyOwnerEntry(TStrings* list, const std::string& current, bool require_value) {
  // An empty list has no entry 0 to rekey.
  if (list->Count() == 0) return;
  const std::string& class_name = owner_->ClassName();
  auto rekey = [&] {
    const std::string first = list->Strings(0);
    const size_t delim = first.find(delim_);
    // Everything from the first delimiter on is kept; an entry without a delimiter becomes the
    // bare class name.
    list->SetStrings(0, class_name + (delim == std::string::npos ? "" : first.substr(delim)));
  };
  const std::string first = list->Strings(0);
  std::string key(EntryIdent(first, delim_));
  // An identifier that is neither the class name nor the owner's Name is tested by its language-1
  // value against current.
  if (key != class_name && key != owner_->Name()) {
    key = std::string(EntryColumn(first, delim_, 1));
    if (key == current && (!require_value || !key.empty())) rekey();
  }
  // An identifier equal to the owner's Name, or a language-1 value equal to it, is rekeyed to the
  // class name.
  if (key == owner_->Name()) rekey();
}

void TCaptureRun::CaptureOwnerText(TStrings* list, TStringsType kind, std::string_view property) {
  // An owner without a string-kind property of this name has nothing to capture.
  plat::PPropInfo prop = plat::GetPropInfo(owner_, property, kStringKinds);
  if (prop == nullptr) return;
  const std::string& class_name = owner_->ClassName();
  // A smart exclusion of the owner's property removes the entries it already has, instead of
  // merely skipping them.
  if (lang_.SmartExcludeProps()->IndexOf(class_name + "." + std::string(property)) >= 0) {
    lang_.RemoveCapturedEntries(list, class_name, kind, property);
    return;
  }
  if (IsExcludedName(property) || lang_.DoNotTranslate()->IndexOf(class_name) >= 0) return;

  const std::string value = ReadText(owner_, prop);
  const std::string entry = Columns(Columns(class_name, 1) + value, languages_);
  // Rekeying before the test below lets an entry of a renamed owner be recognised, so no second
  // owner entry is inserted.
  RekeyOwnerEntry(list, value, true);
  if (list->Count() > 0) {
    const std::string first = list->Strings(0);
    // This is a substring test over the whole first entry, not a comparison of identifiers.
    if (first.find(class_name) == std::string::npos &&
        first.find(owner_->Name()) == std::string::npos) {
      // The owner's entry is kept at index 0, where RekeyOwnerEntry and the check at the end look
      // for it.
      list->Insert(0, entry);
    }
  } else {
    list->Add(entry);
  }
  // The owner's text always lands in the active column, also when that column was empty.
  const std::string shown = ReadText(owner_, prop);
  // Entry 0 is now the owner's entry, whichever branch above produced it.
  if (shown != lang_.FindTranslationByIndex(list, 0, false)) {
    lang_.SetTranslation(list, shown, class_name, active_);
  }
}

void TCaptureRun::CaptureOwnerFont() {
  // Only an owner whose Font property is of class TFont is captured.
  if (!HasProperty(owner_, "Font", kClassKind, "TFont")) return;
  const std::string& class_name = owner_->ClassName();
  TStrings* fonts = lang_.Fonts();
  TStrings* charsets = lang_.CharSets();
  // A smart exclusion of the owner's Font removes both its font entry and its charset entry.
  if (lang_.SmartExcludeProps()->IndexOf(class_name + ".Font") >= 0) {
    lang_.RemoveCapturedEntries(fonts, class_name, stFonts, "Font");
    lang_.RemoveCapturedEntries(charsets, class_name, stCharSets, "Charset");
    return;
  }
  if (IsExcludedName("Font") || lang_.DoNotTranslate()->IndexOf(class_name) >= 0) return;

  const std::string font_name = GetFontName(owner_);
  const std::string charset_name = CharsetNameOf(GetFontCharset(owner_));
  // Here require_value is false, so an empty font or charset name still counts as a match for
  // rekeying.
  RekeyOwnerEntry(fonts, font_name, false);
  RekeyOwnerEntry(charsets, charset_name, false);

  const bool with_charset = !IsExcludedName("Charset");
  const std::string charset_entry = Columns(Columns(class_name, 1) + charset_name, languages_);
  const std::string font_entry = Columns(Columns(class_name, 1) + font_name, languages_);
  if (fonts->Count() > 0) {
    const std::string first = fonts->Strings(0);
    if (first.find(class_name) == std::string::npos &&
        first.find(owner_->Name()) == std::string::npos) {
      fonts->Insert(0, font_entry);
      if (with_charset) charsets->Insert(0, charset_entry);
    }
    // A font entry without any charset entry gets the owner's charset entry, unless Charset is
    // excluded.
    if (charsets->Count() == 0 && with_charset) charsets->Add(charset_entry);
  } else {
    fonts->Add(font_entry);
    if (with_charset) charsets->Add(charset_entry);
  }
  if (font_name != lang_.FindTranslationByIndex(fonts, 0, false)) {
    lang_.SetTranslation(fonts, font_name, class_name, active_);
  }
}

// --- Matching ---------------------------------------------------------------------------------

TEntryIndex& TCaptureRun::IndexFor(TStrings* list) {
  // A linear search is enough, because a run indexes only a handful of lists.
  for (auto& [indexed, index] : indexes_) {
    if (indexed == list) return *index;
  }
  // The index of a list is built on its first use after the indexes were dropped.
  indexes_.emplace_back(list, std::make_unique<TEntryIndex>(list, delim_));
  return *indexes_.back().second;
}

void TCaptureRun::ApplyRemovals() {
  for (auto& [list, index] : indexes_) index->ApplyRemovals();
  // Deleting entries shifts list positions, so every index is dropped after the removals.
  ForgetListIndexes();
}

void TCaptureRun::ForgetListIndexes() {
  indexes_.clear();
  charset_idents_.clear();
  charset_idents_built_ = false;
  charsets_plain_ = true;
  charset_tails_.clear();
  charset_tails_built_ = false;
}

void TCaptureRun::ForgetIndexes() {
  ForgetListIndexes();
  orphans_by_value_.clear();
  orphans_indexed_ = false;
}

void TCaptureRun::Add(TStrings* list, const std::string& entry) {
  const int added = list->Add(entry);
  // The new entry is recorded in the index, which stays valid without a rebuild; CharSets also
  // feeds its own two indexes.
  IndexFor(list).Added(entry);
  if (list == lang_.CharSets()) RecordCharsetEntry(entry, added);
}

void TCaptureRun::WriteActiveColumn(TStrings* list, const std::string& ident,
                                    const std::string& value) {
  const int target = IndexFor(list).FirstSameText(ident);
  // No entry with that identifier means nothing is written.
  if (target < 0) return;
  std::string entry;
  list->ReadString(target, entry);
  list->SetStrings(target, ReplaceEntryColumn(entry, delim_, active_, value));
}

void TCaptureRun::RemoveCaptured(TStrings* list, std::string_view ident, TStringsType kind,
                                 std::string_view property) {
  const TCapturedPrefix prefix = CapturedEntryPrefix(ident, kind, property);
  TEntryIndex& index = IndexFor(list);
  if (kind == stCollections) {
    // This mirrors RemoveCapturedEntries: collections lose every matching entry, other kinds only
    // the last one, which a backwards walk meets first.
    for (int i : index.All(prefix.text, prefix.whole_ident)) index.Remove(i);
  } else if (int last = index.Last(prefix.text, prefix.whole_ident); last >= 0) {
    index.Remove(last);
  }
}

std::string TCaptureRun::OrphanHolding(const std::string& value) {
  TStrings* orphans = ListStateOf(lang_).orphans.get();
  if (orphans == nullptr) return {};
  // The index is built lazily; ForgetIndexes clears it after each prune.
  if (!orphans_indexed_) {
    // The first orphan in list order wins, as in FindOrphanEntry.
    for (int i = 0; i < orphans->Count(); ++i) {
      orphans_by_value_.try_emplace(lang_.FindTranslationByIndex(orphans, i, true), i);
    }
    orphans_indexed_ = true;
  }
  auto it = orphans_by_value_.find(value);
  return it == orphans_by_value_.end() ? std::string() : orphans->Strings(it->second);
}

TCaptureRun::TMatchResult TCaptureRun::Match(TStrings* list, TStringsType kind,
                                             const std::string& ident, const std::string& value,
                                             TComponent* component) {
  // Kinds 4 and 9 match the identifier as a prefix of the entry; the others up to the delimiter.
  const bool whole_ident = kind != stMultiLines && kind != stCollections;
  TMatchResult result;
  const int found = IndexFor(list).First(ident, whole_ident);
  if (found >= 0) {
    result.how = TMatch::kFound;
    // Outside the designer an existing entry is only reported and its values are left as they are.
    if (!designing_) return result;
    // An untranslated column of another language is never filled with what the control shows;
    // language 1 is always refreshed.
    const std::string stored = lang_.FindTranslationByIndex(list, found, false);
    // Example: with active language 2 and stored "", the control's text is not written; with
    // active language 1 it is.
    if (stored != value && (!stored.empty() || active_ == 1)) {
      WriteActiveColumn(list, ident, value);
    }
    return result;
  }
  // A control linked to an action takes its caption and hint from the action.
  if (kind == stCaptions || kind == stHints) {
    auto* control = plat::As<plat::TControl>(component);
    if ((control != nullptr && control->Action() != nullptr) || HasActionSet(component)) {
      // Such a control gets no entry and the result stays kNotAdded.
      return result;
    }
  }
  std::string orphan = OrphanHolding(value);
  if (!orphan.empty()) {
    const size_t delim = orphan.find(delim_);
    // The orphan's language columns move to the new identifier; orphan "OldBtn|OK|Ok|" with ident
    // "NewBtn" gives "NewBtn|OK|Ok|", and an orphan without a delimiter gives "NewBtn|".
    Add(list, ident + (delim == std::string::npos ? std::string(1, delim_) : orphan.substr(delim)));
    result.how = TMatch::kFromOrphan;
    result.orphan = std::move(orphan);
    return result;
  }
  // A fresh entry holds value in column 1 and leaves the other languages empty.
  Add(list, Columns(Columns(ident, 1) + value, languages_));
  result.how = TMatch::kAdded;
  return result;
}

bool TCaptureRun::PassesBy(TComponent* component) const {
  if (component->Is<TqlCustomLang>()) return true;
  // The class chain is walked by name, so any class derived from TqlLangDispatcher is passed by as
  // well.
  for (plat::TClass cls = component->ClassType(); cls != nullptr; cls = cls->Parent()) {
    if (cls->Name() == "TqlLangDispatcher") return true;
  }
  // Components are also skipped by their Name in DoNotTranslate.
  return lang_.DoNotTranslate()->IndexOf(component->Name()) >= 0;
}

}  // namespace ql
