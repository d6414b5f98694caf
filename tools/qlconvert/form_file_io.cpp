#include "tools/qlconvert/form_file_io.h"

#include <vector>

#include "engine/component/lang_component.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/streams.h"
#include "platform/rtl/exception.h"
#include "platform/streaming/binary_cursor.h"
#include "platform/streaming/component_streams.h"
#include "platform/streaming/form_text.h"
#include "platform/streaming/value_type.h"
#include "tools/qlconvert/lang_bridge.h"

namespace qlconvert {

namespace {

// Where a language component's object lies in a binary form: from its class name (after any
// prefix) to the end of its children.
struct TObjectSpan {
  size_t begin = 0;
  size_t end = 0;
};

bool IsLanguageComponentClass(std::string_view name) {
  plat::TClass cls = plat::GetClass(name);
  return cls != nullptr && cls->InheritsFrom(ql::TqlCustomLang::StaticClass()) && cls->CanCreate();
}

void WalkObject(plat::BinaryCursor& cursor, std::vector<TObjectSpan>& found,
                std::string* class_name, int depth) {
  if (depth > plat::kMaxStreamNesting) throw plat::EReadError("Stream nesting too deep");
  cursor.ReadPrefix();
  const size_t begin = cursor.Position();
  const std::string name(cursor.ReadShortString());
  if (class_name != nullptr) *class_name = name;
  cursor.ReadShortString();
  while (!cursor.EndOfList()) {
    cursor.ReadShortString();
    cursor.SkipValue();
  }
  cursor.ReadListEnd();
  while (!cursor.EndOfList()) WalkObject(cursor, found, nullptr, depth + 1);
  cursor.ReadListEnd();
  if (IsLanguageComponentClass(name)) found.push_back(TObjectSpan{begin, cursor.Position()});
}

// One form's binary stream and its one language component.
struct TParsedForm {
  std::string binary;
  std::string window_class;
  TObjectSpan span;
};

TParsedForm ParseForm(const std::string& source, std::string_view form_text) {
  TParsedForm form;
  try {
    form.binary = plat::ObjectTextToBinary(form_text);
  } catch (const plat::Exception& e) {
    throw plat::Exception(source + ": not a text form: " + e.Message());
  }
  std::vector<TObjectSpan> found;
  try {
    plat::BinaryCursor cursor(form.binary);
    cursor.ReadSignature();
    WalkObject(cursor, found, &form.window_class, 0);
  } catch (const plat::Exception& e) {
    throw plat::Exception(source + ": " + e.Message());
  }
  if (found.size() != 1) {
    throw plat::Exception(source + ": the window " + form.window_class + " holds " +
                          (found.empty() ? std::string("no") : std::to_string(found.size())) +
                          " language component" + (found.size() == 1 ? "" : "s") +
                          "; exactly one is needed");
  }
  form.span = found.front();
  return form;
}

// The language component stored in form, read under holder; suspended, so that it stays exactly
// as stored.
ql::TqlCustomLang* ReadComponent(const std::string& source, const TParsedForm& form,
                                 plat::TComponent* holder) {
  const std::string stream_bytes =
      std::string(plat::kFilerSignature) +
      form.binary.substr(form.span.begin, form.span.end - form.span.begin);
  plat::BinaryCursor cursor(stream_bytes);
  cursor.ReadSignature();
  plat::TClass cls = plat::GetClass(cursor.ReadShortString());
  auto* lang = plat::CastTo<ql::TqlCustomLang>(cls->Create(holder));
  lang->SetSuspended(true);
  plat::TStringStream stream(stream_bytes);
  try {
    plat::ReadComponent(stream, lang);
  } catch (const plat::Exception& e) {
    throw plat::Exception(source + ": the language component cannot be read: " + e.Message());
  }
  return lang;
}

}  // namespace

void ReadFormFile(const std::string& source, std::string_view form_text, TTranslationSet& set,
                  std::string* warning) {
  const TParsedForm form = ParseForm(source, form_text);
  plat::Owned<plat::TComponent> holder(new plat::TComponent(nullptr));
  ql::TqlCustomLang* lang = ReadComponent(source, form, holder.get());
  std::vector<std::string> names;
  TWindow window = WindowFromComponent(*lang, form.window_class, &names);
  for (int i = 0; i < lang->FixedLanguageNames()->Count(); ++i) {
    set.fixed_languages.push_back(lang->FixedLanguageNames()->Strings(i));
  }
  AddWindow(set, std::move(window), names, source, warning);
}

std::string WriteFormFile(const std::string& source, std::string_view form_text,
                          const TTranslationSet& set) {
  const TParsedForm form = ParseForm(source, form_text);
  const TWindow* window = set.FindWindow(form.window_class);
  if (window == nullptr) {
    throw plat::Exception(source + ": there are no translations of the window " +
                          form.window_class);
  }
  plat::Owned<plat::TComponent> holder(new plat::TComponent(nullptr));
  ql::TqlCustomLang* lang = ReadComponent(source, form, holder.get());
  PutWindowIntoComponent(*window, set.languages, *lang);

  plat::TStringStream written;
  plat::WriteComponent(written, lang);
  const std::string bytes = written.DataString();
  plat::BinaryCursor cursor(bytes);
  cursor.ReadSignature();
  cursor.ReadPrefix();
  const size_t begin = cursor.Position();
  const std::string binary = form.binary.substr(0, form.span.begin) + bytes.substr(begin) +
                             form.binary.substr(form.span.end);
  return plat::ObjectBinaryToText(binary);
}

}  // namespace qlconvert
