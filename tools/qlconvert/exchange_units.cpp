/*
 * Exchanges one language of a translation set with a list of exchange units: UTF-8 texts keyed by
 * a window|list|identifier context, with each plural text grouped into one unit. Export converts
 * every value from its window's code page to UTF-8. Import first validates every unit and builds a
 * plan of TPlanned steps, throwing at the first bad unit. Only after that does it append a new
 * language and apply the plan, so a failed import changes nothing. Source texts are compared with
 * CR before LF ignored. A unit whose source changed is reported as stale and not applied.
 * CountUnits and StatisticsLine summarise an exchange file.
 */
#include "tools/qlconvert/exchange_units.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

#include "engine/strings/plural_forms.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/exception.h"
#include "tools/qlconvert/code_pages.h"
#include "tools/qlconvert/language_codes.h"
#include "tools/qlconvert/plural_units.h"

namespace qlconvert {

namespace {

// The code page of language's name: a name is 8-bit text like the language's values (in the
// demo, "Русский" is Windows-1251 where the Russian column's charset is RUSSIAN_CHARSET); the first
// window's code page of the language stands for the set's.
int NameCodePage(const TTranslationSet& set, int language, int forced_code_page) {
  // With no windows, the forced page is used, or the system ANSI page when none is forced.
  return set.windows.empty() ? (forced_code_page != 0 ? forced_code_page : plat::GetACP())
                             : ValueCodePage(set.windows.front(), language, forced_code_page);
}

std::string LanguageName(const TTranslationSet& set, int language, int forced_code_page) {
  return LanguageNameUtf8(set, language, forced_code_page);
}

// Whether text holds a line break as CR LF.
bool HasCRLF(std::string_view text) {
  return text.find("\r\n") != std::string_view::npos;
}

// Whether text holds an LF that no CR precedes.
bool HasBareLF(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    // An LF at the very start of the text counts as bare.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return true;
  }
  return false;
}

// Every LF that no CR precedes becomes CR LF.
std::string WithCRLF(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // For example, "a\nb\r\nc" becomes "a\r\nb\r\nc". Pairs that are already CR LF are left alone.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) result += '\r';
    result += text[i];
  }
  return result;
}

// Kind and identifier exactly as they stand (no case folding). For example, kind 2 with "Title"
// gives "2|Title". Import indexes window units by this key.
std::string UnitKey(int kind, std::string_view identifier) {
  std::string key = std::to_string(kind);
  key += '|';
  key += identifier;
  return key;
}

// The plural unit of the text base of window for language.
TExchangeUnit PluralUnit(const TWindow& window, std::string_view base, int language,
                         const TGettextPlurals& plurals, int source_code_page,
                         int target_code_page) {
  TExchangeUnit out;
  out.plural = true;
  TUnit named;
  named.kind = ql::stStrings;
  named.identifier = std::string(base);
  // The context is built from a Strings unit named by the base, so the plural unit names the text
  // and not any one of its form entries.
  out.context = UnitContext(window, named);
  const TPluralSources sources = PluralSources(window, base);
  out.source = ToUtf8(sources.msgid, source_code_page);
  out.source_plural = ToUtf8(sources.msgid_plural, source_code_page);
  // Gives one target per category of the language, in the language's order. A missing form gives
  // an empty target, so the count always matches the categories.
  for (plat::TPluralCategory category : plurals.categories) {
    const TUnit* form = window.FindUnit(ql::stStrings, ql::PluralFormIdentifier(base, category));
    out.plural_targets.push_back(form != nullptr ? ToUtf8(form->Value(language), target_code_page)
                                                 : std::string());
  }
  return out;
}

bool HasControlCharacters(std::string_view text) {
  for (unsigned char c : text) {
    // Bytes are read as unsigned, so the bytes of UTF-8 characters (0x80 and up) are never counted
    // as control characters.
    if (c < 0x20 && c != '\t' && c != '\r' && c != '\n') return true;
  }
  return false;
}

