// The second demo program: a main window and two child windows, each with its own language
// component, all kept in one language by the dispatcher on the main window. With "--tour <dir>" it
// runs a scripted tour instead (meant for Qt's offscreen platform): every window in every
// language and then in test mode with each kind of pseudo-translation, written as PNG pictures to
// <dir> with the truncated controls outlined, and the layout report printed at each step.
//
// The windows' translations come from the text translation file "Project2.lng" that the
// dispatcher names (its FileName, stored in the main window's form); the program works in its own
// folder, where the build puts that file, so that the name is found wherever it is started from.
// "--save-translations <file>" writes what the three windows hold to <file> and ends: the way the
// shipped file is kept up to date after the forms change.
//
// "Translate in place" (a check box, or Ctrl+Shift+T) lets a translator click a control of any
// window and edit its texts, saved to Project2.lng at once; "--no-translate-in-place" starts the
// program as a shipped one would be, where neither works. The tour ends with pictures of it.
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "combo/unit.h"
#include "demo/Unit2.h"
#include "demo/Unit3.h"
#include "demo/Unit4.h"
#include "demo/start_up.h"
#include "engine/translate_in_place/in_place_editor.h"
#include "engine/unit.h"
#include "form_resources_demo2.h"
#include "platform/classes/class_registry.h"
#include "platform/controls/application.h"
#include "platform/controls/unit.h"
#include "platform/qt/unit.h"
#include "platform/rtl/codepage.h"

