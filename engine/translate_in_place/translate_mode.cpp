/*
 * Runs translate mode. While mode is allowed, an input hook turns the mode on and off with a
 * Ctrl+Shift key, ends it with Escape, tracks the control under the pointer and opens the in-place
 * editor on a press. Windows() merges the language components linked to the dispatcher with those
 * added by hand, and every lookup of a control's window goes through it. While active, Refresh
 * redraws each window's outlines: untranslated controls, truncated texts, and the hovered control
 * carrying the status text. A watcher component clears the dispatcher pointer when the dispatcher
 * is removed, so later walks see only the added windows.
 */
#include "engine/translate_in_place/translate_mode.h"

#include <algorithm>
#include <set>

#include "engine/component/lang_component.h"
#include "engine/component/lang_dispatcher.h"
#include "engine/layout_report/layout_report.h"
#include "engine/translate_in_place/in_place_edit.h"
#include "engine/translate_in_place/in_place_editor.h"
#include "ini/memini_text.h"
#include "platform/classes/strings.h"
#include "platform/controls/application.h"
#include "platform/controls/form.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/text_compare.h"

namespace ql {

namespace {

// The lists whose untranslated entries are marked on their controls.
constexpr TStringsType kMarkedKinds[] = {stCaptions, stMultiLines, stOtherStrings, stCollections};

plat::TCustomForm* FormOf(plat::TControl* control) {
  // A form maps to itself and a control to its owner when that is a form; a null control, or one
  // owned by anything else, gives null.
  if (auto* form = plat::As<plat::TCustomForm>(control)) return form;
  return control != nullptr ? plat::As<plat::TCustomForm>(control->Owner()) : nullptr;
}

// What lang's lists say of its components, read in one walk of each list: the names of those
// that have entries, and of those whose texts have a language-1 value and none in the active
// language.
struct TEntryNames {
  std::set<std::string> with_entries;  // ASCII upper-cased, as names are found ignoring case
  // One name per untranslated line, in the file's case, so a name may repeat.
  std::vector<std::string> untranslated;
};

std::string Folded(std::string name) {
  // Only ASCII letters change; other bytes stay as they are.
  for (char& c : name) c = static_cast<char>(plat::AsciiUpper(static_cast<unsigned char>(c)));
  return name;
}

TEntryNames ReadEntryNames(TqlCustomLang& lang) {
  TEntryNames names;
  // With language 1 active nothing counts as untranslated, since the test below needs active > 1.
  const int active = lang.ActiveLanguage();
  const char delim = lang.LangDelim();
  for (TStringsType kind : kMarkedKinds) {
    plat::TStrings* list = lang.GetTranslationList(kind);
    for (int i = 0; list != nullptr && i < list->Count(); ++i) {
      const std::string entry = list->Strings(i);
      const std::string ident = ExtractDelimitedValue(entry, delim, 0);
      // Caption identifiers are the component's name; other lists use "Name.Property", so
      // "Memo1.Lines" gives "Memo1", and an identifier with no dot is kept whole.
      const std::string name = kind == stCaptions ? ident : ident.substr(0, ident.find('.'));
      names.with_entries.insert(Folded(name));
      // E.g. column 1 "Save" with language 2 active and column 2 empty: untranslated. An empty
      // column 1 is never marked.
      if (active > 1 && !ExtractDelimitedValue(entry, delim, 1).empty() &&
          ExtractDelimitedValue(entry, delim, active).empty()) {
        names.untranslated.push_back(name);
      }
    }
  }
  return names;
}

}  // namespace

plat::TRect BoundsInForm(plat::TControl* control) {
  // A form gives its client area at the origin. Any other control adds its own and each parent's
  // Left and Top up to the form: a button at 10,5 in a panel at 100,40 gives 110,45.
  if (auto* form = plat::As<plat::TCustomForm>(control)) {
    return plat::Rect(0, 0, form->ClientWidth(), form->ClientHeight());
  }
  int left = control->Left();
  int top = control->Top();
  for (plat::TControl* parent = control->Parent();
       parent != nullptr && plat::As<plat::TCustomForm>(parent) == nullptr;
       parent = parent->Parent()) {
    left += parent->Left();
    top += parent->Top();
  }
  return plat::Rect(left, top, left + control->Width(), top + control->Height());
}

// The mode is no component; this one, owned by no one, is told when the dispatcher goes.
class TTranslateMode::TDispatcherWatch final : public plat::TComponent {
 public:
  explicit TDispatcherWatch(TTranslateMode& mode) : TComponent(nullptr), mode_(mode) {
    // With no dispatcher nothing is watched and dispatcher_ stays null.
    if (mode_.dispatcher_ != nullptr) FreeNotification(mode_.dispatcher_);
  }
  void Notification(plat::TComponent* component, plat::TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation == plat::opRemove && component == mode_.dispatcher_) {
      // Only the pointer is cleared; windows added by hand stay.
      mode_.dispatcher_ = nullptr;
    }
  }

 private:
  TTranslateMode& mode_;
};

TTranslateMode::TTranslateMode(TqlLangDispatcher* dispatcher)
    : dispatcher_(dispatcher), watch_(new TDispatcherWatch(*this)) {}