// What an imported unit does, decided before anything changes.
struct TPlanned {
  size_t window;
  int unit;  // index into the window's units; -1 for a unit to add
  TUnit added;
  std::optional<std::string> target;  // the value to write; none: leave it
};

std::optional<std::string> ConvertedText(const std::string& text, int code_page,
                                         const std::string& where) {
  // ConvertedText either throws or returns a value, so its callers dereference the result without
  // a check.
  std::optional<std::string> bytes = FromUtf8(text, code_page);
  if (!bytes) {
    throw plat::Exception(where + "the text \"" + text + "\" is not UTF-8 or cannot be " +
                          (code_page == plat::CP_UTF8
                               ? std::string("read")
                               : "written in code page " + std::to_string(code_page)));
  }
  return bytes;
}

// Plans the forms of plural unit number index of file for window: each category's form goes to
// the Strings entry <identifier>#<category>, an entry the window lacks is added (with language 1's
// sources when the window has none of the text's entries).
void PlanPluralUnit(const TWindow& window, size_t window_index,
                    const std::unordered_map<std::string, int>& units, int source_code_page,
                    int target_code_page, const TGettextPlurals& plurals, const TExchangeFile& file,
                    size_t index, const std::string& where, const TContext& context,
                    std::vector<TPlanned>& plan, TImportReport& report) {
  const TExchangeUnit& in = file.units[index];
  if (context.kind != ql::stStrings) {
    throw plat::Exception(where + "plural forms are kept in the Strings list only");
  }
  // Forms are matched to categories by position, so the counts must agree. For example, a unit
  // with 2 forms is refused for a language with 3 categories.
  if (in.plural_targets.size() != plurals.categories.size()) {
    throw plat::Exception(where + "the unit has " + std::to_string(in.plural_targets.size()) +
                          " plural forms; the language has " +
                          std::to_string(plurals.categories.size()));
  }
  bool control = HasControlCharacters(in.source) || HasControlCharacters(in.source_plural);
  for (const std::string& target : in.plural_targets) {
    control = control || HasControlCharacters(target);
  }
  if (control) {
    throw plat::Exception(where + "the text holds control characters other than tab, CR and LF");
  }
  // The index of the window's entry for one category's form of this text, or -1 when the window
  // lacks it.
  auto existing = [&](plat::TPluralCategory category) {
    auto found =
        units.find(UnitKey(ql::stStrings, ql::PluralFormIdentifier(context.identifier, category)));
    return found == units.end() ? -1 : found->second;
  };
  // The text counts as known when the window has the form entry of any category, even one the
  // language does not use.
  bool known = false;
  for (int c = 0; c < plat::kPluralCategoryCount; ++c) {
    known = known || existing(static_cast<plat::TPluralCategory>(c)) >= 0;
  }
  bool crlf = false;
  // For a known text, the sources are rebuilt from the window and compared with the file's. On a
  // mismatch nothing of the unit is planned: a unit needing review is only counted as skipped, any
  // other is recorded as stale with the window's current sources.
  if (known) {
    const TPluralSources sources = PluralSources(window, context.identifier);
    const std::string msgid = ToUtf8(sources.msgid, source_code_page);
    const std::string msgid_plural = ToUtf8(sources.msgid_plural, source_code_page);
    if (WithoutCR(msgid) != WithoutCR(in.source) ||
        WithoutCR(msgid_plural) != WithoutCR(in.source_plural)) {
      if (in.needs_review) {
        ++report.skipped_review;
      } else {
        report.stale.push_back({index, msgid, msgid_plural});
        report.messages.push_back(where + "the source changed from \"" + in.source + "\" / \"" +
                                  in.source_plural + "\" to \"" + msgid + "\" / \"" + msgid_plural +
                                  "\": marked for review, not applied");
      }
      return;
    }
    // When the window's msgid uses CR LF, the targets are given CR LF too.
    crlf = msgid.find("\r\n") != std::string::npos;
  }
  // Needs-review is checked only after the source check, so a stale unit is reported as stale
  // rather than as skipped.
  if (in.needs_review) {
    ++report.skipped_review;
    return;
  }
  // The entries to write: the language's categories, and for a new text the sources' categories.
  std::vector<std::pair<plat::TPluralCategory, std::optional<std::string>>> forms;
  for (size_t k = 0; k < plurals.categories.size(); ++k) {
    std::string target = crlf ? WithCRLF(in.plural_targets[k]) : in.plural_targets[k];
    // An empty form is counted as untranslated and planned without a value. A new entry may still
    // be made for it from the sources.
    if (target.empty()) {
      ++report.untranslated;
      forms.emplace_back(plurals.categories[k], std::nullopt);
    } else {
      forms.emplace_back(plurals.categories[k], ConvertedText(target, target_code_page, where));
    }
  }
  // A new text always gets kOne and kOther entries to hold its two sources. For example, a
  // language whose only category is kOther still gets a kOne entry for msgid.
  for (plat::TPluralCategory source :
       {plat::TPluralCategory::kOne, plat::TPluralCategory::kOther}) {
    if (!known && std::none_of(forms.begin(), forms.end(),
                               [&](const auto& form) { return form.first == source; })) {
      forms.emplace_back(source, std::nullopt);
    }
  }
  for (auto& [category, target] : forms) {
    TPlanned planned{window_index, existing(category), {}, std::move(target)};
    if (planned.unit < 0) {
      planned.added.kind = ql::stStrings;
      planned.added.identifier = ql::PluralFormIdentifier(context.identifier, category);
      const std::string& source = category == plat::TPluralCategory::kOne     ? in.source
                                  : category == plat::TPluralCategory::kOther ? in.source_plural
                                                                              : std::string();
      // A text the window lacks takes the file's sources; one form stands for both when equal.
      if (!known && !(category == plat::TPluralCategory::kOne && in.source == in.source_plural)) {
        planned.added.SetValue(1, *ConvertedText(source, source_code_page, where));
      }
      // An entry to add that would carry neither a target nor a source is left out.
      if (!planned.target && planned.added.Value(1).empty()) continue;
    } else if (!planned.target) {
      continue;
    }
    plan.push_back(std::move(planned));
  }
}

}  // namespace