namespace {

// The windows' texts are 8-bit in the code page of their font's charset; the console gets UTF-8.
std::string Shown(std::string_view text, plat::TForm* form) {
  return plat::WideToUtf8(plat::AnsiToWide(text, plat::CharsetToCodePage(form->Font()->Charset())));
}

bool SaveWindows(const std::string& dir, const std::string& step) {
  plat::Application->ProcessMessages();
  bool all = true;
  for (plat::TForm* form : std::vector<plat::TForm*>{Form2, Form3, Form4}) {
    std::cout << "  " << form->Name() << " \"" << Shown(form->Caption(), form) << "\"";
    const std::string png = dir + "/demo2_" + form->Name() + "_" + step + ".png";
    const bool saved = form->SaveToPng(png);
    all = all && saved;
    std::cout << (saved ? ": wrote " : ": could not write ") << png << std::endl;
  }
  std::cout << "  layout report:" << (Form2->Issues().empty() ? " nothing truncated" : "")
            << std::endl;
  for (const ql::TLayoutIssue& issue : Form2->Issues()) {
    auto* form = plat::As<plat::TForm>(issue.control->Owner());
    if (form == nullptr) form = plat::As<plat::TForm>(issue.control);
    std::cout << "    " << Shown(ql::FormatLayoutIssue(issue), form) << std::endl;
  }
  return all;
}

// Translation mode in German and Russian: the windows with the pointer on the customer window's
// Save button, then the editor that a click on it opens, with a text too wide for the button
// typed in. The editor is cancelled: the tour changes no file.
bool TourTranslateInPlace(const std::string& dir) {
  ql::TTranslateMode* mode = Form2->TranslateMode();
  if (!mode->Allowed()) return true;
  auto* button = plat::CastTo<plat::TControl>(Form3->FindComponent("Button1"));
  bool all = true;
  const char* steps[] = {"german", "russian"};
  const char* typed[] = {"Kundendaten speichern",
                         "\xD1\xEE\xF5\xF0\xE0\xED\xE8\xF2\xFC \xE2\xF1\xB8"};
  for (int i = 0; i < 2; ++i) {
    std::cout << "translate in place, " << steps[i] << std::endl;
    Form2->qlLangCombo1->SetItemIndex(i + 1);
    Form2->qlLangCombo1->Change();
    mode->SetActive(true);
    mode->HandleInput({plat::TInputKind::PointerEnter, button, 0, {}});
    if (!SaveWindows(dir, std::string("inplace_") + steps[i])) all = false;
    const std::string png = dir + "/demo2_inplace_editor_" + steps[i] + ".png";
    const plat::TModalFormHook previous = plat::SetModalFormHook([&](plat::TCustomForm& form) {
      auto* editor = plat::As<ql::TqlInPlaceEditor>(&form);
      if (editor != nullptr && !editor->Rows().empty()) {
        // As typed: the memo shows the text and the editor hears of the change.
        editor->Rows().front().value->SetText(typed[i]);
        editor->Rows().front().value->EditFromPeer(typed[i]);
      }
      plat::Application->ProcessMessages();
      const bool saved = form.SaveToPng(png);
      all = all && saved;
      std::cout << "  the editor" << (saved ? ": wrote " : ": could not write ") << png
                << std::endl;
      form.SetModalResult(plat::mrCancel);
    });
    mode->Edit(button);
    plat::SetModalFormHook(previous);
    mode->SetActive(false);
  }
  return all;
}

int RunTour(const std::string& dir) {
  int failures = 0;
  const char* steps[] = {"english", "german", "russian"};
  for (int item = 0; item < 3; ++item) {
    std::cout << "pick item " << item + 1 << " in the language combo box" << std::endl;
    Form2->qlLangCombo1->SetItemIndex(item);
    Form2->qlLangCombo1->Change();
    if (!SaveWindows(dir, steps[item])) ++failures;
  }
  const char* kinds[] = {"expand_width", "flip_case", "expand_chars"};
  Form2->qlLangCombo1->SetItemIndex(1);
  Form2->qlLangCombo1->Change();
  std::cout << "German, test mode on" << std::endl;
  Form2->CheckBox1->SetChecked(true);
  for (int kind = 0; kind < 3; ++kind) {
    std::cout << "test mode kind \"" << kinds[kind] << "\"" << std::endl;
    Form2->KindBox->SetItemIndex(kind);
    Form2->KindBox->Change();
    if (!SaveWindows(dir, std::string("test_") + kinds[kind])) ++failures;
  }
  Form2->CheckBox1->SetChecked(false);
  std::cout << "test mode off" << std::endl;
  if (!SaveWindows(dir, "test_off")) ++failures;
  if (!TourTranslateInPlace(dir)) ++failures;
  return failures == 0 ? 0 : 1;
}

// Every window's lists, names and extended translations into one file: each save keeps the keys
// of the other windows, so the three saves build one file.
int SaveTranslations(const std::string& file) {
  try {
    for (plat::TForm* form : std::vector<plat::TForm*>{Form2, Form3, Form4}) {
      plat::CastTo<ql::TqlLang>(form->FindComponent("qlLang1"))->SaveAllToFile(file, "~!@#");
    }
    std::cout << "wrote the translations of Form2, Form3 and Form4 to " << file << std::endl;
    return 0;
  } catch (const plat::Exception& e) {
    std::cerr << "cannot save the translations: " << e.Message() << std::endl;
    return 1;
  }
}

// The folder of the running program (where the build copies Project2.lng).
std::filesystem::path ProgramFolder(const char* argv0) {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) self = std::filesystem::absolute(argv0, error);
  return self.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
  std::string tour_dir;
  std::string save_file;
  bool tour = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--no-translate-in-place") TForm2::AllowTranslateInPlace(false);
    if (arg == "--tour" || arg == "--save-translations") {
      std::string value = i + 1 < argc ? argv[i + 1] : ".";
      // Taken before the program moves to its own folder.
      value = std::filesystem::absolute(value).string();
      if (arg == "--tour") {
        tour = true;
        tour_dir = value;
      } else {
        save_file = value;
      }
    }
  }
  if (!PrepareWindowSystem(!tour && save_file.empty(), "Project2", std::cerr)) return 1;
  if (tour && !MakeTourFolder(tour_dir, "Project2", std::cerr)) return 1;
  std::error_code error;
  std::filesystem::current_path(ProgramFolder(argv[0]), error);
  if (error) std::cerr << "cannot work in the program's folder: " << error.message() << std::endl;

  ql::StartEngineUnits([&] { plat::InitializeQtUnit(&argc, argv); });
  ql::InitializeLangComboUnit();

  RegisterFormResources_demo2();
  plat::RegisterClasses({TForm2::StaticClass(), TForm3::StaticClass(), TForm4::StaticClass()});

  plat::Application->Initialize();
  plat::Application->CreateForm(Form2);
  plat::Application->CreateForm(Form3);
  plat::Application->CreateForm(Form4);
  Form2->AttachWindows({Form3, Form4});
  Form2->Show();
  Form3->Show();
  Form4->Show();
  int result = 0;
  if (!save_file.empty()) {
    result = SaveTranslations(save_file);
  } else if (tour) {
    result = RunTour(tour_dir);
  } else {
    plat::Application->Run();
  }
  plat::FinalizeControlsUnit();
  plat::FinalizeQtUnit();
  return result;
}
