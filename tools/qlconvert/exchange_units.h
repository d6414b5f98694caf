// One language of a translation set as the units of an exchange file (PO or XLIFF): each unit's
// context names window, list kind and identifier; its source is the language-1 value and its
// target the language's value, both UTF-8; an empty target is an untranslated unit. And the way
// back: a file's units applied to a set, with a unit whose source no longer matches the set's
// language-1 value reported and marked for review instead of applied.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/qlconvert/translation_set.h"

namespace qlconvert {

struct TExchangeUnit {
  std::string context;  // see UnitContext
  std::string source;
  std::string target;
  bool needs_review = false;    // PO's fuzzy flag, XLIFF's state "needs-review-*"
  std::string type;             // extended translations: the type kind's name; else ""
  std::string previous_source;  // a unit marked for review: the source it was translated from
  int line = 0;                 // where the unit stands in its file; 0 when unknown
  // The language-1 value is empty: source then holds the unit's identifier, so that no client
  // takes the unit for something else (in a PO file a msgid "" is the header; Qt's lconvert drops
  // such messages). Marked in the file (PO: the extracted comment "empty source"; XLIFF: the
  // attribute ql:empty-source="yes") and read back as an empty source.
  bool empty_source = false;

  // A unit of plural forms: one text with plural forms, kept in a window's Strings as the entries
  // <identifier>#<category> (engine/strings/plural_forms.h); the context names the identifier
  // without a category. source is language 1's "one" form (its "other" form when "one" is empty),
  // source_plural language 1's "other" form (source when that is empty), plural_targets the
  // language's form for each category of the file's plural_forms, in their order; target is
  // unused. A plain unit whose identifier happens to be the same is another unit.
  bool plural = false;
  std::string source_plural;
  std::string previous_source_plural;  // a plural unit marked for review: its old source_plural
  std::vector<std::string> plural_targets;
};

struct TExchangeFile {
  // The names in UTF-8: a set's names are 8-bit text in the code page of their language's values
  // in the first window (see code_pages.h), converted on the way out and matched on the way in.
  std::string source_language;  // language 1's name
  std::string target_language;  // the language's name
  // The code page the target language's values were converted from (the first window's; the
  // information of the header, not used on import).
  int code_page = 0;
  // The target language's plural rules as gettext states them ("nplurals=3; plural=...;", see
  // gettext_plurals.h); set when the file has plural units, "" when a file read states none.
  std::string plural_forms;
  std::vector<TExchangeUnit> units;
};

// The units of language (1-based) of every window of set, in window and unit order. Values are
// converted to UTF-8 from each window's code page for the language (forced_code_page when not 0,
// see code_pages.h). A later unit with the context of an earlier one (a duplicated entry, which
// the engine never reads) is left out and named in *warnings. The Strings entries of a text with
// plural forms become one plural unit where the first of them stands, with a form for each
// category an integer takes in the language (its name's locale, plat::PluralLocaleOfLanguage);
// forms of categories only fractions take stay out, as gettext counts integers only.
// Technical entries (the Fonts, CharSets and Locales lists: font names, charset names, locale
// settings) are exported only when with_technical is true; an import leaves the entries a file
// does not hold as they are, so that leaving them out loses nothing.
TExchangeFile ExportLanguage(const TTranslationSet& set, int language, int forced_code_page,
                             std::vector<std::string>* warnings, bool with_technical = true);

// Whether entries of kind are technical (see ExportLanguage).
bool IsTechnicalKind(int kind);

// text with each CR LF made LF: the line breaks of exchange files, and how two texts are compared
// whatever line breaks they were written with.
std::string WithoutCR(std::string_view text);

// The column (1-based) of the language called name in set, or 0: the name as the set spells it,
// in UTF-8 (a set's names are converted from the code page of their language), or a code or name
// of the same locale ("de" or "Deutsch" finds "German"; see language_codes.h).
int FindLanguage(const TTranslationSet& set, std::string_view name, int forced_code_page);

// Language's name in UTF-8, as exchange files hold it ("Language N" beyond the set's languages).
std::string LanguageNameUtf8(const TTranslationSet& set, int language, int forced_code_page);

struct TImportOptions {
  std::string language_name;  // see ImportLanguage
  int forced_code_page = 0;
  // Whether a unit whose identifier the window lacks is added (with the file's source and
  // target); when false it is left out and named in the report's not_in_target.
  bool add_new = true;
  // Whether an empty target empties the value (a translation the translator removed); when false
  // it leaves the value as it is.
  bool apply_empty = false;
};

struct TImportReport {
  int applied = 0;  // targets written into the set (changed or not)
  int changed = 0;  // of those, the ones that changed the value
  int added = 0;    // units the set did not have, added with the file's source and target
  int emptied = 0;  // values an empty target emptied (TImportOptions::apply_empty)
  int untranslated = 0;
  std::vector<std::string> not_in_target;  // contexts of units left out (not add_new)
  int skipped_review = 0;  // units already marked for review in the file: not applied
  // Units whose source differs from the set's language-1 value: not applied; the caller marks
  // them for review in the file (needs_review set, source updated, the old source kept in
  // previous_source).
  struct TStale {
    size_t index;  // into the file's units
    std::string current_source;
    std::string current_source_plural;  // plural units
  };
  std::vector<TStale> stale;
  std::vector<std::string> messages;  // one line per stale unit, for the user
};

// Applies file's units to language of set: the language named file.target_language, or
// language_name when not empty, found by FindLanguage; a language the set lacks is
// appended by that name (in the code page its values take in the first window when the name fits
// it). Every unit is checked before anything
// changes: a context that does not parse, names a window the set does not have, or appears twice;
// a type kind that does not exist; text that is not UTF-8, holds control characters other than
// tab, CR and LF, or cannot be represented in the value's code page: each raises plat::Exception
// naming file_name, the line (when known) and the unit, and the set stays as it was.
// The language's values are written in the code page of the charset that the file gives the
// window's own CharSets entry, else as ValueCodePage says. An empty target leaves the set's value
// as it is. A source that matches the set's language-1
// value only when CR LF and LF are taken alike is a match, and the target's line breaks follow
// the entry's own (CR LF when its language-1 value or its value in the language has CR LF).
// A plural unit writes its forms into the Strings entries of their categories (adding the entries
// the window lacks). It is refused unless it names the Strings list, the file's plural_forms (when
// it states them) are those of the language, and it has one form per category of the language.
// Its sources are checked as a plain unit's source is (both must match).
TImportReport ImportLanguage(TTranslationSet& set, const TExchangeFile& file,
                             const std::string& file_name, const std::string& language_name,
                             int forced_code_page);
// The same with options: a unit the window lacks is added only with add_new, an empty target
// empties the value only with apply_empty.
TImportReport ImportLanguage(TTranslationSet& set, const TExchangeFile& file,
                             const std::string& file_name, const TImportOptions& options);

// A plural unit counts as translated when its first form is (as msgfmt counts it).
// "N translated messages, M fuzzy translations, K untranslated messages." as msgfmt --statistics
// words it (zero fuzzy and untranslated counts left out, singular for 1).
struct TStatistics {
  int translated = 0;
  int fuzzy = 0;
  int untranslated = 0;
};
// With forms_apart each form of a plural unit counts as a unit of its own, as XLIFF files hold
// them (one trans-unit per form) and XLIFF readers such as translate-toolkit's count them.
TStatistics CountUnits(const TExchangeFile& file, bool forms_apart = false);
std::string StatisticsLine(const TStatistics& statistics);

}  // namespace qlconvert