// Only a CR directly before an LF is dropped, and a lone CR stays. For example, "a\r\nb\rc" gives
// "a\nb\rc".
std::string WithoutCR(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    result += text[i];
  }
  return result;
}

std::string LanguageNameUtf8(const TTranslationSet& set, int language, int forced_code_page) {
  // Languages are numbered from 1. A number out of range gives a placeholder, for example
  // "Language N4" when the set has 3 languages.
  if (language >= 1 && static_cast<size_t>(language) <= set.languages.size()) {
    return ToUtf8(set.languages[static_cast<size_t>(language - 1)],
                  NameCodePage(set, language, forced_code_page));
  }
  return "Language N" + std::to_string(language);
}

// Three passes, first match wins: the set's own LanguageIndex (0 means not found), then an exact
// match of the UTF-8 name, then SameLanguage. Returns 0 when no pass matches.
int FindLanguage(const TTranslationSet& set, std::string_view name, int forced_code_page) {
  if (int index = set.LanguageIndex(name); index != 0) return index;
  const int count = static_cast<int>(set.languages.size());
  for (int k = 1; k <= count; ++k) {
    if (LanguageNameUtf8(set, k, forced_code_page) == name) return k;
  }
  for (int k = 1; k <= count; ++k) {
    if (SameLanguage(LanguageNameUtf8(set, k, forced_code_page), name)) return k;
  }
  return 0;
}

