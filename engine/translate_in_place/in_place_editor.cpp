/*
 * Builds and runs the modal dialog that edits one TInPlaceEdit. Build stacks one row per entry (a
 * read-only language-1 memo, an editable memo in the active language and a width label), moving a
 * running top coordinate downward, and sizes the client area from where it ends. Typing in a value
 * memo calls UpdateWidth, which asks CheckWidth about the memo's current text. The edit gets the
 * memo texts only through TakeValues: after OK in Execute, with applying left to the caller, or in
 * SaveFileButtonClick, which also applies and writes a file. The dialog has its own language
 * component, linked to the edited window's dispatcher.
 */
#include "engine/translate_in_place/in_place_editor.h"

#include <algorithm>
#include <string>

#include "engine/component/lang_component.h"
#include "engine/component/lang_dispatcher.h"
#include "engine/locale/charsets.h"
#include "engine/translate_in_place/in_place_edit.h"
#include "ini/memini_text.h"
#include "platform/classes/strings.h"
#include "platform/controls/std_controls.h"
#include "platform/graphics/color.h"
#include "platform/rtl/codepage.h"

namespace ql {

namespace {

// Layout in pixels. The dialog is four margins, the property column, two text columns and the
// width column wide: 4*12 + 110 + 2*220 + 90 = 688.
constexpr int kMargin = 12;
constexpr int kPropertyWidth = 110;
constexpr int kTextWidth = 220;
constexpr int kWidthColumn = 90;
constexpr int kLineHeight = 26;
constexpr int kLinesHeight = 64;  // the items of a list, the lines of a memo
constexpr int kLabelHeight = 16;

template <class T>
T* Make(plat::TForm* form, const char* name, int left, int top, int width, int height) {
  // The form is passed as owner and the control is named, so the editor's language component can
  // find it under that name.
  auto* control = new T(form);
  control->SetName(name);
  control->SetParent(form);
  control->SetBounds(left, top, width, height);
  return control;
}

plat::TLabel* MakeLabel(plat::TForm* form, const char* name, int left, int top, int width,
                        const std::string& caption) {
  auto* label = Make<plat::TLabel>(form, name, left, top, width, kLabelHeight);
  // AutoSize off keeps the label at the given width and kLabelHeight rather than sizing it to its
  // caption.
  label->SetAutoSize(false);
  label->SetCaption(caption);
  return label;
}

// The charset language 1 is shown in: the window's own entry of CharSets, column 1.
uint8_t LanguageOneCharset(TqlCustomLang& lang) {
  plat::TStrings* charsets = lang.GetTranslationList(stCharSets);
  if (charsets != nullptr && charsets->Count() > 0) {
    // Only the first line of CharSets is read, column 1. With no list, an empty list or a name no
    // charset matches, DEFAULT_CHARSET is returned.
    const std::string name = ExtractDelimitedValue(charsets->Strings(0), lang.LangDelim(), 1);
    if (auto charset = CharsetByNameIgnoreCase(name)) return *charset;
  }
  return plat::DEFAULT_CHARSET;
}

std::string MemoText(const plat::TMemo* memo) {
  // Lines() is called on a non-const memo, hence the cast. The lines are joined by CR LF with none
  // at the end: "a" and "b" give "a\r\nb", and an empty memo gives "".
  plat::TMemo* m = const_cast<plat::TMemo*>(memo);
  std::string text;
  for (int i = 0; i < m->Lines()->Count(); ++i) {
    if (i > 0) text += "\r\n";
    text += m->Lines()->Strings(i);
  }
  return text;
}

}  // namespace

plat::TClass TqlInPlaceEditor::StaticClass() {
  return plat::DefineClass<TqlInPlaceEditor>("TqlInPlaceEditor");
}

TqlInPlaceEditor::TqlInPlaceEditor(plat::TComponent* owner, TInPlaceEdit& edit)
    : TForm(owner), edit_(edit) {
  Build();
}

void TqlInPlaceEditor::Build() {
  SetName("qlInPlaceEditor");
  SetCaption("Translate in place");
  SetBorderStyle(plat::bsDialog);
  SetPosition(plat::poScreenCenter);
  plat::TCustomForm* window = plat::As<plat::TCustomForm>(edit_.Lang().Owner());
  // The owner of the edited window's language component may be no custom form; then the dialog
  // keeps its default font.
  if (window != nullptr) SetFont(window->Font());
  // The copied font's charset is reset for the labels and buttons; each memo sets its own charset
  // below.
  Font()->SetCharset(plat::DEFAULT_CHARSET);

  const int width = kMargin * 4 + kPropertyWidth + 2 * kTextWidth + kWidthColumn;
  int top = kMargin;
  const std::string class_name = window != nullptr ? window->ClassName() : "";
  std::string key = class_name;
  // Class name plus the first entry's identifier, as in the file, e.g. "TForm1.OkButton"; with no
  // entries only the class name.
  if (edit_.Count() > 0) key += "." + edit_.Entries().front().identifier;
  KeyLabel = MakeLabel(this, "KeyLabel", kMargin, top, width - 2 * kMargin, key);
  KeyLabel->Font()->SetStyle({plat::fsBold});
  top += kLabelHeight + 8;

  // Columns left to right: 12 + 110 + 12 = 134, 134 + 220 + 12 = 366, 366 + 220 + 12 = 598, and
  // 598 + 90 ends at width 688.
  const int source_left = kMargin + kPropertyWidth + kMargin;
  const int value_left = source_left + kTextWidth + kMargin;
  const int width_left = value_left + kTextWidth + kMargin;
  TextHeader = MakeLabel(this, "TextHeader", kMargin, top, kPropertyWidth, "Text");
  MakeLabel(this, "SourceHeader", source_left, top, kTextWidth, edit_.LanguageName(1));
  MakeLabel(this, "ValueHeader", value_left, top, kTextWidth, edit_.LanguageName(edit_.Language()));
  MakeLabel(this, "WidthHeader", width_left, top, kWidthColumn, "px");
  top += kLabelHeight + 4;

  const uint8_t source_charset = LanguageOneCharset(edit_.Lang());
  const uint8_t value_charset =
      window != nullptr ? window->Font()->Charset() : plat::DEFAULT_CHARSET;
  for (int i = 0; i < edit_.Count(); ++i) {
    const TControlEntry& entry = edit_.Entries()[static_cast<size_t>(i)];
    // Only a non-extended multi-line entry gets the tall memo that takes Enter and scrolls; in a
    // single-line memo Enter is not taken as a new line.
    const bool lines = !entry.extended && entry.kind == stMultiLines;
    const int height = lines ? kLinesHeight : kLineHeight;
    const std::string n = std::to_string(i);
    TRow row;
    // Offset by 3 so the label's text lines up with the memo's text.
    row.property = MakeLabel(this, ("PropertyLabel" + n).c_str(), kMargin, top + 3, kPropertyWidth,
                             entry.property);
    row.source =
        Make<plat::TMemo>(this, ("SourceMemo" + n).c_str(), source_left, top, kTextWidth, height);
    row.source->Font()->SetCharset(source_charset);
    row.source->SetText(edit_.SourceText(i));
    row.source->SetReadOnly(true);
    row.source->SetColor(plat::clBtnFace);
    row.value =
        Make<plat::TMemo>(this, ("ValueMemo" + n).c_str(), value_left, top, kTextWidth, height);
    row.value->Font()->SetCharset(value_charset);
    row.value->SetText(edit_.ValueText(i));
    row.value->SetWantReturns(lines);
    for (plat::TMemo* memo : {row.source, row.value}) {
      memo->SetWordWrap(false);
      memo->SetScrollBars(lines ? plat::ssBoth : plat::ssNone);
    }
    row.width = MakeLabel(this, ("WidthLabel" + n).c_str(), width_left, top + 3, kWidthColumn, "");
    // The handler captures the row index, so each memo updates only its own width label.
    row.value->OnChange = [this, i](plat::TObject*) { UpdateWidth(i); };
    rows_.push_back(row);
    // Called after push_back because UpdateWidth reads rows_.at(i), which throws if the row is not
    // stored yet.
    UpdateWidth(i);
    top += height + 6;
  }
  NoEntriesLabel = MakeLabel(this, "NoEntriesLabel", kMargin, top, width - 2 * kMargin,
                             "This control shows no translatable text.");
  NoEntriesLabel->SetVisible(edit_.Count() == 0);
  // The no-entries label takes vertical room only when shown.
  if (edit_.Count() == 0) top += kLabelHeight + 6;
  TooWideLabel = MakeLabel(this, "TooWideLabel", kMargin, top, width - 2 * kMargin,
                           "Red: the text is wider than its control.");
  top += kLabelHeight + 10;

  // Exactly one of the three target labels is visible. The file name is shown only for TextFile;
  // the other two targets get a file name memo and a save button.
  const bool text_file = edit_.Target() == TEditTarget::TextFile;
  TargetTextLabel =
      MakeLabel(this, "TargetTextLabel", kMargin, top, 320, "Saved to the translation file:");
  TargetFormLabel = MakeLabel(this, "TargetFormLabel", kMargin, top, width - 2 * kMargin,
                              "The texts come from the window's form. Save them to a translation "
                              "file:");
  TargetBinaryLabel =
      MakeLabel(this, "TargetBinaryLabel", kMargin, top, width - 2 * kMargin,
                "The texts come from a binary translation file. Save them to a text file:");
  TargetTextLabel->SetVisible(text_file);
  TargetFormLabel->SetVisible(edit_.Target() == TEditTarget::FormResource);
  TargetBinaryLabel->SetVisible(edit_.Target() == TEditTarget::BinaryFile);
  TargetFileLabel = MakeLabel(this, "TargetFileLabel", kMargin + 330, top,
                              width - 3 * kMargin - 330, edit_.TargetFile());
  TargetFileLabel->SetVisible(text_file);
  top += kLabelHeight + 6;
  FileNameMemo = Make<plat::TMemo>(this, "FileNameMemo", kMargin, top, 300, kLineHeight);
  // The default name is the window's class name plus ".lng", just ".lng" when there is no window.
  FileNameMemo->SetText(class_name + ".lng");
  FileNameMemo->SetWantReturns(false);
  FileNameMemo->SetWordWrap(false);
  SaveFileButton = Make<plat::TButton>(this, "SaveFileButton", kMargin + 310, top, 160, 25);
  SaveFileButton->SetCaption("Save translation file");
  SaveFileButton->OnClick = [this](plat::TObject* sender) { SaveFileButtonClick(sender); };
  FileNameMemo->SetVisible(!text_file);
  SaveFileButton->SetVisible(!text_file);
  if (!text_file) top += kLineHeight + 10;

  top += 6;
  // Right-aligned buttons: OK spans 484 to 574, Cancel 586 to 676, 12 pixels apart.
  OkButton = Make<plat::TButton>(this, "OkButton", width - 2 * kMargin - 2 * 90, top, 90, 25);
  OkButton->SetCaption("OK");
  OkButton->SetDefault(true);
  OkButton->SetModalResult(plat::mrOk);
  CancelButton = Make<plat::TButton>(this, "CancelButton", width - kMargin - 90, top, 90, 25);
  CancelButton->SetCaption("Cancel");
  CancelButton->SetCancel(true);
  CancelButton->SetModalResult(plat::mrCancel);
  SetClientWidth(width);
  // The height ends after the buttons' 25 pixels and one margin.
  SetClientHeight(top + 25 + kMargin);

  // Translated by the engine: the texts come from the edited window's translation file.
  qlLang1 = new TqlLang(this);
  qlLang1->SetName("qlLang1");
  qlLang1->SetTranslateType(ttGetDefault);
  // With no dispatcher on the edited window, the editor's component stays unlinked.
  if (TqlLangDispatcher* dispatcher = edit_.Lang().LangDispatcher()) {
    qlLang1->SetLangDispatcher(dispatcher);
  }
  // The memos keep the charsets of their languages whatever the editor's own language sets.
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
    rows_[static_cast<size_t>(i)].source->Font()->SetCharset(source_charset);
    rows_[static_cast<size_t>(i)].value->Font()->SetCharset(value_charset);
  }
}

