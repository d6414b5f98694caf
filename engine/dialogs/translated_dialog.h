// The parts of the language component's translated message dialog that live outside the component
// (TqlCustomLang::CreateTranslatedMessageDialog builds the dialog itself): the process-wide classes
// a dialog is built from, and TMessageForm, the dialog's helper that answers its Help button.
//
// The class settings are read each time a dialog is built; change them on the user-interface
// thread, between dialogs.
#pragma once

#include "platform/classes/component.h"
#include "platform/classes/object.h"

namespace ql {

// The form class of translated dialogs: TForm or a descendant, TForm until set. Null restores
// TForm; any other class raises plat::EInvalidCast "Invalid class typecast" and keeps the setting.
plat::TClass DlgFormClass();
void SetDlgFormClass(plat::TClass cls);
// The class of the message label: a control class (TControl or a descendant), TLabel until set.
// Null restores TLabel; a class that is no control raises like SetDlgFormClass.
plat::TClass DlgLabelClass();
void SetDlgLabelClass(plat::TClass cls);
// The class of the push buttons: a windowed control class (TWinControl or a descendant), so that
// the default button can take the focus; TButton until set. Null restores TButton; other classes
// raise like SetDlgFormClass.
plat::TClass DlgButtonClass();
void SetDlgButtonClass(plat::TClass cls);

// Created, owned by the dialog, when a translated dialog has a Help button; its HelpButtonClick is
// that button's click handler. Publishes nothing of its own.
class TMessageForm : public plat::TComponent {
  QL_CLASS(TMessageForm, plat::TComponent)

 public:
  explicit TMessageForm(plat::TComponent* owner) : TComponent(owner) {}

  // Asks the application for the help topic of the owning form's HelpContext (the application
  // takes the active form's help file when it has one, so a shown dialog's own file is used). The
  // dialog stays open. Does nothing without an owning form or an application.
  void HelpButtonClick(plat::TObject* sender);
};

// Registers TMessageForm with the class registry, as the engine's start-up is to do; calling it
// again is harmless.
void RegisterTranslatedDialogClasses();

}  // namespace ql
