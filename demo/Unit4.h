// The second demo's second child window: a small settings form with its own language component.
#pragma once

#include "engine/component/lang_component.h"
#include "platform/controls/form.h"

class TForm4 : public plat::TForm {
  QL_CLASS(TForm4, plat::TForm)

 public:
  explicit TForm4(plat::TComponent* owner) : plat::TForm(owner) {}

  // Published component, set when the form resource is read.
  ql::TqlLang* qlLang1 = nullptr;
};

extern TForm4* Form4;
