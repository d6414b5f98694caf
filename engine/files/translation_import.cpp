// Importing one language from a text translation file: the values of the named language are taken
// into the matching language column of this window's entries and extended translations; the other
// columns stay as they are.
#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/component/lang_component.h"
#include "engine/component/owned_state.h"
#include "engine/extended/extended_items.h"
#include "engine/files/batch_loading.h"
#include "engine/files/internal/text_file_loading.h"
#include "engine/files/text_file_format.h"
#include "engine/files/text_file_model.h"
#include "engine/lists/list_update.h"
#include "engine/lists/translation_entry.h"
#include "ini/mem_ini_file.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/filenames.h"

namespace ql {

using plat::TStrings;
namespace tf = text_file;

namespace {

// The file an import reads, and the column of the language it takes.
struct TImportSource {
  std::shared_ptr<TMemIniFile> ini;
  std::string delimiter;
  int column = 0;
};

// The 1-based column of language (exact case) among the file's language names, read in order up
// to the first missing or empty one; 0 when the file does not name it.
int FileLanguageColumn(TMemIniFile& ini, const std::string& language) {
  for (int n = 1;; ++n) {
    const std::string name =
        ini.GetString(tf::kLanguageNamesSection, "Language_" + std::to_string(n), "");
    if (name.empty()) return 0;
    if (name == language) return n;
  }
}

// The file read and the language's column found. Nothing when the file cannot be read, or when it
// does not name the language: then, with raise_missing, plat::Exception "<language> not found in
// <file>".
std::optional<TImportSource> OpenImportSource(const TqlCustomLang& lang,
                                              const std::string& file_name,
                                              const std::string& language, bool raise_missing) {
  TImportSource source;
  try {
    if (TTextFileModel* lent = BatchTextModel(lang, file_name)) {
      // The file as the running import of every kind read it, once.
      source.ini = std::shared_ptr<TMemIniFile>(std::shared_ptr<void>(), &lent->IniFile());
    } else {
      source.ini = std::make_shared<TMemIniFile>(file_name);
    }
    source.delimiter =
        source.ini->GetString(tf::kOptionsSection, tf::kDelimiterKey, tf::kDefaultDelimiter);
    source.column = FileLanguageColumn(*source.ini, language);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (source.column == 0) {
    if (raise_missing) throw plat::Exception(language + " not found in " + file_name);
    return std::nullopt;
  }
  return source;
}

// The imported value of a key line: the language's column with its line breaks decoded.
std::string ImportedValue(const TImportSource& source, std::string_view value, char lang_delim) {
  return tf::DecodeValue(tf::ValueColumn(value, source.delimiter, source.column), lang_delim, {});
}

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

std::string TqlCustomLang::BuildLanguageColumns(const std::string& value, int language) const {
  std::string columns;
  for (int n = 1; n <= LanguageColumnsOf(*this).num_of_languages; ++n) {
    if (n == language) columns += value;
    columns += LanguageColumnsOf(*this).delim;
  }
  return columns;
}

namespace {

// The language column that an import of language_name writes: its place in LangNames, or a new
// last language.
int ImportTargetColumn(TqlCustomLang& self, const std::string& language_name) {
  TStrings* names = self.LangNames();
  const int found = names->IndexOf(language_name);
  if (found >= 0) return found + 1;
  names->Add(language_name);
  return ++LanguageColumnsOf(self).num_of_languages;
}

}  // namespace

void TqlCustomLang::ImportLanguageKind(TStringsType kind, const std::string& file_name,
                                       const std::string& language_name) {
  const plat::TComponent* owner = FileOwner(*this);
  TStrings* list = GetTranslationList(kind);
  if (list == nullptr || language_name.empty() || !plat::FileExists(file_name)) return;
  const std::optional<TImportSource> source =
      OpenImportSource(*this, file_name, language_name, DoRaiseExceptions());
  if (!source) return;

  try {
    const int target = ImportTargetColumn(*this, language_name);
    plat::TStringList keys;
    plat::TStringList values;
    const std::string_view section = tf::KindSection(kind);
    source->ini->GetSectionKeys(section, &keys);
    source->ini->GetSectionValues(section, &values);

    const char delim = LanguageColumnsOf(*this).delim;
    const std::string prefix = owner->ClassName() + ".";
    // The first entry of each identifier (the text before the entry's first delimiter).
    std::unordered_map<std::string, int> entries;
    std::string line;
    for (int i = 0; i < list->Count(); ++i) {
      list->ReadString(i, line);
      if (const size_t end = line.find(delim); end != std::string::npos) {
        entries.emplace(line.substr(0, end), i);
      }
    }

    TListUpdate update(list);
    for (int i = 0; i < keys.Count() && i < values.Count(); ++i) {
      std::string key = keys.Strings(i);
      if (key.compare(0, prefix.size(), prefix) != 0) continue;  // a key of another window
      DecodeItemIndexes(kind, key);
      const std::string value = ImportedValue(*source, values.Strings(i), delim);
      const std::string identifier = key.substr(prefix.size());

      // An identifier holding the delimiter byte can only be found by a scan.
      int index = -1;
      if (identifier.find(delim) == std::string::npos) {
        if (auto it = entries.find(identifier); it != entries.end()) index = it->second;
      } else {
        const std::string start = identifier + delim;
        for (int j = 0; j < list->Count() && index < 0; ++j) {
          list->ReadString(j, line);
          if (line.compare(0, start.size(), start) == 0) index = j;
        }
      }
      if (index < 0) {
        const int added = list->Add(identifier + delim + BuildLanguageColumns(value, target));
        entries.emplace(identifier, added);
        continue;
      }
      // The entry found gets its target column replaced as SetTranslation replaces one: written
      // here in place, since SetTranslation looks the entry up again and refreshes the sorted
      // snapshots on each call (they are rebuilt once after the import). An entry with fewer
      // columns than the target is padded first, so that it takes the value too.
      list->ReadString(index, line);
      const auto columns = static_cast<int>(std::count(line.begin(), line.end(), delim));
      if (columns < target) line.append(static_cast<size_t>(target - columns), delim);
      list->SetStrings(index, ReplaceEntryColumn(line, delim, target, value));
    }
    if (!FileLoadingStateOf(*this).batch_loading) FinishKindLoad(*this, kind, list);
  } catch (const std::exception&) {
    // What was imported so far stays.
  }
}

void TqlCustomLang::ImportLanguageExtended(const std::string& file_name,
                                           const std::string& language_name) {
  const plat::TComponent* owner = FileOwner(*this);
  if (language_name.empty() || !plat::FileExists(file_name)) return;
  const std::optional<TImportSource> source =
      OpenImportSource(*this, file_name, language_name, DoRaiseExceptions());
  if (!source) return;

  try {
    const int target = ImportTargetColumn(*this, language_name);
    plat::TStringList keys;
    plat::TStringList values;
    source->ini->GetSectionKeys(tf::kExtendedSection, &keys);
    source->ini->GetSectionValues(tf::kExtendedSection, &values);

    const char delim = LanguageColumnsOf(*this).delim;
    const std::string prefix = owner->ClassName() + ".";
    TqlExtendedItems* items = ExtendedTranslations();
    for (int i = 0; i < keys.Count() && i < values.Count(); ++i) {
      const std::string key = keys.Strings(i);
      if (key.compare(0, prefix.size(), prefix) != 0 || EndsWith(key, tf::kTypeKindSuffix)) {
        continue;
      }
      const std::string value = ImportedValue(*source, values.Strings(i), delim);
      const std::string identifier = key.substr(prefix.size());
      if (TqlExtendedItem* item = items->Find(identifier)) {
        // Column by column: the new value in the target column, the former one elsewhere.
        const std::string former = item->Values();
        const std::vector<std::string_view> old_columns = EntryColumns(former, delim);
        std::string rebuilt;
        for (int n = 1; n <= LanguageColumnsOf(*this).num_of_languages; ++n) {
          if (n == target) {
            rebuilt += value;
          } else if (static_cast<size_t>(n) <= old_columns.size()) {
            rebuilt += old_columns[static_cast<size_t>(n - 1)];
          }
          rebuilt += delim;
        }
        item->SetValues(rebuilt);
      } else {
        TqlExtendedItem* added = items->Add();
        added->SetIdentifier(identifier);
        added->SetValues(BuildLanguageColumns(value, target));
        added->SetPropertyType(tf::TypeKindOfValue(
            source->ini->GetString(tf::kExtendedSection, key + std::string(tf::kTypeKindSuffix),
                                   "tkUnknown"),
            source->delimiter));
      }
    }
    if (!FileLoadingStateOf(*this).batch_loading) ApplyLanguage();
  } catch (const std::exception&) {
    // What was imported so far stays.
  }
}

void TqlCustomLang::ImportLanguage(const std::string& file_name, const std::string& language_name) {
  FileOwner(*this);
  TBatchLoadingRun batch(this);
  const TBatchTextFileScope read_once(*this, file_name);
  for (int k = 0; k < kStringsTypeCount; ++k) {
    const auto kind = static_cast<TStringsType>(k);
    ImportLanguageKind(kind, file_name, language_name);
    if (TStrings* list = GetTranslationList(kind)) PruneTranslationList(list, kind);
  }
  ImportLanguageExtended(file_name, language_name);
  RebuildStringCollections();
  ApplyLanguage();
}

}  // namespace ql
