// The layout of text translation files: section and key names, and the encoding of entry values
// in key lines (language columns joined by a delimiter text, line breaks as bytes 0x19 / 0x1A).
#pragma once

#include <string>
#include <string_view>

#include "engine/lists/lang_types.h"
#include "ini/ini_key_order.h"
#include "platform/typinfo/type_kind.h"

namespace ql::text_file {

inline constexpr std::string_view kOptionsSection = "OPTIONS";
inline constexpr std::string_view kDelimiterKey = "DELIMITER";
// The writer of extended translations spells the same section and key like this.
inline constexpr std::string_view kExtendedOptionsSection = "Options";
inline constexpr std::string_view kExtendedDelimiterKey = "Delimiter";
inline constexpr std::string_view kDefaultDelimiter = "~!@#";
inline constexpr std::string_view kLanguageNamesSection = "Language names - for internal use only!";
// An earlier misspelt names section, removed whenever a list kind is written.
inline constexpr std::string_view kMisspeltLanguageNamesSection =
    "Language names - for intenal use only!";
inline constexpr std::string_view kExtendedSection = "Extended";
inline constexpr std::string_view kTypeKindSuffix = "_TypeKind";
inline constexpr char kFileCR = '\x19';
inline constexpr char kFileLF = '\x1A';

// The section of a list kind ("Captions", ..., "ListView_TreeView_Items").
std::string_view KindSection(TStringsType kind);
// Whether identifiers of kind carry item indexes in brackets, written as "-" and "+".
bool KindHasItemIndexes(TStringsType kind);

// text with every occurrence of from replaced by to; from must not be empty.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
// An entry's values for a key line: every lang_delim becomes delimiter, CR 0x19, LF 0x1A.
std::string EncodeValue(std::string_view values, char lang_delim, std::string_view delimiter);
// The other way: every delimiter text (when not empty) becomes lang_delim, 0x19 CR, 0x1A LF.
std::string DecodeValue(std::string_view value, char lang_delim, std::string_view delimiter);

// Column column (1-based) of a key line's value, as reading the line into an entry gives it: the
// text between the column-1-th delimiter text and the next one (or the end). A value without the
// delimiter text (or an empty delimiter) fills columns 1 and 2; a column past the value's last
// one is "". Line breaks stay encoded as 0x19 / 0x1A.
std::string_view ValueColumn(std::string_view value, std::string_view delimiter, int column);

// The type kind named by the value of an "Extended" type key: cut at the delimiter text (when
// not empty), then matched with the kind names ignoring ASCII case; tkUnknown when none matches.
plat::TTypeKind TypeKindOfValue(std::string_view value, std::string_view delimiter);

// Whether the first prefix.size() bytes of text equal prefix under order (the platform's
// locale-aware comparison ignoring case).
bool StartsWithIgnoringCase(const IniKeyOrder& order, std::string_view text,
                            std::string_view prefix);
// The same, told that those bytes of text are all printable ASCII (head_fast, as IsFast gives;
// false when not known) and whether prefix is (prefix_fast), so that neither is worked out again.
bool StartsWithIgnoringCase(const IniKeyOrder& order, std::string_view text, bool head_fast,
                            std::string_view prefix, bool prefix_fast);

}  // namespace ql::text_file