// These kinds are left out of an export unless with_technical is set.
bool IsTechnicalKind(int kind) {
  return kind == ql::stFonts || kind == ql::stCharSets || kind == ql::stLocales;
}

TExchangeFile ExportLanguage(const TTranslationSet& set, int language, int forced_code_page,
                             std::vector<std::string>* warnings, bool with_technical) {
  TExchangeFile file;
  file.source_language = LanguageName(set, 1, forced_code_page);
  file.target_language = LanguageName(set, language, forced_code_page);
  file.code_page = set.windows.empty()
                       ? (forced_code_page != 0 ? forced_code_page : plat::GetACP())
                       : ValueCodePage(set.windows.front(), language, forced_code_page);
  // The plural rules come from the target language's name, made once. The header is written only
  // when at least one plural unit was exported.
  std::optional<TGettextPlurals> plurals;  // made when the first plural unit is met
  for (const TWindow& window : set.windows) {
    const int source_code_page = ValueCodePage(window, 1, forced_code_page);
    const int target_code_page = ValueCodePage(window, language, forced_code_page);
    std::set<std::pair<int, std::string>> seen;
    std::set<std::string> plural_seen;
    for (const TUnit& unit : window.units) {
      if (!with_technical && IsTechnicalKind(unit.kind)) continue;
      if (unit.kind == ql::stStrings) {
        // All form entries of one base become a single plural unit when the first of them is met.
        // Later forms of that base are skipped. Form entries never reach the duplicate check
        // below.
        if (auto form = ql::ParsePluralFormIdentifier(unit.identifier)) {
          if (!plural_seen.emplace(form->base).second) continue;
          if (!plurals) plurals = PluralsOfLanguage(file.target_language);
          file.units.push_back(PluralUnit(window, form->base, language, *plurals, source_code_page,
                                          target_code_page));
          continue;
        }
      }
      TExchangeUnit out;
      out.context = UnitContext(window, unit);
      // Only the first unit of a kind and identifier is exported. Each later duplicate is dropped,
      // with a warning when the caller collects warnings.
      if (!seen.emplace(unit.kind, unit.identifier).second) {
        if (warnings != nullptr) {
          warnings->push_back(out.context +
                              ": a second entry with this identifier is left out (only the first "
                              "one is ever read)");
        }
        continue;
      }
      out.source = ToUtf8(unit.Value(1), source_code_page);
      // An empty source is exported as the identifier, or "(no identifier)", and marked
      // empty_source. Import reads a marked source back as empty.
      if (out.source.empty()) {
        out.empty_source = true;
        out.source = unit.identifier.empty() ? std::string("(no identifier)") : unit.identifier;
      }
      out.target = ToUtf8(unit.Value(language), target_code_page);
      // Only extended units carry a type name.
      if (unit.kind == kExtendedKind) out.type = std::string(plat::kTypeKindNames[unit.type]);
      file.units.push_back(std::move(out));
    }
  }
  if (plurals) file.plural_forms = plurals->Header();
  return file;
}

TImportReport ImportLanguage(TTranslationSet& set, const TExchangeFile& file,
                             const std::string& file_name, const std::string& language_name,
                             int forced_code_page) {
  TImportOptions options;
  options.language_name = language_name;
  options.forced_code_page = forced_code_page;
  return ImportLanguage(set, file, file_name, options);
}

