/*
 * Keeps an old translation file parsed as a memory INI file and writes one window's part into it
 * per call. PutKind writes the options delimiter and the language names, drops the misspelt names
 * section, puts the window's entries under its class-name prefix and removes that section's keys
 * under the component-name prefix. PutExtended writes the extended delimiter, the names, and a
 * value key and a type key for each item. Each Put first calls ReadAgainIfNeeded.
 */
#include "engine/files/text_file_writer.h"

#include <utility>

#include "engine/files/text_file_format.h"
#include "engine/files/text_file_model.h"
#include "platform/classes/strings.h"

namespace ql {

namespace tf = text_file;

namespace {

bool HasEqualKeys(const TMemIniFile& ini) {
  for (int s = 0; s < ini.SectionCount(); ++s) {
    const TMemIniEntry* section = ini.Section(s);
    // Starts at 1 because the first key has no previous key to equal.
    for (int i = 1; i < section->Count(); ++i) {
      if (section->SameKeyAsPrevious(i)) return true;
    }
  }
  return false;
}

}  // namespace

TTextFileWriter::TTextFileWriter(std::string_view old_text) {
  ini_.LoadFromText(old_text);
  has_equal_keys_ = HasEqualKeys(ini_);
}

void TTextFileWriter::ReadAgainIfNeeded() {
  // The first Put only marks the parse as written. Later Puts send the text through SaveToText and
  // LoadFromText again, and only while the parse still holds equal keys; after a pass that leaves
  // none, this is skipped.
  if (written_ && has_equal_keys_) {
    ini_.LoadFromText(ini_.SaveToText());
    has_equal_keys_ = HasEqualKeys(ini_);
  }
  written_ = true;
}

void TTextFileWriter::PutLanguageNames(const TTextFileWindow& window) {
  // The section is dropped first, so old names above num_of_languages do not remain: an old file
  // with four names and a window with two ends up with Language_1 and Language_2 only.
  ini_.DropSection(tf::kLanguageNamesSection);
  std::vector<std::pair<std::string, std::string>> pairs;
  const plat::TStrings* names = window.language_names;
  for (int n = 1; n <= window.num_of_languages; ++n) {
    std::string name =
        names != nullptr && n <= names->Count() ? names->Strings(n - 1) : std::string();
    // With one stored name and three languages, the keys are the stored name, "Language N2" and
    // "Language N3".
    if (name.empty()) name = "Language N" + std::to_string(n);
    pairs.emplace_back("Language_" + std::to_string(n), std::move(name));
  }
  ini_.PutStrings(tf::kLanguageNamesSection, pairs);
}

void TTextFileWriter::PutKind(const TTextFileWindow& window, TStringsType kind,
                              const plat::TStrings& list, std::string_view delimiter) {
  const std::string_view section_name = tf::KindSection(kind);
  ReadAgainIfNeeded();
  ini_.PutString(tf::kOptionsSection, tf::kDelimiterKey, delimiter);
  PutLanguageNames(window);
  ini_.DropSection(tf::kMisspeltLanguageNamesSection);

  const char delim = window.lang_delim;
  const std::string class_prefix = window.class_name + ".";
  std::vector<std::pair<std::string, std::string>> pairs;
  pairs.reserve(static_cast<size_t>(list.Count()));
  std::string entry;
  for (int i = 0; i < list.Count(); ++i) {
    list.ReadString(i, entry);
    const size_t first = entry.find(delim);
    // An entry without lang_delim has an empty identifier and all of its text as values, so its
    // key is the class prefix alone, such as "TForm1.".
    const std::string_view identifier =
        first == std::string::npos ? std::string_view() : std::string_view(entry).substr(0, first);
    const std::string_view values = first == std::string::npos
                                        ? std::string_view(entry)
                                        : std::string_view(entry).substr(first + 1);
    pairs.emplace_back(class_prefix + KeyIdentifier(kind, identifier),
                       tf::EncodeValue(values, delim, delimiter));
  }
  ini_.PutStrings(section_name, pairs);

  // This window's keys under its component name leave the kind's section; a key line that
  // begins with "[" ends the part that is looked at, as it would end a section on reading.
  auto* section = const_cast<TMemIniEntry*>(ini_.FindSection(section_name));
  if (section == nullptr) return;
  const std::string name_prefix = window.component_name + ".";
  for (int i = 0; i < section->Count();) {
    const std::string_view key = section->KeyText(i);
    if (!key.empty() && key[0] == '[') break;
    if (key.starts_with(name_prefix)) {
      // i is not advanced after a delete, because the next key moves down into slot i.
      section->Delete(i);
    } else {
      ++i;
    }
  }
}

void TTextFileWriter::PutExtended(const TTextFileWindow& window,
                                  const std::vector<TTextFileExtendedItem>& items,
                                  std::string_view delimiter) {
  ReadAgainIfNeeded();
  ini_.PutString(tf::kExtendedOptionsSection, tf::kExtendedDelimiterKey, delimiter);
  PutLanguageNames(window);
  const std::string class_prefix = window.class_name + ".";
  std::vector<std::pair<std::string, std::string>> pairs;
  pairs.reserve(2 * items.size());
  for (const TTextFileExtendedItem& item : items) {
    const std::string key = class_prefix + item.identifier;
    pairs.emplace_back(key, tf::EncodeValue(item.values, window.lang_delim, delimiter));
    // Each item gives two keys: its encoded values, and its type name under the type-kind suffix.
    pairs.emplace_back(key + std::string(tf::kTypeKindSuffix),
                       std::string(plat::kTypeKindNames[item.type]));
  }
  ini_.PutStrings(tf::kExtendedSection, pairs);
}

}  // namespace ql
