/*
 * Measures the text each visible control of one form shows against the pixels the control gives
 * it, and collects every text that does not fit. ReportTruncatedTexts walks the form's components
 * in order and picks the room from CaptionRoom or ItemRoom. It hands each text to one TReport,
 * whose single canvas takes each control's font before measuring. A room of -1 from CaptionRoom is
 * how a control is left unchecked.
 */
#include "engine/layout_report/layout_report.h"

#include "platform/controls/check_box.h"
#include "platform/controls/form.h"
#include "platform/controls/list_controls.h"
#include "platform/controls/std_controls.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/numconv.h"

namespace ql {

namespace {

// Whether control shows when its window does: it and every parent below the window are visible.
bool Showing(const plat::TControl* control, const plat::TCustomForm* form) {
  // The walk stops at form, so the form's own visibility never counts; a control whose chain of
  // parents ends without reaching form shows if all its parents are visible.
  for (const plat::TControl* c = control; c != nullptr && c != form; c = c->Parent()) {
    if (!c->Visible()) return false;
  }
  return true;
}

class TReport {
 public:
  explicit TReport(plat::TCustomForm* form) : form_(form) {}

  void Check(plat::TControl* control, const std::string& component, const std::string& property,
             const std::string& text, int room) {
    if (text.empty()) return;
    // The canvas is shared by all checks, so it takes each control's font before measuring.
    canvas_.SetFont(control->Font());
    const int width = canvas_.TextWidth(text);
    // A text exactly as wide as its room fits.
    if (width <= room) return;
    issues_.push_back({form_->Name(), component, property, text, width, room, control});
  }

  std::vector<TLayoutIssue> Take() { return std::move(issues_); }

 private:
  plat::TCustomForm* form_;
  plat::TCanvas canvas_;
  std::vector<TLayoutIssue> issues_;
};

}  // namespace

std::string ShownCaption(std::string_view caption) {
  std::string shown;
  for (size_t i = 0; i < caption.size(); ++i) {
    // An "&" with a byte after it is dropped and that byte is kept, so "Save && &Exit" shows as
    // "Save & Exit"; a final lone "&" is kept.
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown;
}

int CaptionRoom(const plat::TControl* control) {
  // The room can go negative for a narrow control, e.g. a 100 px form gets -10;
  // ReportTruncatedTexts then skips that control's caption as it skips -1.
  if (plat::As<plat::TCustomForm>(control) != nullptr) return control->Width() - kTitleBarReserve;
  if (plat::As<plat::TButton>(control) != nullptr) return control->Width() - kButtonMargin;
  if (plat::As<plat::TCheckBox>(control) != nullptr) return control->Width() - kCheckBoxMark;
  if (auto* label = plat::As<plat::TLabel>(control)) {
    return label->AutoSize() || label->WordWrap() ? -1 : label->Width();
  }
  return -1;
}

int ItemRoom(const plat::TCustomListControl* list) {
  // For example, a ClientWidth of 120 leaves 114 px per item.
  return list->ClientWidth() - kListMargin;
}

int TextWidthIn(plat::TControl* control, std::string_view text) {
  plat::TCanvas canvas;
  canvas.SetFont(control->Font());
  return canvas.TextWidth(std::string(text));
}

std::vector<TLayoutIssue> ReportTruncatedTexts(plat::TCustomForm* form) {
  if (form == nullptr) return {};
  TReport report(form);
  // The form caption is checked whatever its room and without ShownCaption, so an "&" in it takes
  // room.
  report.Check(form, form->Name(), "Caption", form->Caption(), CaptionRoom(form));
  for (int i = 0; i < form->ComponentCount(); ++i) {
    auto* control = plat::As<plat::TControl>(form->Components(i));
    if (control == nullptr || !Showing(control, form)) continue;
    const std::string& name = control->Name();
    // A list control's items are all checked against one room, and its caption is never checked.
    if (auto* list = plat::As<plat::TCustomListControl>(control)) {
      plat::TStrings* items = list->Items();
      const int room = ItemRoom(list);
      for (int k = 0; k < items->Count(); ++k) {
        report.Check(list, name, "Items[" + plat::IntToStr(k) + "]", items->Strings(k), room);
      }
      continue;
    }
    const int room = CaptionRoom(control);
    // Any negative room, not only -1, skips the control.
    if (room < 0) continue;
    report.Check(control, name, "Caption", ShownCaption(control->Caption()), room);
  }
  return report.Take();
}

std::string FormatLayoutIssue(const TLayoutIssue& issue) {
  // For example: "Main.OkBtn.Caption: needs 64 px, has 59 px: Continue".
  return issue.window + "." + issue.component + "." + issue.property + ": needs " +
         plat::IntToStr(issue.text_width) + " px, has " + plat::IntToStr(issue.room) +
         " px: " + issue.text;
}

}  // namespace ql