TImportReport ImportLanguage(TTranslationSet& set, const TExchangeFile& file,
                             const std::string& file_name, const TImportOptions& options) {
  const int forced_code_page = options.forced_code_page;
  const std::string name =
      options.language_name.empty() ? file.target_language : options.language_name;
  if (name.empty()) {
    throw plat::Exception(file_name + ": the file does not say which language it holds; name it");
  }
  // The file names the language in UTF-8 (or as the set spells it, from older files), or by a
  // code ("de" fills German).
  const int known = FindLanguage(set, name, forced_code_page);
  // An unknown name becomes the next language. For example, a set with 3 languages imports into
  // column 4. Its name is appended only after planning succeeds.
  const int language = known != 0 ? known : static_cast<int>(set.languages.size()) + 1;
  const std::string name_utf8 = known != 0 ? LanguageName(set, known, forced_code_page) : name;

  std::vector<TPlanned> plan;
  TImportReport report;
  // Per window met: its units by kind and identifier (the first of equal ones, as FindUnit finds
  // it) and the code pages of language 1 and of the language.
  struct TWindowIndex {
    std::unordered_map<std::string, int> units;
    int source_code_page = 0;
    int target_code_page = 0;
  };
  std::unordered_map<size_t, TWindowIndex> windows;
  std::unordered_map<std::string, size_t> window_of;
  // When two windows share a class name, the first one is the one imported into.
  for (size_t w = 0; w < set.windows.size(); ++w)
    window_of.try_emplace(set.windows[w].class_name, w);
  // The charsets the file brings for the language (each window's own CharSets entry) decide the
  // code page of the language's values in that window.
  std::map<std::string, int> brought_code_pages;
  // A first pass over the whole file collects one code page per window. The source is each
  // window's own CharSets unit, not marked for review, whose target names a known charset. When a
  // window has several, the first is kept.
  for (const TExchangeUnit& in : file.units) {
    const std::optional<TContext> context = ParseContext(in.context);
    if (!context || context->kind != ql::stCharSets || context->identifier != context->window ||
        in.needs_review) {
      continue;
    }
    if (std::optional<int> code_page = CharsetNameCodePage(in.target)) {
      brought_code_pages.emplace(context->window, *code_page);
    }
  }
  std::set<std::string> contexts;
  std::optional<TGettextPlurals> plurals;  // the language's, made at the first plural unit
  for (size_t i = 0; i < file.units.size(); ++i) {
    const TExchangeUnit& in = file.units[i];
    const std::string where = file_name +
                              (in.line > 0 ? ":" + std::to_string(in.line) : std::string()) + ": " +
                              in.context + ": ";
    const std::optional<TContext> context = ParseContext(in.context);
    if (!context) {
      throw plat::Exception(where + "not a unit context (window|list|identifier)");
    }
    // A plural unit and a plain unit of the same identifier are two units.
    if (!contexts.insert((in.plural ? "\x01" : "") + in.context).second) {
      throw plat::Exception(where + "the unit appears twice");
    }
    if (context->kind == ql::stListView_TreeView_Items) {
      throw plat::Exception(where + "the list kind ListView_TreeView_Items holds no entries");
    }
    auto named = window_of.find(context->window);
    TWindow* window = named == window_of.end() ? nullptr : &set.windows[named->second];
    if (window == nullptr) {
      throw plat::Exception(where + "there is no window " + context->window + " to import into");
    }
    const size_t window_index = static_cast<size_t>(window - set.windows.data());
    // A window's index is built the first time one of its units is met, from its units before any
    // change. Plan indices stay valid because new units are only appended when the plan is
    // applied.
    auto [indexed, first_time] = windows.try_emplace(window_index);
    TWindowIndex& index = indexed->second;
    if (first_time) {
      for (size_t u = 0; u < window->units.size(); ++u) {
        index.units.try_emplace(UnitKey(window->units[u].kind, window->units[u].identifier),
                                static_cast<int>(u));
      }
      index.source_code_page = ValueCodePage(*window, 1, forced_code_page);
      index.target_code_page = ValueCodePage(*window, language, forced_code_page);
      // A charset the file brings overrides the target code page, but only for a non-UTF-8 window
      // and when no code page is forced.
      if (auto brought = brought_code_pages.find(window->class_name);
          brought != brought_code_pages.end() && !window->is_utf8 && forced_code_page == 0) {
        index.target_code_page = brought->second;
      }
    }
    if (in.plural) {
      // The language's plural rules are made once. A file header that does not match them is
      // refused, since forms are matched to categories by position.
      if (!plurals) {
        plurals = PluralsOfLanguage(name_utf8);
        if (!file.plural_forms.empty() && !SamePluralForms(file.plural_forms, plurals->Header())) {
          throw plat::Exception(file_name + ": the file's plural forms \"" + file.plural_forms +
                                "\" are not those of " + name + " (\"" + plurals->Header() +
                                "\"): its forms cannot be matched to the language's categories");
        }
      }
      // Without add_new, a plural text of which the window has no form entry at all is reported in
      // not_in_target and skipped.
      if (!options.add_new && context->kind == ql::stStrings) {
        bool text_known = false;
        for (int c = 0; c < plat::kPluralCategoryCount; ++c) {
          const std::string form =
              ql::PluralFormIdentifier(context->identifier, static_cast<plat::TPluralCategory>(c));
          text_known = text_known || index.units.contains(UnitKey(ql::stStrings, form));
        }
        if (!text_known) {
          report.not_in_target.push_back(in.context);
          continue;
        }
      }
      PlanPluralUnit(*window, window_index, index.units, index.source_code_page,
                     index.target_code_page, *plurals, file, i, where, *context, plan, report);
      continue;
    }
    plat::TTypeKind type = plat::tkUnknown;
    // A type is read only for extended units that name one. An unknown type name stops the import.
    if (context->kind == kExtendedKind && !in.type.empty()) {
      std::optional<plat::TTypeKind> named = TypeKindOfName(in.type);
      if (!named) throw plat::Exception(where + "\"" + in.type + "\" is not a type kind");
      type = *named;
    }
    if (HasControlCharacters(in.source) || HasControlCharacters(in.target)) {
      throw plat::Exception(where + "the text holds control characters other than tab, CR and LF");
    }
    const int source_code_page = index.source_code_page;
    const int target_code_page = index.target_code_page;
    auto convert = [&](const std::string& text, int code_page) {
      return *ConvertedText(text, code_page, where);
    };

    TPlanned planned{window_index, -1, {}, std::nullopt};
    std::string target = in.target;
    // A marked empty source travels as the identifier (see the export), so it is compared here as
    // empty.
    const std::string& source = in.empty_source ? std::string() : in.source;
    if (auto found = index.units.find(UnitKey(context->kind, context->identifier));
        found != index.units.end()) {
      planned.unit = found->second;
      const TUnit* unit = &window->units[static_cast<size_t>(found->second)];
      const std::string current = ToUtf8(unit->Value(1), source_code_page);
      // A tool that dropped the mark of an empty source leaves the identifier standing for it.
      const bool unmarked_empty =
          !in.empty_source && current.empty() && in.source == context->identifier;
      // Sources match when equal, or when equal with CR before LF removed. A mismatch makes the
      // unit stale, or only counts it as skipped when it needs review. unmarked_empty lets a
      // source equal to the identifier match an empty entry.
      if (!unmarked_empty && current != source && WithoutCR(current) != WithoutCR(source)) {
        if (in.needs_review) {
          ++report.skipped_review;
        } else {
          report.stale.push_back({i, current, {}});
          report.messages.push_back(where + "the source changed from \"" + source + "\" to \"" +
                                    current + "\": marked for review, not applied");
        }
        continue;
      }
      // The entry's own line breaks: a target with bare LF (PO files hold LF) takes CR LF where
      // the entry has CR LF.
      if (HasBareLF(target) && (HasCRLF(unit->Value(1)) || HasCRLF(unit->Value(language)))) {
        target = WithCRLF(target);
      }
    } else {
      if (!options.add_new) {
        report.not_in_target.push_back(in.context);
        continue;
      }
      planned.added.kind = context->kind;
      planned.added.identifier = context->identifier;
      planned.added.type = type;
      // A new unit gets its source now. The target is added to it only when the plan is applied.
      planned.added.SetValue(1, convert(source, source_code_page));
    }
    // A unit needing review never changes an existing entry. A new one is still added, with only
    // its source.
    if (in.needs_review) {
      ++report.skipped_review;
      if (planned.unit >= 0) continue;
    } else if (target.empty()) {
      const TUnit* unit =
          planned.unit >= 0 ? &window->units[static_cast<size_t>(planned.unit)] : nullptr;
      // An empty target clears a value only with apply_empty, only on an existing entry, and only
      // when that value is not already empty. Otherwise it counts as untranslated.
      if (options.apply_empty && unit != nullptr && !unit->Value(language).empty()) {
        planned.target = std::string();
      } else {
        ++report.untranslated;
      }
    } else {
      planned.target = convert(target, target_code_page);
    }
    plan.push_back(std::move(planned));
  }

  // A new language is appended only after the whole file has been planned without error.
  if (known == 0) {
    // A new language's name in the code page its values take in the first window.
    int code_page = NameCodePage(set, language, forced_code_page);
    if (!set.windows.empty() && !set.windows.front().is_utf8 && forced_code_page == 0) {
      if (auto brought = brought_code_pages.find(set.windows.front().class_name);
          brought != brought_code_pages.end()) {
        code_page = brought->second;
      }
    }
    // The name is stored in the code page that the first window's values of this language take. A
    // name that code page cannot hold is kept as its UTF-8 bytes.
    set.languages.push_back(FromUtf8(name, code_page).value_or(name));
  }
  for (TPlanned& planned : plan) {
    TWindow& window = set.windows[planned.window];
    if (planned.unit < 0) {
      if (planned.target) planned.added.SetValue(language, *planned.target);
      window.units.push_back(std::move(planned.added));
      ++report.added;
    } else if (planned.target) {
      const bool emptied = planned.target->empty();
      TUnit& unit = window.units[static_cast<size_t>(planned.unit)];
      if (!emptied && unit.Value(language) != *planned.target) ++report.changed;
      unit.SetValue(language, *planned.target);
      ++(emptied ? report.emptied : report.applied);
    }
  }
  return report;
}

