// Construction, loading, removal notifications and destruction of the language component.
#include <algorithm>
#include <memory>
#include <string>

#include "engine/component/dialog_captions.h"
#include "engine/component/internal/lang_private.h"
#include "engine/component/lang_component.h"
#include "engine/component/lang_dispatcher.h"
#include "engine/component/lang_initial_settings.h"
#include "engine/component/list_pruning.h"
#include "engine/component/resource_service.h"
#include "engine/component/test_mode.h"
#include "engine/extended/extended_items.h"
#include "engine/strings/string_collection.h"
#include "platform/rtl/format_settings.h"
#include "platform/typinfo/prop_list.h"

namespace ql {

using plat::TComponent;
using plat::TStringList;
using plat::TStrings;

namespace {

// A window carries one language component; a second one is refused before it exists.
TComponent* RefuseSecondLang(TComponent* owner) {
  // Runs before the base constructor, so a refused component is never constructed or registered
  // with the owner.
  if (owner != nullptr) {
    for (int i = 0; i < owner->ComponentCount(); ++i) {
      // Any language component already owned counts, whatever its concrete class.
      if (owner->Components(i)->Is<TqlCustomLang>()) {
        throw plat::Exception("Only one TqlCustomLang component per Form/DataModule allowed!");
      }
    }
  }
  return owner;
}

}  // namespace

TqlCustomLang::TPrivate::TPrivate(TqlCustomLang& self) : self_(self) {}

TqlCustomLang::TPrivate::~TPrivate() = default;

TqlCustomLang::TqlCustomLang(TComponent* owner)
    : TComponent(RefuseSecondLang(owner)), d_(std::make_unique<TPrivate>(*this)) {
  d_->version_ = std::string(kLangVersion);

  for (int kind = 0; kind < kStringsTypeCount; ++kind) {
    // The list-view/tree-view kind gets no list here.
    if (kind != stListView_TreeView_Items) d_->lists.by_kind[kind].reset(new TStringList());
  }
  d_->do_not_translate_.reset(new TStringList());

  d_->lang_names_.reset(new TStringList());
  d_->lang_names_->Add(std::string(kInitialLanguageName));
  d_->language_ = d_->lang_names_->Strings(0);

  // Dialog captions start filled with the base entries, built with the current delimiter.
  for (const std::string& entry : BaseDialogCaptionEntries(d_->columns.delim)) {
    DlgsCaptions()->Add(entry);
  }

  // Locale defaults are captured from the format settings current at construction and later fill
  // missing locale items.
  d_->default_locale_values_ = CaptureLocaleValues(plat::FormatSettings());

  d_->design.excluded_properties.reset(new TStringList());
  d_->strings_types_.reset(new TStringList());
  for (std::string_view name : kInitialStringsTypes) d_->strings_types_->Add(name);
  d_->design.smart_exclude_props.reset(new TStringList());
  d_->fixed_language_names_.reset(new TStringList());
  d_->extended_translations_.reset(
      new TqlExtendedItems(this, [this] { return UseInheritedData(); }));
  d_->strings.by_id.reset(new TqlStringsCollection(this));
  d_->strings.by_resource_text.reset(new TqlStringsCollection(this));
  // Resource texts found without a translation are pseudo-translated while in test mode.
  d_->strings.by_resource_text->SetPseudoTranslateHook([this](std::string_view first) {
    // An empty string means no pseudo-translation.
    return IsInTestMode(this) ? PseudoTranslate(this, first) : std::string();
  });

  // True only when there is an owner that does not publish a font.
  d_->no_owner_font_ = owner != nullptr && !PublishesFont(owner);

  for (std::string_view name : kInitialExcludedProperties)
    d_->design.excluded_properties->Add(name);
}

TqlCustomLang::~TqlCustomLang() {
  // Loads on other threads stop reading this component's collections before they go.
  TellResourceServiceDestroying(this);
  // The hook captures this, so it is cleared before the component goes.
  d_->strings.by_resource_text->SetPseudoTranslateHook(nullptr);
  // Leaves the dispatcher's list so that the list holds no pointer to this component.
  if (d_->lang_dispatcher_ != nullptr) d_->lang_dispatcher_->UnlinkLangComponent(this);
  // The owned lists are freed by their holders.
}

void TqlCustomLang::Loaded() {
  inherited::Loaded();
  // Suspended or ownerless components skip all of the load-time setup below.
  if (d_->suspended_ || Owner() == nullptr) return;

  UpdateDialogCaptions();
  // With loUseExtCommonStrings, both lists are emptied after the captions are refreshed.
  if (d_->options_.Contains(loUseExtCommonStrings)) {
    DlgsCaptions()->Clear();
    Locales()->Clear();
  }

  // A stored tab delimiter becomes byte 1.
  if (d_->columns.delim == '\t') {
    // The delimiter setting changes first, and then the bytes are rewritten from tab to byte 1.
    SetLangDelim(1);
    ChangeDelimiter('\t', '\x01');
  }

  // Lists that arrive tab-delimited although the delimiter is another byte: every tab becomes the
  // delimiter (through the tab, so existing delimiters stay what they are).
  if (d_->HasTabData()) {
    const char delim = d_->columns.delim;
    // Example: with delimiter ';', the entry "a\tb;c" becomes "a\tb\tc" and then "a;b;c".
    ChangeDelimiter(delim, '\t');
    ChangeDelimiter('\t', delim);
  }

  // Lists of an older format end after the first eleven locale items.
  if (Locales()->Count() == 11) d_->AppendLocaleEntries(11);

  // Linking comes after the lists are normalised, so the dispatcher's settings and any shared file
  // land on the loaded lists.
  if (d_->lang_dispatcher_ != nullptr) d_->lang_dispatcher_->LinkLangComponent(this);
  RemoveExcludedEntries();
  if (IsDesigning()) {
    PadLanguageColumns();
  }
  // At run time only, and after linking.
  if (!IsDesigning()) FillStringCollection(this, d_->strings.by_id.get(), 0);
  // ApplyLanguage runs only for an inherited owner.
  if (d_->is_inherited_owner_) ApplyLanguage();
  TellResourceServiceLoaded(this);
  // Extended items are bound only in the designer, once the owner's components are loaded.
  if (IsDesigning()) d_->LinkExtendedTranslations();
}

bool TqlCustomLang::TPrivate::HasTabData() const {
  auto first_has_tab = [](const TStrings* list) {
    return list->Count() > 0 && list->Strings(0).find('\t') != std::string::npos;
  };
  auto first_has_columns = [this](const TStrings* list) {
    if (list->Count() == 0) return false;
    std::string first = list->Strings(0);
    auto tabs = std::count(first.begin(), first.end(), '\t');
    // Example: with two languages, a caption or hint line counts only with exactly three tabs; for
    // dialog captions and locales, any tab in the first line counts.
    return tabs == columns.num_of_languages + 1;
  };
  return first_has_tab(self_.DlgsCaptions()) || first_has_tab(self_.Locales()) ||
         first_has_columns(self_.Captions()) || first_has_columns(self_.Hints());
}

void TqlCustomLang::TPrivate::AppendLocaleEntries(int first) {
  for (int i = first; i < kLocaleItemCount; ++i) {
    // Each added entry is the item name, the delimiter, the default value and a trailing
    // delimiter, so only column 1 is filled.
    self_.Locales()->Add(std::string(kLocaleItemNames[i]) + columns.delim +
                         default_locale_values_[i] + columns.delim);
  }
}

void TqlCustomLang::Notification(TComponent* component, plat::TOperation operation) {
  inherited::Notification(component, operation);
  // Null and other language components are ignored.
  if (component == nullptr || component->Is<TqlCustomLang>()) return;

  const bool removal = operation == plat::opRemove;
  // Losing the dispatcher clears the pointer and does nothing else.
  if (removal && component == d_->lang_dispatcher_) {
    d_->lang_dispatcher_ = nullptr;
    return;
  }
  if (removal) {
    // A removal also drops the component's name from the do-not-translate list.
    int line = d_->do_not_translate_->IndexOf(component->Name());
    if (line >= 0) d_->do_not_translate_->Delete(line);
  }

  RemoveComponentEntries(Captions(), component, stCaptions, operation);
  RemoveComponentEntries(Hints(), component, stHints, operation);
  RemoveComponentEntries(DisplayLabels(), component, stDisplayLabels, operation);
  RemoveComponentEntries(Fonts(), component, stFonts, operation);
  RemoveComponentEntries(MultiLines(), component, stMultiLines, operation);
  RemoveComponentEntries(OtherStrings(), component, stOtherStrings, operation);
  // Char sets use the fonts' delimiter prefix; smart-excluded properties use the other strings'
  // dotted prefix.
  RemoveComponentEntries(CharSets(), component, stFonts, operation);
  RemoveComponentEntries(Collections(), component, stCollections, operation);
  RemoveComponentEntries(SmartExcludeProps(), component, stOtherStrings, operation);
  if (removal) d_->DeleteExtendedTranslations(component);
}

bool TqlCustomLang::IsStringsType(std::string_view name) {
  // Looked up with IndexOf in the class-name list, which starts with the two initial names.
  return d_->strings_types_->IndexOf(name) >= 0;
}

}  // namespace ql
