// Finding texts by identifier: in the sorted copy of Strings at run time, by searching a list's
// text otherwise, with the fallbacks to language 1 and to the default language, and the delegation
// of look-ups to the other components of a dispatcher.
#include <string>

#include "engine/component/engine_strings.h"
#include "engine/component/internal/entry_search.h"
#include "engine/component/internal/lang_private.h"
#include "engine/component/lang_component.h"
#include "engine/component/lang_dispatcher.h"
#include "engine/component/resource_service.h"
#include "engine/component/string_lookup.h"
#include "engine/component/test_mode.h"
#include "engine/lists/translation_entry.h"
#include "engine/strings/string_collection.h"
#include "ini/memini_text.h"
#include "platform/classes/resstrings.h"
#include "platform/rtl/text_compare.h"

namespace ql {

using plat::TStrings;

void TqlCustomLang::SetLangDispatcher(TqlLangDispatcher* value) {
  TqlLangDispatcher* old = d_->lang_dispatcher_;
  if (value != old && old != nullptr) {
    old->UnlinkLangComponent(this);
    RemoveFreeNotification(old);
  }
  d_->lang_dispatcher_ = value;
  if (value != nullptr) FreeNotification(value);
  if (IsStreaming()) {
    if (value != nullptr) {
      d_->columns.num_of_languages = value->NumOfLanguages();
      d_->columns.default_language = value->DefaultLanguage();
      d_->columns.use_default_language = value->UseDefaultLanguage();
    }
  } else if (value != nullptr && Owner() != nullptr && !d_->suspended_) {
    value->LinkLangComponent(this);
  }
  TellResourceServiceLookupChanged();
}

TStrings* TqlCustomLang::TPrivate::DelegatedList(TStrings* list) const {
  TStringsType kind;
  if (options_.Contains(loUseExtCommonStrings) && list == self_.DlgsCaptions()) {
    kind = stDlgsCaptions;
  } else if (options_.Contains(loUseExtCommonStrings) && list == self_.Locales()) {
    kind = stLocales;
  } else if (options_.Contains(loUseExtUDStrings) && list == self_.Strings()) {
    kind = stStrings;
  } else {
    return list;
  }
  if (lang_dispatcher_ == nullptr) return nullptr;
  const TqlLangDispatcher* link = lang_dispatcher_;
  // The component itself is no candidate: its own list is what the look-up falls back to, and
  // asking it again would repeat this very delegation without end.
  for (int i = 0; i < link->LinkedLangCount(); ++i) {
    TqlCustomLang* other = link->LinkedLang(i);
    if (other == nullptr || other == &self_) continue;
    TStrings* other_list = Of(*other).lists.by_kind[kind].get();
    if (other_list != nullptr && other_list->Count() > 0) return other_list;
  }
  return list;
}

[[noreturn]] void TqlCustomLang::TPrivate::RaiseIdentNotFound(std::string_view name) const {
  throw ELanguageError(plat::FmtLoadStr(SStringIdentNotFound, {plat::TVarRec(std::string(name))}));
}

size_t EntryPosition(std::string_view text, std::string_view name, char delim) {
  // The name must start the text or follow a line break, and the delimiter must follow the name,
  // so that a name never matches a longer identifier it is a prefix of.
  const size_t head = name.size() + 1;
  if (text.size() >= head && text[name.size()] == delim &&
      plat::AnsiCompareText(text.substr(0, name.size()), name) == 0) {
    return 1;
  }
  std::string pattern = "\r\n";
  pattern.append(name);
  pattern += delim;
  return SearchSubstring(plat::AnsiUpperCase(pattern), plat::AnsiUpperCase(text));
}

std::string_view MatchedEntry(const TStrings& list, std::string_view text, size_t position) {
  const size_t start = position - 1;
  // The entry starts after the line break the match began with; the line that holds it ends
  // where the list's text puts its line break.
  const size_t entry_start = start == 0 ? 0 : start + 2;
  size_t line_end = 0;
  std::string line;
  for (int i = 0; i < list.Count(); ++i) {
    list.ReadString(i, line);
    line_end += line.size();
    if (line_end >= entry_start) break;
    line_end += 2;
  }
  if (line_end < start || line_end > text.size()) return text.substr(start);
  return text.substr(start, line_end - start);
}

std::string StoredEntryValue(const TqlCustomLang& lang, TStrings* list, std::string_view name,
                             int language, bool* exists) {
  const TqlCustomLang::TPrivate& d = TqlCustomLang::TPrivate::Of(lang);
  if (!lang.IsDesigning() && list == lang.Strings()) {
    if (exists != nullptr) *exists = d.strings.by_id->IndexOfIdent(name) >= 0;
    return d.strings.by_id->ValueOfIdent(name, language);
  }
  const std::string text = list->Text();
  const size_t position = EntryPosition(text, name, d.columns.delim);
  if (exists != nullptr) *exists = position != 0;
  if (position == 0) return {};
  return ExtractDelimitedValue(MatchedEntry(*list, text, position), d.columns.delim, language);
}

namespace {

// FindTranslation's look-up; raise says whether a missing identifier raises (the component's
// DoRaiseExceptions for a program's look-up, never for a resource string's).
std::string FindEntryTranslation(TqlCustomLang& lang, TStrings* list, std::string_view name,
                                 bool get_default, bool raise) {
  const TqlCustomLang::TPrivate& d = TqlCustomLang::TPrivate::Of(lang);
  list = d.DelegatedList(list);
  if (list == nullptr) return {};

  if (!lang.IsDesigning() && list == lang.Strings()) {
    if (raise && d.strings.by_id->IndexOfIdent(name) < 0) d.RaiseIdentNotFound(name);
    std::string result = d.strings.by_id->ValueOfIdent(name, d.columns.active_language);
    if (result.empty() && IsInTestMode(&lang)) {
      result = PseudoTranslate(&lang, d.strings.by_id->ValueOfIdent(name, 1));
    }
    // An empty value falls back to language 1 only when asked to.
    if (result.empty() && get_default) result = d.strings.by_id->ValueOfIdent(name, 1);
    return result;
  }

  const std::string text = list->Text();
  const size_t position = EntryPosition(text, name, d.columns.delim);
  if (position == 0) {
    if (raise) d.RaiseIdentNotFound(name);
    return {};
  }
  const std::string_view rest = MatchedEntry(*list, text, position);
  std::string value = ExtractDelimitedValue(rest, d.columns.delim, d.columns.active_language);
  if (value.empty() && IsInTestMode(&lang))
    value = PseudoTranslateEntry(&lang, rest, d.columns.delim);
  // An empty value falls back to language 1 only when asked to.
  if (value.empty() && get_default) value = ExtractDelimitedValue(rest, d.columns.delim, 1);
  return value;
}

}  // namespace

std::string TqlCustomLang::FindTranslation(TStrings* list, std::string_view name,
                                           bool get_default) {
  return FindEntryTranslation(*this, list, name, get_default, d_->do_raise_exceptions_);
}

std::string FindTranslationQuietly(TqlCustomLang& lang, TStrings* list, std::string_view name,
                                   bool get_default) {
  return FindEntryTranslation(lang, list, name, get_default, false);
}

std::string TqlCustomLang::LookupString(std::string_view name) {
  return FindTranslation(Strings(), name, d_->columns.translate_type == ttGetDefault);
}

std::string TqlCustomLang::LookupStringWithFallback(std::string_view name) {
  if (!d_->columns.use_default_language) return FindTranslation(Strings(), name, true);
  std::string result = LookupString(name);
  if (!result.empty()) return result;
  // The default language is tried by switching the field alone: nothing is applied and no event
  // fires; the field is put back also when a look-up raises.
  struct Restore {
    int& field;
    int saved;
    ~Restore() { field = saved; }
  } restore{d_->columns.active_language, d_->columns.active_language};
  d_->columns.active_language = d_->columns.default_language;
  result = LookupString(name);
  if (result.empty()) result = FindTranslation(Strings(), name, true);
  return result;
}

void TqlCustomLang::SetTranslation(TStrings* list, const std::string& value, std::string_view name,
                                   int lang) {
  if (list == nullptr) return;
  if (list == Strings() && !IsDesigning()) {
    d_->strings.by_id->SetTranslationValue(name, lang, value);
    d_->strings.by_resource_text->SetTranslationValue(name, lang, value);
  }
  const char delim = d_->columns.delim;
  for (int i = 0; i < list->Count(); ++i) {
    const std::string line = list->Strings(i);
    const size_t end = line.find(delim);
    const std::string_view ident =
        end == std::string::npos ? std::string_view() : std::string_view(line).substr(0, end);
    if (plat::CompareText(ident, name) != 0) continue;

    list->SetStrings(i, ReplaceEntryColumn(line, delim, lang, value));
    return;
  }
}

void TqlCustomLang::SetTranslationByRef(TStrings*& list, const std::string& value,
                                        std::string_view name, int lang) {
  SetTranslation(list, value, name, lang);
}

void FillStringCollection(TqlCustomLang* component, TqlStringsCollection* collection,
                          int sort_column) {
  // The component's other collection may hold the same entries already: its store is shared
  // rather than made again.
  const TStringCollections& strings = TqlCustomLang::TPrivate::Of(*component).strings;
  const TqlStringsCollection* other =
      collection == strings.by_id.get() ? strings.by_resource_text.get() : strings.by_id.get();
  collection->FillFromStrings(*component->Strings(), component->NumOfLanguages(),
                              component->LangDelim(), sort_column, other);
}

void TqlCustomLang::RebuildStringCollections() {
  if (IsDesigning()) return;
  FillStringCollection(this, d_->strings.by_id.get(), 0);
  if (d_->handle_resource_strings_ && Owner() != nullptr) {
    FillStringCollection(this, d_->strings.by_resource_text.get(), d_->resource_language_index_);
  }
}

}  // namespace ql
