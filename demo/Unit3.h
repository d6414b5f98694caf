// The second demo's first child window: a small customer form with its own language component.
#pragma once

#include "engine/component/lang_component.h"
#include "platform/controls/form.h"

class TForm3 : public plat::TForm {
  QL_CLASS(TForm3, plat::TForm)

 public:
  explicit TForm3(plat::TComponent* owner) : plat::TForm(owner) {}

  // Published component, set when the form resource is read.
  ql::TqlLang* qlLang1 = nullptr;
};

extern TForm3* Form3;
