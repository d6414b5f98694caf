/*
 * Publishes the properties of a language combo box and of its per-language entries, keeps those
 * entries in step with a language source, and owner-draws each entry with its flag and font.
 * TLanguageInfo items hold a font name, charset, flag bitmap and optional display name, and ask
 * the combo to repaint when one changes. TLanguageInfos is the collection the combo owns, and
 * through it each item finds its combo. The combo takes its language names from the dispatcher
 * when one is set, otherwise from the lang component. FillLanguageItems rebuilds the list and
 * resizes the infos to match those names, and Notification clears a link whose component is being
 * removed.
 */
#include "combo/lang_combo.h"

#include "engine/component/lang_component.h"
#include "engine/component/lang_dispatcher.h"

#include "platform/controls/publish_controls.h"
#include "platform/graphics/color.h"
#include "platform/typinfo/prop_values.h"
#include "platform/typinfo/publish.h"

namespace ql {

namespace {

void DescribeLanguageInfo(plat::TTypeBuilder& b) {
  plat::Publish<TLanguageInfo>(b)
      .Property("FontName", &TLanguageInfo::FontName, &TLanguageInfo::SetFontName)
      .Property("FontCharset", &TLanguageInfo::FontCharset, &TLanguageInfo::SetFontCharset)
      .TypeName("TFontCharset")
      .NoDefault()
      .Property("FlagImage", &TLanguageInfo::FlagImage, &TLanguageInfo::SetFlagImage)
      .Property("LanguageName", &TLanguageInfo::LanguageName, &TLanguageInfo::SetLanguageName);
}

void DescribeLangCombo(plat::TTypeBuilder& b) {
  // The common combo-box properties are published first, then the three properties of this
  // control.
  plat::PublishComboBoxBase<TqlLangCombo>(b);
  plat::Publish<TqlLangCombo>(b)
      .Property("qlLang", &TqlLangCombo::qlLang, &TqlLangCombo::SetqlLang)
      .Property("qlLangDispatcher", &TqlLangCombo::qlLangDispatcher,
                &TqlLangCombo::SetqlLangDispatcher)
      .Property("LanguageInfos", &TqlLangCombo::LanguageInfos, &TqlLangCombo::SetLanguageInfos);
}

}  // namespace

// ---- TLanguageInfo ----

plat::TClass TLanguageInfo::StaticClass() {
  return plat::DefineClass<TLanguageInfo>("TLanguageInfo", &DescribeLanguageInfo);
}

// combo_ is set only when the collection is a TLanguageInfos, otherwise the setters repaint
// nothing. flag_image_ is created here, so it is never null, and the setters assign into it.
TLanguageInfo::TLanguageInfo(plat::TCollection* collection)
    : TCollectionItem(collection), flag_image_(new plat::TBitmap()) {
  if (auto* infos = plat::As<TLanguageInfos>(collection)) combo_ = infos->Combo();
}

TLanguageInfo::~TLanguageInfo() = default;

void TLanguageInfo::RepaintCombo() {
  if (combo_ != nullptr) combo_->Invalidate();
}

void TLanguageInfo::SetFontName(const std::string& value) {
  if (value == font_name_) return;
  font_name_ = value;
  RepaintCombo();
}

void TLanguageInfo::SetFontCharset(plat::TFontCharset value) {
  if (value == font_charset_) return;
  font_charset_ = value;
  RepaintCombo();
}

// A null value clears the flag by assigning an empty bitmap. A non-null value is assigned into the
// info's own bitmap rather than stored.
void TLanguageInfo::SetFlagImage(plat::TBitmap* value) {
  if (value == nullptr) {
    plat::Owned<plat::TBitmap> empty(new plat::TBitmap());
    flag_image_->Assign(empty.get());
  } else {
    flag_image_->Assign(value);
  }
  RepaintCombo();
}

// Copying through the setters repaints the combo for each changed field.
void TLanguageInfo::Assign(plat::TPersistent* source) {
  if (auto* info = plat::As<TLanguageInfo>(source)) {
    SetFontName(info->FontName());
    SetFontCharset(info->FontCharset());
    SetFlagImage(info->FlagImage());
    SetLanguageName(info->LanguageName());
    return;
  }
  TCollectionItem::Assign(source);
}

// ---- TLanguageInfos ----

plat::TClass TLanguageInfos::StaticClass() {
  return plat::DefineClass<TLanguageInfos>("TLanguageInfos");
}

TLanguageInfos::TLanguageInfos(TqlLangCombo* combo)
    : TOwnedCollection(combo, TLanguageInfo::StaticClass()), combo_(combo) {}

TLanguageInfo* TLanguageInfos::Items(int index) const {
  return static_cast<TLanguageInfo*>(TCollection::Items(index));
}

// ---- TqlLangCombo ----

plat::TClass TqlLangCombo::StaticClass() {
  return plat::DefineClass<TqlLangCombo>("TqlLangCombo", &DescribeLangCombo);
}

// Owner-drawn variable style routes painting and sizing through DrawItem and MeasureItem. Keeping
// the list unsorted keeps item i aligned with language name i and info i.
TqlLangCombo::TqlLangCombo(plat::TComponent* owner) : TCustomComboBox(owner) {
  SetSorted(false);
  SetStyle(plat::csOwnerDrawVariable);
  language_infos_.reset(new TLanguageInfos(this));
}

// The infos and their flags go first, while the combo is still whole.
TqlLangCombo::~TqlLangCombo() {
  language_infos_.reset();
}

// Called after the field has been updated, so lang_ and dispatcher_ already hold the new links.
// The old link keeps its free notification while the other field still points to it. For example,
// with X as both lang and dispatcher, setting lang to null keeps X's notification.
void TqlLangCombo::Relink(plat::TComponent* old_link, plat::TComponent* new_link) {
  if (old_link != nullptr && old_link != new_link && old_link != lang_ && old_link != dispatcher_) {
    RemoveFreeNotification(old_link);
  }
  if (new_link != nullptr) FreeNotification(new_link);
}

void TqlLangCombo::SetqlLang(TqlCustomLang* value) {
  TqlCustomLang* old = lang_;
  lang_ = value;
  Relink(old, value);
  FillLanguageItems();
}

void TqlLangCombo::SetqlLangDispatcher(TqlLangDispatcher* value) {
  TqlLangDispatcher* old = dispatcher_;
  dispatcher_ = value;
  Relink(old, value);
  FillLanguageItems();
}

// The combo keeps its own collection and copies the given one into it. Passing its own collection
// does nothing.
void TqlLangCombo::SetLanguageInfos(TLanguageInfos* value) {
  if (value != language_infos_.get()) language_infos_->Assign(value);
}

plat::TStrings* TqlLangCombo::SourceNames() const {
  // When both links are set, the dispatcher's names take precedence.
  if (dispatcher_ != nullptr) return dispatcher_->LangNames();
  if (lang_ != nullptr) return lang_->LangNames();
  return nullptr;
}

void TqlLangCombo::FillLanguageItems() {
  plat::TStrings* items = Items();
  items->BeginUpdate();
  // The catch rethrows after closing the update, so BeginUpdate and EndUpdate stay paired on
  // failure.
  try {
    items->Clear();
    plat::TStrings* names = SourceNames();
    // With no source the list stays empty and the infos are left as they are.
    if (names == nullptr) {
      items->EndUpdate();
      return;
    }
    const int count = names->Count();
    while (language_infos_->Count() > count) language_infos_->Delete(language_infos_->Count() - 1);
    while (language_infos_->Count() < count) language_infos_->Add();
    for (int i = 0; i < count; ++i) {
      const std::string& own = language_infos_->Items(i)->LanguageName();
      items->Add(own.empty() ? names->Strings(i) : own);
    }
  } catch (...) {
    items->EndUpdate();
    throw;
  }
  items->EndUpdate();
  // Repainting is skipped while loading, because Loaded fills the list again afterwards.
  if (!IsLoading()) Invalidate();
}

void TqlLangCombo::DrawItem(int index, const plat::TRect& rect, plat::TOwnerDrawState state) {
  plat::TCanvas* canvas = Canvas();
  // The RTL-reading flag is cleared and then set from the control's reading order, so a user
  // OnDrawItem handler sees it too.
  int flags = canvas->TextFlags() & ~plat::ETO_RTLREADING;
  if (UseRightToLeftReading()) flags |= plat::ETO_RTLREADING;
  canvas->SetTextFlags(flags);

  if (OnDrawItem.Assigned()) {
    OnDrawItem(this, index, rect, state);
    return;
  }
  canvas->FillRect(rect);
  // An index without a matching info gets only the filled background.
  if (index < 0 || index > language_infos_->Count() - 1) return;

  TLanguageInfo* info = language_infos_->Items(index);
  canvas->Font()->SetName(info->FontName());
  canvas->Font()->SetCharset(info->FontCharset());
  canvas->Draw(rect.Left + 1, rect.Top + 2, info->FlagImage());

  std::string text = info->LanguageName();
  if (text.empty()) {
    plat::TStrings* names = SourceNames();
    if (names != nullptr && index < names->Count()) text = names->Strings(index);
  }
  if (state.Contains(plat::odSelected) || state.Contains(plat::odFocused)) {
    canvas->Font()->SetColor(plat::clHighlightText);
  } else {
    canvas->Font()->SetColor(Font()->Color());
  }
  // The text starts at 23 pixels from the left, leaving room for the flag drawn at 1.
  canvas->TextOut(rect.Left + 23, rect.Top + 1, text);
}

void TqlLangCombo::MeasureItem(int index, int& height) {
  if (OnMeasureItem.Assigned()) {
    OnMeasureItem(this, index, height);
    return;
  }
  // Items are at least the height of "H" plus 3 pixels, and a larger height that is passed in is
  // kept.
  const int needed = Canvas()->TextHeight("H") + 3;
  if (height < needed) height = needed;
}

void TqlLangCombo::Loaded() {
  TCustomComboBox::Loaded();
  FillLanguageItems();
  if (dispatcher_ != nullptr) {
    // ActiveLanguage counts from 1 and item indexes from 0, so active language 2 selects item 1.
    SetItemIndex(dispatcher_->ActiveLanguage() - 1);
  } else if (lang_ != nullptr) {
    SetItemIndex(lang_->ActiveLanguage() - 1);
  }
}

void TqlLangCombo::Notification(plat::TComponent* component, plat::TOperation operation) {
  TCustomComboBox::Notification(component, operation);
  // Only removals matter here: a link whose component is being freed is cleared so the combo holds
  // no dangling pointer.
  if (operation != plat::opRemove) return;
  if (component == lang_) {
    lang_ = nullptr;
  } else if (component == dispatcher_) {
    dispatcher_ = nullptr;
  }
}

}  // namespace ql
