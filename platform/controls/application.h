// TApplication: the program's application object. It creates the forms (the first becomes the
// main form), runs the message loop until the main form closes or Terminate is called, shows
// help through a replaceable help handler, and reports exceptions that escape event handlers
// without ending the program (HandleException: EAbort stays silent; others go to OnException or
// are shown in an error dialog). It also carries out the deferred release of forms.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/classes/component.h"
#include "platform/classes/event.h"
#include "platform/controls/control_types.h"

namespace plat {

class TCustomForm;
class Exception;

using TExceptionEvent = TEvent<TObject*, const Exception&>;

// Shows help: the help file (the active form's, else the application's) and the context number.
// Returns whether help was shown.
using THelpHandler = std::function<bool(const std::string& help_file, int context)>;

class TApplication : public TComponent {
  QL_CLASS(TApplication, TComponent)

 public:
  explicit TApplication(TComponent* owner);
  ~TApplication() override;

  const std::string& Title() const noexcept { return title_; }
  void SetTitle(const std::string& v) { title_ = v; }
  const std::string& HelpFile() const noexcept { return help_file_; }
  void SetHelpFile(const std::string& v) { help_file_ = v; }
  TBiDiMode BiDiMode() const noexcept { return bidi_mode_; }
  void SetBiDiMode(TBiDiMode v) noexcept { bidi_mode_ = v; }
  TCustomForm* MainForm() const noexcept { return main_form_; }
  bool Terminated() const noexcept { return terminated_; }
  // True once the program is ending: Run has returned (the main form closed) or the application
  // object is being destroyed with its forms. No dialog is shown any more then.
  bool Ending() const noexcept { return ending_; }
  bool ShowMainForm() const noexcept { return show_main_form_; }
  void SetShowMainForm(bool v) noexcept { show_main_form_ = v; }

  void Initialize() {}
  // Creates a form of cls owned by the application (see CreateForm in form.h); the first form
  // created becomes the main form.
  TCustomForm* CreateForm(TClass cls);
  template <class T>
  void CreateForm(T*& reference) {
    reference = static_cast<T*>(CreateForm(T::StaticClass()));
  }
  // Shows the main form and handles messages until the main form is hidden or closed, or
  // Terminate is called.
  void Run();
  void ProcessMessages();
  void Terminate() noexcept { terminated_ = true; }

  // Asks the help handler for the topic of context; false without a handler.
  bool HelpContext(int context);
  THelpHandler SetHelpHandler(THelpHandler handler);

  TExceptionEvent OnException;
  // Reports the exception being handled (call from a catch block): EAbort is silent; an Exception
  // goes to OnException when assigned, else to ShowException; any other exception is reported by
  // its description. While the program is Ending, the message goes to standard error instead, so
  // that the program always ends (no one may be there to close a dialog).
  void HandleException(TObject* sender);
  // Shows the message in an error dialog (through the modal-form hook like any dialog).
  void ShowException(const Exception& e);
  // Runs work and reports what it throws through HandleException: the window system calls event
  // handlers this way, so an exception never leaves the message loop.
  void Protect(TObject* sender, const std::function<void()>& work);

  // Marks the program as Ending (see Ending) and frees the forms with the application object.
  void BeforeDestruction() override;

  // Frees form once control is back in the message loop (see TCustomForm::Release).
  void ReleaseForm(TCustomForm* form);
  int PendingReleaseCount() const noexcept { return static_cast<int>(released_.size()); }
  // Called by a form that is being destroyed.
  void FormDestroyed(TCustomForm* form);

 private:
  void FreeReleasedForms();
  // HandleException's report of e: standard error while Ending, else OnException or ShowException.
  void Report(TObject* sender, const Exception& e);

  std::string title_;
  std::string help_file_;
  TBiDiMode bidi_mode_ = bdLeftToRight;
  TCustomForm* main_form_ = nullptr;
  bool terminated_ = false;
  bool ending_ = false;
  bool show_main_form_ = true;
  THelpHandler help_handler_;
  std::vector<TCustomForm*> released_;
};

// The program's application object, created by the controls unit's start-up.
extern TApplication* Application;

}  // namespace plat
