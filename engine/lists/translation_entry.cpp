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

void SplitEntryValues(std::string_view entry, char delim, int num_languages, std::string& ident,
                      std::vector<std::string>& values) {
  if (size_t nul = entry.find('\0'); nul != std::string_view::npos) entry = entry.substr(0, nul);
  ident.assign(EntryColumn(entry, delim, 0));
  size_t pos = entry.find(delim);
  for (int k = 1; k <= num_languages; ++k) {
    if (pos == std::string_view::npos) {
      values.emplace_back();
      continue;
    }
    const size_t start = pos + 1;
    pos = entry.find(delim, start);
    values.emplace_back(entry.substr(start, pos == std::string_view::npos ? pos : pos - start));
  }
}

}  // namespace ql
