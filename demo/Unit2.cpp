/*
 * Implements the second demo's main window. AttachWindows, called once the three forms exist, sets
 * up the state the handlers share: the window list, the dispatcher links, the outline painting and
 * the translation mode. The handlers change the dispatcher's language or test mode, then call
 * RefreshReport, which recomputes the plural-form lines and the truncation issues that
 * PaintOutlines draws.
 */
#include "demo/Unit2.h"

#include <iostream>
#include <string>

#include "engine/component/plural_lookup.h"
#include "platform/controls/dialogs.h"
#include "platform/graphics/color.h"
#include "platform/rtl/codepage.h"
#include "platform/typinfo/publish.h"

TForm2* Form2 = nullptr;

namespace {

void DescribeForm2(plat::TTypeBuilder& b) {
  plat::Publish<TForm2>(b)
      .Field("Label1", &TForm2::Label1)
      .Field("Label2", &TForm2::Label2)
      .Field("Label3", &TForm2::Label3)
      .Field("Label4", &TForm2::Label4)
      .Field("qlLangCombo1", &TForm2::qlLangCombo1)
      .Field("CheckBox1", &TForm2::CheckBox1)
      .Field("CheckBox2", &TForm2::CheckBox2)
      .Field("Label5", &TForm2::Label5)
      .Field("KindBox", &TForm2::KindBox)
      .Field("Button1", &TForm2::Button1)
      .Field("Button2", &TForm2::Button2)
      .Field("ReportList", &TForm2::ReportList)
      .Field("qlLang1", &TForm2::qlLang1)
      .Field("qlLangDispatcher1", &TForm2::qlLangDispatcher1)
      .Method("qlLangCombo1Change", &TForm2::qlLangCombo1Change)
      .Method("CheckBox1Click", &TForm2::CheckBox1Click)
      .Method("KindBoxChange", &TForm2::KindBoxChange)
      .Method("CheckBox2Click", &TForm2::CheckBox2Click)
      .Method("Button1Click", &TForm2::Button1Click)
      .Method("Button2Click", &TForm2::Button2Click);
}

}  // namespace

plat::TClass TForm2::StaticClass() {
  return plat::DefineClass<TForm2>("TForm2", &DescribeForm2);
}

void TForm2::AttachWindows(const std::vector<plat::TForm*>& children) {
  // windows_ starts again from this window, so a second call replaces the list instead of growing
  // it.
  windows_ = {this};
  for (plat::TForm* child : children) {
    windows_.push_back(child);
    auto* lang = plat::As<ql::TqlLang>(child->FindComponent("qlLang1"));
    if (lang != nullptr) lang->SetLangDispatcher(qlLangDispatcher1);
  }
  for (plat::TForm* window : windows_) {
    // Each lambda captures its own window, so that window's paint draws only the issues of
    // controls it owns.
    window->OnPaint = [this, window](plat::TObject*) { PaintOutlines(window); };
  }
  // KindBoxChange casts the row index to TTestModeKind, so the dispatcher's current kind is also
  // its row.
  KindBox->SetItemIndex(qlLangDispatcher1->TestModeInfo()->Kind());

  translate_mode_ = std::make_unique<ql::TTranslateMode>(qlLangDispatcher1);
  translate_mode_->AddPassThrough(CheckBox2);
  // The allowed flag is read only here, so AllowTranslateInPlace counts only when called before
  // AttachWindows.
  translate_mode_->SetAllowed(translate_in_place_allowed_);
  CheckBox2->SetEnabled(translate_in_place_allowed_);
  // Mirrors every change of the mode's active state into the check box, including changes not made
  // through it.
  translate_mode_->OnActiveChange = [this](bool active) {
    CheckBox2->SetChecked(active);
    std::cout << "translate in place: " << (active ? "on" : "off") << std::endl;
  };
  translate_mode_->OnStatus = [this](const std::string& status) {
    Label5->SetCaption(status);
    if (status.empty()) return;
    // The status is in the windows' code page; the console gets UTF-8.
    const int code_page = plat::CharsetToCodePage(Font()->Charset());
    std::cout << "pointer on " << plat::WideToUtf8(plat::AnsiToWide(status, code_page))
              << std::endl;
  };
  translate_mode_->OnEdited = [this] {
    RefreshReport();
    std::cout << "edited; saved to " << qlLangDispatcher1->FileName() << std::endl;
  };
  translate_mode_->OnError = [](const std::string& message) {
    std::cerr << "translate in place: " << message << std::endl;
    plat::ShowMessage(message);
  };
  RefreshReport();
}

