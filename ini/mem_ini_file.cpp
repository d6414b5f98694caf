/*
 * Holds the INI file as a vector of sections kept sorted by one IniKeyOrder, each section owning a
 * TMemIniEntry. Lookups use FindIndex's binary search, and AddSection inserts where that search
 * points, so the vector never needs re-sorting. Loading clears everything, routes each key line to
 * the current section in input order and sorts each section once at the end. Saving walks the
 * sections and their keys in stored order.
 */
#include "ini/mem_ini_file.h"

#include <algorithm>
#include <cstring>

#include "platform/classes/strings.h"
#include "platform/rtl/filenames.h"
#include "platform/rtl/replace_file.h"

namespace ql {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

plat::TClass TMemIniFile::StaticClass() {
  return plat::DefineClass<TMemIniFile>("TMemIniFile");
}

TMemIniFile::TMemIniFile(std::string file_name)
    : TCustomIniFile(std::move(file_name)), order_(IniKeyOrder::Current()) {
  ReloadFromFile();
}

TMemIniFile::~TMemIniFile() = default;

bool TMemIniFile::FindIndex(std::string_view section, int& index) const {
  // Worked out once so the binary search's comparisons don't rescan the name.
  const bool fast = order_->IsFast(section);
  auto it = std::lower_bound(sections_.begin(), sections_.end(), section,
                             [&](const SectionItem& item, std::string_view name) {
                               return order_->Compare(item.name, item.fast, name, fast) < 0;
                             });
  index = static_cast<int>(it - sections_.begin());
  // The name is present only when the lower bound compares equal; when the lower bound is the end,
  // index is the append position.
  return it != sections_.end() && order_->Compare(it->name, it->fast, section, fast) == 0;
}

TMemIniEntry* TMemIniFile::AddSection(std::string_view section) {
  int index;
  // Entries sit behind unique_ptr, so a returned pointer survives later insertions that shift
  // sections_ (Load holds one across AddSection calls).
  if (FindIndex(section, index)) return sections_[index].entry.get();
  // Inserting at the lower bound keeps sections_ sorted; the name stays as spelled in this call.
  sections_.insert(
      sections_.begin() + index,
      SectionItem{std::string(section), order_->IsFast(section), std::make_unique<TMemIniEntry>()});
  return sections_[index].entry.get();
}

const TMemIniEntry* TMemIniFile::FindSection(std::string_view section) const {
  int index;
  return FindIndex(section, index) ? sections_[index].entry.get() : nullptr;
}

std::string TMemIniFile::GetString(std::string_view section, std::string_view key,
                                   std::string_view default_value) {
  const TMemIniEntry* entry = FindSection(section);
  int index;
  if (entry != nullptr && entry->Find(key, index)) return std::string(entry->ValueText(index));
  return std::string(default_value);
}

void TMemIniFile::PutString(std::string_view section, std::string_view key,
                            std::string_view value) {
  TMemIniEntry* entry = AddSection(section);
  int index;
  // Only the first of equal keys, the one added last, is removed; older duplicates stay.
  if (entry->Find(key, index)) entry->Delete(index);
  std::string line;
  line.reserve(key.size() + 1 + value.size());
  // AddKeyLine splits again at the first "=": key "a=b" with value "c" is stored as key "a" and
  // value "b=c".
  line.append(key).append("=").append(value);
  entry->AddKeyLine(line);
}

void TMemIniFile::PutStrings(std::string_view section,
                             const std::vector<std::pair<std::string, std::string>>& pairs) {
  if (pairs.empty()) return;  // as no PutString at all: not even the section is added
  AddSection(section)->PutKeyValues(pairs);
}

void TMemIniFile::GetSectionKeys(std::string_view section, plat::TStrings* strings) {
  strings->BeginUpdate();
  strings->Clear();
  if (const TMemIniEntry* entry = FindSection(section)) {
    for (int i = 0; i < entry->Count(); ++i) strings->Add(entry->KeyText(i));
  }
  strings->EndUpdate();
}

void TMemIniFile::GetSectionNames(plat::TStrings* strings) {
  strings->BeginUpdate();
  strings->Clear();
  for (const SectionItem& s : sections_) strings->Add(s.name);
  strings->EndUpdate();
}

void TMemIniFile::GetSectionValues(std::string_view section, plat::TStrings* strings) {
  strings->BeginUpdate();
  strings->Clear();
  if (const TMemIniEntry* entry = FindSection(section)) {
    for (int i = 0; i < entry->Count(); ++i) strings->Add(entry->ValueText(i));
  }
  strings->EndUpdate();
}

// Erasing destroys the entry, so pointers to it from FindSection or Section become invalid.
void TMemIniFile::DropSection(std::string_view section) {
  int index;
  if (FindIndex(section, index)) sections_.erase(sections_.begin() + index);
}

void TMemIniFile::DropKey(std::string_view section, std::string_view key) {
  int s;
  if (!FindIndex(section, s)) return;
  TMemIniEntry* entry = sections_[s].entry.get();
  int index;
  if (entry->Find(key, index)) entry->Delete(index);
}

void TMemIniFile::FlushToFile() {
  plat::ReplaceFileContents(FFileName, SaveToText());
}

void TMemIniFile::ReloadFromFile() {
  if (!FFileName.empty() && plat::FileExists(FFileName)) {
    LoadFromText(plat::ReadFileContents(FFileName));
  } else {
    ClearSections();
  }
}

template <typename ForEachLine>
void TMemIniFile::Load(ForEachLine for_each_line, const std::shared_ptr<const std::string>& text) {
  ClearSections();
  // Keys are appended per section in input order and sorted once at the end. Lines of a text
  // held by text stay views into it; others are copied.
  TMemIniEntry* current = nullptr;
  bool first_line = true;
  for_each_line([&](std::string_view line) {
    // A UTF-8 byte order mark, as some editors put before the text, is no part of the first line.
    if (first_line && line.starts_with(kUtf8ByteOrderMark)) line.remove_prefix(3);
    first_line = false;
    if (line.empty() || line.front() == ';') return;
    if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
      // For "[Main]" the name is "Main"; a repeated header returns the existing entry, so its keys
      // join the earlier ones before the final sort.
      current = AddSection(line.substr(1, line.size() - 2));
      return;
    }
    // Lines before the first header have no section and are dropped.
    if (current == nullptr) return;
    // LoadFromLines passes no text because its one line buffer is overwritten at each line, so
    // those lines must be copied.
    if (text != nullptr) {
      current->AppendShared(line, text);
    } else {
      current->Append(line);
    }
  });
  for (SectionItem& s : sections_) s.entry->SortAppended();
}

