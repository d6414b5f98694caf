// A manual program: one window with a form placement storage (key
// Software\placement_demo\Main of the current user), to try on a display or under Xvfb. Move and
// resize the window, press Enter to maximize or restore it (bare Xvfb has no window manager to do
// it), Escape to close; started again, the window comes back where and how it was left. The label
// shows the form's placement as the form knows it.
#include <string>

#include "engine/placement/form_storage.h"
#include "engine/unit.h"
#include "platform/classes/class_registry.h"
#include "platform/controls/application.h"
#include "platform/controls/form.h"
#include "platform/controls/std_controls.h"
#include "platform/controls/unit.h"
#include "platform/qt/unit.h"
#include "platform/streaming/form_resource.h"
#include "platform/streaming/form_text.h"

namespace {

constexpr const char* kFormText = R"(object PlacementDemo: TPlacementDemo
  Left = 120
  Top = 90
  Width = 360
  Height = 220
  Caption = 'Placement demo'
  Color = clBtnFace
  KeyPreview = True
  object Info: TLabel
    Left = 16
    Top = 16
    Width = 320
    Height = 60
    Caption = 'Move me, resize me, Enter maximizes, Esc closes'
  end
  object FormStorage1: TqlFormStorage
    SubKey = 'Software\placement_demo\Main'
  end
end
)";

class TPlacementDemo : public plat::TForm {
  QL_CLASS(TPlacementDemo, plat::TForm)

 public:
  explicit TPlacementDemo(plat::TComponent* owner) : TForm(owner) {
    OnKeyDown = [this](plat::TObject*, uint16_t& key, plat::TShiftState) {
      if (key == plat::VK_RETURN) {
        SetWindowState(WindowState() == plat::wsMaximized ? plat::wsNormal : plat::wsMaximized);
        key = 0;
      } else if (key == plat::VK_ESCAPE) {
        Close();
        key = 0;
      }
    };
    OnResize = [this](plat::TObject*) { ShowPlacement(); };
    OnShow = [this](plat::TObject*) { ShowPlacement(); };
  }

 private:
  void ShowPlacement() {
    auto* info = plat::As<plat::TLabel>(FindComponent("Info"));
    if (info == nullptr) return;
    static constexpr const char* kStates[] = {"normal", "minimized", "maximized"};
    info->SetCaption("Left " + std::to_string(Left()) + ", top " + std::to_string(Top()) + ", " +
                     std::to_string(Width()) + " x " + std::to_string(Height()) + ", " +
                     kStates[WindowState()] + ". Enter maximizes, Esc closes.");
  }
};
plat::TClass TPlacementDemo::StaticClass() {
  return plat::DefineClass<TPlacementDemo>("TPlacementDemo");
}

}  // namespace

int main(int argc, char** argv) {
  ql::StartEngineUnits([&] { plat::InitializeQtUnit(&argc, argv); });
  plat::RegisterFormResource("TPlacementDemo", plat::ObjectTextToBinary(kFormText));
  plat::RegisterClass(TPlacementDemo::StaticClass());

  plat::Application->Initialize();
  TPlacementDemo* form = nullptr;
  plat::Application->CreateForm(form);
  plat::Application->Run();
  // The form, and with it its placement storage, goes with the application.
  plat::FinalizeControlsUnit();
  plat::FinalizeQtUnit();
  return 0;
}
