// qlcapture's work: the current texts of a text form (".form") captured into the translation data
// of its language component, as switching languages in a designer would, giving the form's new
// text. Nothing here touches a file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qlcapture {

struct TCaptureOptions {
  // The language column to capture into: its number (1 = the first) or its name in the
  // component's LangNames (case ignored); the component's active language when not given.
  std::optional<std::string> language;
  // Components (or the form) now named second that were called first: their entries,
  // DoNotTranslate and SmartExcludeProps lines and extended translations move before capturing.
  std::vector<std::pair<std::string, std::string>> renames;
};

struct TCaptureResult {
  // The form's new text: its language component replaced property by property (the rest as the
  // form text converter writes it), with the line ends of the form given (CR LF stays CR LF).
  // Equal to the form given when nothing changed.
  std::string text;
  bool changed = false;
  // One line per changed entry: "+" added, "~" updated, "-" removed, with the list's name and the
  // columns separated by "|".
  std::vector<std::string> changes;
};

// Captures form_text (the bytes of the form source). Raises plat::Exception, the message naming
// source where it is about the form, when the text is not a form ("not a valid text form"), the
// form cannot be read or holds no language component, the language is out of range or unknown,
// or a rename names a component the form does not have or still has.
TCaptureResult CaptureForm(const std::string& source, std::string_view form_text,
                           const TCaptureOptions& options);

}  // namespace qlcapture
