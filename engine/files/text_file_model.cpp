/*
 * Parses a translation file's text once into a memory INI file and builds lookups over that parse.
 * For each list kind, printable-ASCII keys are grouped by their ASCII upper-cased head (the text
 * before the first "."), and every other key goes into a list that every lookup includes. Extended
 * keys are grouped by their exact head. The constructor reads the options and language names, then
 * builds these indexes, then calls FindWindows, which reads the section pointers the indexes have
 * just set. WindowKeys, ExtendedKeys and WindowOfKey answer from these maps and never walk the
 * parse again.
 */
#include "engine/files/text_file_model.h"

#include <algorithm>

#include "engine/files/text_file_format.h"
#include "ini/ini_key_order.h"
#include "platform/rtl/strutils.h"
#include "platform/rtl/text_compare.h"

namespace ql {

namespace tf = text_file;

namespace {

// Only ASCII letters are folded, byte by byte, so map look-ups ignore ASCII case and nothing else.
std::string AsciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(plat::AsciiUpper(static_cast<unsigned char>(c)));
  return out;
}

// The text before the first "." of key, or nullopt-like npos marker through found.
std::string_view Head(std::string_view key, bool& found) {
  const size_t dot = key.find('.');
  found = dot != std::string_view::npos;
  // "Form1.Caption" gives "Form1" with found true; "Caption" gives the whole "Caption" with found
  // false.
  return found ? key.substr(0, dot) : key;
}

}  // namespace

std::string WindowComponentName(std::string_view class_name) {
  // The size check keeps a lone "T" as "T"; "TForm1" and "tForm1" both give "Form1".
  if (class_name.size() > 1 && (class_name[0] == 'T' || class_name[0] == 't')) {
    return std::string(class_name.substr(1));
  }
  return std::string(class_name);
}

std::string KeyIdentifier(TStringsType kind, std::string_view identifier) {
  std::string out(identifier);
  // For the kinds with item indexes, "Items[2]" becomes "Items-2+"; every other kind is left as it
  // is.
  if (tf::KindHasItemIndexes(kind)) {
    std::replace(out.begin(), out.end(), '[', '-');
    std::replace(out.begin(), out.end(), ']', '+');
  }
  return out;
}

void DecodeItemIndexes(TStringsType kind, std::string& key) {
  if (!tf::KindHasItemIndexes(kind)) return;
  // Only the first "-" and then the first "+" are restored, so "Items-2+" becomes "Items[2]".
  if (size_t p = key.find('-'); p != std::string::npos) key[p] = '[';
  if (size_t p = key.find('+'); p != std::string::npos) key[p] = ']';
}

TTextFileModel::TTextFileModel(std::string_view text) {
  ini_.LoadFromText(text);
  delimiter_ = ini_.GetString(tf::kOptionsSection, tf::kDelimiterKey, tf::kDefaultDelimiter);

  if (const TMemIniEntry* names = ini_.FindSection(tf::kLanguageNamesSection)) {
    // This is true for any key in the section, even when Language_1 is missing, so LanguageNames()
    // may then be empty.
    has_language_names_ = names->Count() > 0;
  }
  // Stops at the first missing or empty name: with Language_1 and Language_3 set, only Language_1
  // is kept.
  for (int n = 1;; ++n) {
    std::string name =
        ini_.GetString(tf::kLanguageNamesSection, "Language_" + std::to_string(n), "");
    if (name.empty()) break;
    language_names_.push_back(std::move(name));
  }
  for (size_t n = 1; n <= language_names_.size(); ++n) {
    if (ini_.GetBool(tf::kOptionsSection, "Language_Fixed" + std::to_string(n), false)) {
      fixed_language_names_.push_back(language_names_[n - 1]);
    }
  }

  for (int k = 0; k < kStringsTypeCount; ++k) {
    const auto kind = static_cast<TStringsType>(k);
    TSectionIndex& index = sections_[k];
    index.entry = ini_.FindSection(tf::KindSection(kind));
    if (index.entry == nullptr) continue;
    std::string work;
    for (int i = 0; i < index.entry->Count(); ++i) {
      // Counts runs of equal adjacent keys: A, A, B gives 2.
      if (i == 0 || !index.entry->SameKeyAsPrevious(i)) ++index.distinct;
      if (!index.entry->KeyIsFast(i)) {
        // These keys are in no head map; WindowKeys adds them to every result so that no window
        // misses them.
        index.other.push_back(i);
        continue;
      }
      work.assign(index.entry->KeyText(i));
      // The head is taken after decoding, the same way ForEachWindowEntry decodes its own copy
      // before it compares.
      DecodeItemIndexes(kind, work);
      bool dotted = false;
      const std::string_view head = Head(work, dotted);
      // Keys without a dot go into neither the head map nor other, so the indexed path of
      // WindowKeys never returns them.
      if (dotted) index.by_folded_head[AsciiUpper(head)].push_back(i);
    }
  }
  extended_.entry = ini_.FindSection(tf::kExtendedSection);
  if (extended_.entry != nullptr) {
    for (int i = 0; i < extended_.entry->Count(); ++i) {
      bool dotted = false;
      const std::string_view head = Head(extended_.entry->KeyText(i), dotted);
      // No decoding and no case folding here, because ExtendedKeys matches the class name in exact
      // case.
      if (dotted) extended_.by_exact_head[std::string(head)].push_back(i);
    }
  }
  FindWindows();
}

