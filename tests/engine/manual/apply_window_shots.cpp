// A manual program: reads the engine's apply test window from its text form, shows it, and
// writes its picture in each language (English, German, Russian) to <dir>/apply_window_<n>.png.
// Run it on a display, under Xvfb, or with QT_QPA_PLATFORM=offscreen.
#include <iostream>
#include <string>

#include "engine/component/lang_component.h"
#include "engine/unit.h"
#include "form_resources_apply_window_shots.h"
#include "platform/controls/application.h"
#include "platform/controls/list_controls.h"
#include "platform/controls/unit.h"
#include "platform/qt/unit.h"
#include "platform/streaming/form_reading.h"
#include "tests/engine/apply_window_classes.h"

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : ".";
  ql::StartEngineUnits([&] { plat::InitializeQtUnit(&argc, argv); });
  RegisterFormResources_apply_window_shots();
  ql::apply_window::RegisterApplyWindowClasses();

  int failures = 0;
  {
    plat::Owned<ql::apply_window::TApplyWindow> window(
        plat::CastTo<ql::apply_window::TApplyWindow>(plat::CreateComponentFromResources(
            ql::apply_window::TApplyWindow::StaticClass(), nullptr)));
    auto* lang = plat::CastTo<ql::TqlLang>(window->FindComponent("Lang1"));
    plat::CastTo<plat::TListBox>(window->FindComponent("ColorsList"))->SetItemIndex(1);
    window->Show();
    plat::Application->ProcessMessages();
    for (int language : {1, 2, 3}) {
      lang->SetActiveLanguage(language);
      plat::Application->ProcessMessages();
      const std::string png = dir + "/apply_window_" + std::to_string(language) + ".png";
      const bool saved = window->SaveToPng(png);
      if (!saved) ++failures;
      std::cout << (saved ? "wrote " : "could not write ") << png << " (" << lang->Language() << ")"
                << std::endl;
    }
    window->Hide();
  }
  plat::FinalizeControlsUnit();
  plat::FinalizeQtUnit();
  return failures == 0 ? 0 : 1;
}
