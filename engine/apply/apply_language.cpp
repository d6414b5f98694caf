// Applying the active language: the order of the steps, the owner's own caption, hint and font,
// and the active charset.
#include <string>
#include <utility>

#include "engine/apply/apply_language.h"
#include "engine/apply/internal/entry_value.h"
#include "engine/component/lang_component.h"
#include "engine/component/owned_state.h"
#include "engine/component/test_mode.h"
#include "engine/lists/translation_entry.h"
#include "engine/locale/charsets.h"
#include "engine/reflect/prop_access.h"
#include "ini/memini_text.h"
#include "platform/controls/win_control.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/text_compare.h"
#include "platform/typinfo/prop_list.h"
#include "platform/typinfo/prop_values.h"

namespace ql {

using plat::TComponent;
using plat::TStrings;

namespace {

// The owner's own caption and hint, from the first entries of Captions and Hints.
void ApplyOwnerTexts(const TApplyTarget& d);
// The owner's own font name and charset, from the first entry of Fonts and its CharSets entry.
void ApplyOwnerFont(const TApplyTarget& d);

}  // namespace

TApplyTarget::TApplyTarget(TqlCustomLang& lang)
    : self(lang),
      columns(LanguageColumnsOf(lang)),
      lists(ListStateOf(lang)),
      apply(ApplyStateOf(lang)),
      design(CaptureExclusionsOf(lang)),
      do_not_translate(lang.DoNotTranslate()) {}

void ComputeActiveCharset(TqlCustomLang& lang) {
  TApplyState& apply = ApplyStateOf(lang);
  apply.active_charset = 1;
  if (lang.Owner() == nullptr) return;
  std::string name = lang.FindEntryValue(lang.CharSets(), lang.Owner()->ClassName(),
                                         LanguageColumnsOf(lang).active_language);
  if (auto charset = CharsetByName(name)) apply.active_charset = *charset;
}

std::string EntryValue(const TApplyTarget& d, TStrings* list, int index, std::string_view entry) {
  std::string value;
  ReadEntryValue(d, list, index, entry, value);
  return value;
}

void ReadEntryValue(const TApplyTarget& d, TStrings* list, int index, std::string_view entry,
                    std::string& value) {
  value.assign(LanguageValueView(d.columns, entry, d.columns.delim, d.columns.active_language));
  // In test mode an empty value becomes the pseudo-translation of language 1's; fonts, locales
  // and charsets are never pseudo-translated.
  if (value.empty() && d.apply.test_mode && list != d.lists.by_kind[stFonts].get() &&
      list != d.lists.by_kind[stLocales].get() && list != d.lists.by_kind[stCharSets].get()) {
    value = PseudoTranslateEntry(&d.self, entry, d.columns.delim);
  }
  // An empty value keeps the shown text, or with ttGetDefault takes language 1.
  if (value.empty() && d.columns.translate_type == ttGetDefault) {
    value = d.self.FindTranslationByIndex(list, index, true);
  }
}

namespace {

// Holds the owner window's repaints while a language is applied: its controls change their texts
// one after another, and the window then repaints once, as a whole.
class TWindowUpdate {
 public:
  explicit TWindowUpdate(TComponent* owner) : window_(plat::As<plat::TWinControl>(owner)) {
    if (window_ != nullptr) window_->BeginUpdate();
  }
  ~TWindowUpdate() { End(); }
  TWindowUpdate(const TWindowUpdate&) = delete;
  TWindowUpdate& operator=(const TWindowUpdate&) = delete;

  void End() {
    if (window_ != nullptr) std::exchange(window_, nullptr)->EndUpdate();
  }

