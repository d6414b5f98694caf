// Plural forms by identifier and number: each language tried picks the category of the number by
// its own plural rules, so that a fallback from Russian to English for 3 reads English's "other"
// form, not a "few" form English does not have.
#include "engine/component/plural_lookup.h"

#include <string>

#include "engine/component/internal/entry_search.h"
#include "engine/component/internal/lang_private.h"
#include "engine/component/lang_component.h"
#include "engine/component/lang_dispatcher.h"
#include "engine/component/test_mode.h"
#include "engine/locale/charsets.h"
#include "engine/strings/plural_forms.h"
#include "platform/classes/strings.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/format.h"
#include "platform/rtl/plural_rules.h"

namespace ql {

namespace {

// A form as found: the text, or, when test mode stands in for an empty form, language 1's text
// that is to be pseudo-translated (after formatting, when the caller formats).
struct TFoundForm {
  std::string text;
  bool pseudo = false;
};

class TPluralLookup {
 public:
  TPluralLookup(const TqlCustomLang& lang, plat::TStrings* list, std::string_view name, double n)
      : lang_(lang), list_(list), name_(name), n_(n) {}

  // Language's form: the entry of n's category, else the "other" entry.
  std::string Form(int language) const {
    const plat::TPluralCategory category = Category(language);
    std::string value =
        StoredEntryValue(lang_, list_, PluralFormIdentifier(name_, category), language, nullptr);
    if (value.empty() && category != plat::TPluralCategory::kOther) {
      value =
          StoredEntryValue(lang_, list_, PluralFormIdentifier(name_, plat::TPluralCategory::kOther),
                           language, nullptr);
    }
    return value;
  }

  // What FindTranslation does for one language: its form; test mode's stand-in for an empty form
  // of a language above 1; language 1's form when get_default.
  TFoundForm Lookup(int language, bool get_default) const {
    TFoundForm found{Form(language)};
    if (found.text.empty() && language > 1 && TestModeActive()) {
      found.text = Form(1);
      found.pseudo = !found.text.empty();
    }
    if (found.text.empty() && get_default) found.text = Form(1);
    return found;
  }

  // Whether the entry of the category of n in language, or the "other" entry, exists.
  bool Exists(int language) const {
    bool exists = false;
    StoredEntryValue(lang_, list_, PluralFormIdentifier(name_, Category(language)), language,
                     &exists);
    if (!exists) {
      StoredEntryValue(lang_, list_, PluralFormIdentifier(name_, plat::TPluralCategory::kOther),
                       language, &exists);
    }
    return exists;
  }

 private:
  plat::TPluralCategory Category(int language) const {
    return plat::PluralCategoryOf(PluralLocale(lang_, language), n_);
  }
  bool TestModeActive() const {
    const TqlLangDispatcher* dispatcher = lang_.LangDispatcher();
    return dispatcher != nullptr && dispatcher->TestModeInfo()->Active();
  }

  const TqlCustomLang& lang_;
  plat::TStrings* list_;
  std::string_view name_;
  double n_;
};

// The form for n with the chain of LookupStringWithFallback.
TFoundForm FindPluralForm(TqlCustomLang& lang, std::string_view name, double n) {
  TqlCustomLang::TPrivate& d = TqlCustomLang::TPrivate::Of(lang);
  plat::TStrings* list = d.DelegatedList(lang.Strings());
  if (list == nullptr) return {};
  const TPluralLookup lookup(lang, list, name, n);
  if (d.do_raise_exceptions_ && !lookup.Exists(d.columns.active_language))
    d.RaiseIdentNotFound(name);
  if (!d.columns.use_default_language) return lookup.Lookup(d.columns.active_language, true);
  const bool get_default = d.columns.translate_type == ttGetDefault;
  TFoundForm found = lookup.Lookup(d.columns.active_language, get_default);
  if (found.text.empty()) found = lookup.Lookup(d.columns.default_language, get_default);
  if (found.text.empty()) found = lookup.Lookup(d.columns.default_language, true);
  return found;
}

}  // namespace

std::string GetPluralString(TqlCustomLang& lang, std::string_view name, double n) {
  TFoundForm found = FindPluralForm(lang, name, n);
  return found.pseudo ? PseudoTranslate(&lang, found.text) : std::move(found.text);
}

std::string FormatPluralString(TqlCustomLang& lang, std::string_view name, int64_t n) {
  const TFoundForm found = FindPluralForm(lang, name, static_cast<double>(n));
  std::string text = plat::Format(found.text, {plat::TVarRec(static_cast<long long>(n))});
  return found.pseudo ? PseudoTranslate(&lang, text) : text;
}

std::string PluralLocale(const TqlCustomLang& lang, int language) {
  const plat::TStrings* names = lang.LangNames();
  if (names == nullptr || language < 1 || language > names->Count()) return {};
  const std::string name = names->Strings(language - 1);
  // A name is 8-bit text in the code page of its language's charset, as the language's texts are
  // ("Русский" in Windows-1251 under RUSSIAN_CHARSET), or UTF-8 with IsUTF8.
  int code_page = plat::CP_UTF8;
  if (!lang.IsUTF8()) {
    int charset = plat::DEFAULT_CHARSET;
    if (lang.Owner() != nullptr) {
      const std::optional<uint8_t> named =
          CharsetByName(lang.FindEntryValue(lang.CharSets(), lang.Owner()->ClassName(), language));
      if (named) charset = *named;
    }
    code_page = CharsetCodePage(charset);
  }
  return plat::PluralLocaleOfLanguage(plat::ConvertCodePage(name, code_page, plat::CP_UTF8));
}

}  // namespace ql
