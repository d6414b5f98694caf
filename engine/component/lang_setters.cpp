// The setters of the language component's published settings. While the component is streamed
// in they only store; their side effects wait for the loaded hook.
#include <optional>
#include <string>

#include "engine/component/internal/lang_private.h"
#include "engine/component/lang_component.h"
#include "engine/component/resource_service.h"
#include "engine/extended/extended_items.h"
#include "engine/lists/list_update.h"
#include "engine/strings/string_collection.h"
#include "platform/controls/screen.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/format.h"
#include "platform/rtl/numconv.h"

namespace ql {

using plat::TStrings;

namespace {

// Raises the language error naming the rejected value and the upper bound. For example, value 5
// with 3 languages reports "Value must be within [1..3]!".
[[noreturn]] void RaiseOutOfRange(int value, int count) {
  throw ELanguageError(plat::Format(
      "%d - is not a valid property value!\rValue must be within [1..%d]!", {value, count}));
}

// Copies value's lines into list unless value is list itself; false when nothing was copied.
bool CopyLines(TStrings* list, TStrings* value) {
  // Assigning a list to itself copies nothing and returns false, so callers skip the side effects
  // of a change.
  if (value == list) return false;
  list->Assign(value);
  return true;
}

// Shows a cursor on the screen for its lifetime and then puts the default cursor back, also when
// the work in between raises. Shows nothing when asked for no cursor.
class TBusyCursor {
 public:
  // shown_ records whether this object set a cursor, so the destructor resets only a cursor it
  // changed.
  explicit TBusyCursor(std::optional<TCursor> cursor) : shown_(cursor.has_value()) {
    if (shown_) plat::Screen->SetCursor(*cursor);
  }
  ~TBusyCursor() {
    if (shown_) plat::Screen->SetCursor(plat::crDefault);
  }
  // Not copyable, so the default cursor is put back only once, by the single owner.
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;

