// Translation mode: while it is on, the windows of a program show which control the pointer is on
// (outlined, with the file key of its text), which texts have no translation in the active
// language and which do not fit their controls; a click on a control opens the editor of its
// entries instead of clicking it, and OK applies and saves the edit.
//
// It is off, and cannot be switched on, until the program allows it (SetAllowed): an end user of a
// shipped program never meets it. Once allowed, the program switches it with SetActive (its own
// menu item or check box) and the user with the key chord Ctrl+Shift+T; Escape leaves it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/classes/object.h"
#include "platform/controls/input_hook.h"
#include "platform/graphics/geometry.h"

namespace plat {
class TComponent;
class TControl;
class TCustomForm;
class TForm;
}  // namespace plat

namespace ql {

class TqlCustomLang;
class TqlLangDispatcher;
class TInPlaceEdit;

// The key chord that switches the mode when the program allows it.
inline constexpr uint16_t kTranslateModeKey = 'T';
inline constexpr std::string_view kTranslateModeChord = "Ctrl+Shift+T";

// Outline colours: the control under the pointer, texts without a translation, texts too wide.
inline constexpr int32_t kHoverOutlineColor = 0xD07800;         // blue
inline constexpr int32_t kUntranslatedOutlineColor = 0x008CFF;  // orange
inline constexpr int32_t kTooWideOutlineColor = 0x0000FF;       // red

class TTranslateMode {
 public:
  // The mode for the windows whose language components are linked to dispatcher (null: only the
  // windows given to AddWindow). A dispatcher freed first (with its window) is forgotten. Off and
  // not allowed.
  explicit TTranslateMode(TqlLangDispatcher* dispatcher);
  // Switches the mode off (the windows lose their outlines) and removes its input hook.
  ~TTranslateMode();
  TTranslateMode(const TTranslateMode&) = delete;
  TTranslateMode& operator=(const TTranslateMode&) = delete;

  // Whether the program allows the mode. Allowing installs the application's input hook (the key
  // chord works from then on); forbidding switches the mode off and removes the hook.
  bool Allowed() const { return allowed_; }
  void SetAllowed(bool value);
  bool Active() const { return active_; }
  // Ignored while the mode is not allowed. Switching marks or unmarks every window at once.
  void SetActive(bool value);

  // A window with a language component and no dispatcher (or one the dispatcher does not link);
  // it must stay until RemoveWindow or the mode's end.
  void AddWindow(TqlCustomLang* lang);
  void RemoveWindow(TqlCustomLang* lang);
  // The text translation file edits go to when the window's dispatcher names none.
  void SetFileName(const std::string& file_name) { file_name_ = file_name; }
  // A control of the program that keeps working as itself while the mode is on (its own switch);
  // it must outlive the mode.
  void AddPassThrough(plat::TControl* control) { pass_through_.push_back(control); }

  // The control under the pointer (null when it is on no translatable window) and its line for a
  // status bar: the file key of its first entry, the property and the text in the active language,
  // such as TForm3.Button1 (Caption): "Speichern", or "" when nothing is outlined.
  plat::TControl* Hovered() const { return hovered_; }
  const std::string& StatusText() const { return status_; }

  // What the user does, as the input hook passes it; true when the mode took it. Public so that
  // a program (or a test) may drive it without a window system.
  bool HandleInput(const plat::TInputEvent& event);
  // Opens the editor on control (as a click does); returns whether an edit was applied.
  bool Edit(plat::TControl* control);
  // Marks every window again (after a language switch or an edit made elsewhere).
  void Refresh();

  // Runs the editor for an edit: true when the translator pressed OK. By default the engine's
  // editor window (TqlInPlaceEditor); a test may put its own.
  std::function<bool(TInPlaceEdit& edit)> RunEditor;
  // Told after the mode was switched on or off (the program's check box follows), and after an
  // edit was applied (the program refreshes what depends on the texts).
  std::function<void(bool active)> OnActiveChange;
  std::function<void()> OnEdited;
  // Told when StatusText changes.
  std::function<void(const std::string& status)> OnStatus;
  // Where an error of applying or saving an edit goes; by default the application's exception
  // report (a message box).
  std::function<void(const std::string& message)> OnError;

 private:
  std::vector<TqlCustomLang*> Windows() const;
  TqlCustomLang* LangOfControl(plat::TControl* control) const;
  void SetHovered(plat::TControl* control);
  void MarkWindow(TqlCustomLang* lang);
  void ClearMarks();
  bool PassesThrough(const plat::TControl* control) const;
  // Whether control is still a component of one of the windows (the pointed control may have
  // been freed with its window since); control is compared, never read.
  bool IsLive(const plat::TControl* control) const;

  class TDispatcherWatch;
  TqlLangDispatcher* dispatcher_;
  // Hears of the dispatcher's removal and clears dispatcher_.
  plat::Owned<TDispatcherWatch> watch_;
  std::vector<TqlCustomLang*> windows_;
  std::vector<plat::TControl*> pass_through_;
  std::string file_name_;
  bool allowed_ = false;
  bool active_ = false;
  bool editing_ = false;
  bool hooked_ = false;
  plat::TInputHook previous_hook_;
  plat::TControl* hovered_ = nullptr;
  std::string status_;
};

// The bounds of control in the client coordinates of its form (a form: its whole client area).
plat::TRect BoundsInForm(plat::TControl* control);

}  // namespace ql