 private:
  plat::TWinControl* window_;
};

}  // namespace

void TqlCustomLang::ApplyLanguage() {
  if (Suspended() || Owner() == nullptr) return;
  TApplyTarget target(*this);
  const int scope = target.apply.scope;
  auto in_scope = [scope](int kind) { return scope == -1 || scope == kind; };
  // The test-mode switch is read once per application.
  target.apply.test_mode = IsInTestMode(this);

  ComputeActiveCharset(*this);
  TWindowUpdate window_update(Owner());
  if (TranslateExtendedFirst() && scope == -1) ApplyExtendedTranslations();
  ApplyOwnerTexts(target);
  if (in_scope(stCaptions)) ApplyList(*this, Captions(), stCaptions);
  if (in_scope(stHints)) ApplyList(*this, Hints(), stHints);
  if (in_scope(stDisplayLabels)) ApplyList(*this, DisplayLabels(), stDisplayLabels);
  if ((in_scope(stFonts) || scope == stCharSets) && !NoOwnerFont())
    ApplyList(*this, Fonts(), stFonts);
  ApplyOwnerFont(target);
  if (in_scope(stMultiLines)) ApplyList(*this, MultiLines(), stMultiLines);
  if (in_scope(stOtherStrings)) ApplyList(*this, OtherStrings(), stOtherStrings);
  if (in_scope(stLocales) && ChangeLocales()) ApplyList(*this, Locales(), stLocales);
  if (in_scope(stCollections)) ApplyList(*this, Collections(), stCollections);
  if (!TranslateExtendedFirst() && scope == -1) ApplyExtendedTranslations();
  window_update.End();
  if (const plat::TNotifyEvent& changed = OnChangeLanguage()) changed(this);
}

namespace {

void ApplyOwnerTexts(const TApplyTarget& d) {
  TqlCustomLang& self = d.self;
  TComponent* owner = self.Owner();
  const std::string& class_name = owner->ClassName();
  try {
    const bool translatable = self.IsOwnerTranslatable();
    const bool action_set = HasActionSet(owner);
    if (self.Captions()->Count() > 0 && translatable &&
        d.design.smart_exclude_props->IndexOf(class_name + ".Caption") < 0 &&
        HasProperty(owner, "Caption", kStringKinds)) {
      std::string entry = self.Captions()->Strings(0);
      if (plat::SameText(EntryIdent(entry, d.columns.delim), class_name)) {
        std::string value = EntryValue(d, self.Captions(), 0, entry);
        if (!value.empty() && !action_set &&
            self.GetPropertyTextByName(owner, "Caption") != value) {
          self.SetPropertyTextByName(owner, "Caption", value);
        }
      }
    }
    if (self.Hints()->Count() > 0 && translatable &&
        d.design.smart_exclude_props->IndexOf(class_name + ".Hint") < 0 &&
        HasProperty(owner, "Hint", kStringKinds)) {
      std::string entry = self.Hints()->Strings(0);
      if (plat::AnsiSameText(EntryIdent(entry, d.columns.delim), class_name)) {
        std::string value = EntryValue(d, self.Hints(), 0, entry);
        if (!value.empty() && !action_set && self.GetPropertyTextByName(owner, "Hint") != value) {
          self.SetPropertyTextByName(owner, "Hint", value);
        }
      }
    }
  } catch (const plat::Exception&) {
    // The owner keeps what it shows; the lists are still applied.
  }
}

void ApplyOwnerFont(const TApplyTarget& d) {
  TqlCustomLang& self = d.self;
  TComponent* owner = self.Owner();
  const std::string& class_name = owner->ClassName();
  if (self.Fonts()->Count() == 0 || !self.IsOwnerTranslatable() ||
      d.design.smart_exclude_props->IndexOf(class_name + ".Font") >= 0 ||
      !HasProperty(owner, "Font", kClassKind, "TFont")) {
    return;
  }
  std::string entry = self.Fonts()->Strings(0);
  if (!plat::AnsiSameText(EntryIdent(entry, d.columns.delim), class_name)) return;
  plat::TObject* font = plat::GetObjectProp(owner, "Font");
  if (font == nullptr) return;

  std::string name = ExtractDelimitedValue(entry, d.columns.delim, d.columns.active_language);
  if (name.empty() && d.columns.translate_type == ttGetDefault) {
    name = self.FindTranslationByIndex(self.Fonts(), 0, true);
  }
  // The charset goes first, so that the font is never shown by its new name in the old charset.
  std::string charset_name =
      self.FindEntryValue(self.CharSets(), class_name, d.columns.active_language);
  if (auto charset = CharsetByName(charset_name)) {
    plat::PPropInfo prop = plat::GetPropInfo(font, "Charset", plat::tkOrdinal);
    if (prop != nullptr && plat::GetOrdProp(font, prop) != *charset) {
      plat::SetOrdProp(font, prop, *charset);
    }
  }
  if (!name.empty()) {
    plat::PPropInfo prop = plat::GetPropInfo(font, "Name", kStringKinds);
    if (prop != nullptr && plat::GetStrProp(font, prop) != name) plat::SetStrProp(font, prop, name);
  }
}

}  // namespace

int ActiveCharsetOf(const TqlCustomLang& lang) {
  return ApplyStateOf(lang).active_charset;
}

int ApplyScopeOf(const TqlCustomLang& lang) {
  return ApplyStateOf(lang).scope;
}

}  // namespace ql
