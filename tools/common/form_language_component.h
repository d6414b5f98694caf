// The language component of a window's text form (".form"), found, read and replaced in one way
// for every tool: the form is turned into its binary stream, the one object of a registered
// language component class is located in it, read as stored, and replaced property by property.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plat {
class TComponent;
}
namespace ql {
class TqlCustomLang;
}

namespace qltools {

// A form's binary stream and where its one language component lies in it.
struct TFormLanguageComponent {
  std::string binary;         // the form as a binary component stream
  std::string window_class;   // the class of the form's root object, e.g. "TForm1"
  size_t begin = 0;           // the component's object: from its class name ...
  size_t properties_end = 0;  // ... its end-of-properties byte ...
  size_t end = 0;             // ... to the end of its children
};

// Parses form_text and finds its language component. Raises plat::Exception, the message
// beginning with source, when the text is not a form ("source: not a text form: ..."), when the
// window holds no language component ("source: the window TForm1 holds no language component")
// or more than one ("... holds 2 language components; a window has one").
TFormLanguageComponent FindFormLanguageComponent(const std::string& source,
                                                 std::string_view form_text);

// The component of form read into a new component of its class owned by holder, suspended so
// that its loaded hook keeps everything exactly as stored. Raises plat::Exception naming source
// when it cannot be read.
ql::TqlCustomLang* ReadFormLanguageComponent(const std::string& source,
                                             const TFormLanguageComponent& form,
                                             plat::TComponent* holder);

// The bytes of lang as the component writer stores it, from its class name on.
std::string WrittenLanguageComponent(ql::TqlCustomLang* lang);

// The form's text with its language component changed from what before (the component as read,
// written by WrittenLanguageComponent) to what after (the same, changed): the properties whose
// bytes differ are replaced in place (new translation data replaces lists stored one by one),
// new ones are added, and everything else stays as stored. The text is as the form text
// converter writes it.
std::string ReplaceFormLanguageComponent(const TFormLanguageComponent& form,
                                         const std::string& before, const std::string& after);

}  // namespace qltools