 private:
  bool shown_;
};

}  // namespace

// Only when lines were actually copied is the language applied, with the apply scope narrowed to
// this one kind.
void TqlCustomLang::TPrivate::AssignTranslationList(TStringsType kind, TStrings* value) {
  if (!CopyLines(lists.by_kind[kind].get(), value)) return;
  apply.scope = kind;
  self_.ApplyLanguage();
}

// DlgsCaptions only copies: unlike the lists set through AssignTranslationList, it does not apply
// the language.
void TqlCustomLang::SetDlgsCaptions(TStrings* value) {
  CopyLines(DlgsCaptions(), value);
}

// The same value returns at once. A value outside [1..NumOfLanguages] is ignored while streaming
// and raises otherwise. The current value is still stored when either happens.
void TqlCustomLang::SetActiveLanguage(int value) {
  if (value == d_->columns.active_language) return;
  if (value < 1 || value > d_->columns.num_of_languages) {
    if (IsStreaming()) return;
    RaiseOutOfRange(value, d_->columns.num_of_languages);
  }
  // Clears the single-kind scope that AssignTranslationList sets, before this switch applies.
  d_->apply.scope = -1;
  // The busy cursor shows only over the default cursor, and never in the designer.
  std::optional<TCursor> busy;
  // All four conditions must hold: a cursor other than -1 is set, a screen exists, the screen
  // shows the default cursor, and the component is not in the designer.
  if (d_->changing_cursor_ != -1 && plat::Screen != nullptr &&
      plat::Screen->Cursor() == plat::crDefault && !IsDesigning()) {
    busy = d_->changing_cursor_;
  }
  TBusyCursor cursor(busy);
  // In the designer what the window shows is saved into the column of the language being left.
  if (IsDesigning() && (d_->lang_dispatcher_ != nullptr || !IsStreaming())) CaptureLanguage();
  // The new index is stored after the capture and before the resource service is told and the
  // language is applied, so both of those see the new column.
  d_->columns.active_language = value;
  TellResourceServiceLanguagesChanged(this);
  // Language follows the name at the new 1-based index only when LangNames has that many lines.
  // With fewer names, Language keeps its old text.
  if (!IsStreaming() && d_->lang_names_->Count() >= d_->columns.active_language) {
    d_->language_ = d_->lang_names_->Strings(d_->columns.active_language - 1);
  }
  // Outside streaming the language is applied at once. While streaming it is applied here only
  // when a dispatcher is set.
  if (d_->lang_dispatcher_ != nullptr || !IsStreaming()) ApplyLanguage();
}

// Zero or negative raises. When shrinking, the columns are truncated to the new count while the
// old count is still stored.
void TqlCustomLang::SetNumOfLanguages(int value) {
  if (value == d_->columns.num_of_languages) return;
  if (value < 1) {
    throw ELanguageError(plat::IntToStr(value) +
                         " - is not a valid property value !\rValue must be more than ZERO !");
  }
  if (value < d_->columns.num_of_languages) TruncateLanguageColumns(value);
  d_->columns.num_of_languages = value;
  // Columns are padded here in the designer, and at run time further down together with the
  // rebuild of the string collections. While streaming, neither runs.
  if (IsDesigning() && !IsStreaming()) PadLanguageColumns();

  // LangNames is brought to exactly value lines. Missing names are "Language N" plus their 1-based
  // position, so going from 2 to 4 adds "Language N3" and "Language N4". Extra names are dropped
  // from the end.
  while (d_->lang_names_->Count() < value) {
    d_->lang_names_->Add("Language N" + plat::IntToStr(d_->lang_names_->Count() + 1));
  }
  while (d_->lang_names_->Count() > value) d_->lang_names_->Delete(d_->lang_names_->Count() - 1);

  if (!IsDesigning() && !IsStreaming()) {
    PadLanguageColumns();
    RebuildStringCollections();
  }
}

// Besides copying the names, this sets Language to the name at ActiveLanguage and NumOfLanguages
// to the name count directly. None of the truncating, padding or name filling that
// SetNumOfLanguages does happens here.
void TqlCustomLang::SetLangNames(TStrings* value) {
  if (!CopyLines(d_->lang_names_.get(), value)) return;
  // Raises the list's index error when the names end before the active language.
  std::string language = d_->lang_names_->Strings(d_->columns.active_language - 1);
  d_->language_ = std::move(language);
  d_->columns.num_of_languages = d_->lang_names_->Count();
}

// Outside streaming, a name missing from LangNames raises. While streaming, it is appended to
// LangNames instead. The language is switched only outside streaming and suspension, to the name's
// 1-based position: the second name makes ActiveLanguage 2.
void TqlCustomLang::SetLanguage(const std::string& value) {
  if (value == d_->language_) return;
  if (d_->lang_names_->IndexOf(value) < 0) {
    if (!IsStreaming()) {
      throw ELanguageError("Language name shall be included in LangNames property!");
    }
    d_->lang_names_->Add(value);
  }
  d_->language_ = value;
  if (IsStreaming() || d_->suspended_) return;
  int index = d_->lang_names_->IndexOf(value);
  if (index >= 0) SetActiveLanguage(index + 1);
}

// The byte is taken as the delimiter character. Outside streaming, the existing entries are
// rewritten from the old delimiter to the new one before the new delimiter is stored.
void TqlCustomLang::SetLangDelim(uint8_t value) {
  const char delim = static_cast<char>(value);
  if (delim == d_->columns.delim) return;
  if (!IsStreaming()) ChangeDelimiter(d_->columns.delim, delim);
  d_->columns.delim = delim;
}

// Turning locales on while Locales is empty fills it through AppendLocaleEntries(0). Turning them
// off leaves the list as it is.
void TqlCustomLang::SetChangeLocales(bool value) {
  if (value == d_->change_locales_) return;
  d_->change_locales_ = value;
  if (value && Locales()->Count() == 0) d_->AppendLocaleEntries(0);
}

// is_utf8_ is the setting, while lists_in_utf8_ records the encoding the lists are actually in.
// While streaming or suspended, only the setting changes and the lists keep their old encoding.
void TqlCustomLang::SetIsUTF8(bool value) {
  if (value == d_->is_utf8_) return;
  d_->is_utf8_ = value;
  if (IsStreaming() || d_->suspended_) return;
  if (value && !d_->lists_in_utf8_) {
    d_->ConvertLists(&plat::AnsiToUtf8);
  } else if (!value && d_->lists_in_utf8_) {
    d_->ConvertLists(&plat::Utf8ToAnsi);
  }
  // Conversion runs only in the direction where the two flags differ, and then the record is set
  // to match the setting. Repeated calls therefore never convert the same lines twice.
  d_->lists_in_utf8_ = d_->is_utf8_;
}

// Every line of each list that GetTranslationList finds is converted inside a list update,
// followed by every extended item's Values string.
void TqlCustomLang::TPrivate::ConvertLists(std::string (*convert)(std::string_view)) {
  for (int kind = 0; kind < kStringsTypeCount; ++kind) {
    TStrings* list = self_.GetTranslationList(static_cast<TStringsType>(kind));
    if (list == nullptr) continue;
    TListUpdate update(list);
    for (int i = 0; i < list->Count(); ++i) list->SetStrings(i, convert(list->Strings(i)));
  }
  TqlExtendedItems* items = self_.ExtendedTranslations();
  for (int i = 0; i < items->Count(); ++i) {
    items->Items(i)->SetValues(convert(items->Items(i)->Values()));
  }
}

// Outside streaming, a value outside [1..NumOfLanguages] is dropped without any error, unlike
// ActiveLanguage, which raises.
void TqlCustomLang::SetDefaultLanguage(int value) {
  if (IsStreaming() || (value >= 1 && value <= d_->columns.num_of_languages))
    d_->columns.default_language = value;
}

// Outside streaming, an out-of-range value raises. At run time the resource-text collection is
// sorted again on the new column. Every value that passes the check, streamed ones included, is
// reported to the resource service.
void TqlCustomLang::SetResourceLanguageIndex(uint16_t value) {
  if (value == d_->resource_language_index_) return;
  if (!IsStreaming() && (value < 1 || value > d_->columns.num_of_languages)) {
    RaiseOutOfRange(value, d_->columns.num_of_languages);
  }
  d_->resource_language_index_ = value;
  if (!IsDesigning() && !IsStreaming()) {
    d_->strings.by_resource_text->SetSortColumn(value);
    d_->strings.by_resource_text->SortEntries();
  }
  TellResourceServiceLanguagesChanged(this);
}

// Any change of options tells the resource service that its lookup changed. In the designer,
// loUseExtCommonStrings also empties DlgsCaptions and Locales.
void TqlCustomLang::SetOptions(TqlLangOptions value) {
  if (value == d_->options_) return;
  d_->options_ = value;
  TellResourceServiceLookupChanged();
  if (value.Contains(loUseExtCommonStrings) && IsDesigning()) {
    DlgsCaptions()->Clear();
    Locales()->Clear();
  }
}

// Outside streaming, a change updates the dialog captions at once.
void TqlCustomLang::SetNeedAllDlgs(bool value) {
  if (value == d_->need_all_dlgs_) return;
  d_->need_all_dlgs_ = value;
  if (!IsStreaming()) UpdateDialogCaptions();
}

// The written value is ignored, and Version always becomes kLangVersion, so a stored version never
// survives loading.
void TqlCustomLang::SetVersion(const std::string&) {
  d_->version_ = std::string(kLangVersion);
}

// Outside streaming, a real change captures the language again.
void TqlCustomLang::SetStringsTypes(TStrings* value) {
  if (!CopyLines(d_->strings_types_.get(), value) || IsStreaming()) return;
  CaptureLanguage();
}

void TqlCustomLang::SetSmartExcludeProps(TStrings* value) {
  if (!CopyLines(d_->design.smart_exclude_props.get(), value) || IsStreaming()) return;
  CaptureLanguage();
}

// Outside streaming, a real change calls RemoveDoNotTranslateEntries and, unlike the other
// exclusion lists, captures nothing.
void TqlCustomLang::SetDoNotTranslate(TStrings* value) {
  if (!CopyLines(d_->do_not_translate_.get(), value) || IsStreaming()) return;
  RemoveDoNotTranslateEntries();
}

// Excluded entries are removed before capturing again, so the capture starts from the reduced
// lists.
void TqlCustomLang::SetExcludedProperties(TStrings* value) {
  if (!CopyLines(d_->design.excluded_properties.get(), value) || IsStreaming()) return;
  RemoveExcludedEntries();
  CaptureLanguage();
}

}  // namespace ql
