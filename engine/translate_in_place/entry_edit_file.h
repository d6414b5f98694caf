// Saving edited translations into a text translation file by changing only their key lines: the
// value of one language column of each edited key is replaced and every other byte of the file
// stays as it was (other windows' keys, other languages' columns, comments, order, line ends).
// The save reads the file under its update lock, so a save by another process that finished a
// moment ago is kept, and replaces it atomically.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ql {

// One edited value: the key line key (such as "TForm3.Button1") of section, the column of the
// language language_name set to value (the text as a window holds it: line breaks as CR / LF).
// The column is the language's position among the file's language names (case ignored), or
// column when the file names none. values_if_new are the key's language values (column 1 first),
// written when the file has no such key yet; the edited column is set in them too.
struct TEntryFileEdit {
  std::string section;
  std::string key;
  std::string language_name;
  int column = 1;
  std::string value;
  std::vector<std::string> values_if_new;
};

// text with the edits made: a key found (the first key line of its section equal without regard
// to case, as the file's reader finds it) gets its column replaced, keeping the other columns and
// the delimiter text of the file ("~!@#" when the file names none); a missing key is added after
// the last key line of its section, a missing section at the end, with the file's own line end
// (CR LF for a new file). Raises ELanguageError, with text unchanged, when the file names
// languages but not an edit's language, or when the result would not read back the edited values.
std::string PatchTextFileEntries(std::string_view text, const std::vector<TEntryFileEdit>& edits);

// PatchTextFileEntries on the file file_name (a missing file starts empty), under the file's
// update lock (plat::TFileLock on plat::UpdateLockName), written by plat::ReplaceFileContents:
// a kill at any moment leaves the old file or the new one. Errors pass to the caller, the file
// unchanged.
void SaveEntryEditsToFile(const std::string& file_name, const std::vector<TEntryFileEdit>& edits);

}  // namespace ql
