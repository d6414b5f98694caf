// TqlLangDispatcher: a non-visual component that keeps any number of language components (one per
// window, normally) in step: the same number of languages, language names, active language and
// default-language settings, each change passed on in the order the components linked. At run time
// it also hands every joining component its translations from one shared translation file, text
// or binary. It carries the test-mode settings, and its linked components are where a language
// component looks for dialog captions, locales and strings shared with the other windows.
//
// References both ways are not owning: a language component leaves the list when it is destroyed,
// when its LangDispatcher changes or when the dispatcher hears of its removal; destroying the
// dispatcher first clears the LangDispatcher of every linked component.
#pragma once

#include <string>
#include <vector>

#include "engine/component/test_mode.h"
#include "platform/classes/component.h"
#include "platform/classes/event.h"
#include "platform/classes/strings.h"

namespace ql {

class TqlCustomLang;

// Fired after a language component has linked at run time: (dispatcher, component).
using TLinkToDispatcherEvent = plat::TEvent<plat::TObject*, TqlCustomLang*>;

class TqlLangDispatcher : public plat::TComponent {
  QL_CLASS(TqlLangDispatcher, plat::TComponent)

 public:
  // One language named "Language N1", active language 1, nothing linked.
  explicit TqlLangDispatcher(plat::TComponent* owner);
  // Clears the LangDispatcher of every linked component, last linked first.
  ~TqlLangDispatcher() override;

  // Takes the component into the list (once) and brings it in step: number of languages, names,
  // language name, and then, in the designer, the active language; at run time, when FileName
  // names an existing file, the file's translations (".QLB" in any case: the binary reader through
  // one shared manager; otherwise the text reader, all kinds) after which the dispatcher takes the
  // component's names and number of languages; else the active language. Then OnLinkToDispatcher
  // (run time only). An error of a file reader passes to the caller; the component stays linked.
  void LinkLangComponent(TqlCustomLang* component);
  // Removes the first occurrence of component from the list; nothing when it is not there.
  void UnlinkLangComponent(TqlCustomLang* component);
  // A removed language component is unlinked.
  void Notification(plat::TComponent* component, plat::TOperation operation) override;

  int LinkedLangCount() const { return static_cast<int>(linked_.size()); }
  // Index 0 .. LinkedLangCount() - 1, in link order.
  TqlCustomLang* LinkedLang(int index) const { return linked_.at(static_cast<size_t>(index)); }
  bool IsLinked(const TqlCustomLang* component) const;

  int ActiveLanguage() const { return active_language_; }
  // Stores value unchecked and sets every linked component's ActiveLanguage, in link order; an
  // out-of-range value raises from the first component that refuses it (earlier ones switched,
  // Language not updated). Outside streaming Language becomes name number value when it exists.
  void SetActiveLanguage(int value);
  int NumOfLanguages() const { return num_of_languages_; }
  // Stores value, grows LangNames with "Language N<k>" lines or cuts its last lines, and passes
  // value to every linked component.
  void SetNumOfLanguages(int value);
  plat::TStrings* LangNames() const { return lang_names_.get(); }
  // Unless value is the own list: copies it, follows with Language, hands the names and the
  // language name to every linked component, then sets NumOfLanguages to the count (1 when
  // empty, which puts "Language N1" back).
  void SetLangNames(plat::TStrings* value);
  const std::string& Language() const { return language_; }
  // A name not among a non-empty LangNames (case ignored) raises ELanguageError "Language name
  // shall be included in LangNames property!" and changes nothing, also while streaming.
  // Otherwise stores it and, outside streaming, switches to its position.
  void SetLanguage(const std::string& value);
  const std::string& FileName() const { return file_name_; }
  // Stored only; the file is read when components link.
  void SetFileName(const std::string& value) { file_name_ = value; }
  const TLinkToDispatcherEvent& OnLinkToDispatcher() const { return on_link_; }
  void SetOnLinkToDispatcher(TLinkToDispatcherEvent value) { on_link_ = std::move(value); }
  TTestModeInfo* TestModeInfo() const { return test_mode_info_.get(); }
  // Copies the settings of value into the owned object (never exchanged); null changes nothing.
  void SetTestModeInfo(TTestModeInfo* value);
  // Accepted when read and never written; nothing uses them.
  bool TestMode() const { return test_mode_; }
  void SetTestMode(bool value) { test_mode_ = value; }
  int TestPercentage() const { return test_percentage_; }
  void SetTestPercentage(int value) { test_percentage_ = value; }
  bool UseDefaultLanguage() const { return use_default_language_; }
  // A changed value is stored and passed to every linked component.
  void SetUseDefaultLanguage(bool value);
  int DefaultLanguage() const { return default_language_; }
  // Ignored unless 1 <= value <= NumOfLanguages and changed; else stored and passed on.
  void SetDefaultLanguage(int value);

  // The binary file manager shared by the linked components; null until a ".QLB" file is linked.
  plat::TObject* BinaryFileManager() const { return binary_file_manager_.get(); }

  bool IsStreaming() const { return ComponentState().Contains(plat::csLoading); }
  bool IsDesigning() const { return ComponentState().Contains(plat::csDesigning); }

 private:
  // Stores the name at position active language when there is one.
  void FollowActiveLanguage();
  void ReadSharedFile(TqlCustomLang* component);

  std::vector<TqlCustomLang*> linked_;
  int active_language_ = 1;
  int num_of_languages_ = 1;
  std::string language_;
  plat::Owned<plat::TStringList> lang_names_;
  std::string file_name_;
  TLinkToDispatcherEvent on_link_;
  plat::Owned<plat::TObject> binary_file_manager_;
  bool test_mode_ = false;
  int test_percentage_ = 0;
  plat::Owned<TTestModeInfo> test_mode_info_;
  bool use_default_language_ = false;
  int default_language_ = 1;
};

// TqlCustomLang::IsQLBFileName for a view.
bool IsQLBFileName(std::string_view name);

}  // namespace ql
