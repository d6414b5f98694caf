// Reading one translation entry: its identifier, then one column per language, each ended by the
// delimiter byte. Every reader of entries goes through these, so that what an entry without a
// delimiter, or with one in its first byte, means is decided in one place.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ql {

// The text before the first delimiter; the whole entry when it has none.
std::string_view EntryIdent(std::string_view entry, char delim);
// The text before the first delimiter; "" when the entry has none, so that an entry without a
// delimiter names no component.
std::string_view EntryIdentOrEmpty(std::string_view entry, char delim);
// Column k as the column reader gives it: column 0 runs to the first delimiter at the second
// byte or later (a delimiter in the first byte belongs to the identifier); column k >= 1 is the
// text after the k-th delimiter up to the next one. A NUL byte ends the entry; a missing column,
// an empty entry or a negative k give "".
std::string_view EntryColumn(std::string_view entry, char delim, int k);
// Every column: each delimiter ends one, and text after the last delimiter is one more. The
// identifier is column 0, as EntryIdent reads it.
std::vector<std::string_view> EntryColumns(std::string_view entry, char delim);
// The identifier as EntryColumn(0) and the values of languages 1..num_languages, "" for each
// missing one; values is appended to.
void SplitEntryValues(std::string_view entry, char delim, int num_languages, std::string& ident,
                      std::vector<std::string>& values);
// The same split into views of entry: returns the identifier; values is appended to.
std::string_view SplitEntryViews(std::string_view entry, char delim, int num_languages,
                                 std::vector<std::string_view>& values);
// entry with the value of language lang replaced by value: with at least lang + 1 delimiters,
// column lang is replaced and the rest (the closing delimiter included) stays; with exactly lang,
// everything after the lang-th delimiter becomes value, with no delimiter after it; with fewer,
// entry comes back unchanged.
std::string ReplaceEntryColumn(std::string_view entry, char delim, int lang,
                               std::string_view value);

}  // namespace ql
