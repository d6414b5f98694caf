/*
 * Implements the application object. CreateForm keeps the first form it makes as the main form,
 * and Run shows that form and hands control to the window system until its stop condition holds.
 * Exceptions pass from Protect to HandleException, which sorts them by type, and then to Report,
 * which picks standard error, OnException or a dialog depending on ending_. Released forms wait in
 * released_ until a posted callback frees them, and FormDestroyed keeps released_ and main_form_
 * from pointing at a destroyed form.
 */
#include "platform/controls/application.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "platform/controls/dialogs.h"
#include "platform/controls/form.h"
#include "platform/controls/peer.h"
#include "platform/controls/screen.h"
#include "platform/rtl/exception.h"

namespace plat {

TApplication* Application = nullptr;

TClass TApplication::StaticClass() {
  return DefineClass<TApplication>("TApplication");
}

TApplication::TApplication(TComponent* owner) : TComponent(owner) {}

TApplication::~TApplication() {
  if (Application == this) Application = nullptr;
}

TCustomForm* TApplication::CreateForm(TClass cls) {
  TCustomForm* form = plat::CreateForm(cls, this);
  if (main_form_ == nullptr) main_form_ = form;
  return form;
}

void TApplication::Run() {
  // Both flags are reset so a second Run starts a fresh loop; ending_ is set again after the loop,
  // so later exceptions go to standard error instead of a dialog.
  terminated_ = false;
  ending_ = false;
  if (main_form_ != nullptr) {
    if (show_main_form_) main_form_->Show();
    // FormDestroyed clears main_form_, so freeing the main form ends the loop just as hiding it
    // does.
    WindowSystem().RunUntil(
        [this] { return terminated_ || main_form_ == nullptr || !main_form_->Visible(); });
  }
  ending_ = true;
}

void TApplication::BeforeDestruction() {
  ending_ = true;
  inherited::BeforeDestruction();
}

void TApplication::ProcessMessages() {
  WindowSystem().ProcessMessages();
}

bool TApplication::HelpContext(int context) {
  if (!help_handler_) return false;
  std::string file = help_file_;
  if (Screen != nullptr && Screen->ActiveForm() != nullptr &&
      !Screen->ActiveForm()->HelpFile().empty()) {
    file = Screen->ActiveForm()->HelpFile();
  }
  return help_handler_(file, context);
}

THelpHandler TApplication::SetHelpHandler(THelpHandler handler) {
  THelpHandler old = std::move(help_handler_);
  help_handler_ = std::move(handler);
  return old;
}

void TApplication::HandleException(TObject* sender) {
  try {
    // The bare throw re-raises the exception being handled so the catch clauses below can sort it
    // by type, which is why this must be called from inside a catch block.
    throw;
  } catch (const EAbort&) {
  } catch (const Exception& e) {
    Report(sender, e);
  } catch (const std::exception& e) {
    Report(sender, Exception(e.what()));
  }
}

void TApplication::Report(TObject* sender, const Exception& e) {
  if (ending_) {
    std::fprintf(stderr, "%s\n", e.Message().c_str());
  } else if (OnException.Assigned()) {
    OnException(sender, e);
  } else {
    ShowException(e);
  }
}

void TApplication::ShowException(const Exception& e) {
  std::string message = e.Message();
  // Example: "File not found" is shown as "File not found."; an empty message stays empty instead
  // of becoming a lone period.
  if (!message.empty() && message.back() != '.') message += '.';
  MessageDlg(message, mtError, {mbOK}, 0);
}

void TApplication::Protect(TObject* sender, const std::function<void()>& work) {
  try {
    work();
  } catch (...) {
    HandleException(sender);
  }
}

void TApplication::ReleaseForm(TCustomForm* form) {
  if (form == nullptr) return;
  // A form released twice is queued only once, so it is freed only once.
  if (std::find(released_.begin(), released_.end(), form) != released_.end()) return;
  released_.push_back(form);
  WindowSystem().Post([this] { FreeReleasedForms(); });
}

void TApplication::FreeReleasedForms() {
  std::vector<TCustomForm*> forms;
  // The swap empties released_ before any form is freed: FormDestroyed's erase then works on the
  // empty member, not the vector being walked, and forms released during these frees wait for
  // their own posted call.
  forms.swap(released_);
  for (TCustomForm* form : forms) TObject::Free(form);
}

void TApplication::FormDestroyed(TCustomForm* form) {
  // A queued form freed some other way leaves the queue here, so the posted callback never frees
  // it a second time.
  std::erase(released_, form);
  if (main_form_ == form) main_form_ = nullptr;
}

}  // namespace plat