void TqlInPlaceEditor::UpdateWidth(int index) {
  TRow& row = rows_.at(static_cast<size_t>(index));
  // Measures the memo's current text, not the edit's stored value, so the label follows typing
  // before anything is taken.
  const TWidthCheck check = edit_.CheckWidth(index, ValueText(index));
  if (!check.measured) {
    row.width->SetCaption("");
    return;
  }
  // E.g. needed 130 and room 120 gives "130 / 120 px" in red, since Fits is false.
  row.width->SetCaption(std::to_string(check.needed) + " / " + std::to_string(check.room) + " px");
  row.width->Font()->SetColor(check.Fits() ? plat::clGreen : plat::clRed);
}

std::string TqlInPlaceEditor::ValueText(int index) const {
  return MemoText(rows_.at(static_cast<size_t>(index)).value);
}

void TqlInPlaceEditor::TakeValues() {
  // A delimiter byte in one memo makes SetValueText raise, which ends the loop at that row with
  // the earlier rows already taken.
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i) edit_.SetValueText(i, ValueText(i));
}

void TqlInPlaceEditor::SaveFileButtonClick(plat::TObject*) {
  const std::string file_name = MemoText(FileNameMemo);
  // An empty name does nothing and the dialog stays open.
  if (file_name.empty()) return;
  TakeValues();
  // The values are taken and applied before writing, because SaveWindowToFile writes lang's
  // translations, so unapplied edits would be missing from the file.
  edit_.Apply();
  edit_.SaveWindowToFile(file_name);
  // Closes the dialog as OK, so Execute takes the values once more and returns true.
  SetModalResult(plat::mrOk);
}

bool TqlInPlaceEditor::Execute(TInPlaceEdit& edit) {
  // The editor has no owner and the Owned holder keeps it.
  plat::Owned<TqlInPlaceEditor> editor{new TqlInPlaceEditor(nullptr, edit)};
  if (editor->ShowModal() != plat::mrOk) return false;
  // Read after ShowModal returns and while the editor still exists; Cancel or closing returns
  // before anything reaches edit.
  editor->TakeValues();
  return true;
}

}  // namespace ql