TStatistics CountUnits(const TExchangeFile& file, bool forms_apart) {
  TStatistics statistics;
  for (const TExchangeUnit& unit : file.units) {
    // With forms_apart, each form counts by itself. For example, targets {"a",""} count as 1
    // translated and 1 untranslated. An empty form is untranslated even when it needs review.
    if (forms_apart && unit.plural) {
      for (const std::string& form : unit.plural_targets) {
        ++(form.empty()        ? statistics.untranslated
           : unit.needs_review ? statistics.fuzzy
                               : statistics.translated);
      }
      continue;
    }
    // A plural unit counts by its first form, as msgfmt counts it.
    const bool untranslated = unit.plural
                                  ? unit.plural_targets.empty() || unit.plural_targets[0].empty()
                                  : unit.target.empty();
    if (untranslated) {
      ++statistics.untranslated;
    } else if (unit.needs_review) {
      ++statistics.fuzzy;
    } else {
      ++statistics.translated;
    }
  }
  return statistics;
}

std::string StatisticsLine(const TStatistics& statistics) {
  // Picks the singular wording only for exactly 1.
  auto count = [](int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
  };
  // The translated count always appears, while zero fuzzy or untranslated counts are left out. For
  // example, {translated 1, fuzzy 0, untranslated 2} gives "1 translated message, 2 untranslated
  // messages."
  std::string line = count(statistics.translated, "translated message", "translated messages");
  if (statistics.fuzzy > 0) {
    line += ", " + count(statistics.fuzzy, "fuzzy translation", "fuzzy translations");
  }
  if (statistics.untranslated > 0) {
    line += ", " + count(statistics.untranslated, "untranslated message", "untranslated messages");
  }
  return line + ".";
}

}  // namespace qlconvert
