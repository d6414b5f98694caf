/*
 * Keeps linked language components in step and, at run time, loads one shared translation file
 * into each component that joins. Two published property tables describe the dispatcher and its
 * test-mode settings to the type system. Each setter stores its value and then repeats it on every
 * linked component in link order. It iterates a snapshot of the list and skips any component that
 * has been unlinked meanwhile. LinkLangComponent is the path a joining component takes, and
 * Notification and UnlinkLangComponent keep the non-owning list current. The reader hooks come
 * from SetSharedFileReaders; without a suitable hook, the file is skipped and the component only
 * receives the active language.
 */
#include "engine/component/lang_dispatcher.h"

#include <algorithm>

#include "engine/component/internal/lang_private.h"
#include "engine/component/lang_component.h"
#include "engine/component/resource_service.h"
#include "engine/component/shared_file_readers.h"
#include "platform/rtl/filenames.h"
#include "platform/rtl/numconv.h"
#include "platform/rtl/text_compare.h"
#include "platform/typinfo/publish.h"

namespace ql {

using plat::TStrings;

namespace {

// Process-wide reader hooks shared by every dispatcher; they are replaced as a whole by
// SetSharedFileReaders and consulted at each run-time link.
TqlSharedFileReaders g_readers;

// Publishes the five test-mode settings to the type system, each paired with the default named
// right after it.
void DescribeTestModeInfo(plat::TTypeBuilder& b) {
  plat::Publish<TTestModeInfo>(b)
      .Property("Active", &TTestModeInfo::Active, &TTestModeInfo::SetActive)
      .Default(false)
      .Property("Kind", &TTestModeInfo::Kind, &TTestModeInfo::SetKind)
      .Default(tmkExpandWidth)
      .Property("ExpandWidthPercent", &TTestModeInfo::ExpandWidthPercent,
                &TTestModeInfo::SetExpandWidthPercent)
      .Default(100)
      .Property("ExpandCharsPercent", &TTestModeInfo::ExpandCharsPercent,
                &TTestModeInfo::SetExpandCharsPercent)
      .Default(100)
      .Property("PaddingChar", &TTestModeInfo::PaddingChar, &TTestModeInfo::SetPaddingChar)
      .Default('*');
}

// ActiveLanguage and NumOfLanguages carry no default, TestMode and TestPercentage are marked not
// stored, and the event is published under the type name TLinkToDispatcherEvent.
void DescribeLangDispatcher(plat::TTypeBuilder& b) {
  plat::Publish<TqlLangDispatcher>(b)
      .Property("ActiveLanguage", &TqlLangDispatcher::ActiveLanguage,
                &TqlLangDispatcher::SetActiveLanguage)
      .NoDefault()
      .Property("NumOfLanguages", &TqlLangDispatcher::NumOfLanguages,
                &TqlLangDispatcher::SetNumOfLanguages)
      .NoDefault()
      .Property("LangNames", &TqlLangDispatcher::LangNames, &TqlLangDispatcher::SetLangNames)
      .Property("Language", &TqlLangDispatcher::Language, &TqlLangDispatcher::SetLanguage)
      .Property("FileName", &TqlLangDispatcher::FileName, &TqlLangDispatcher::SetFileName)
      .Property("OnLinkToDispatcher", &TqlLangDispatcher::OnLinkToDispatcher,
                &TqlLangDispatcher::SetOnLinkToDispatcher)
      .TypeName("TLinkToDispatcherEvent")
      .Property("TestModeInfo", &TqlLangDispatcher::TestModeInfo,
                &TqlLangDispatcher::SetTestModeInfo)
      .Property("TestMode", &TqlLangDispatcher::TestMode, &TqlLangDispatcher::SetTestMode)
      .Stored(false)
      .Property("TestPercentage", &TqlLangDispatcher::TestPercentage,
                &TqlLangDispatcher::SetTestPercentage)
      .Stored(false)
      .Property("UseDefaultLanguage", &TqlLangDispatcher::UseDefaultLanguage,
                &TqlLangDispatcher::SetUseDefaultLanguage)
      .Default(false)
      .Property("DefaultLanguage", &TqlLangDispatcher::DefaultLanguage,
                &TqlLangDispatcher::SetDefaultLanguage)
      .Default(1);
}

}  // namespace

// Copies the hooks by assignment, so only links made afterwards see the new readers.
void SetSharedFileReaders(const TqlSharedFileReaders& readers) {
  g_readers = readers;
}

const TqlSharedFileReaders& SharedFileReaders() {
  return g_readers;
}

plat::TClass TTestModeInfo::StaticClass() {
  return plat::DefineClass<TTestModeInfo>("TTestModeInfo", &DescribeTestModeInfo);
}

// Copies the five settings field by field from another TTestModeInfo; any other kind of source,
// including null, goes to the inherited Assign.
void TTestModeInfo::Assign(plat::TPersistent* source) {
  auto* other = plat::As<TTestModeInfo>(source);
  if (other == nullptr) {
    inherited::Assign(source);
    return;
  }
  active_ = other->active_;
  kind_ = other->kind_;
  expand_width_percent_ = other->expand_width_percent_;
  expand_chars_percent_ = other->expand_chars_percent_;
  padding_char_ = other->padding_char_;
}

plat::TClass TqlLangDispatcher::StaticClass() {
  return plat::DefineClass<TqlLangDispatcher>("TqlLangDispatcher", &DescribeLangDispatcher);
}

// Copies the view into a string because the class helper takes one.
bool IsQLBFileName(std::string_view name) {
  return TqlCustomLang::IsQLBFileName(std::string(name));
}

// Starts with one name, so LangNames and the initial NumOfLanguages of 1 agree.
TqlLangDispatcher::TqlLangDispatcher(plat::TComponent* owner)
    : TComponent(owner),
      lang_names_(new plat::TStringList()),
      test_mode_info_(new TTestModeInfo()) {
  lang_names_->Add("Language N1");
}

TqlLangDispatcher::~TqlLangDispatcher() {
  // Each component's setter unlinks it, so the list shrinks from its end.
  while (!linked_.empty()) {
    TqlCustomLang* component = linked_.back();
    component->SetLangDispatcher(nullptr);
    // A component that did not hold this dispatcher leaves the list all the same.
    if (!linked_.empty() && linked_.back() == component) linked_.pop_back();
  }
}

bool TqlLangDispatcher::IsLinked(const TqlCustomLang* component) const {
  return std::find(linked_.begin(), linked_.end(), component) != linked_.end();
}

void TqlLangDispatcher::LinkLangComponent(TqlCustomLang* component) {
  // Null and duplicates are ignored, so a repeated link neither sends the settings twice nor adds
  // a second entry.
  if (component == nullptr || IsLinked(component)) return;
  linked_.push_back(component);
  // The list is not owning: hearing of the component's removal keeps it free of stale entries,
  // also when the component belongs to another owner.
  FreeNotification(component);
  TellResourceServiceLookupChanged();

  component->SetNumOfLanguages(num_of_languages_);
  component->LangNames()->SetText(lang_names_->Text());
  // Writes the name straight into the component's private data, bypassing SetLanguage, so no name
  // check or language switch runs at this point.
  TqlCustomLang::TPrivate::Of(*component).language_ = language_;

  // In the designer no file is read and OnLinkToDispatcher is not fired.
  if (IsDesigning()) {
    component->SetActiveLanguage(active_language_);
    return;
  }
  const TqlSharedFileReaders& readers = SharedFileReaders();
  // Example: FileName "app.qlb" with only load_text installed is not readable, so the component
  // just receives the active language.
  const bool binary = IsQLBFileName(file_name_);
  const bool readable =
      !file_name_.empty() && plat::FileExists(file_name_) &&
      (binary ? readers.load_binary != nullptr && readers.create_binary_manager != nullptr
              : readers.load_text != nullptr);
  if (readable) {
    ReadSharedFile(component);
  } else {
    component->SetActiveLanguage(active_language_);
  }
  // The file may have given the component the Strings that look-ups by name delegate to.
  TellResourceServiceLookupChanged();
  // Fired for every run-time link, whether or not a file was read.
  if (on_link_) on_link_(this, component);
}

void TqlLangDispatcher::ReadSharedFile(TqlCustomLang* component) {
  const TqlSharedFileReaders& readers = SharedFileReaders();
  // The active language is handed to the component before either reader runs.
  component->StoreActiveLanguage(active_language_);
  if (IsQLBFileName(file_name_)) {
    // The manager is created on the first binary link only and is kept, owned by the dispatcher,
    // for all later ones.
    if (binary_file_manager_ == nullptr) {
      binary_file_manager_.reset(readers.create_binary_manager(this));
    }
    readers.load_binary(component, file_name_);
  } else {
    readers.load_text(component, file_name_);
  }
  // The dispatcher takes what the file held; the other components are not told.
  lang_names_->Assign(component->LangNames());
  num_of_languages_ = component->NumOfLanguages();
}

// Only the first occurrence is erased; the free notification is dropped only once no entry for the
// component remains.
void TqlLangDispatcher::UnlinkLangComponent(TqlCustomLang* component) {
  auto it = std::find(linked_.begin(), linked_.end(), component);
  if (it == linked_.end()) return;
  linked_.erase(it);
  if (!IsLinked(component)) RemoveFreeNotification(component);
  TellResourceServiceLookupChanged();
}

void TqlLangDispatcher::Notification(plat::TComponent* component, plat::TOperation operation) {
  inherited::Notification(component, operation);
  // Only removals matter; other operations reach the inherited handler alone.
  if (operation != plat::opRemove) return;
  // The cast filters out components that are not language components.
  if (auto* lang = plat::As<TqlCustomLang>(component)) UnlinkLangComponent(lang);
}

void TqlLangDispatcher::FollowActiveLanguage() {
  // Range 1..Count; for example, active language 3 with two names leaves Language unchanged.
  if (active_language_ >= 1 && active_language_ <= lang_names_->Count()) {
    language_ = lang_names_->Strings(active_language_ - 1);
  }
}

void TqlLangDispatcher::SetActiveLanguage(int value) {
  active_language_ = value;
  // A copy: a component's language switch may run handlers that link or unlink others.
  const std::vector<TqlCustomLang*> linked = linked_;
  for (TqlCustomLang* component : linked) {
    if (IsLinked(component)) component->SetActiveLanguage(value);
  }
  // While streaming, Language is not derived from the index.
  if (!IsStreaming()) FollowActiveLanguage();
}

// Example: Count 2 and value 4 add "Language N3" and "Language N4"; value 0 or any negative value
// empties LangNames, and the value itself is still stored and passed on.
void TqlLangDispatcher::SetNumOfLanguages(int value) {
  num_of_languages_ = value;
  while (lang_names_->Count() < value) {
    lang_names_->Add("Language N" + plat::IntToStr(lang_names_->Count() + 1));
  }
  while (lang_names_->Count() > value && lang_names_->Count() > 0) {
    lang_names_->Delete(lang_names_->Count() - 1);
  }
  const std::vector<TqlCustomLang*> linked = linked_;
  for (TqlCustomLang* component : linked) {
    if (IsLinked(component)) component->SetNumOfLanguages(value);
  }
}

void TqlLangDispatcher::SetLangNames(TStrings* value) {
  if (value == lang_names_.get()) return;
  lang_names_->Assign(value);
  // Language is updated before the loop, so each component receives the name at the active
  // position of the new list.
  FollowActiveLanguage();
  const std::vector<TqlCustomLang*> linked = linked_;
  for (TqlCustomLang* component : linked) {
    if (!IsLinked(component)) continue;
    component->LangNames()->Assign(lang_names_.get());
    component->SetLanguage(language_);
  }
  // Runs after the loop, so every component's count is set again to match the copied names.
  SetNumOfLanguages(std::max(lang_names_->Count(), 1));
}

void TqlLangDispatcher::SetLanguage(const std::string& value) {
  // An unchanged name returns before the check.
  if (value == language_) return;
  // An empty LangNames accepts any name.
  if (lang_names_->Count() > 0 && lang_names_->IndexOf(value) < 0) {
    throw ELanguageError("Language name shall be included in LangNames property!");
  }
  language_ = value;
  // While streaming, only the name is kept and no switch happens.
  if (IsStreaming()) return;
  const int index = lang_names_->IndexOf(value);
  // Example: with names {"English","German"}, value "German" gives index 1 and ActiveLanguage 2,
  // which also reaches every linked component.
  if (index >= 0) SetActiveLanguage(index + 1);
}

void TqlLangDispatcher::SetTestModeInfo(TTestModeInfo* value) {
  if (value != nullptr && value != test_mode_info_.get()) test_mode_info_->Assign(value);
}

void TqlLangDispatcher::SetUseDefaultLanguage(bool value) {
  // The same value returns early, so components are not told again.
  if (value == use_default_language_) return;
  use_default_language_ = value;
  const std::vector<TqlCustomLang*> linked = linked_;
  for (TqlCustomLang* component : linked) {
    if (IsLinked(component)) component->SetUseDefaultLanguage(value);
  }
}

void TqlLangDispatcher::SetDefaultLanguage(int value) {
  // Bounds use the dispatcher's own count; for example, with 3 languages the values 0 and 4 are
  // dropped silently.
  if (value < 1 || value > num_of_languages_ || value == default_language_) return;
  default_language_ = value;
  const std::vector<TqlCustomLang*> linked = linked_;
  for (TqlCustomLang* component : linked) {
    if (IsLinked(component)) component->SetDefaultLanguage(value);
  }
}

}  // namespace ql
