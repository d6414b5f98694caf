// A window built in code with the controls the apply walk meets: labels, a button, a list box, a
// wide-caption label, a sorted list holder and a grid, plus a language component with two or more
// languages.
#pragma once

#include <string>

#include "engine/component/lang_component.h"
#include "platform/controls/list_controls.h"
#include "platform/controls/std_controls.h"
#include "tests/engine/apply_window_classes.h"
#include "tests/engine/engine_fixture.h"

namespace ql::engine_test {

class ApplyTest : public EngineTest {
 protected:
  using TApplyWindow = apply_window::TApplyWindow;

  void SetUp() override {
    apply_window::RegisterApplyWindowClasses();
    window->SetName("Window1");
    window->SetCaption("Window");
    window->Font()->SetName("Tahoma");
    label = Add<plat::TLabel>("Label1");
    label->SetCaption("Name");
    button = Add<plat::TButton>("Button1");
    button->SetCaption("OK");
    list_box = Add<plat::TListBox>("ListBox1");
    wide = Add<apply_window::TWideLabel>("Wide1");
    holder = new apply_window::TSortedHolder(window.get());
    holder->SetName("Holder1");
    grid = new apply_window::TColumnsGrid(window.get());
    grid->SetName("Grid1");
    lang->SetNumOfLanguages(3);
  }

  template <class T>
  T* Add(const std::string& name) {
    T* control = new T(window.get());
    control->SetName(name);
    control->SetParent(window.get());
    return control;
  }

  plat::Owned<TApplyWindow> window{new TApplyWindow(nullptr)};
  TqlLang* lang = new TqlLang(window.get());
  plat::TLabel* label = nullptr;
  plat::TButton* button = nullptr;
  plat::TListBox* list_box = nullptr;
  apply_window::TWideLabel* wide = nullptr;
  apply_window::TSortedHolder* holder = nullptr;
  apply_window::TColumnsGrid* grid = nullptr;
};

}  // namespace ql::engine_test
