// Reading one entry of a translation list as the look-ups by identifier read it, for the look-ups
// that choose their own fallbacks (plural forms).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plat {
class TStrings;
}

namespace ql {

class TqlCustomLang;

// The 1-based position in text (a list's Text) of the entry whose identifier is name (locale-aware,
// ignoring case): at the start of text or after a line break, with delim right after the name, so
// that a name never matches a longer identifier it is a prefix of; 0 when there is none.
size_t EntryPosition(std::string_view text, std::string_view name, char delim);

// The text a look-up reads its columns from, given the position EntryPosition found in list's
// text: from that position (a line break before the identifier included) to the end of the line
// it falls in, so that an entry with fewer columns than languages reads its missing ones as
// empty instead of running on into the next line.
std::string_view MatchedEntry(const plat::TStrings& list, std::string_view text, size_t position);

// Language's value of entry name of list, read as FindTranslation reads it (lang's Strings outside
// the designer in StringsById, any other list by its text) but without fallbacks, delegation or
// pseudo-translation; "" for a missing entry. *exists, when given, tells whether list has the
// entry (for Strings a linear scan).
std::string StoredEntryValue(const TqlCustomLang& lang, plat::TStrings* list, std::string_view name,
                             int language, bool* exists);

}  // namespace ql
