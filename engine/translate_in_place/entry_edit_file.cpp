/*
 * Patches a text translation file in memory, key line by key line. PatchTextFileEntries parses the
 * original once for its delimiter and language columns, runs PatchOne for each edit on a copy,
 * then reparses the result and checks that every edited value reads back. PatchOne finds lines
 * with SplitLines and either rewrites only the value part of one key line or inserts one line, so
 * every other byte is kept. SaveEntryEditsToFile wraps this in the file's update lock and an
 * atomic replace.
 */
#include "engine/translate_in_place/entry_edit_file.h"

#include <filesystem>

#include "engine/files/text_file_format.h"
#include "engine/files/text_file_model.h"
#include "engine/lists/lang_types.h"
#include "platform/rtl/file_lock.h"
#include "platform/rtl/replace_file.h"
#include "platform/rtl/text_compare.h"

namespace ql {

namespace tf = text_file;

namespace {

// The UTF-8 byte order mark; it is dropped from the first line before that line is matched as a
// header or key.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// One line of the file: its text without the line end, and where its line end stops.
struct TLine {
  // The line's text spans [start, end); next is where the following line starts, after its CR, LF
  // or CR LF.
  size_t start = 0;
  size_t end = 0;
  size_t next = 0;
};

// For "a\r\nb\nc" this gives (0,1,3), (3,4,5) and (5,6,6); an empty text has no lines.
std::vector<TLine> SplitLines(std::string_view text) {
  std::vector<TLine> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    TLine line;
    line.start = pos;
    size_t end = pos;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    line.end = end;
    if (end < text.size() && text[end] == '\r') ++end;
    if (end < text.size() && text[end] == '\n' && (end == line.end || text[end - 1] == '\r')) {
      ++end;
    }
    line.next = end;
    lines.push_back(line);
    pos = end;
  }
  return lines;
}

// The line end the file uses first; CR LF when it has none.
std::string_view LineEnd(std::string_view text) {
  const size_t found = text.find_first_of("\r\n");
  if (found == std::string_view::npos) return "\r\n";
  if (text[found] == '\n') return "\n";
  return found + 1 < text.size() && text[found + 1] == '\n' ? "\r\n" : "\r";
}

// The language columns of a key line's value as the reader takes them: split at the delimiter
// text (the canonical trailing delimiter ends the last column); a value without it fills
// columns 1 and 2.
std::vector<std::string> ValueColumns(std::string_view value, std::string_view delimiter) {
  // With delimiter ~!@#, "A~!@#~!@#C~!@#" gives A, "" and C: the piece after the last delimiter is
  // kept only when it is not empty.
  if (value.empty()) return {};
  if (delimiter.empty() || value.find(delimiter) == std::string_view::npos) {
    return {std::string(value), std::string(value)};
  }
  std::vector<std::string> columns;
  size_t start = 0;
  for (;;) {
    const size_t found = value.find(delimiter, start);
    if (found == std::string_view::npos) {
      if (start < value.size()) columns.emplace_back(value.substr(start));
      break;
    }
    columns.emplace_back(value.substr(start, found - start));
    start = found + delimiter.size();
  }
  return columns;
}

std::string JoinColumns(const std::vector<std::string>& columns, std::string_view delimiter) {
  std::string value;
  // Each column, the last one too, is followed by the delimiter, which is the trailing form
  // ValueColumns reads back.
  for (const std::string& column : columns) value.append(column).append(delimiter);
  return value;
}

std::string EncodeLineBreaks(std::string_view value) {
  std::string out(value);
  for (char& c : out) {
    // CR and LF become the format's kFileCR and kFileLF, so the value stays on its one key line.
    if (c == '\r') c = tf::kFileCR;
    if (c == '\n') c = tf::kFileLF;
  }
  return out;
}

// The column an edit goes to in a file with model's language names.
int EditColumn(const TTextFileModel& model, const TEntryFileEdit& edit) {
  const std::vector<std::string>& names = model.LanguageNames();
  if (!model.HasLanguageNames() || names.empty()) return edit.column;
  for (size_t i = 0; i < names.size(); ++i) {
    if (plat::AnsiSameText(names[i], edit.language_name)) return static_cast<int>(i) + 1;
  }
  throw ELanguageError("The translation file has no column for the language \"" +
                       edit.language_name + "\"");
}

// Makes one edit in text.
void PatchOne(std::string& text, const TEntryFileEdit& edit, int column,
              std::string_view delimiter) {
  // Lines are split again for every edit, because an earlier edit shifts the offsets.
  const std::vector<TLine> lines = SplitLines(text);
  std::string_view view = text;
  bool in_section = false;
  bool section_seen = false;
  size_t insert_at = std::string::npos;  // after the section's last key line or header
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = view.substr(lines[i].start, lines[i].end - lines[i].start);
    if (i == 0 && line.substr(0, kBom.size()) == kBom) line.remove_prefix(kBom.size());
    if (line.empty() || line.front() == ';') continue;
    // Each header of the edit's section, case ignored, reopens it, so insert_at ends up after the
    // last line of the last such section.
    if (line.front() == '[' && line.back() == ']') {
      in_section = plat::AnsiSameText(line.substr(1, line.size() - 2), edit.section);
      if (in_section) {
        section_seen = true;
        insert_at = lines[i].next;
      }
      continue;
    }
    if (!in_section) continue;
    // Every non-comment line of the section, key or not, moves the insertion point past it.
    insert_at = lines[i].next;
    const size_t equals = line.find('=');
    const std::string_view key = line.substr(0, equals);
    if (!plat::AnsiSameText(key, edit.key)) continue;
    const std::string_view old_value =
        equals == std::string_view::npos ? std::string_view() : line.substr(equals + 1);
    std::vector<std::string> columns = ValueColumns(old_value, delimiter);
    // Too few columns are padded with empty ones: the old value "Hi" without a delimiter reads as
    // Hi, Hi, so column 3 gives Hi, Hi and the new value.
    if (static_cast<int>(columns.size()) < column) columns.resize(static_cast<size_t>(column));
    columns[static_cast<size_t>(column) - 1] = EncodeLineBreaks(edit.value);
    // The offset is counted from the text's start and holds on the first line too, since key
    // points into text after the byte order mark; a line without = gets one in front of the new
    // value.
    const size_t value_start = static_cast<size_t>(key.data() - view.data()) + key.size() +
                               (equals == std::string_view::npos ? 0 : 1);
    const std::string new_value = JoinColumns(columns, delimiter);
    const std::string prefix = equals == std::string_view::npos ? "=" : "";
    // Only the value part is replaced; the key's spelling and the line end stay as they were.
    text.replace(value_start, lines[i].end - value_start, prefix + new_value);
    return;
  }
  // A key the file does not hold yet.
  std::vector<std::string> columns;
  for (const std::string& v : edit.values_if_new) columns.push_back(EncodeLineBreaks(v));
  if (static_cast<int>(columns.size()) < column) columns.resize(static_cast<size_t>(column));
  columns[static_cast<size_t>(column) - 1] = EncodeLineBreaks(edit.value);
  const std::string_view eol = LineEnd(text);
  const std::string key_line = edit.key + "=" + JoinColumns(columns, delimiter);
  if (section_seen) {
    // The last line may have no line end of its own.
    std::string insert = key_line + std::string(eol);
    // When the section's last line ends the text without a line end, the line end goes before the
    // new key line instead: "[S]" becomes "[S]\r\nK=...".
    if (insert_at == text.size() && !text.empty() && text.back() != '\n' && text.back() != '\r') {
      insert = std::string(eol) + key_line;
    }
    text.insert(insert_at, insert);
    return;
  }
  // A new section goes at the end of the file, followed by a blank line.
  if (!text.empty() && text.back() != '\n' && text.back() != '\r') text.append(eol);
  text.append("[").append(edit.section).append("]").append(eol);
  text.append(key_line).append(eol).append(eol);
}

}  // namespace

