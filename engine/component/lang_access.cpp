// The language component's accessors: the settings and state it publishes, read from and stored
// in its private part.
#include <string>
#include <utility>

#include "engine/component/internal/lang_private.h"
#include "engine/component/lang_component.h"

namespace ql {

// Returns a pointer without passing ownership; the collection stays owned by the private string
// state.
TqlStringsCollection* TqlCustomLang::StringsById() const {
  return d_->strings.by_id.get();
}
TqlStringsCollection* TqlCustomLang::StringsByResourceText() const {
  return d_->strings.by_resource_text.get();
}
TqlExtendedItems* TqlCustomLang::ExtendedTranslations() const {
  return d_->extended_translations_.get();
}
// Each list accessor indexes the private lists by its TStringsType and returns a raw pointer. The
// private part keeps ownership, so callers must not delete the returned list.
plat::TStrings* TqlCustomLang::Captions() const {
  return d_->lists.by_kind[stCaptions].get();
}
plat::TStrings* TqlCustomLang::Hints() const {
  return d_->lists.by_kind[stHints].get();
}
plat::TStrings* TqlCustomLang::DisplayLabels() const {
  return d_->lists.by_kind[stDisplayLabels].get();
}
plat::TStrings* TqlCustomLang::Fonts() const {
  return d_->lists.by_kind[stFonts].get();
}
plat::TStrings* TqlCustomLang::MultiLines() const {
  return d_->lists.by_kind[stMultiLines].get();
}
plat::TStrings* TqlCustomLang::DlgsCaptions() const {
  return d_->lists.by_kind[stDlgsCaptions].get();
}
plat::TStrings* TqlCustomLang::Strings() const {
  return d_->lists.by_kind[stStrings].get();
}
plat::TStrings* TqlCustomLang::OtherStrings() const {
  return d_->lists.by_kind[stOtherStrings].get();
}
plat::TStrings* TqlCustomLang::Locales() const {
  return d_->lists.by_kind[stLocales].get();
}
plat::TStrings* TqlCustomLang::Collections() const {
  return d_->lists.by_kind[stCollections].get();
}
plat::TStrings* TqlCustomLang::CharSets() const {
  return d_->lists.by_kind[stCharSets].get();
}
// Each setter goes through AssignTranslationList. It copies value's lines unless value is the
// component's own list. It also makes this kind the scope of the next application, so setting one
// list narrows the next refresh to that kind.
void TqlCustomLang::SetCaptions(plat::TStrings* value) {
  d_->AssignTranslationList(stCaptions, value);
}
void TqlCustomLang::SetHints(plat::TStrings* value) {
  d_->AssignTranslationList(stHints, value);
}
void TqlCustomLang::SetDisplayLabels(plat::TStrings* value) {
  d_->AssignTranslationList(stDisplayLabels, value);
}
void TqlCustomLang::SetFonts(plat::TStrings* value) {
  d_->AssignTranslationList(stFonts, value);
}
void TqlCustomLang::SetMultiLines(plat::TStrings* value) {
  d_->AssignTranslationList(stMultiLines, value);
}
void TqlCustomLang::SetStrings(plat::TStrings* value) {
  d_->AssignTranslationList(stStrings, value);
}
void TqlCustomLang::SetOtherStrings(plat::TStrings* value) {
  d_->AssignTranslationList(stOtherStrings, value);
}
void TqlCustomLang::SetLocales(plat::TStrings* value) {
  d_->AssignTranslationList(stLocales, value);
}
void TqlCustomLang::SetCollections(plat::TStrings* value) {
  d_->AssignTranslationList(stCollections, value);
}
void TqlCustomLang::SetCharSets(plat::TStrings* value) {
  d_->AssignTranslationList(stCharSets, value);
}
// This only reads the stored column index. StoreActiveLanguage further down writes it.
int TqlCustomLang::ActiveLanguage() const {
  return d_->columns.active_language;
}
int TqlCustomLang::NumOfLanguages() const {
  return d_->columns.num_of_languages;
}
bool TqlCustomLang::ChangeLocales() const {
  return d_->change_locales_;
}
char TqlCustomLang::LangDelim() const {
  return d_->columns.delim;
}
// The char is cast to uint8_t, so a delimiter byte above 127 reads as 128 to 255 and never as a
// negative number.
uint8_t TqlCustomLang::LangDelimByte() const {
  return static_cast<uint8_t>(d_->columns.delim);
}
plat::TStrings* TqlCustomLang::DoNotTranslate() const {
  return d_->do_not_translate_.get();
}
// The returned reference points into the private part. It stays valid while the component lives
// and shows any later change to the string.
const std::string& TqlCustomLang::Version() const {
  return d_->version_;
}
const std::string& TqlCustomLang::Language() const {
  return d_->language_;
}
plat::TStrings* TqlCustomLang::LangNames() const {
  return d_->lang_names_.get();
}
TTranslateType TqlCustomLang::TranslateType() const {
  return d_->columns.translate_type;
}
// Only the stored value changes here; nothing is applied again.
void TqlCustomLang::SetTranslateType(TTranslateType value) {
  d_->columns.translate_type = value;
}
TqlLangOptions TqlCustomLang::Options() const {
  return d_->options_;
}
bool TqlCustomLang::NeedAllDlgs() const {
  return d_->need_all_dlgs_;
}
TCursor TqlCustomLang::ChangingCursor() const {
  return d_->changing_cursor_;
}
// Only the stored value changes; the private part starts it at -1.
void TqlCustomLang::SetChangingCursor(TCursor value) {
  d_->changing_cursor_ = value;
}
// This is the same list object the capture exclusions hold, so edits through it change what a
// capture leaves out on every component.
plat::TStrings* TqlCustomLang::ExcludedProperties() const {
  return d_->design.excluded_properties.get();
}
bool TqlCustomLang::DoRaiseExceptions() const {
  return d_->do_raise_exceptions_;
}
void TqlCustomLang::SetDoRaiseExceptions(bool value) {
  d_->do_raise_exceptions_ = value;
}
plat::TStrings* TqlCustomLang::StringsTypes() const {
  return d_->strings_types_.get();
}
// This list holds the per-component exclusions written "Component.Property".
plat::TStrings* TqlCustomLang::SmartExcludeProps() const {
  return d_->design.smart_exclude_props.get();
}
bool TqlCustomLang::IsInheritedOwner() const {
  return d_->is_inherited_owner_;
}
void TqlCustomLang::SetIsInheritedOwner(bool value) {
  d_->is_inherited_owner_ = value;
}
bool TqlCustomLang::HandleResourceStrings() const {
  return d_->handle_resource_strings_;
}
void TqlCustomLang::SetHandleResourceStrings(bool value) {
  d_->handle_resource_strings_ = value;
}
// The private part starts this at 1, and this file has no setter for it.
uint16_t TqlCustomLang::ResourceLanguageIndex() const {
  return d_->resource_language_index_;
}
bool TqlCustomLang::UseInheritedData() const {
  return d_->use_inherited_data_;
}
void TqlCustomLang::SetUseInheritedData(bool value) {
  d_->use_inherited_data_ = value;
}
bool TqlCustomLang::TranslateExtendedFirst() const {
  return d_->translate_extended_first_;
}
void TqlCustomLang::SetTranslateExtendedFirst(bool value) {
  d_->translate_extended_first_ = value;
}
// UseDefaultLanguage and DefaultLanguage live with the language columns, beside the active
// language and the delimiter.
bool TqlCustomLang::UseDefaultLanguage() const {
  return d_->columns.use_default_language;
}
void TqlCustomLang::SetUseDefaultLanguage(bool value) {
  d_->columns.use_default_language = value;
}
int TqlCustomLang::DefaultLanguage() const {
  return d_->columns.default_language;
}
bool TqlCustomLang::IsUTF8() const {
  return d_->is_utf8_;
}
// The getter returns a reference to the stored handler. The setter moves the new handler in and
// fires nothing.
const plat::TNotifyEvent& TqlCustomLang::OnChangeLanguage() const {
  return d_->on_change_language_;
}
void TqlCustomLang::SetOnChangeLanguage(plat::TNotifyEvent value) {
  d_->on_change_language_ = std::move(value);
}
// The private part starts this pointer at null, and the component does not own it. DelegatedList
// returns null when a delegation option applies while this is null.
TqlLangDispatcher* TqlCustomLang::LangDispatcher() const {
  return d_->lang_dispatcher_;
}
// This writes the column index directly. It runs no application, fires no OnChangeLanguage and
// does no bounds check against NumOfLanguages.
void TqlCustomLang::StoreActiveLanguage(int value) {
  d_->columns.active_language = value;
}
const TLocaleValues& TqlCustomLang::DefaultLocaleValues() const {
  return d_->default_locale_values_;
}
bool TqlCustomLang::ListsInUTF8() const {
  return d_->lists_in_utf8_;
}
bool TqlCustomLang::NoOwnerFont() const {
  return d_->no_owner_font_;
}
bool TqlCustomLang::Suspended() const {
  return d_->suspended_;
}
// Only the flag is stored; this method neither starts nor stops any work.
void TqlCustomLang::SetSuspended(bool value) {
  d_->suspended_ = value;
}
// Returns a non-owning pointer to a list that the private part owns.
plat::TStrings* TqlCustomLang::FixedLanguageNames() const {
  return d_->fixed_language_names_.get();
}

}  // namespace ql
