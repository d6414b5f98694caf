/*
 * Splits and rebuilds delimited translation entries. Every reader returns views into the caller's
 * entry, so each result is valid only while that text lives. SplitEntryValues copies what
 * SplitEntryViews finds. ReplaceEntryColumn and EntryColumns work on the raw bytes, without the
 * NUL cut that SplitEntryViews applies.
 */
#include "engine/lists/translation_entry.h"

#include "ini/memini_text.h"

namespace ql {

std::string_view EntryIdent(std::string_view entry, char delim) {
  return entry.substr(0, entry.find(delim));
}

std::string_view EntryIdentOrEmpty(std::string_view entry, char delim) {
  const size_t pos = entry.find(delim);
  return pos == std::string_view::npos ? std::string_view() : entry.substr(0, pos);
}

std::string_view EntryColumn(std::string_view entry, char delim, int k) {
  return DelimitedValueView(entry, delim, k);
}

// A trailing delimiter adds no empty column: "a;;b" gives "a", "", "b", while "a;b;" gives "a",
// "b".
std::vector<std::string_view> EntryColumns(std::string_view entry, char delim) {
  std::vector<std::string_view> columns;
  size_t start = 0;
  for (size_t pos = entry.find(delim); pos != std::string_view::npos;
       pos = entry.find(delim, start)) {
    columns.push_back(entry.substr(start, pos - start));
    start = pos + 1;
  }
  if (start < entry.size()) columns.push_back(entry.substr(start));
  return columns;
}

std::string_view SplitEntryViews(std::string_view entry, char delim, int num_languages,
                                 std::vector<std::string_view>& values) {
  // Cut at the first NUL, so that bytes after it never become values.
  if (size_t nul = entry.find('\0'); nul != std::string_view::npos) entry = entry.substr(0, nul);
  size_t pos = entry.find(delim);
  // Each language takes the text after the current delimiter; once the delimiters run out, the
  // rest get "": "Id;en" with three languages gives "en", "", "".
  for (int k = 1; k <= num_languages; ++k) {
    if (pos == std::string_view::npos) {
      values.emplace_back();
      continue;
    }
    const size_t start = pos + 1;
    pos = entry.find(delim, start);
    values.emplace_back(entry.substr(start, pos == std::string_view::npos ? pos : pos - start));
  }
  return EntryColumn(entry, delim, 0);
}

void SplitEntryValues(std::string_view entry, char delim, int num_languages, std::string& ident,
                      std::vector<std::string>& values) {
  std::vector<std::string_view> views;
  ident.assign(SplitEntryViews(entry, delim, num_languages, views));
  values.insert(values.end(), views.begin(), views.end());
}

std::string ReplaceEntryColumn(std::string_view entry, char delim, int lang,
                               std::string_view value) {
  // Copies the entry with field lang replaced: state 0 copies, 1 skips the old value, 2 copies the
  // rest after the new value.
  std::string rebuilt;
  rebuilt.reserve(entry.size() + value.size());
  int delimiters = 0;
  int state = 0;
  // Trace for "Id;a;b" with lang 1 and value "X": the first ';' starts state 1 and is dropped
  // along with "a"; the second ';' emits ";X" and then itself, giving "Id;X;b".
  for (char c : entry) {
    if (c == delim) ++delimiters;
    if (delimiters == lang) state = 1;
    if (delimiters == lang + 1 && state != 2) {
      rebuilt += delim;
      rebuilt += value;
      state = 2;
      ++delimiters;
    }
    if (state != 1) rebuilt += c;
  }
  if (state == 1) {
    rebuilt += delim;
    rebuilt += value;
  }
  return rebuilt;
}

}  // namespace ql
