// The language component's message dialog: laid out like the platform's message dialog, but
// titled and captioned from DlgsCaptions in the active language, set in the owner form's font, and
// built from the process-wide dialog classes, whose properties are set by name so that a class
// without one of them still serves.
#include "engine/dialogs/translated_dialog.h"

#include <array>
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component/dialog_captions.h"
#include "engine/component/lang_component.h"
#include "platform/classes/class_registry.h"
#include "platform/controls/application.h"
#include "platform/controls/dialogs.h"
#include "platform/controls/form.h"
#include "platform/controls/image.h"
#include "platform/controls/screen.h"
#include "platform/controls/std_controls.h"
#include "platform/graphics/icon.h"
#include "platform/typinfo/prop_list.h"
#include "platform/typinfo/prop_values.h"

namespace ql {

using plat::TClass;
using plat::TMsgDlgBtn;
using plat::TMsgDlgType;

namespace {

// Null stands for the class's default, so that nothing is resolved before the classes exist.
std::atomic<TClass> g_form_class{nullptr};
std::atomic<TClass> g_label_class{nullptr};
std::atomic<TClass> g_button_class{nullptr};

void StoreClassSetting(std::atomic<TClass>& slot, TClass cls, TClass base) {
  if (cls != nullptr && !cls->InheritsFrom(base)) plat::RaiseInvalidCast();
  slot.store(cls);
}

TClass ClassSetting(const std::atomic<TClass>& slot, TClass default_class) {
  TClass cls = slot.load();
  return cls != nullptr ? cls : default_class;
}

// The component names of the buttons, by button kind; a caption's identifier in DlgsCaptions is
// the name with its underscores read as blanks.
constexpr std::array<std::string_view, 11> kButtonNames = {
    "Yes",    "No",  "OK",        "Cancel",     "Abort", "Retry",
    "Ignore", "All", "No_To_All", "Yes_To_All", "Help"};

std::string CaptionIdent(std::string_view button_name) {
  std::string ident(button_name);
  for (char& c : ident) {
    if (c == '_') c = ' ';
  }
  return ident;
}

// The DlgsCaptions identifier of a dialog kind's title: the first four base entries are the titles
// of the kinds warning, error, information and confirmation, in that order. Empty for the kinds
// that take none.
std::string TitleIdent(TMsgDlgType type) {
  if (type > plat::mtConfirmation) return {};
  return DialogCaptionIdent(kBaseDialogCaptions[type].engine_text);
}

// Writes an ordinal published property by name; a class without a writable ordinal property of
// that name is left alone.
void SetOrdinalIfPublished(plat::TObject* instance, std::string_view name, int64_t value) {
  plat::PPropInfo prop = plat::GetPropInfo(instance, name, plat::tkOrdinal);
  if (prop != nullptr && prop->CanWrite()) plat::SetOrdProp(instance, prop, value);
}

// The monitor width whose half the message may take before it wraps.
int ScreenWidth() {
  return plat::Screen != nullptr ? plat::Screen->Width() : 1280;
}

}  // namespace

TClass DlgFormClass() {
  return ClassSetting(g_form_class, plat::TForm::StaticClass());
}
void SetDlgFormClass(TClass cls) {
  StoreClassSetting(g_form_class, cls, plat::TForm::StaticClass());
}
TClass DlgLabelClass() {
  return ClassSetting(g_label_class, plat::TLabel::StaticClass());
}
void SetDlgLabelClass(TClass cls) {
  StoreClassSetting(g_label_class, cls, plat::TControl::StaticClass());
}
TClass DlgButtonClass() {
  return ClassSetting(g_button_class, plat::TButton::StaticClass());
}
void SetDlgButtonClass(TClass cls) {
  StoreClassSetting(g_button_class, cls, plat::TWinControl::StaticClass());
}

void TMessageForm::HelpButtonClick(plat::TObject* /*sender*/) {
  auto* form = plat::As<plat::TCustomForm>(Owner());
  if (form != nullptr && plat::Application != nullptr) {
    plat::Application->HelpContext(form->HelpContext());
  }
}

TClass TMessageForm::StaticClass() {
  return plat::DefineClass<TMessageForm>("TMessageForm");
}

void RegisterTranslatedDialogClasses() {
  if (plat::GetClass(TMessageForm::StaticClass()->Name()) == nullptr) {
    plat::RegisterClass(TMessageForm::StaticClass());
  }
}

plat::TForm* TqlCustomLang::CreateTranslatedMessageDialog(std::string_view msg, TMsgDlgType type,
                                                          plat::TMsgDlgButtons buttons,
                                                          TMsgDlgBtn default_button,
                                                          TMsgDlgBtn cancel_button) {
  // Owned here until it is handed to the caller, so that a failing look-up frees it.
  plat::Owned<plat::TForm> dialog(plat::As<plat::TForm>(DlgFormClass()->Create(plat::Application)));
  dialog->SetBiDiMode(plat::Application != nullptr ? plat::Application->BiDiMode()
                                                   : plat::bdLeftToRight);
  dialog->SetBorderStyle(plat::bsDialog);
  dialog->SetPosition(plat::poDesigned);
  if (auto* owner_form = plat::As<plat::TCustomForm>(Owner())) {
    dialog->SetFont(owner_form->Font());
  }
  plat::TCanvas* canvas = dialog->Canvas();
  canvas->Font()->Assign(dialog->Font());

  std::vector<TMsgDlgBtn> kinds;
  std::vector<std::string> captions;
  for (int k = plat::mbYes; k <= plat::mbHelp; ++k) {
    auto kind = static_cast<TMsgDlgBtn>(k);
    if (!buttons.Contains(kind)) continue;
    kinds.push_back(kind);
    captions.push_back(FindTranslation(DlgsCaptions(), CaptionIdent(kButtonNames[k]), true));
  }
  int icon_id = plat::MsgDlgIconId(type);
  plat::TMessageDialogLayout l =
      plat::MeasureMessageDialog(*canvas, msg, icon_id != 0, captions, ScreenWidth());

  dialog->SetClientWidth(l.ClientWidth);
  dialog->SetClientHeight(l.ClientHeight);
  plat::CentreMessageDialog(*dialog);

  if (type == plat::mtCustom) {
    SetPropertyTextByName(dialog.get(), "Caption",
                          plat::Application != nullptr ? plat::Application->Title() : "");
  } else if (std::string ident = TitleIdent(type); !ident.empty()) {
    SetPropertyTextByName(dialog.get(), "Caption", FindTranslation(DlgsCaptions(), ident, true));
  }

  if (icon_id != 0) {
    auto* image = new plat::TImage(dialog.get());
    image->SetName("Image");
    image->SetParent(dialog.get());
    image->Picture()->Icon()->LoadSystemIcon(icon_id);
    // At the margin on the side where the message begins: mirrored with the message when the
    // dialog reads right to left, so that the two never overlap.
    int icon_left = l.HorzMargin;
    if (dialog->BiDiMode() == plat::bdRightToLeft) icon_left = l.ClientWidth - l.HorzMargin - 32;
    image->SetBounds(icon_left, l.VertMargin, 32, 32);
  }

  auto* label = plat::As<plat::TControl>(DlgLabelClass()->Create(dialog.get()));
  label->SetName("Message");
  label->SetParent(dialog.get());
  SetOrdinalIfPublished(label, "WordWrap", 1);
  SetPropertyTextByName(label, "Caption", std::string(msg));
  label->SetBounds(0, 0, l.TextWidth, l.TextHeight);
  label->SetBiDiMode(dialog->BiDiMode());
  // Behind the icon and its spacing; mirrored when the label aligns right to left.
  int label_left = l.HorzMargin + (l.IconTextWidth - l.TextWidth);
  if (label->BiDiMode() == plat::bdRightToLeft) {
    label_left = l.ClientWidth - label_left - label->Width();
  }
  label->SetBounds(label_left, l.VertMargin, l.TextWidth, l.TextHeight);

  // An argument other than the parameter's default replaces the computed choice.
  TMsgDlgBtn default_kind =
      default_button != plat::mbOK ? default_button : plat::DefaultMsgDlgButton(buttons);
  TMsgDlgBtn cancel_kind =
      cancel_button != plat::mbCancel ? cancel_button : plat::CancelMsgDlgButton(buttons);
  int x = (l.ClientWidth - l.ButtonRowWidth) / 2;
  int top = l.IconTextHeight + l.VertMargin + l.VertSpacing;
  for (size_t i = 0; i < kinds.size(); ++i) {
    TMsgDlgBtn kind = kinds[i];
    auto* button = plat::As<plat::TWinControl>(DlgButtonClass()->Create(dialog.get()));
    button->SetName(std::string(kButtonNames[kind]));
    button->SetParent(dialog.get());
    SetPropertyTextByName(button, "Caption", captions[i]);
    SetOrdinalIfPublished(button, "ModalResult", plat::MsgDlgButtonResult(kind));
    if (kind == default_kind) {
      SetOrdinalIfPublished(button, "Default", 1);
      dialog->SetActiveControl(button);
    }
    if (kind == cancel_kind) SetOrdinalIfPublished(button, "Cancel", 1);
    button->SetBounds(x, top, l.ButtonWidth, l.ButtonHeight);
    x += l.ButtonWidth + l.ButtonSpacing;
    if (kind == plat::mbHelp) {
      auto* helper = new TMessageForm(dialog.get());
      button->OnClick = plat::TNotifyEvent(helper, &TMessageForm::HelpButtonClick);
    }
  }
  return dialog.release();
}

plat::TForm* TqlCustomLang::CreateTranslatedMessageDialog(std::string_view msg, TMsgDlgType type,
                                                          plat::TMsgDlgButtons buttons) {
  return CreateTranslatedMessageDialog(msg, type, buttons, plat::mbOK, plat::mbCancel);
}

int TqlCustomLang::ShowTranslatedMessagePos(std::string_view msg, TMsgDlgType type,
                                            plat::TMsgDlgButtons buttons, int help_ctx, int x,
                                            int y, const std::string& help_file) {
  return ShowTranslatedMessagePos(msg, type, buttons, help_ctx, x, y, help_file, plat::mbOK,
                                  plat::mbCancel);
}

int TqlCustomLang::ShowTranslatedMessagePos(std::string_view msg, TMsgDlgType type,
                                            plat::TMsgDlgButtons buttons, int help_ctx, int x,
                                            int y, const std::string& help_file,
                                            TMsgDlgBtn default_button, TMsgDlgBtn cancel_button) {
  plat::TForm* dialog =
      CreateTranslatedMessageDialog(msg, type, buttons, default_button, cancel_button);
  // The dialog goes back to the message loop for freeing, however showing ends.
  struct ReleaseAfterShowing {
    plat::TForm* form;
    ~ReleaseAfterShowing() {
      if (plat::Application != nullptr) {
        form->Release();
      } else {
        plat::TObject::Free(form);  // without an application nothing would free it later
      }
    }
  } release{dialog};
  dialog->SetHelpContext(help_ctx);
  dialog->SetHelpFile(help_file);
  if (x >= 0) dialog->SetLeft(x);
  if (y >= 0) dialog->SetTop(y);
  return dialog->ShowModal();
}

int TqlCustomLang::ShowTranslatedMessage(std::string_view msg, TMsgDlgType type,
                                         plat::TMsgDlgButtons buttons, int help_ctx) {
  return ShowTranslatedMessage(msg, type, buttons, help_ctx, plat::mbOK, plat::mbCancel);
}

int TqlCustomLang::ShowTranslatedMessage(std::string_view msg, TMsgDlgType type,
                                         plat::TMsgDlgButtons buttons, int help_ctx,
                                         TMsgDlgBtn default_button, TMsgDlgBtn cancel_button) {
  return ShowTranslatedMessagePos(msg, type, buttons, help_ctx, -1, -1, std::string(),
                                  default_button, cancel_button);
}

}  // namespace ql
