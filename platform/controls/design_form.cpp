#include "platform/controls/design_form.h"

#include <map>
#include <memory>
#include <mutex>

#include "platform/rtl/exception.h"
#include "platform/rtl/strutils.h"
#include "platform/streaming/component_streams.h"

namespace plat {

TClass TDesignForm::StaticClass() {
  return DefineClass<TDesignForm>("TDesignForm");
}

TDesignForm::TDesignForm(TComponent* owner, TClass design_class)
    : TForm(owner), design_class_(design_class) {
  SetDesigning(true);
}

TClass TDesignForm::DesignClass(std::string_view class_name) {
  if (!IsValidIdent(class_name)) {
    throw EInvalidOperation("'" + std::string(class_name) + "' is not a valid class name");
  }
  static std::mutex lock;
  static std::map<std::string, std::unique_ptr<TClassInfo>, std::less<>> classes;
  std::lock_guard guard(lock);
  auto it = classes.find(class_name);
  if (it == classes.end()) {
    // No factory: a designed class is never created by the reader, only read into.
    auto info = std::make_unique<TClassInfo>(std::string(class_name), TDesignForm::StaticClass(),
                                             nullptr, nullptr);
    it = classes.emplace(std::string(class_name), std::move(info)).first;
  }
  return it->second.get();
}

void TDesignForm::ValidateRename(TComponent* component, std::string_view current_name,
                                 std::string_view new_name) {
  inherited::ValidateRename(component, current_name, new_name);
  // Insertions and removals pass an empty name on one side: they are not renames.
  if (current_name.empty() || new_name.empty() || current_name == new_name) return;
  // A rename of the form itself comes here without a component (the form has no owner).
  TComponent* renamed = component != nullptr ? component : this;
  if (renamed != this && renamed->Owner() != this) return;
  if (on_rename_) on_rename_(renamed, current_name, new_name);
  // The designed class follows the form's name: Form1 of TForm1 renamed MainForm is a TMainForm.
  if (renamed == this && ClassName() == "T" + std::string(current_name)) {
    design_class_ = DesignClass("T" + std::string(new_name));
  }
}

TDesignForm* ReadDesignForm(TStream& stream) {
  std::string class_name;
  std::string name;
  PeekRootComponent(stream, class_name, name);
  Owned<TDesignForm> form(new TDesignForm(nullptr, TDesignForm::DesignClass(class_name)));
  form->SetName(name);
  ReadComponentForDesign(stream, form.get());
  return form.release();
}

}  // namespace plat
