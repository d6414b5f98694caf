#include "platform/rtl/plural_rules.h"

#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/unistr.h>

#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace plat {

namespace {

std::string Utf8(const icu::UnicodeString& text) {
  std::string result;
  text.toUTF8String(result);
  return result;
}

// A name's key for comparing without case: its case folding, as UTF-8.
std::string Folded(const icu::UnicodeString& name) {
  icu::UnicodeString folded(name);
  return Utf8(folded.foldCase());
}

// What ICU knows of locales: their identifiers, and their English and own names, case folded
// ("russian" and "русский" give "ru", "portuguese (brazil)" gives "pt_BR"), made once.
struct TLocaleNames {
  std::set<std::string> identifiers;
  std::map<std::string, std::string> by_name;
};

const TLocaleNames& LocaleNames() {
  static const TLocaleNames names = [] {
    TLocaleNames made;
    int32_t count = 0;
    const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
    const icu::Locale& english = icu::Locale::getEnglish();
    for (int32_t i = 0; i < count; ++i) {
      const icu::Locale& locale = locales[i];
      made.identifiers.insert(locale.getBaseName());
      made.identifiers.insert(locale.getLanguage());
      // English names first: a name that is both stays the English one.
      icu::UnicodeString name;
      made.by_name.emplace(Folded(locale.getDisplayLanguage(english, name)), locale.getLanguage());
      made.by_name.emplace(Folded(locale.getDisplayName(english, name)), locale.getBaseName());
    }
    for (int32_t i = 0; i < count; ++i) {
      const icu::Locale& locale = locales[i];
      icu::UnicodeString name;
      made.by_name.emplace(Folded(locale.getDisplayLanguage(locale, name)), locale.getLanguage());
      made.by_name.emplace(Folded(locale.getDisplayName(locale, name)), locale.getBaseName());
    }
    return made;
  }();
  return names;
}

// The rules of each locale asked for, made on first use and kept for the process.
class TRulesCache {
 public:
  const icu::PluralRules& Rules(std::string_view locale) {
    std::lock_guard lock(mutex_);
    auto found = rules_.find(locale);
    if (found != rules_.end()) return *found->second;
    UErrorCode status = U_ZERO_ERROR;
    // A locale ICU does not have would take the rules of the process's default locale.
    const bool known = !locale.empty() && LocaleNames().identifiers.contains(std::string(locale));
    const icu::Locale icu_locale =
        known ? icu::Locale(std::string(locale).c_str()) : icu::Locale::getRoot();
    std::unique_ptr<icu::PluralRules> made(icu::PluralRules::forLocale(icu_locale, status));
    if (U_FAILURE(status) || made == nullptr) {
      // Rules that ICU cannot give: every number is "other".
      status = U_ZERO_ERROR;
      made.reset(icu::PluralRules::createDefaultRules(status));
    }
    return *rules_.emplace(std::string(locale), std::move(made)).first->second;
  }

 private:
  std::mutex mutex_;
  std::map<std::string, std::unique_ptr<icu::PluralRules>, std::less<>> rules_;
};

TRulesCache& RulesCache() {
  static TRulesCache cache;
  return cache;
}

std::string LocaleOfName(std::string_view language_name) {
  const TLocaleNames& names = LocaleNames();
  // A tag: letters, digits, "_" and "-" only, and a locale ICU has.
  bool tag_like = !language_name.empty() && language_name.size() <= 16;
  for (char c : language_name) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && !(c >= '0' && c <= '9') && c != '_' && c != '-') tag_like = false;
  }
  if (tag_like) {
    std::string tag(language_name);
    for (char& c : tag) {
      if (c == '-') c = '_';
    }
    const icu::Locale locale(tag.c_str());
    if (!locale.isBogus() && names.identifiers.contains(locale.getBaseName())) {
      return locale.getBaseName();
    }
  }
  auto named = names.by_name.find(Folded(icu::UnicodeString::fromUTF8(
      icu::StringPiece(language_name.data(), static_cast<int32_t>(language_name.size())))));
  return named != names.by_name.end() ? named->second : std::string();
}

}  // namespace

std::string_view PluralCategoryName(TPluralCategory category) {
  return kPluralCategoryNames[static_cast<size_t>(category)];
}

std::optional<TPluralCategory> PluralCategoryOfName(std::string_view name) {
  for (size_t i = 0; i < kPluralCategoryNames.size(); ++i) {
    if (kPluralCategoryNames[i] == name) return static_cast<TPluralCategory>(i);
  }
  return std::nullopt;
}

std::string PluralLocaleOfLanguage(std::string_view language_name) {
  static std::mutex mutex;
  static std::map<std::string, std::string, std::less<>> known;
  std::lock_guard lock(mutex);
  if (auto found = known.find(language_name); found != known.end()) return found->second;
  return known.emplace(std::string(language_name), LocaleOfName(language_name)).first->second;
}

TPluralCategory PluralCategoryOf(std::string_view locale, double n) {
  if (!std::isfinite(n)) return TPluralCategory::kOther;
  const icu::UnicodeString keyword = RulesCache().Rules(locale).select(std::fabs(n));
  return PluralCategoryOfName(Utf8(keyword)).value_or(TPluralCategory::kOther);
}

std::string PluralRulesText(std::string_view locale) {
  return Utf8(RulesCache().Rules(locale).getRules());
}

}  // namespace plat
