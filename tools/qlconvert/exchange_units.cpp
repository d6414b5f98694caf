#include "tools/qlconvert/exchange_units.h"

#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

#include "platform/rtl/codepage.h"
#include "platform/rtl/exception.h"
#include "tools/qlconvert/code_pages.h"

namespace qlconvert {

namespace {

std::string LanguageName(const TTranslationSet& set, int language) {
  if (language >= 1 && static_cast<size_t>(language) <= set.languages.size()) {
    return set.languages[static_cast<size_t>(language - 1)];
  }
  return "Language N" + std::to_string(language);
}

std::string WithoutCR(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    result += text[i];
  }
  return result;
}

// Every LF that no CR precedes becomes CR LF.
std::string WithCRLF(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) result += '\r';
    result += text[i];
  }
  return result;
}

std::string UnitKey(int kind, std::string_view identifier) {
  std::string key = std::to_string(kind);
  key += '|';
  key += identifier;
  return key;
}

bool HasControlCharacters(std::string_view text) {
  for (unsigned char c : text) {
    if (c < 0x20 && c != '\t' && c != '\r' && c != '\n') return true;
  }
  return false;
}

}  // namespace

TExchangeFile ExportLanguage(const TTranslationSet& set, int language, int forced_code_page,
                             std::vector<std::string>* warnings) {
  TExchangeFile file;
  file.source_language = LanguageName(set, 1);
  file.target_language = LanguageName(set, language);
  file.code_page = forced_code_page != 0 ? forced_code_page : plat::GetACP();
  for (const TWindow& window : set.windows) {
    const int source_code_page = ValueCodePage(window, 1, forced_code_page);
    const int target_code_page = ValueCodePage(window, language, forced_code_page);
    std::set<std::pair<int, std::string>> seen;
    for (const TUnit& unit : window.units) {
      TExchangeUnit out;
      out.context = UnitContext(window, unit);
      if (!seen.emplace(unit.kind, unit.identifier).second) {
        if (warnings != nullptr) {
          warnings->push_back(out.context +
                              ": a second entry with this identifier is left out (only the first "
                              "one is ever read)");
        }
        continue;
      }
      out.source = ToUtf8(unit.Value(1), source_code_page);
      out.target = ToUtf8(unit.Value(language), target_code_page);
      if (unit.kind == kExtendedKind) out.type = std::string(plat::kTypeKindNames[unit.type]);
      file.units.push_back(std::move(out));
    }
  }
  return file;
}

TImportReport ImportLanguage(TTranslationSet& set, const TExchangeFile& file,
                             const std::string& file_name, const std::string& language_name,
                             int forced_code_page) {
  const std::string name = language_name.empty() ? file.target_language : language_name;
  if (name.empty()) {
    throw plat::Exception(file_name + ": the file does not say which language it holds; name it");
  }
  const int known = set.LanguageIndex(name);
  const int language = known != 0 ? known : static_cast<int>(set.languages.size()) + 1;

  // What each unit does, decided before anything changes.
  struct TPlanned {
    size_t window;
    int unit;  // index into the window's units; -1 for a unit to add
    TUnit added;
    std::optional<std::string> target;  // the value to write; none: leave it
  };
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
  for (size_t w = 0; w < set.windows.size(); ++w)
    window_of.try_emplace(set.windows[w].class_name, w);
  // The charsets the file brings for the language (each window's own CharSets entry) decide the
  // code page of the language's values in that window.
  std::map<std::string, int> brought_code_pages;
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
  for (size_t i = 0; i < file.units.size(); ++i) {
    const TExchangeUnit& in = file.units[i];
    const std::string where = file_name +
                              (in.line > 0 ? ":" + std::to_string(in.line) : std::string()) + ": " +
                              in.context + ": ";
    const std::optional<TContext> context = ParseContext(in.context);
    if (!context) {
      throw plat::Exception(where + "not a unit context (window|list|identifier)");
    }
    if (!contexts.insert(in.context).second) {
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
    auto [indexed, first_time] = windows.try_emplace(window_index);
    TWindowIndex& index = indexed->second;
    if (first_time) {
      for (size_t u = 0; u < window->units.size(); ++u) {
        index.units.try_emplace(UnitKey(window->units[u].kind, window->units[u].identifier),
                                static_cast<int>(u));
      }
      index.source_code_page = ValueCodePage(*window, 1, forced_code_page);
      index.target_code_page = ValueCodePage(*window, language, forced_code_page);
      if (auto brought = brought_code_pages.find(window->class_name);
          brought != brought_code_pages.end() && !window->is_utf8 && forced_code_page == 0) {
        index.target_code_page = brought->second;
      }
    }
    plat::TTypeKind type = plat::tkUnknown;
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
      std::optional<std::string> bytes = FromUtf8(text, code_page);
      if (!bytes) {
        throw plat::Exception(where + "the text \"" + text + "\" is not UTF-8 or cannot be " +
                              (code_page == plat::CP_UTF8
                                   ? std::string("read")
                                   : "written in code page " + std::to_string(code_page)));
      }
      return *bytes;
    };

    TPlanned planned{window_index, -1, {}, std::nullopt};
    std::string target = in.target;
    if (auto found = index.units.find(UnitKey(context->kind, context->identifier));
        found != index.units.end()) {
      planned.unit = found->second;
      const TUnit* unit = &window->units[static_cast<size_t>(found->second)];
      const std::string current = ToUtf8(unit->Value(1), source_code_page);
      if (current != in.source) {
        if (WithoutCR(current) != WithoutCR(in.source)) {
          if (in.needs_review) {
            ++report.skipped_review;
          } else {
            report.stale.push_back({i, current});
            report.messages.push_back(where + "the source changed from \"" + in.source +
                                      "\" to \"" + current + "\": marked for review, not applied");
          }
          continue;
        }
        if (current.find("\r\n") != std::string::npos) target = WithCRLF(target);
      }
    } else {
      planned.added.kind = context->kind;
      planned.added.identifier = context->identifier;
      planned.added.type = type;
      planned.added.SetValue(1, convert(in.source, source_code_page));
    }
    if (in.needs_review) {
      ++report.skipped_review;
      if (planned.unit >= 0) continue;
    } else if (target.empty()) {
      ++report.untranslated;
    } else {
      planned.target = convert(target, target_code_page);
    }
    plan.push_back(std::move(planned));
  }

  if (known == 0) set.languages.push_back(name);
  for (TPlanned& planned : plan) {
    TWindow& window = set.windows[planned.window];
    if (planned.unit < 0) {
      if (planned.target) planned.added.SetValue(language, *planned.target);
      window.units.push_back(std::move(planned.added));
      ++report.added;
    } else if (planned.target) {
      window.units[static_cast<size_t>(planned.unit)].SetValue(language, *planned.target);
      ++report.applied;
    }
  }
  return report;
}

TStatistics CountUnits(const TExchangeFile& file) {
  TStatistics statistics;
  for (const TExchangeUnit& unit : file.units) {
    if (unit.target.empty()) {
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
  auto count = [](int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
  };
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
