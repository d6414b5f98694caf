// Construction, loading, removal notifications and destruction of the language component.
#include <algorithm>
#include <string>

#include "engine/component/lang_component.h"
#include "engine/dialogs/dialog_captions.h"
#include "engine/dispatcher/lang_dispatcher.h"
#include "engine/dispatcher/test_mode.h"
#include "engine/extended/extended_items.h"
#include "engine/resources/resource_redirect.h"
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
  if (owner != nullptr) {
    for (int i = 0; i < owner->ComponentCount(); ++i) {
      if (owner->Components(i)->Is<TqlCustomLang>()) {
        throw plat::Exception("Only one TqlCustomLang component per Form/DataModule allowed!");
      }
    }
  }
  return owner;
}

// Property names whose values are never captured by default ("HelpKeyword" is listed twice).
constexpr std::string_view kDefaultExcludedProperties[] = {"Category",
                                                           "SecondaryShortCuts",
                                                           "HelpKeyword",
                                                           "InitialDir",
                                                           "HelpKeyword",
                                                           "ActivePage",
                                                           "ImeName",
                                                           "DefaultExt",
                                                           "FileName",
                                                           "FieldName",
                                                           "PickList",
                                                           "DisplayFormat",
                                                           "EditMask",
                                                           "KeyList",
                                                           "LookupDisplayFields",
                                                           "DropDownSpecRow",
                                                           "TableName",
                                                           "DatabaseName",
                                                           "IndexName",
                                                           "MasterFields"};

}  // namespace

TqlCustomLang::TqlCustomLang(TComponent* owner) : TComponent(RefuseSecondLang(owner)) {
  version_ = std::string(kLangVersion);

  for (int kind = 0; kind < kStringsTypeCount; ++kind) {
    if (kind != stListView_TreeView_Items) lists_[kind].reset(new TStringList());
  }
  do_not_translate_.reset(new TStringList());

  lang_names_.reset(new TStringList());
  lang_names_->Add("Language N1");
  language_ = lang_names_->Strings(0);

  const auto& values = BaseDialogCaptionValues();
  for (int i = 0; i < kBaseDialogCaptionCount; ++i) {
    DlgsCaptions()->Add(DialogCaptionIdent(kBaseDialogCaptions[i].engine_text) + lang_delim_ +
                        values[i] + lang_delim_);
  }

  default_locale_values_ = CaptureLocaleValues(plat::FormatSettings());

  excluded_properties_.reset(new TStringList());
  strings_types_.reset(new TStringList());
  strings_types_->Add("TIB_STRINGLIST");
  strings_types_->Add("TSTRINGLIST");
  smart_exclude_props_.reset(new TStringList());
  fixed_language_names_.reset(new TStringList());
  extended_translations_.reset(new TqlExtendedItems(this));
  strings_by_id_.reset(new TqlStringsCollection(this));
  strings_by_resource_text_.reset(new TqlStringsCollection(this));
  // Resource texts found without a translation are pseudo-translated while in test mode.
  strings_by_resource_text_->SetPseudoTranslateHook([this](std::string_view first) {
    return IsInTestMode(this) ? PseudoTranslate(this, first) : std::string();
  });

  no_owner_font_ = owner != nullptr && !PublishesFont(owner);

  for (std::string_view name : kDefaultExcludedProperties) excluded_properties_->Add(name);
}

TqlCustomLang::~TqlCustomLang() {
  // Loads on other threads stop reading this component's collections before they go.
  StopServingResourceStrings(this);
  strings_by_resource_text_->SetPseudoTranslateHook(nullptr);
  if (lang_dispatcher_ != nullptr) lang_dispatcher_->UnlinkLangComponent(this);
  // The owned lists are freed by their holders.
}

void TqlCustomLang::Loaded() {
  inherited::Loaded();
  if (suspended_ || Owner() == nullptr) return;

  UpdateDialogCaptions();
  if (options_.Contains(loUseExtCommonStrings)) {
    DlgsCaptions()->Clear();
    Locales()->Clear();
  }

  // A stored tab delimiter becomes byte 1.
  if (lang_delim_ == '\t') {
    SetLangDelim(1);
    ChangeDelimiter('\t', '\x01');
  }

  // Lists that arrive tab-delimited although the delimiter is another byte: every tab becomes the
  // delimiter (through the tab, so existing delimiters stay what they are).
  if (HasTabData()) {
    const char delim = lang_delim_;
    ChangeDelimiter(delim, '\t');
    ChangeDelimiter('\t', delim);
  }

  // Lists of an older format end after the first eleven locale items.
  if (Locales()->Count() == 11) AppendLocaleEntries(11);

  if (lang_dispatcher_ != nullptr) lang_dispatcher_->LinkLangComponent(this);
  RemoveExcludedEntries();
  if (IsDesigning()) {
    PadLanguageColumns();
  }
  if (!IsDesigning()) FillStringCollection(this, strings_by_id_.get(), 0);
  if (is_inherited_owner_) ApplyLanguage();
  ServeResourceStringsIfEligible(this);
  if (IsDesigning()) LinkExtendedTranslations();
}

bool TqlCustomLang::HasTabData() const {
  auto first_has_tab = [](const TStrings* list) {
    return list->Count() > 0 && list->Strings(0).find('\t') != std::string::npos;
  };
  auto first_has_columns = [this](const TStrings* list) {
    if (list->Count() == 0) return false;
    std::string first = list->Strings(0);
    auto tabs = std::count(first.begin(), first.end(), '\t');
    return tabs == num_of_languages_ + 1;
  };
  return first_has_tab(DlgsCaptions()) || first_has_tab(Locales()) ||
         first_has_columns(Captions()) || first_has_columns(Hints());
}

void TqlCustomLang::AppendLocaleEntries(int first) {
  for (int i = first; i < kLocaleItemCount; ++i) {
    Locales()->Add(std::string(kLocaleItemNames[i]) + lang_delim_ + default_locale_values_[i] +
                   lang_delim_);
  }
}

void TqlCustomLang::Notification(TComponent* component, plat::TOperation operation) {
  inherited::Notification(component, operation);
  if (component == nullptr || component->Is<TqlCustomLang>()) return;

  const bool removal = operation == plat::opRemove;
  if (removal && component == lang_dispatcher_) {
    lang_dispatcher_ = nullptr;
    return;
  }
  if (removal) {
    int line = do_not_translate_->IndexOf(component->Name());
    if (line >= 0) do_not_translate_->Delete(line);
  }

  RemoveComponentEntries(Captions(), component, stCaptions, operation);
  RemoveComponentEntries(Hints(), component, stHints, operation);
  RemoveComponentEntries(DisplayLabels(), component, stDisplayLabels, operation);
  RemoveComponentEntries(Fonts(), component, stFonts, operation);
  RemoveComponentEntries(MultiLines(), component, stMultiLines, operation);
  RemoveComponentEntries(OtherStrings(), component, stOtherStrings, operation);
  RemoveComponentEntries(CharSets(), component, stFonts, operation);
  RemoveComponentEntries(Collections(), component, stCollections, operation);
  RemoveComponentEntries(SmartExcludeProps(), component, stOtherStrings, operation);
  if (removal) DeleteExtendedTranslations(component);
}

bool TqlCustomLang::IsStringsType(std::string_view name) {
  return strings_types_->IndexOf(name) >= 0;
}

}  // namespace ql