TTranslateMode::~TTranslateMode() {
  if (active_) ClearMarks();
  // Puts back whatever hook was installed before this mode's.
  if (hooked_) plat::SetInputHook(std::move(previous_hook_));
}

void TTranslateMode::SetAllowed(bool value) {
  if (value == allowed_) return;
  // Deactivated while allowed_ still holds, because SetActive does nothing once the mode is
  // disallowed.
  if (!value) SetActive(false);
  allowed_ = value;
  if (value && !hooked_) {
    hooked_ = true;
    previous_hook_ = plat::SetInputHook([this](const plat::TInputEvent& event) {
      // This mode sees each event first; an event it does not take goes to the hook it replaced.
      return HandleInput(event) || (previous_hook_ && previous_hook_(event));
    });
  } else if (!value && hooked_) {
    hooked_ = false;
    plat::SetInputHook(std::move(previous_hook_));
    previous_hook_ = nullptr;
  }
}

void TTranslateMode::SetActive(bool value) {
  // Ignored while not allowed or when nothing changes.
  if (!allowed_ || value == active_) return;
  active_ = value;
  if (active_) {
    Refresh();
  } else {
    hovered_ = nullptr;
    status_.clear();
    ClearMarks();
    // Deactivating reports the emptied status, after the outlines are cleared.
    if (OnStatus) OnStatus(status_);
  }
  if (OnActiveChange) OnActiveChange(active_);
}

void TTranslateMode::AddWindow(TqlCustomLang* lang) {
  // Null and duplicate components are ignored.
  if (lang != nullptr && std::find(windows_.begin(), windows_.end(), lang) == windows_.end()) {
    windows_.push_back(lang);
  }
}

void TTranslateMode::RemoveWindow(TqlCustomLang* lang) {
  windows_.erase(std::remove(windows_.begin(), windows_.end(), lang), windows_.end());
  // The hovered control may belong to the removed window; it is kept only if a remaining window
  // still holds it.
  if (hovered_ != nullptr && !IsLive(hovered_)) hovered_ = nullptr;
}

std::vector<TqlCustomLang*> TTranslateMode::Windows() const {
  std::vector<TqlCustomLang*> windows;
  // A removed dispatcher leaves only the added windows.
  for (int i = 0; dispatcher_ != nullptr && i < dispatcher_->LinkedLangCount(); ++i) {
    TqlCustomLang* lang = dispatcher_->LinkedLang(i);
    // The editor is translated like any window, but is not translated in place.
    if (plat::As<TqlInPlaceEditor>(lang->Owner()) == nullptr) windows.push_back(lang);
  }
  for (TqlCustomLang* lang : windows_) {
    // Added windows follow the dispatcher's, with duplicates dropped.
    if (std::find(windows.begin(), windows.end(), lang) == windows.end()) windows.push_back(lang);
  }
  return windows;
}

TqlCustomLang* TTranslateMode::LangOfControl(plat::TControl* control) const {
  plat::TCustomForm* form = FormOf(control);
  if (form == nullptr) return nullptr;
  for (TqlCustomLang* lang : Windows()) {
    // The first window whose language component is owned by the control's form.
    if (lang->Owner() == form) return lang;
  }
  return nullptr;
}

bool TTranslateMode::PassesThrough(const plat::TControl* control) const {
  return std::find(pass_through_.begin(), pass_through_.end(), control) != pass_through_.end();
}

bool TTranslateMode::HandleInput(const plat::TInputEvent& event) {
  // While the editor is open every event passes, so the editor gets its own input.
  if (editing_) return false;
  switch (event.kind) {
    case plat::TInputKind::KeyDown: {
      const plat::TShiftState chord = plat::TShiftState{plat::ssCtrl, plat::ssShift};
      // The chord must be exactly Ctrl+Shift; any other modifier lets the key pass.
      if (event.key == kTranslateModeKey && event.shift == chord) {
        if (!allowed_) return false;
        SetActive(!active_);
        return true;
      }
      if (active_ && event.key == plat::VK_ESCAPE && event.shift.Empty()) {
        SetActive(false);
        return true;
      }
      return false;
    }
    case plat::TInputKind::PointerEnter:
      // A control outside every known window clears the hover.
      if (active_) SetHovered(LangOfControl(event.control) != nullptr ? event.control : nullptr);
      return false;
    case plat::TInputKind::PointerPress:
      // Presses on pass-through controls or outside known windows reach their controls as usual.
      if (!active_ || event.control == nullptr || PassesThrough(event.control) ||
          LangOfControl(event.control) == nullptr) {
        return false;
      }
      Edit(event.control);
      return true;
  }
  return false;
}