void TForm2::CheckBox2Click(plat::TObject*) {
  translate_mode_->SetActive(CheckBox2->Checked());
}

void TForm2::qlLangCombo1Change(plat::TObject*) {
  // Row 2 (0-based) activates language 3. The dispatcher switches every linked window, so the
  // report afterwards covers all of them.
  qlLangDispatcher1->SetActiveLanguage(qlLangCombo1->ItemIndex() + 1);
  RefreshReport();
  if (translate_mode_ != nullptr) translate_mode_->Refresh();
}

void TForm2::CheckBox1Click(plat::TObject*) {
  qlLangDispatcher1->TestModeInfo()->SetActive(CheckBox1->Checked());
  ReapplyAll();
}

void TForm2::KindBoxChange(plat::TObject*) {
  // ItemIndex is -1 when no row is selected; that is not a kind, so nothing changes.
  if (KindBox->ItemIndex() < 0) return;
  qlLangDispatcher1->TestModeInfo()->SetKind(static_cast<ql::TTestModeKind>(KindBox->ItemIndex()));
  ReapplyAll();
}

void TForm2::Button1Click(plat::TObject*) {
  for (plat::TForm* window : windows_) window->Show();
  RefreshReport();
}

void TForm2::Button2Click(plat::TObject*) {
  Close();
}

void TForm2::ReapplyAll() {
  // Empty values fall back to language 1 (ttGetDefault), so switching test mode off shows the
  // untranslated texts again instead of the last pseudo-translations.
  for (int i = 0; i < qlLangDispatcher1->LinkedLangCount(); ++i) {
    qlLangDispatcher1->LinkedLang(i)->ApplyLanguage();
  }
  RefreshReport();
  if (translate_mode_ != nullptr) translate_mode_->Refresh();
}

void TForm2::UpdateWindowCount() {
  int open = 0;
  for (plat::TForm* window : windows_) open += window->Visible() ? 1 : 0;
  Label3->SetCaption(ql::FormatPluralString(*qlLang1, "WindowsOpen", open));
  std::string samples;
  // Formats the same plural key for each sample count, joined by a comma and two spaces.
  for (int count : kSampleCounts) {
    if (!samples.empty()) samples += ",  ";
    samples += ql::FormatPluralString(*qlLang1, "WindowsOpen", count);
  }
  Label4->SetCaption(samples);
}

void TForm2::RefreshReport() {
  UpdateWindowCount();
  // The list is emptied first so that its own lines are not measured.
  ReportList->Items()->Clear();
  // Rebuilt from scratch on each call; PaintOutlines reads it, so outlines of fixed issues vanish
  // on the next repaint.
  issues_.clear();
  for (plat::TForm* window : windows_) {
    for (ql::TLayoutIssue& issue : ql::ReportTruncatedTexts(window)) {
      issues_.push_back(std::move(issue));
    }
  }
  for (const ql::TLayoutIssue& issue : issues_) {
    ReportList->Items()->Add(ql::FormatLayoutIssue(issue));
  }
  for (plat::TForm* window : windows_) window->Invalidate();
}

void TForm2::PaintOutlines(plat::TForm* form) {
  plat::TCanvas* canvas = form->Canvas();
  canvas->Brush()->SetColor(plat::clRed);
  for (const ql::TLayoutIssue& issue : issues_) {
    plat::TControl* control = issue.control;
    // Skips the form itself, issues without a control and controls owned by another window.
    if (control == form || control == nullptr || control->Owner() != form) continue;
    // Rect takes Left, Top, Right, Bottom: a control at (10, 20) sized 80 by 25 gives (10, 20, 90,
    // 45).
    const plat::TRect r =
        plat::Rect(control->Left(), control->Top(), control->Left() + control->Width(),
                   control->Top() + control->Height());
    // Three frames, each one pixel further out, make a 3-pixel border outside the control; for
    // that control the outermost is (7, 17, 93, 48).
    for (int inset = 1; inset <= 3; ++inset) {
      canvas->FrameRect(
          plat::Rect(r.Left - inset, r.Top - inset, r.Right + inset, r.Bottom + inset));
    }
  }
}
