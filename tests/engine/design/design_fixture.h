// A window being designed: "Form1" of class TForm1 with a language component of two languages
// ("English", "German"), and helpers to put controls on it.
#pragma once

#include <string>
#include <type_traits>

#include "engine/component/lang_component.h"
#include "platform/controls/form.h"
#include "platform/controls/std_controls.h"
#include "tests/engine/engine_fixture.h"

namespace ql::engine_test {

class TForm1 : public plat::TForm {
  QL_CLASS(TForm1, plat::TForm)

 public:
  explicit TForm1(plat::TComponent* owner) : plat::TForm(owner) {}
};
inline plat::TClass TForm1::StaticClass() {
  return plat::DefineClass<TForm1>("TForm1");
}

class DesignTest : public EngineTest {
 protected:
  void SetUp() override {
    form->SetName("Form1");
    form->SetCaption("Form1");
    form->Font()->SetName("Tahoma");
    lang->SetName("qlLang1");
    plat::TStringList names;
    names.Add("English");
    names.Add("German");
    lang->SetLangNames(&names);
    form->SetDesigning(true);
  }

  template <class T>
  T* Add(const std::string& name) {
    T* control = new T(form.get());
    control->SetName(name);
    if constexpr (std::is_base_of_v<plat::TControl, T>) control->SetParent(form.get());
    return control;
  }

  plat::Owned<TForm1> form{new TForm1(nullptr)};
  TqlLang* lang = new TqlLang(form.get());
};

}  // namespace ql::engine_test