std::string PatchTextFileEntries(std::string_view text, const std::vector<TEntryFileEdit>& edits) {
  std::string patched(text);
  if (edits.empty()) return patched;
  const TTextFileModel old_model(text);
  const std::string delimiter = old_model.Delimiter();
  std::vector<int> columns;
  // Columns come from the original file's language names, before any edit is made.
  for (const TEntryFileEdit& edit : edits) columns.push_back(EditColumn(old_model, edit));
  for (size_t i = 0; i < edits.size(); ++i) PatchOne(patched, edits[i], columns[i], delimiter);

  // The file's own reader must find what was written.
  const TTextFileModel check(patched);
  for (size_t i = 0; i < edits.size(); ++i) {
    // Each edited column must read back as the encoded value; otherwise an exception is raised and
    // nothing is returned.
    const std::string value = check.GetString(edits[i].section, edits[i].key, "\xFF");
    if (tf::ValueColumn(value, check.Delimiter(), columns[i]) != EncodeLineBreaks(edits[i].value)) {
      throw ELanguageError("The translation file does not read back the edited value of " +
                           edits[i].key);
    }
  }
  return patched;
}

void SaveEntryEditsToFile(const std::string& file_name, const std::vector<TEntryFileEdit>& edits) {
  // The lock is held through read, patch and replace, so no other saver using the same lock runs
  // in between.
  const plat::TFileLock lock(plat::UpdateLockName(file_name));
  std::error_code error;
  const bool exists = std::filesystem::exists(plat::ResolveFileLinks(file_name), error);
  const std::string old_text = exists ? plat::ReadFileContents(file_name) : std::string();
  // If the patch throws, the file stays untouched, because the replace never runs.
  plat::ReplaceFileContents(file_name, PatchTextFileEntries(old_text, edits));
}

}  // namespace ql
