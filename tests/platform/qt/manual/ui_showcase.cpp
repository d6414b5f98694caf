// A manual program: a form with a menu, a button, a label, a list box and an owner-drawn combo box
// whose rows show a small flag before the language name, shown as a real window. Run it on a
// display or under Xvfb; with "--png <file>" it also writes the form's picture, with "--quit-after
// <ms>" it closes itself, and with "--dialog" it opens the confirmation dialog of its button at
// once.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "platform/controls/application.h"
#include "platform/controls/dialogs.h"
#include "platform/controls/list_controls.h"
#include "platform/controls/menus.h"
#include "platform/controls/peer.h"
#include "platform/controls/std_controls.h"
#include "platform/controls/unit.h"
#include "platform/graphics/bitmap.h"
#include "platform/qt/unit.h"

using namespace plat;

namespace {

// A flag of three horizontal bands.
void PaintFlag(TBitmap& flag, uint32_t top, uint32_t middle, uint32_t bottom) {
  flag.SetPixelFormat(pf32bit);
  flag.SetSize(19, 12);
  for (int y = 0; y < 12; ++y) {
    uint32_t c = y < 4 ? top : (y < 8 ? middle : bottom);
    for (int x = 0; x < 19; ++x) flag.SetPixel(x, y, c);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string png;
  int quit_after = -1;
  bool dialog = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--dialog") == 0) dialog = true;
  }
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--png") == 0) png = argv[i + 1];
    if (std::strcmp(argv[i], "--quit-after") == 0) quit_after = std::atoi(argv[i + 1]);
  }
  StartPlatformUnits([&] { InitializeQtUnit(&argc, argv); });

  TBitmap flags[2];
  PaintFlag(flags[0], 0xFF012169u, 0xFFFFFFFFu, 0xFFC8102Eu);
  PaintFlag(flags[1], 0xFF000000u, 0xFFDD0000u, 0xFFFFCE00u);

  auto* form = new TForm(Application);
  form->SetName("ShowcaseForm");
  form->SetBounds(120, 90, 480, 300);
  form->SetCaption("UI showcase");
  form->Font()->SetName("DejaVu Sans");
  form->Font()->SetHeight(-12);

  auto* menu = new TMainMenu(form);
  auto* file = new TMenuItem(form);
  file->SetCaption("&File");
  menu->Items()->Add(file);
  for (const char* caption : {"&Open", "-", "E&xit"}) {
    auto* item = new TMenuItem(form);
    item->SetCaption(caption);
    file->Add(item);
    if (item->Caption() == "E&xit") item->OnClick = [form](TObject*) { form->Close(); };
  }
  auto* help = new TMenuItem(form);
  help->SetCaption("&Help");
  menu->Items()->Add(help);
  form->SetMenu(menu);

  auto* button = new TButton(form);
  button->SetParent(form);
  button->SetBounds(256, 88, 169, 25);
  button->SetCaption("&Test message");
  button->OnClick = [](TObject*) {
    MessageDlg("Test message!", mtConfirmation, {mbNo, mbOK, mbCancel, mbYesToAll}, 0);
  };

  auto* label = new TLabel(form);
  label->SetParent(form);
  label->SetBounds(32, 20, 200, 13);
  label->SetCaption("Pick a &language:");

  auto* list = new TListBox(form);
  list->SetParent(form);
  list->SetBounds(32, 120, 145, 97);
  list->Items()->SetCommaText("Captions,Hints,Fonts,Charsets");
  list->SetItemIndex(1);

  auto* combo = new TComboBox(form);
  combo->SetParent(form);
  combo->SetBounds(32, 60, 145, 22);
  combo->SetStyle(csOwnerDrawVariable);
  combo->SetItemHeight(16);
  combo->Items()->SetCommaText("English,German");
  combo->SetItemIndex(0);
  combo->OnDrawItem = [combo, &flags](TWinControl*, int index, TRect rect, TOwnerDrawState) {
    TCanvas* canvas = combo->Canvas();
    canvas->FillRect(rect);
    if (index < 0 || index > 1) return;
    canvas->Draw(rect.Left + 1, rect.Top + 2, &flags[index]);
    canvas->TextOut(rect.Left + 23, rect.Top + 1, combo->Items()->Strings(index));
  };
  combo->OnMeasureItem = [combo](TWinControl*, int, int& height) {
    int h = combo->Canvas()->TextHeight("H") + 3;
    if (height < h) height = h;
  };
  combo->OnChange = [label, combo](TObject*) { label->SetCaption("Language: " + combo->Text()); };

  form->Show();
  Application->ProcessMessages();
  if (!png.empty()) {
    bool saved = form->SaveToPng(png);
    std::cout << (saved ? "wrote " : "could not write ") << png << std::endl;
  }
  if (dialog) WindowSystem().Post([button] { button->Click(); });
  if (quit_after >= 0) {
    // Close after the given time: keep handling events until then.
    auto* timer_form = form;
    int waited = 0;
    while (waited < quit_after) {
      Application->ProcessMessages();
      struct timespec ts = {0, 10 * 1000 * 1000};
      nanosleep(&ts, nullptr);
      waited += 10;
    }
    timer_form->Close();
  } else {
    Application->Run();
  }
  FinalizeControlsUnit();
  FinalizeQtUnit();
  return 0;
}
