// The walks of capture over the owner's components, one per list kind, in the owner's component
// order. Properties are visited sorted by name; a value that cannot be read counts as empty.
#include <string>

#include "engine/component/owned_state.h"
#include "engine/design/capture_run.h"
#include "engine/lists/translation_entry.h"
#include "engine/reflect/prop_access.h"
#include "ini/memini_text.h"
#include "platform/classes/collection.h"
#include "platform/controls/menus.h"
#include "platform/rtl/format.h"
#include "platform/rtl/text_compare.h"
#include "platform/typinfo/prop_list.h"

namespace ql {

using plat::PPropInfo;
using plat::TComponent;
using plat::TStrings;

namespace {

// The property of object named exactly name, of any kind but events; null when none.
PPropInfo ExactProperty(plat::TObject* object, std::string_view name) {
  PPropInfo prop = TqlPropInfoList(object, kAllButMethods).FindProperty(name);
  // Properties whose name differs from name, in case or in any other way, count as absent.
  return prop != nullptr && prop->Name() == name ? prop : nullptr;
}

bool IsStringKind(PPropInfo prop) {
  // The string kinds are exactly those listed in kStringKinds.
  return kStringKinds.Contains(prop->Kind());
}

// The lines of a string list joined with CR LF (no line break after the last).
std::string JoinedLines(const TStrings* lines) {
  std::string text;
  for (int i = 0; i < lines->Count(); ++i) {
    // Example: the lines "a" and "b" give "a\r\nb".
    if (i > 0) text += "\r\n";
    text += lines->Strings(i);
  }
  return text;
}

}  // namespace

void TCaptureRun::WalkTexts(TStrings* list, TStringsType kind, std::string_view property) {
  for (int c = 0; c < owner_->ComponentCount(); ++c) {
    TComponent* component = owner_->Components(c);
    // Unnamed components are skipped because an entry is keyed by the component's Name.
    if (PassesBy(component) || component->Name().empty()) continue;
    PPropInfo prop = ExactProperty(component, property);
    if (prop == nullptr) continue;
    const std::string& name = component->Name();
    // An exclusion is checked before CanWrite, so an excluded read-only property still loses its
    // existing entry.
    if (IsExcluded(name, property)) {
      RemoveCaptured(list, name, kind, property);
      continue;
    }
    if (!prop->CanWrite()) continue;
    const std::string value = ReadText(component, prop);
    // Menu separators are not translated.
    if (kind == stCaptions && value == "-" && component->Is<plat::TMenuItem>()) continue;
    // The result is not needed: captions and hints have no companion list.
    Match(list, kind, name, value, component);
  }
}

void TCaptureRun::WalkFonts() {
  TStrings* fonts = lang_.Fonts();
  TStrings* charsets = lang_.CharSets();
  for (int c = 0; c < owner_->ComponentCount(); ++c) {
    TComponent* component = owner_->Components(c);
    if (PassesBy(component) || component->Name().empty()) continue;
    PPropInfo prop = ExactProperty(component, "Font");
    if (prop == nullptr) continue;
    const std::string& name = component->Name();
    // A control that takes its parent's font has no font of its own to translate.
    if (IsExcluded(name, "Font") || FollowsParentFont(component)) {
      RemoveCaptured(fonts, name, stFonts, "Font");
      RemoveCaptured(charsets, name, stCharSets, "Font");
      continue;
    }
    // The type name is compared case-insensitively, and a read-only Font is not captured.
    if (prop->Kind() != plat::tkClass || !plat::SameText(prop->TypeName(), "TFont") ||
        !prop->CanWrite()) {
      continue;
    }
    const std::string font_name = GetFontName(component);
    // Example: for charset name C and 3 languages, charset_text is "C|||", so a new charset entry
    // for Edit1 reads "Edit1|C|||".
    const std::string charset_text = Columns(CharsetNameOf(GetFontCharset(component)), languages_);
    const bool with_charset = !IsExcluded(name, "Charset");
    TMatchResult result = Match(fonts, stFonts, name, font_name, component);
    switch (result.how) {
      case TMatch::kAdded:
        // A freshly added font always gets a charset entry here, whatever with_charset says.
        Add(charsets, Columns(name, 1) + charset_text);
        break;
      case TMatch::kFromOrphan:
        if (with_charset) {
          // The renamed component keeps the charsets of its old entry, language by language.
          const std::string old_name(EntryIdent(result.orphan, delim_));
          std::string entry = Columns(name, 1);
          for (int lang = 1; lang <= languages_; ++lang) {
            // CharsetValue reads the old entry's column for each language in turn, so the new
            // entry copies the old charsets one column at a time.
            entry += CharsetValue(old_name, lang);
            entry += delim_;
          }
          Add(charsets, entry);
        }
        break;
      case TMatch::kFound:
        // An existing font whose charset entry is missing gets a new one built from the current
        // charset.
        if (with_charset && !HasCharsetEntry(name)) Add(charsets, Columns(name, 1) + charset_text);
        break;
      case TMatch::kNotAdded:
        break;
    }
  }
}

bool TCaptureRun::HasCharsetEntry(const std::string& name) {
  // Usually the component's own entry; otherwise any entry holding the name before a delimiter:
  // the name ends one of the entry's texts that end right before a delimiter.
  TEntryIndex& index = IndexFor(lang_.CharSets());
  // The component's own charset entry, matched as a whole identifier, is the usual case and needs
  // no tail index.
  if (index.First(name, true) >= 0) return true;
  if (!charset_tails_built_) {
    charset_tails_built_ = true;
    TStrings* charsets = lang_.CharSets();
    std::string entry;
    for (int i = 0; i < charsets->Count(); ++i) {
      charsets->ReadString(i, entry);
      RecordCharsetTails(entry, i);
    }
  }
  // Example: the entry "Edit1|C|||" stores the tails "1tidE", "C|1tidE", "|C|1tidE" and so on, so
  // name "Edit1", read backwards as "1tidE", finds every key that begins with it, that is every
  // text ending in "Edit1" right before a delimiter.
  const std::string backwards(name.rbegin(), name.rend());
  for (auto it = charset_tails_.lower_bound(backwards);
       it != charset_tails_.end() && std::string_view(it->first).starts_with(backwards); ++it) {
    // A tail of an entry that is marked for removal does not count.
    if (!index.IsRemoved(it->second)) return true;
  }
  return false;
}

std::string TCaptureRun::CharsetValue(const std::string& name, int language) {
  TStrings* charsets = lang_.CharSets();
  auto look_up = [&] {
    struct TActiveGuard {
      TLanguageColumns& columns;
      int active;
      // The guard puts back the active language even when FindTranslation raises.
      ~TActiveGuard() { columns.active_language = active; }
    } guard{columns_, columns_.active_language};
    columns_.active_language = language;
    return lang_.FindTranslation(charsets, name, false);
  };
  // The identifier index is built on first use and kept current by RecordCharsetEntry.
  if (!charset_idents_built_) {
    charset_idents_built_ = true;
    std::string entry;
    for (int i = 0; i < charsets->Count(); ++i) {
      charsets->ReadString(i, entry);
      RecordCharsetIdent(entry, i);
    }
  }
  // With a line break or a NUL byte in any entry, or an empty list, the index cannot reproduce
  // FindTranslation, so FindTranslation answers.
  if (!charsets_plain_ || charsets->Count() == 0) return look_up();
  // The first entry matches by the locale-aware comparison, the others with their identifiers
  // upper-cased, as a search of the list's text finds them.
  std::string entry;
  charsets->ReadString(0, entry);
  // A first entry no longer than name cannot hold name followed by a delimiter; FindTranslation
  // decides that case.
  if (entry.size() <= name.size()) return look_up();
  int found = -1;
  // Entry 0 matches when name is followed by the delimiter and equals the entry's start by the
  // locale-aware comparison.
  if (entry[name.size()] == delim_ &&
      plat::AnsiCompareText(std::string_view(entry).substr(0, name.size()), name) == 0) {
    found = 0;
  } else if (auto it = charset_idents_.find(plat::AnsiUpperCase(name));
             it != charset_idents_.end()) {
    const TEntryIndex& index = IndexFor(charsets);
    for (int i : it->second) {
      if (!index.IsRemoved(i)) {
        found = i;
        break;
      }
    }
  }
  // No matching entry gives "".
  if (found < 0) return {};
  charsets->ReadString(found, entry);
  // An empty value (which test mode may replace) is read as FindTranslation reads it.
  std::string value = ExtractDelimitedValue(entry, delim_, language);
  return value.empty() ? look_up() : value;
}

void TCaptureRun::RecordCharsetEntry(std::string_view entry, int index) {
  // An index that is not built yet is skipped here; it will read the entry when it is built.
  if (charset_idents_built_) RecordCharsetIdent(entry, index);
  if (charset_tails_built_) RecordCharsetTails(entry, index);
}

void TCaptureRun::RecordCharsetIdent(std::string_view entry, int index) {
  // Once any entry holds CR, LF or NUL, charsets_plain_ stays false until the indexes are dropped.
  if (entry.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
    charsets_plain_ = false;
  }
  const size_t end = entry.find(delim_);
  // Entry 0 is compared on its own in CharsetValue, and an entry without a delimiter has no
  // identifier to record.
  if (index > 0 && end != std::string_view::npos) {
    charset_idents_[plat::AnsiUpperCase(entry.substr(0, end))].push_back(index);
  }
}

void TCaptureRun::RecordCharsetTails(std::string_view entry, int index) {
  for (size_t end = entry.find(delim_); end != std::string_view::npos;
       end = entry.find(delim_, end + 1)) {
    // The reverse iterators cover entry[0, end) from the back, so for "Ab|c|" the keys are "bA"
    // and "c|bA".
    charset_tails_.emplace(
        std::string(entry.rbegin() + static_cast<std::ptrdiff_t>(entry.size() - end), entry.rend()),
        index);
  }
}

void TCaptureRun::WalkMultiLines() {
  TStrings* list = lang_.MultiLines();
  for (int c = 0; c < owner_->ComponentCount(); ++c) {
    TComponent* component = owner_->Components(c);
    if (PassesBy(component) || component->Name().empty()) continue;
    // Components of class TFormStorage are left out of the multi-line walk.
    if (component->ClassName() == "TFormStorage") continue;
    const std::string& name = component->Name();
    TqlPropInfoList props(component, kClassKind);
    for (int p = 0; p < props.Count(); ++p) {
      PPropInfo prop = props.Items(p);
      plat::TObject* object = GetObjectProperty(component, prop);
      // A property is a candidate when its type is named TStrings, when it is a registered strings
      // type, or when its object is a TStrings.
      if (!plat::SameText(prop->TypeName(), "TStrings") && !lang_.IsStringsType(prop->TypeName()) &&
          plat::As<TStrings>(object) == nullptr) {
        continue;
      }
      // The exclusion is checked before the null test, so an excluded property loses its entry
      // even when its object is null.
      if (IsExcluded(name, prop->Name())) {
        RemoveCaptured(list, name, stMultiLines, prop->Name());
        continue;
      }
      auto* lines = plat::As<TStrings>(object);
      if (lines == nullptr) continue;
      // The identifier reads like "Memo1.Lines", and the value is the list's CommaText.
      Match(list, stMultiLines, name + "." + prop->Name(), lines->CommaText(), component);
    }
  }
}

void TCaptureRun::WalkPropertiesLists() {
  // Excluding "Properties" by name skips every list behind it.
  if (IsExcludedName("Properties")) return;
  TStrings* list = lang_.MultiLines();
  for (int c = 0; c < owner_->ComponentCount(); ++c) {
    TComponent* component = owner_->Components(c);
    if (PassesBy(component) || component->Name().empty()) continue;
    PPropInfo holder_prop = plat::GetPropInfo(component, "Properties", kClassKind);
    plat::TObject* holder =
        holder_prop != nullptr ? GetObjectProperty(component, holder_prop) : nullptr;
    if (holder == nullptr) continue;
    const std::string& name = component->Name();
    TqlPropInfoList props(holder, kClassKind);
    for (int p = 0; p < props.Count(); ++p) {
      PPropInfo prop = props.Items(p);
      auto* lines = plat::As<TStrings>(GetObjectProperty(holder, prop));
      if (lines == nullptr) continue;
      const std::string property = "Properties." + prop->Name();
      // Only ExcludedProperties holds "Properties.X" names here; a smart exclusion (below) skips
      // the property without removing its entry.
      if (IsExcludedName(property)) {
        RemoveCaptured(list, name, stMultiLines, property);
        continue;
      }
      const std::string ident = name + "." + property;
      if (lang_.SmartExcludeProps()->IndexOf(ident) >= 0) continue;
      Match(list, stMultiLines, ident, lines->CommaText(), component);
    }
  }
}

void TCaptureRun::WalkOtherStrings() {
  // The owner's own properties come first, keyed by its class name.
  CaptureOtherStrings(owner_, owner_->ClassName(), {});
  for (int c = 0; c < owner_->ComponentCount(); ++c) {
    TComponent* component = owner_->Components(c);
    if (PassesBy(component)) continue;
    const std::string& name = component->Name();
    // Unnamed components are still visited so that their exclusions can remove entries;
    // CaptureOtherStrings never matches with an empty ident.
    CaptureOtherStrings(component, name, {});
    PPropInfo holder_prop = ExactProperty(component, "Properties");
    if (holder_prop == nullptr || holder_prop->Kind() != plat::tkClass) continue;
    plat::TObject* holder = GetObjectProperty(component, holder_prop);
    if (holder != nullptr) CaptureOtherStrings(holder, name, "Properties.");
  }
}

// The string properties of object as OtherStrings entries ident "." name_prefix property. On the
// object itself (no name_prefix) Name and the properties of their own lists are left out.
void TCaptureRun::CaptureOtherStrings(plat::TObject* object, const std::string& ident,
                                      std::string_view name_prefix) {
  TStrings* list = lang_.OtherStrings();
  TComponent* component = plat::As<TComponent>(object);
  TqlPropInfoList props(object, kStringKinds);
  for (int p = 0; p < props.Count(); ++p) {
    PPropInfo prop = props.Items(p);
    const std::string& prop_name = prop->Name();
    // Name, Caption, Hint and DisplayLabel are matched case-insensitively and skipped only on the
    // object itself; behind "Properties." every string property counts.
    if (name_prefix.empty() &&
        (plat::SameText(prop_name, "Name") || plat::SameText(prop_name, "Caption") ||
         plat::SameText(prop_name, "Hint") || plat::SameText(prop_name, "DisplayLabel"))) {
      continue;
    }
    const std::string property = std::string(name_prefix) + prop_name;
    if (IsExcluded(ident, property)) {
      RemoveCaptured(list, ident, stOtherStrings, property);
      continue;
    }
    // An exclusion has already removed the entry before the CanWrite and empty-identifier tests
    // skip a property.
    if (!prop->CanWrite() || ident.empty()) continue;
    Match(list, stOtherStrings, ident + "." + property, ReadText(object, prop),
          component != nullptr ? component : owner_);
  }
}

void TCaptureRun::WalkCollections() {
  for (int c = 0; c < owner_->ComponentCount(); ++c) {
    TComponent* component = owner_->Components(c);
    if (PassesBy(component) || component->Name().empty()) continue;
    const std::string& name = component->Name();
    TqlPropInfoList props(component, kClassKind);
    for (int p = 0; p < props.Count(); ++p) {
      PPropInfo prop = props.Items(p);
      auto* collection = plat::As<plat::TCollection>(GetObjectProperty(component, prop));
      if (collection == nullptr) continue;
      if (IsExcluded(name, prop->Name())) {
        // The property "Collection[" makes the prefix cover every item, and RemoveCaptured removes
        // every matching collection entry.
        RemoveCaptured(lang_.Collections(), name, stCollections, prop->Name() + "[");
        continue;
      }
      CaptureCollection(component, collection, name + "." + prop->Name(), true);
    }
    // Collections of the object behind "Properties", without exclusions.
    PPropInfo holder_prop = plat::GetPropInfo(component, "Properties", kAllButMethods);
    if (holder_prop == nullptr || holder_prop->Kind() != plat::tkClass) continue;
    plat::TObject* holder = GetObjectProperty(component, holder_prop);
    if (holder == nullptr) continue;
    TqlPropInfoList holder_props(holder, kClassKind);
    for (int p = 0; p < holder_props.Count(); ++p) {
      PPropInfo prop = holder_props.Items(p);
      auto* collection = plat::As<plat::TCollection>(GetObjectProperty(holder, prop));
      if (collection == nullptr) continue;
      CaptureCollection(component, collection, name + ".Properties." + prop->Name(), false);
    }
  }
}

// The items of collection under path_head ("Component.Collection" or
// "Component.Properties.Collection"). Without exclusions only the items' string properties count.
void TCaptureRun::CaptureCollection(TComponent* component, plat::TCollection* collection,
                                    const std::string& path_head, bool with_exclusions) {
  TStrings* list = lang_.Collections();
  const std::string& name = component->Name();
  for (int i = 0; i < collection->Count(); ++i) {
    plat::TCollectionItem* item = collection->Items(i);
    // Example: path_head "Grid1.Columns" and i 0 give "Grid1.Columns[0]".
    const std::string item_path = plat::Format("%s[%d]", {path_head, i});
    TqlPropInfoList props(item, kAllButMethods);
    for (int p = 0; p < props.Count(); ++p) {
      PPropInfo prop = props.Items(p);
      const std::string& prop_name = prop->Name();
      if (IsStringKind(prop)) {
        // A read-only string property is skipped before its exclusion is checked, so its entry is
        // not removed.
        if (!prop->CanWrite()) continue;
        if (with_exclusions && IsExcluded(name, prop_name)) {
          RemoveCaptured(list, item_path, stCollections, prop_name);
          continue;
        }
        Match(list, stCollections, item_path + "." + prop_name, ReadText(item, prop), component);
        continue;
      }
      // Without exclusions, class-kind properties of items are not walked.
      if (!with_exclusions || prop->Kind() != plat::tkClass) continue;
      plat::TObject* object = GetObjectProperty(item, prop);
      if (object == nullptr) continue;
      // Components owned by the same owner are skipped here; the owner's component loops reach
      // them directly.
      if (auto* held = plat::As<TComponent>(object); held != nullptr && held->Owner() == owner_) {
        continue;
      }
      // The exclusion test uses the owning component's name and the item's property name.
      if (IsExcluded(name, prop_name)) continue;
      const std::string object_path = item_path + "." + prop_name;
      if (auto* lines = plat::As<TStrings>(object)) {
        // A string list inside an item is stored as its lines joined with CR LF, not as the
        // CommaText that MultiLines uses.
        Match(list, stCollections, object_path, JoinedLines(lines), component);
        continue;
      }
      TqlPropInfoList sub_props(object, kStringKinds);
      for (int s = 0; s < sub_props.Count(); ++s) {
        PPropInfo sub = sub_props.Items(s);
        if (!sub->CanWrite()) continue;
        // A sub-property is excluded by its own name for the component, and its entries under
        // object_path are removed.
        if (IsExcluded(name, sub->Name())) {
          RemoveCaptured(list, object_path, stCollections, sub->Name());
          continue;
        }
        Match(list, stCollections, object_path + "." + sub->Name(), ReadText(object, sub),
              component);
      }
    }
  }
}

}  // namespace ql