void TMemIniFile::LoadFromLines(const plat::TStrings* lines) {
  Load(
      [lines](auto&& handle) {
        std::string line;
        for (int i = 0; i < lines->Count(); ++i) {
          lines->ReadString(i, line);
          handle(std::string_view(line));
        }
      },
      nullptr);
}

void TMemIniFile::LoadFromText(std::string_view text) {
  if (size_t nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
  // One copy of the text, which the loaded keys and values point into.
  auto shared = std::make_shared<const std::string>(text);
  // Rebinding to the shared copy makes the line views point into storage that AppendShared keeps
  // alive in the entries after this call returns.
  text = *shared;
  Load(
      [text](auto&& handle) {
        const char* const begin = text.data();
        const char* const stop = begin + text.size();
        const char* pos = begin;
        while (pos < stop) {
          // The next LF, then the first CR before it: both searches run many bytes at a time.
          const void* lf = std::memchr(pos, '\n', static_cast<size_t>(stop - pos));
          const char* end = lf != nullptr ? static_cast<const char*>(lf) : stop;
          // Bounding the CR search by the LF keeps each scan inside one line; otherwise an LF-only
          // text would be rescanned to its end for every line.
          if (const void* cr = std::memchr(pos, '\r', static_cast<size_t>(end - pos))) {
            end = static_cast<const char*>(cr);
          }
          handle(std::string_view(pos, static_cast<size_t>(end - pos)));
          // end + 1 < stop guards the read of end[1]. "a\r\nb\rc\n" yields "a" (skip 2), "b" (lone
          // CR, skip 1) and "c", with no empty line after the last LF.
          const bool crlf = end + 1 < stop && end[0] == '\r' && end[1] == '\n';
          pos = end + (crlf ? 2 : 1);
        }
      },
      shared);
}

void TMemIniFile::SaveToLines(plat::TStrings* lines) const {
  lines->BeginUpdate();
  std::string line;
  for (const SectionItem& s : sections_) {
    line.assign("[").append(s.name).append("]");
    lines->Add(line);
    const TMemIniEntry& entry = *s.entry;
    for (int i = 0; i < entry.Count(); ++i) {
      line.assign(entry.KeyText(i)).append("=").append(entry.ValueText(i));
      lines->Add(line);
    }
    lines->Add("");
  }
  lines->EndUpdate();
}

std::string TMemIniFile::SaveToText() const {
  size_t size = 0;
  for (const SectionItem& s : sections_) {
    // The reservation is the exact length: 6 counts "[", "]" and two CR LF, and 3 counts "=" and
    // CR LF. Section "A" with k=v gives 7 + 5 = 12, the length of "[A]\r\nk=v\r\n\r\n".
    size += s.name.size() + 6;
    for (int i = 0; i < s.entry->Count(); ++i) {
      size += s.entry->KeyText(i).size() + s.entry->ValueText(i).size() + 3;
    }
  }
  std::string text;
  text.reserve(size);
  for (const SectionItem& s : sections_) {
    text.append("[").append(s.name).append("]\r\n");
    const TMemIniEntry& entry = *s.entry;
    for (int i = 0; i < entry.Count(); ++i) {
      text.append(entry.KeyText(i)).append("=").append(entry.ValueText(i)).append("\r\n");
    }
    text.append("\r\n");
  }
  return text;
}

void TMemIniFile::ClearSections() {
  sections_.clear();
}

}  // namespace ql