void TTranslateMode::SetHovered(plat::TControl* control) {
  // Hovering a non-null control again does nothing; null always refreshes and reports.
  if (control == hovered_ && control != nullptr) return;
  hovered_ = control;
  status_.clear();
  if (TqlCustomLang* lang = LangOfControl(control)) {
    const std::string class_name = lang->Owner()->ClassName();
    // A temporary edit, used only to read the entries for the status line.
    const TInPlaceEdit edit(*lang, control, file_name_);
    if (edit.Count() == 0) {
      status_ = class_name + "." + EntryNameOf(*lang, control) + " (no translatable text)";
    } else {
      const TControlEntry& entry = edit.Entries().front();
      // The active language's value when its entry exists, else the language-1 text. E.g. three
      // entries give "TForm1.Label1 (Caption): \"Name\" +2".
      const std::string shown = edit.Language() > 1 && entry.exists ? entry.value : entry.source;
      status_ = class_name + "." + entry.identifier + " (" + entry.property +
                (entry.exists ? "" : ", no entry yet") +
                "): " + (shown.empty() ? std::string("untranslated") : "\"" + shown + "\"");
      if (edit.Count() > 1) status_ += " +" + std::to_string(edit.Count() - 1);
    }
  }
  Refresh();
  if (OnStatus) OnStatus(status_);
}

bool TTranslateMode::Edit(plat::TControl* control) {
  TqlCustomLang* lang = LangOfControl(control);
  if (lang == nullptr) return false;
  // Set before the editor opens, so HandleInput lets input through while it is modal.
  editing_ = true;
  bool applied = false;
  try {
    TInPlaceEdit edit(*lang, control, file_name_);
    const bool ok = RunEditor ? RunEditor(edit) : TqlInPlaceEditor::Execute(edit);
    if (ok && edit.Modified()) {
      edit.Apply();
      applied = true;
      // Apply comes first; only a TextFile target is saved.
      if (edit.Target() == TEditTarget::TextFile) edit.Save();
    }
  } catch (const plat::Exception& e) {
    // The mode leaves editing, redraws and reports the message, or rethrows when no OnError is
    // set. The result still says whether Apply ran, so a failing Save after Apply gives true, but
    // OnEdited is not called.
    editing_ = false;
    Refresh();
    if (OnError) {
      OnError(e.Message());
    } else {
      throw;
    }
    return applied;
  }
  editing_ = false;
  // The pointer may have left while the editor was open.
  hovered_ = nullptr;
  status_.clear();
  Refresh();
  if (OnStatus) OnStatus(status_);
  // OnEdited runs only when the edited values were applied.
  if (applied && OnEdited) OnEdited();
  return applied;
}

bool TTranslateMode::IsLive(const plat::TControl* control) const {
  for (TqlCustomLang* lang : Windows()) {
    plat::TComponent* form = lang->Owner();
    if (form == nullptr) continue;
    if (form == control) return true;
    // Only the form itself and the components it owns directly count as live.
    for (int i = 0; i < form->ComponentCount(); ++i) {
      if (form->Components(i) == control) return true;
    }
  }
  return false;
}

void TTranslateMode::Refresh() {
  if (!active_) return;
  // A hovered control that no longer belongs to a known window is dropped with its status.
  if (hovered_ != nullptr && !IsLive(hovered_)) {
    hovered_ = nullptr;
    status_.clear();
  }
  for (TqlCustomLang* lang : Windows()) MarkWindow(lang);
}

void TTranslateMode::MarkWindow(TqlCustomLang* lang) {
  // Windows whose language component is not owned by a form get no outlines.
  auto* form = plat::As<plat::TCustomForm>(lang->Owner());
  if (form == nullptr) return;
  std::vector<plat::TOutline> outlines;
  const TEntryNames names = ReadEntryNames(*lang);
  for (const std::string& name : names.untranslated) {
    // Looked up by the name as the file spells it; missing or hidden controls get no outline.
    auto* control = plat::As<plat::TControl>(form->FindComponent(name));
    if (control != nullptr && control->Visible()) {
      outlines.push_back({BoundsInForm(control), kUntranslatedOutlineColor, 2, ""});
    }
  }
  // Texts the program puts in itself (a report list, say) are no translator's concern.
  for (const TLayoutIssue& issue : ReportTruncatedTexts(form)) {
    // Only truncated controls that have an entry in lang's lists are marked, never the form
    // itself.
    if (issue.control != nullptr && issue.control != form &&
        names.with_entries.count(Folded(issue.control->Name())) > 0) {
      outlines.push_back({BoundsInForm(issue.control), kTooWideOutlineColor, 2, ""});
    }
  }
  if (hovered_ != nullptr && FormOf(hovered_) == form) {
    plat::TRect bounds = BoundsInForm(hovered_);
    if (hovered_ == form) {
      // The window itself: a frame just inside its client area.
      bounds = plat::Rect(4, 4, bounds.Right - 4, bounds.Bottom - 4);
    }
    // Pushed last with width 3, carrying the status text.
    outlines.push_back({bounds, kHoverOutlineColor, 3, status_});
  }
  // All of a window's outlines are replaced at once, so marks that no longer apply disappear.
  form->SetOutlines(std::move(outlines));
}

void TTranslateMode::ClearMarks() {
  for (TqlCustomLang* lang : Windows()) {
    // An empty list removes every outline from each known window.
    if (auto* form = plat::As<plat::TCustomForm>(lang->Owner())) form->SetOutlines({});
  }
}

}  // namespace ql