TTextFileModel::~TTextFileModel() = default;

void TTextFileModel::FindWindows() {
  // Every identifier head, once without regard to ASCII case, in the order met.
  std::vector<std::string> heads;
  std::unordered_map<std::string, size_t> seen;
  auto collect = [&](const TMemIniEntry* section) {
    if (section == nullptr) return;
    for (int i = 0; i < section->Count(); ++i) {
      bool dotted = false;
      const std::string_view head = Head(section->KeyText(i), dotted);
      if (!dotted || !plat::IsValidIdent(head)) continue;
      if (seen.try_emplace(AsciiUpper(head), heads.size()).second) heads.emplace_back(head);
    }
  };
  for (const TSectionIndex& index : sections_) collect(index.entry);
  collect(extended_.entry);
  for (const std::string& head : heads) {
    // A head N is dropped when "T" + N also occurs anywhere, in any order: with heads "Form1" and
    // "TForm1", only TForm1 is a window.
    if (seen.count(AsciiUpper("T" + head)) != 0) continue;  // a window's component name
    windows_.push_back(head);
  }
  for (const std::string& window : windows_) {
    window_of_head_.emplace(AsciiUpper(window), window);
    // Both spellings of a window map to it; emplace keeps the first mapping when two windows give
    // the same head.
    window_of_head_.emplace(AsciiUpper(WindowComponentName(window)), window);
  }
}

std::string TTextFileModel::WindowOfKey(std::string_view key) const {
  bool dotted = false;
  const std::string_view head = Head(key, dotted);
  if (!dotted) return {};
  const auto it = window_of_head_.find(AsciiUpper(head));
  return it == window_of_head_.end() ? std::string() : it->second;
}

std::vector<int> TTextFileModel::WindowKeys(TStringsType kind, std::string_view class_name,
                                            std::string_view component_name) const {
  const TSectionIndex& index = sections_[kind];
  std::vector<int> keys;
  if (index.entry == nullptr) return keys;
  auto order = IniKeyOrder::Current();
  auto indexed = [&](std::string_view name) {
    // A name with a "." or with bytes that are not fast could never equal a folded head, so it
    // takes the full-walk path below.
    return order->IsFast(name) && name.find('.') == std::string_view::npos;
  };
  if (!indexed(class_name) || !indexed(component_name)) {
    // A name the index cannot fold: every key is looked at.
    keys.resize(static_cast<size_t>(index.entry->Count()));
    for (size_t i = 0; i < keys.size(); ++i) keys[i] = static_cast<int>(i);
    return keys;
  }
  keys = index.other;
  auto add = [&](std::string_view name) {
    const auto it = index.by_folded_head.find(AsciiUpper(name));
    if (it != index.by_folded_head.end())
      keys.insert(keys.end(), it->second.begin(), it->second.end());
  };
  add(class_name);
  // A class with no leading "T" has its own name as the component name; this check stops the same
  // keys from being added twice.
  if (AsciiUpper(component_name) != AsciiUpper(class_name)) add(component_name);
  // other and the two head lists are disjoint, so sorting gives ascending file order without
  // duplicates.
  std::sort(keys.begin(), keys.end());
  return keys;
}

std::vector<int> TTextFileModel::ExtendedKeys(std::string_view class_name) const {
  // A dotted name is never a key of by_exact_head, since heads end at the first ".": "A.B" is
  // matched against "A.B.C" by prefix.
  if (class_name.find('.') != std::string_view::npos) {
    // Not a head: every key that begins with the name and "." is looked for.
    std::vector<int> keys;
    const std::string prefix = std::string(class_name) + ".";
    for (int i = 0; extended_.entry != nullptr && i < extended_.entry->Count(); ++i) {
      if (extended_.entry->KeyText(i).starts_with(prefix)) keys.push_back(i);
    }
    return keys;
  }
  const auto it = extended_.by_exact_head.find(std::string(class_name));
  // Each list was filled in key order, so the copy returned is already ascending.
  return it == extended_.by_exact_head.end() ? std::vector<int>() : it->second;
}

std::string TTextFileModel::GetString(std::string_view section, std::string_view key,
                                      std::string_view default_value) const {
  return ini_.GetString(section, key, default_value);
}

}  // namespace ql
