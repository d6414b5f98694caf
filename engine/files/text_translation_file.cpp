// Reading and writing the language component's lists as sectioned text translation files.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/component/internal/lang_private.h"
#include "engine/component/lang_component.h"
#include "engine/extended/extended_items.h"
#include "engine/files/batch_loading.h"
#include "engine/files/internal/text_file_loading.h"
#include "engine/files/text_file_format.h"
#include "engine/lists/list_update.h"
#include "ini/mem_ini_file.h"
#include "platform/classes/file_stream.h"
#include "platform/classes/streams.h"
#include "platform/rtl/file_lock.h"
#include "platform/rtl/filenames.h"
#include "platform/rtl/replace_file.h"
#include "platform/rtl/text_compare.h"
#include "platform/typinfo/type_kind.h"

namespace ql {

using plat::TStream;
using plat::TStrings;
namespace tf = text_file;

namespace {

// The whole content of stream, read from its start.
std::string ReadWholeStream(TStream* stream) {
  stream->SetPosition(0);
  std::string text;
  char buffer[65536];
  for (;;) {
    const int64_t n = stream->Read(buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  return text;
}

// Empties stream and writes text from its start.
void RewriteStream(TStream* stream, std::string_view text) {
  stream->SetSize(0);
  stream->SetPosition(0);
  stream->WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
}

// The language names section written anew: Language_1 .. Language_<count>.
void PutLanguageNames(TMemIniFile& ini, const TStrings* names, int count) {
  ini.DropSection(tf::kLanguageNamesSection);
  std::vector<std::pair<std::string, std::string>> pairs;
  for (int n = 1; n <= count; ++n) {
    std::string name = n <= names->Count() ? names->Strings(n - 1) : std::string();
    if (name.empty()) name = "Language N" + std::to_string(n);
    pairs.emplace_back("Language_" + std::to_string(n), std::move(name));
  }
  ini.PutStrings(tf::kLanguageNamesSection, pairs);
}

// Appends a key line's value to an entry as its language values: every delimiter text becomes
// lang_delim (a value without the delimiter text, or any value when the delimiter is empty, fills
// the first two language columns), and the bytes 0x19 / 0x1A in the whole entry become CR / LF.
void AppendEntryValues(std::string& entry, std::string_view value, std::string_view delimiter,
                       char lang_delim) {
  const size_t start = entry.size();
  // At most value twice and one delimiter byte; written in place, then cut to what was written.
  entry.resize(start + 2 * value.size() + 1);
  char* const begin = entry.data();
  char* out = begin + start;
  const size_t first_delimiter = delimiter.empty() ? std::string_view::npos : value.find(delimiter);
  if (first_delimiter == std::string_view::npos) {
    out = std::copy(value.begin(), value.end(), out);
    *out++ = lang_delim;
    out = std::copy(value.begin(), value.end(), out);
  } else {
    size_t pos = 0;
    for (size_t found = first_delimiter; found != std::string_view::npos;
         found = value.find(delimiter, pos)) {
      out = std::copy(value.begin() + static_cast<std::ptrdiff_t>(pos),
                      value.begin() + static_cast<std::ptrdiff_t>(found), out);
      *out++ = lang_delim;
      pos = found + delimiter.size();
    }
    out = std::copy(value.begin() + static_cast<std::ptrdiff_t>(pos), value.end(), out);
  }
  for (char* c = begin; c != out; ++c) {
    *c = *c == tf::kFileCR ? '\r' : (*c == tf::kFileLF ? '\n' : *c);
  }
  entry.resize(static_cast<size_t>(out - begin));
}

}  // namespace

plat::TComponent* FileOwner(const TqlCustomLang& lang) {
  if (lang.Owner() == nullptr) {
    throw ELanguageError(
        "A language component without an owner cannot read or write translation files!");
  }
  return lang.Owner();
}

bool TqlCustomLang::IsQLBFileName(const std::string& file_name) {
  return plat::AnsiUpperCase(plat::ExtractFileExt(file_name)) == ".QLB";
}

// ---- Reading -------------------------------------------------------------------------------

namespace {

// LoadKindFromStream's reading of one kind from a parsed file (trapped by the caller).
int LoadKindFromIni(TqlCustomLang::TPrivate& d, TStringsType kind, TStrings* list,
                    const TMemIniFile& ini) {
  TqlCustomLang& self = d.self_;
  TMemIniFile& file = const_cast<TMemIniFile&>(ini);  // the readers below do not change it
  const std::string delimiter(
      file.GetString(tf::kOptionsSection, tf::kDelimiterKey, tf::kDefaultDelimiter));

  // Language names: replaced when the file names any; the count is taken as it is.
  TStrings* names = self.LangNames();
  if (const TMemIniEntry* section = file.FindSection(tf::kLanguageNamesSection);
      section != nullptr && section->Count() > 0) {
    names->Clear();
  }
  for (int n = 1;; ++n) {
    std::string name =
        file.GetString(tf::kLanguageNamesSection, "Language_" + std::to_string(n), "");
    if (name.empty()) break;
    names->Add(name);
  }
  d.num_of_languages_ = names->Count();

  TStrings* fixed = self.FixedLanguageNames();
  fixed->Clear();
  for (int n = 1; n <= d.num_of_languages_; ++n) {
    if (file.GetBool(tf::kOptionsSection, "Language_Fixed" + std::to_string(n), false)) {
      fixed->Add(names->Strings(n - 1));
    }
  }

  const TMemIniEntry* section = file.FindSection(tf::KindSection(kind));
  if (section == nullptr) return 0;

  const plat::TComponent* owner = self.Owner();
  const std::string name_prefix = owner->Name() + ".";
  const std::string class_prefix = owner->ClassName() + ".";
  const std::string upper_name = plat::AnsiUpperCase(owner->Name());
  const std::string upper_class = plat::AnsiUpperCase(owner->ClassName());
  const char delim = d.lang_delim_;
  const TStrings* do_not_translate = self.DoNotTranslate();
  const bool indexes = tf::KindHasItemIndexes(kind);
  auto order = IniKeyOrder::Current();

  const bool name_prefix_fast = order->IsFast(name_prefix);
  const bool class_prefix_fast = order->IsFast(class_prefix);

  int distinct = 0;
  std::string work;
  TListUpdate update(list);
  for (int i = 0; i < section->Count(); ++i) {
    const std::string_view key = section->KeyText(i);
    // Equal keys stand together, the one that counts first.
    if (i > 0 && section->SameKeyAsPrevious(i)) continue;
    ++distinct;

    work.assign(key).push_back(delim);
    if (indexes) {
      if (size_t p = work.find('-'); p != std::string::npos) work[p] = '[';
      if (size_t p = work.find('+'); p != std::string::npos) work[p] = ']';
    }
    // The head of a key that is all printable ASCII is too ("-" and "+" became "[" and "]").
    const bool key_fast = section->KeyIsFast(i);
    if (!tf::StartsWithIgnoringCase(*order, work, key_fast && name_prefix.size() <= key.size(),
                                    name_prefix, name_prefix_fast) &&
        !tf::StartsWithIgnoringCase(*order, work, key_fast && class_prefix.size() <= key.size(),
                                    class_prefix, class_prefix_fast)) {
      continue;  // a key of another window
    }
    const bool by_name = work.compare(0, name_prefix.size(), name_prefix) == 0;
    const std::string& removed = by_name ? upper_name : upper_class;
    work.erase(0, by_name ? name_prefix.size() : class_prefix.size());

    const size_t dot = work.find('.');
    const std::string_view component = dot != std::string::npos
                                           ? std::string_view(work).substr(0, dot)
                                           : std::string_view(work).substr(0, work.size() - 1);
    if (do_not_translate->Count() > 0 && do_not_translate->IndexOf(component) >= 0) continue;

    const std::string_view value = section->ValueText(i);
    if (value == "\xFF") continue;
    AppendEntryValues(work, value, delimiter, delim);
    if (!work.empty() && work.back() != delim) work.push_back(delim);

    // The owner's own entry goes first.
    const bool own =
        work.size() > removed.size() && work[removed.size()] == delim &&
        plat::AnsiUpperCase(std::string_view(work).substr(0, removed.size())) == removed;
    if (own) {
      list->Insert(0, work);
    } else {
      list->Add(work);
    }
  }
  return distinct;
}

}  // namespace

void FinishKindLoad(TqlCustomLang& lang, TStringsType kind, TStrings* list) {
  lang.PruneTranslationList(list, kind);
  if (kind == stStrings) lang.RebuildStringCollections();
  lang.ApplyLanguage();
}

int TqlCustomLang::LoadKindFromStream(TStringsType kind, TStream* stream, bool clear_first) {
  FileOwner(*this);
  TStrings* list = GetTranslationList(kind);
  if (list == nullptr) return -1;
  if (clear_first) list->Clear();
  try {
    TMemIniFile ini;
    ini.LoadFromText(ReadWholeStream(stream));
    const int distinct = LoadKindFromIni(*d_, kind, list, ini);
    if (!d_->batch_loading_) FinishKindLoad(*this, kind, list);
    return distinct;
  } catch (const std::exception&) {
    return -1;
  }
}

namespace {

void LoadExtendedFromIni(TqlCustomLang::TPrivate& d, const TMemIniFile& ini) {
  TqlCustomLang& self = d.self_;
  TMemIniFile& file = const_cast<TMemIniFile&>(ini);
  const std::string delimiter(file.GetString(tf::kExtendedOptionsSection, tf::kExtendedDelimiterKey,
                                             tf::kDefaultDelimiter));
  const TMemIniEntry* section = file.FindSection(tf::kExtendedSection);
  if (section == nullptr) return;
  const std::string prefix = self.Owner()->ClassName() + ".";
  TqlExtendedItems* items = self.ExtendedTranslations();
  for (int i = 0; i < section->Count(); ++i) {
    const std::string key = section->Key(i);
    if (key.compare(0, prefix.size(), prefix) != 0 || key.size() < prefix.size()) continue;
    if (key.size() >= tf::kTypeKindSuffix.size() &&
        key.compare(key.size() - tf::kTypeKindSuffix.size(), std::string::npos,
                    tf::kTypeKindSuffix) == 0) {
      continue;
    }
    const std::string identifier = key.substr(prefix.size());
    TqlExtendedItem* item = items->Find(identifier);
    if (item == nullptr) {
      item = items->Add();
      item->SetIdentifier(identifier);
    }
    item->SetValues(
        tf::DecodeValue(file.GetString(tf::kExtendedSection, key, ""), d.lang_delim_, delimiter));
    item->SetPropertyType(tf::TypeKindOfValue(
        file.GetString(tf::kExtendedSection, key + std::string(tf::kTypeKindSuffix), "tkUnknown"),
        delimiter));
  }
}

}  // namespace

void TqlCustomLang::LoadExtendedFromStream(TStream* stream, bool clear_first) {
  FileOwner(*this);
  if (clear_first) ExtendedTranslations()->Clear();
  TMemIniFile ini;
  ini.LoadFromText(ReadWholeStream(stream));
  LoadExtendedFromIni(*d_, ini);
}

namespace {

// Reading every kind and the extended translations from one text (the all-kinds loads).
void LoadAllFromText(TqlCustomLang::TPrivate& d, std::string_view text, bool have_text,
                     bool clear_first, bool apply) {
  TqlCustomLang& self = d.self_;
  TBatchLoadingRun batch(&self);
  // One parse serves every kind: the single-kind reads would each read the same text again.
  TMemIniFile ini;
  if (have_text) ini.LoadFromText(text);
  for (int k = 0; k < kStringsTypeCount; ++k) {
    const auto kind = static_cast<TStringsType>(k);
    TStrings* list = self.GetTranslationList(kind);
    if (list == nullptr) continue;
    if (have_text) {
      if (clear_first) list->Clear();
      try {
        LoadKindFromIni(d, kind, list, ini);
      } catch (const std::exception&) {
        // As a single-kind read: what was read so far stays.
      }
    }
    self.PruneTranslationList(list, kind);
  }
  if (have_text) {
    if (clear_first) self.ExtendedTranslations()->Clear();
    LoadExtendedFromIni(d, ini);
  }
  self.RebuildStringCollections();
  if (apply) self.ApplyLanguage();
}

}  // namespace

void TqlCustomLang::LoadAllFromStream(TStream* stream, bool clear_first) {
  FileOwner(*this);
  LoadAllFromText(*d_, ReadWholeStream(stream), true, clear_first, true);
}

int TqlCustomLang::LoadKindFromFile(TStringsType kind, const std::string& file_name,
                                    bool clear_first) {
  FileOwner(*this);
  if (!plat::FileExists(file_name)) return -1;
  plat::TFileStream stream(file_name, plat::fmOpenRead | plat::fmShareDenyWrite);
  return LoadKindFromStream(kind, &stream, clear_first);
}

void TqlCustomLang::LoadAllFromFile(const std::string& file_name, bool clear_first) {
  FileOwner(*this);
  if (!plat::FileExists(file_name)) return;
  plat::TFileStream stream(file_name, plat::fmOpenRead | plat::fmShareDenyWrite);
  LoadAllFromStream(&stream, clear_first);
}

void TqlCustomLang::LoadAllFromFileNoApply(const std::string& file_name, bool clear_first) {
  FileOwner(*this);
  const bool exists = plat::FileExists(file_name);
  std::string text;
  if (exists) {
    plat::TFileStream stream(file_name, plat::fmOpenRead | plat::fmShareDenyWrite);
    text = ReadWholeStream(&stream);
  }
  LoadAllFromText(*d_, text, exists, clear_first, false);
}

int TqlCustomLang::LoadStringsFromFile(const std::string& file_name, bool clear_first) {
  return LoadKindFromFile(stStrings, file_name, clear_first);
}

void TqlCustomLang::LoadExtendedFromFile(const std::string& file_name, bool clear_first) {
  FileOwner(*this);
  if (!plat::FileExists(file_name)) return;
  plat::TFileStream stream(file_name, plat::fmOpenRead | plat::fmShareDenyWrite);
  LoadExtendedFromStream(&stream, clear_first);
}

// ---- Writing -------------------------------------------------------------------------------

int TqlCustomLang::SaveKindToStream(TStringsType kind, TStream* stream,
                                    const std::string& delimiter) {
  const plat::TComponent* owner = FileOwner(*this);
  TStrings* list = GetTranslationList(kind);
  if (list == nullptr) return -1;
  const std::string_view section_name = tf::KindSection(kind);

  TMemIniFile ini;
  ini.LoadFromText(ReadWholeStream(stream));
  ini.PutString(tf::kOptionsSection, tf::kDelimiterKey, delimiter);
  PutLanguageNames(ini, LangNames(), d_->num_of_languages_);
  ini.DropSection(tf::kMisspeltLanguageNamesSection);

  const char delim = d_->lang_delim_;
  const bool indexes = tf::KindHasItemIndexes(kind);
  const std::string class_prefix = owner->ClassName() + ".";
  std::vector<std::pair<std::string, std::string>> pairs;
  pairs.reserve(static_cast<size_t>(list->Count()));
  std::string entry;
  for (int i = 0; i < list->Count(); ++i) {
    list->ReadString(i, entry);
    const size_t first = entry.find(delim);
    std::string identifier = first == std::string::npos ? std::string() : entry.substr(0, first);
    if (indexes) {
      std::replace(identifier.begin(), identifier.end(), '[', '-');
      std::replace(identifier.begin(), identifier.end(), ']', '+');
    }
    std::string_view values = first == std::string::npos
                                  ? std::string_view(entry)
                                  : std::string_view(entry).substr(first + 1);
    pairs.emplace_back(class_prefix + identifier, tf::EncodeValue(values, delim, delimiter));
  }
  ini.PutStrings(section_name, pairs);

  // The lines, less this window's keys under its component name in the kind's section.
  plat::TStringList lines;
  ini.SaveToLines(&lines);
  const std::string header = "[" + std::string(section_name) + "]";
  const std::string name_prefix = owner->Name() + ".";
  int start = -1;
  for (int i = 0; i < lines.Count() && start < 0; ++i) {
    if (plat::AnsiSameText(lines.Strings(i), header)) start = i + 1;
  }
  std::string text;
  std::string line;
  bool in_section = false;
  for (int i = 0; i < lines.Count(); ++i) {
    lines.ReadString(i, line);
    if (i == start) in_section = true;
    if (in_section && !line.empty() && line[0] == '[') in_section = false;
    if (in_section && line.compare(0, name_prefix.size(), name_prefix) == 0) continue;
    text.append(line).append("\r\n");
  }
  RewriteStream(stream, text);
  return list->Count();
}

void TqlCustomLang::SaveExtendedToStream(TStream* stream, const std::string& delimiter) {
  const plat::TComponent* owner = FileOwner(*this);
  TMemIniFile ini;
  ini.LoadFromText(ReadWholeStream(stream));
  ini.PutString(tf::kExtendedOptionsSection, tf::kExtendedDelimiterKey, delimiter);
  PutLanguageNames(ini, LangNames(), d_->num_of_languages_);
  const std::string class_prefix = owner->ClassName() + ".";
  std::vector<std::pair<std::string, std::string>> pairs;
  TqlExtendedItems* items = ExtendedTranslations();
  for (int i = 0; i < items->Count(); ++i) {
    TqlExtendedItem* item = items->Items(i);
    const std::string key = class_prefix + item->Identifier();
    pairs.emplace_back(key, tf::EncodeValue(item->Values(), d_->lang_delim_, delimiter));
    pairs.emplace_back(key + std::string(tf::kTypeKindSuffix),
                       std::string(plat::kTypeKindNames[item->PropertyType()]));
  }
  ini.PutStrings(tf::kExtendedSection, pairs);
  RewriteStream(stream, ini.SaveToText());
}

void TqlCustomLang::SaveAllToStream(TStream* stream, const std::string& delimiter) {
  FileOwner(*this);
  plat::TStringStream scratch;
  for (int k = 0; k < kStringsTypeCount; ++k) {
    SaveKindToStream(static_cast<TStringsType>(k), &scratch, delimiter);
  }
  SaveExtendedToStream(&scratch, delimiter);
  const std::string text = scratch.DataString();
  stream->WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
}

namespace {

// The text of a file that is about to be rewritten: "" when it does not exist yet.
std::string ExistingText(const std::string& file_name) {
  return plat::FileExists(file_name) ? plat::ReadFileContents(file_name) : std::string();
}

}  // namespace

int TqlCustomLang::SaveKindToFile(TStringsType kind, const std::string& file_name,
                                  const std::string& delimiter) {
  FileOwner(*this);
  const plat::TFileLock lock(plat::UpdateLockName(file_name));  // read, merge, replace: one writer
  const bool exists = plat::FileExists(file_name);
  plat::TStringStream text(ExistingText(file_name));
  const int written = SaveKindToStream(kind, &text, delimiter);
  // A kind without a list leaves an existing file alone (a missing one is still created).
  if (written >= 0 || !exists) plat::ReplaceFileContents(file_name, text.DataString());
  return written;
}

void TqlCustomLang::SaveAllToFile(const std::string& file_name, const std::string& delimiter) {
  FileOwner(*this);
  const plat::TFileLock lock(plat::UpdateLockName(file_name));
  // The kind-by-kind writes go to a text in memory; the file is replaced once, at the end.
  plat::TStringStream text(ExistingText(file_name));
  for (int k = 0; k < kStringsTypeCount; ++k) {
    SaveKindToStream(static_cast<TStringsType>(k), &text, delimiter);
  }
  SaveExtendedToStream(&text, delimiter);
  plat::ReplaceFileContents(file_name, text.DataString());
}

int TqlCustomLang::SaveStringsToFile(const std::string& file_name, const std::string& delimiter) {
  return SaveKindToFile(stStrings, file_name, delimiter);
}

void TqlCustomLang::SaveExtendedToFile(const std::string& file_name, const std::string& delimiter) {
  FileOwner(*this);
  const plat::TFileLock lock(plat::UpdateLockName(file_name));
  plat::TStringStream text(ExistingText(file_name));
  SaveExtendedToStream(&text, delimiter);
  plat::ReplaceFileContents(file_name, text.DataString());
}

}  // namespace ql
