#include "tools/qlpack/pack_inputs.h"

#include "engine/component/lang_component.h"
#include "engine/files/batch_loading.h"
#include "engine/files/text_file_format.h"
#include "engine/files/text_file_model.h"
#include "engine/files/text_file_model_loading.h"
#include "platform/controls/design_form.h"
#include "platform/rtl/exception.h"
#include "tools/common/file_windows.h"
#include "tools/common/form_language_component.h"

namespace qlpack {

TPackSet::TPackSet() = default;

TPackSet::~TPackSet() {
  manager_.ClearStoredComponents();
  for (plat::TComponent* holder : holders_) plat::TObject::Free(holder);
}

void TPackSet::AddForm(const std::string& source, std::string_view form_text) {
  const qltools::TFormLanguageComponent form =
      qltools::FindFormLanguageComponent(source, form_text);
  // The component is read under a holder of its own, as stored.
  plat::Owned<plat::TComponent> holder(new plat::TComponent(nullptr));
  ql::TqlCustomLang* lang = qltools::ReadFormLanguageComponent(source, form, holder.get());
  holders_.push_back(holder.release());
  manager_.AddStoredComponent(form.window_class, lang);
}

void TPackSet::AddTextFile(const std::string& source, std::string_view file_text) {
  // Read once; each window takes its own keys from the model.
  const ql::TTextFileModel file(file_text);
  const std::vector<std::string>& classes = file.Windows();
  if (classes.empty()) qltools::RefuseWindowlessInput(source, qltools::TInputKind::kTextFile);
  for (const std::string& window_class : classes) {
    // The holder reports the window's class and is named as the window's component, so the
    // reader takes that window's keys under either name.
    plat::Owned<plat::TComponent> holder(
        new plat::TDesignForm(nullptr, plat::TDesignForm::DesignClass(window_class)));
    holder->SetName(ql::WindowComponentName(window_class));
    auto* lang = new ql::TqlLang(holder.get());
    // Batch loading skips the pruning (the holder has none of the window's components), the
    // string collections and the apply: the lists stay as the file holds them.
    ql::SetBatchLoading(*lang, true);
    for (int k = 0; k < ql::kStringsTypeCount; ++k) {
      const auto kind = static_cast<ql::TStringsType>(k);
      if (lang->GetTranslationList(kind) == nullptr) continue;
      if (ql::LoadKindFromTextModel(*lang, kind, file, true) < 0) {
        throw plat::Exception(source + ": the " + std::string(ql::text_file::KindSection(kind)) +
                              " of the window " + window_class + " cannot be read");
      }
    }
    ql::LoadExtendedFromTextModel(*lang, file, true);
    ql::SetBatchLoading(*lang, false);
    for (const std::string& name : file.FixedLanguageNames()) AddFixedLanguage(name);
    holders_.push_back(holder.release());
    manager_.AddStoredComponent(window_class, lang);
  }
}

void TPackSet::AddFixedLanguage(const std::string& name) {
  manager_.FixedLanguageNames()->Add(name);
}

int TPackSet::Count() const {
  return manager_.StoredCount();
}

std::vector<std::string> TPackSet::WindowClasses() const {
  std::vector<std::string> names;
  for (int i = 0; i < manager_.OwnerClassNames()->Count(); ++i) {
    names.push_back(manager_.OwnerClassNames()->Strings(i));
  }
  return names;
}

void TPackSet::SaveToFile(const std::string& file_name) {
  manager_.SaveToFile(file_name);
}

}  // namespace qlpack
