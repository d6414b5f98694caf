// The demo program: starts the units, creates the main window from its form resource and runs the
// message loop. With "--tour <dir>" it runs a short scripted tour instead (meant for Qt's offscreen
// platform): the window and both buttons' dialogs in each language, written as PNG pictures to
// <dir>, each step printed. With "--qlb <file>" the window first loads its translations from that
// binary translation file (as made by qlpack), so that the file's texts are what it shows.
// "--save-translations <file>" writes the window's translations to a
// text translation file and ends; "--load-translations <file>" reads one at start and applies it.
// "--exit-when-shown" shows the window, handles the events that showing it queued and ends: the
// start-up measurement (bench/startup/run_startup.sh) times the program to its first shown window.
#include <iostream>
#include <string>
#include <string_view>

#include "combo/unit.h"
#include "demo/Unit1.h"
#include "demo/start_up.h"
#include "demo/translation_file_options.h"
#include "engine/unit.h"
#include "form_resources_demo.h"
#include "platform/classes/class_registry.h"
#include "platform/controls/application.h"
#include "platform/controls/unit.h"
#include "platform/qt/unit.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/exception.h"

namespace {

// Texts of the platform are ANSI; the console gets UTF-8.
std::string Shown(std::string_view ansi) {
  return plat::AnsiToUtf8(ansi);
}

// Clicks button; the modal-form hook writes the dialog it shows to <dir>/<name>.png, prints its
// title and button captions, and closes it. Returns false when the picture could not be written.
bool TourDialog(plat::TButton* button, const std::string& dir, const std::string& name) {
  bool saved = false;
  auto old = plat::SetModalFormHook([&](plat::TCustomForm& dialog) {
    std::cout << "  dialog \"" << Shown(dialog.Caption()) << "\":";
    // The platform names its Yes-to-all button "YesToAll", the translated dialog "Yes_To_All".
    for (std::string_view name : {"No", "OK", "Cancel", "YesToAll", "Yes_To_All"}) {
      if (auto* control = plat::As<plat::TButton>(dialog.FindComponent(std::string(name)))) {
        std::cout << " [" << Shown(control->Caption()) << (control->Default() ? ", default" : "")
                  << (control->Cancel() ? ", cancel" : "") << "]";
      }
    }
    if (auto* message = plat::As<plat::TControl>(dialog.FindComponent("Message")))
      std::cout << " message \"" << Shown(message->Caption()) << "\"";
    std::cout << std::endl;
    const std::string png = dir + "/" + name + ".png";
    saved = dialog.SaveToPng(png);
    std::cout << "  " << (saved ? "wrote " : "could not write ") << png << std::endl;
    dialog.SetModalResult(plat::mrOk);
  });
  button->Click();
  plat::SetModalFormHook(std::move(old));
  return saved;
}

bool TourWindow(const std::string& dir, const std::string& name) {
  plat::Application->ProcessMessages();
  const std::string png = dir + "/" + name + ".png";
  const bool saved = Form1->SaveToPng(png);
  std::cout << "  " << (saved ? "wrote " : "could not write ") << png << std::endl;
  return saved;
}

// The scripted tour: English, then German picked in the combo box as a user would.
int RunTour(const std::string& dir) {
  int failures = 0;
  Form1->Show();
  const char* languages[] = {"English", "German"};
  for (int item = 0; item < 2; ++item) {
    if (item > 0) {
      std::cout << "pick \"" << languages[item] << "\" in the language combo box" << std::endl;
      Form1->qlLangCombo1->SetItemIndex(item);
      Form1->qlLangCombo1->Change();
    }
    const std::string suffix = std::to_string(item + 1);
    std::cout << "window in " << Form1->qlLang1->Language() << " (title \""
              << Shown(Form1->Caption()) << "\")" << std::endl;
    if (!TourWindow(dir, "demo_window_" + suffix)) ++failures;
    for (plat::TButton* button : {Form1->Button1, Form1->Button2}) {
      std::cout << "click \"" << Shown(button->Caption()) << "\"" << std::endl;
      const std::string name = button == Form1->Button1 ? "button1" : "button2";
      if (!TourDialog(button, dir, "demo_" + name + "_dialog_" + suffix)) ++failures;
    }
  }
  Form1->Hide();
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string tour_dir;
  std::string qlb_file;
  bool tour = false;
  bool exit_when_shown = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--exit-when-shown") {
      exit_when_shown = true;
    } else if (std::string_view(argv[i]) == "--tour") {
      tour = true;
      tour_dir = i + 1 < argc ? argv[i + 1] : ".";
    } else if (std::string_view(argv[i]) == "--qlb") {
      if (i + 1 >= argc) {
        std::cerr << "Project1: --qlb needs a binary translation file\n";
        return 2;
      }
      qlb_file = argv[++i];
    }
  }

  const TranslationFileOptions file_options = ParseTranslationFileOptions(argc, argv);
  if (!file_options.error.empty()) {
    std::cerr << "Project1: " << file_options.error << std::endl;
    return 2;
  }
  if (!PrepareWindowSystem(!tour && !exit_when_shown && file_options.save_file.empty(), "Project1",
                           std::cerr)) {
    return 1;
  }
  if (tour && !MakeTourFolder(tour_dir, "Project1", std::cerr)) return 1;

  ql::StartEngineUnits([&] { plat::InitializeQtUnit(&argc, argv); });
  ql::InitializeLangComboUnit();

  RegisterUnit1ResourceStrings();
  RegisterFormResources_demo();
  plat::RegisterClass(TForm1::StaticClass());

  plat::Application->Initialize();
  plat::Application->CreateForm(Form1);
  if (!qlb_file.empty()) {
    try {
      Form1->qlLang1->LoadFromQLBFile(qlb_file);
    } catch (const plat::Exception& e) {
      std::cerr << "Project1: " << e.Message() << "\n";
      plat::FinalizeControlsUnit();
      plat::FinalizeQtUnit();
      return 1;
    }
  }
  int result = 0;
  if (!file_options.load_file.empty() &&
      !LoadWindowTranslations(Form1, file_options.load_file, std::cerr)) {
    result = 1;
  } else if (!file_options.save_file.empty()) {
    if (SaveWindowTranslations(Form1, file_options.save_file, std::cerr)) {
      std::cout << "wrote " << file_options.save_file << std::endl;
    } else {
      result = 1;
    }
  } else if (tour) {
    result = RunTour(tour_dir);
  } else if (exit_when_shown) {
    Form1->Show();
    plat::Application->ProcessMessages();
  } else {
    plat::Application->Run();
  }
  plat::FinalizeControlsUnit();
  plat::FinalizeQtUnit();
  return result;
}
