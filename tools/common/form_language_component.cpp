/*
 * Locates a window's language component inside the binary stream of a text form and rewrites only
 * that object's properties. FindFormLanguageComponent converts the text to binary and walks the
 * object tree, recording the span of each object of a creatable class derived from the language
 * component; exactly one must be found. ReadFormLanguageComponent turns that span into a
 * standalone stream and reads it into a new component. ReplaceFormLanguageComponent compares the
 * component's written bytes before and after a change, splices the differing properties into the
 * stored span, and converts the whole binary back to text.
 */
#include "tools/common/form_language_component.h"

#include <vector>

#include "engine/component/lang_component.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/streams.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/text_compare.h"
#include "platform/streaming/binary_cursor.h"
#include "platform/streaming/component_streams.h"
#include "platform/streaming/form_text.h"
#include "platform/streaming/value_type.h"

namespace qltools {

namespace {

// Where a language component's object lies in a binary form: from its class name (after any
// prefix) to the end of its children.
struct TObjectSpan {
  // Offset of the object's class name in the binary, just after any prefix.
  size_t begin = 0;
  // Offset just past the end marker of the object's children.
  size_t end = 0;
  // Offset of the byte that ends the object's property list, where new properties are inserted.
  size_t properties_end = 0;
};

// Only registered classes that derive from the language component and can be created count; a name
// with no registered class is not a match.
bool IsLanguageComponentClass(std::string_view name) {
  plat::TClass cls = plat::GetClass(name);
  return cls != nullptr && cls->InheritsFrom(ql::TqlCustomLang::StaticClass()) && cls->CanCreate();
}

void WalkObject(plat::BinaryCursor& cursor, std::vector<TObjectSpan>& found,
                std::string* class_name, int depth) {
  // Nesting depth is bounded, so a deeply nested stream raises a read error instead of recursing
  // without limit.
  if (depth > plat::kMaxStreamNesting) throw plat::EReadError("Stream nesting too deep");
  cursor.ReadPrefix();
  const size_t begin = cursor.Position();
  const std::string name(cursor.ReadShortString());
  // Only the root call passes class_name, so it receives the window's class and nested objects
  // leave it untouched.
  if (class_name != nullptr) *class_name = name;
  cursor.ReadShortString();
  // Properties are skipped by name and value; only the position after them is needed here.
  while (!cursor.EndOfList()) {
    cursor.ReadShortString();
    cursor.SkipValue();
  }
  const size_t properties_end = cursor.Position();
  cursor.ReadListEnd();
  while (!cursor.EndOfList()) WalkObject(cursor, found, nullptr, depth + 1);
  cursor.ReadListEnd();
  // A component is recorded after its children have been walked, so its end covers them, and
  // components nested inside it are recorded before it.
  if (IsLanguageComponentClass(name)) {
    found.push_back(TObjectSpan{begin, cursor.Position(), properties_end});
  }
}

// One stored property of an object: its name and its bytes (name and value) as the stream holds
// them, begin counted from the object's class name.
struct TProperty {
  std::string name;
  std::string bytes;
  size_t begin = 0;
};

constexpr std::string_view kTranslationData = "TranslationData";

// The properties of an object's bytes (from its class name on).
std::vector<TProperty> Properties(std::string_view object) {
  // The signature is prepended so the cursor can read the bytes as a stream.
  const std::string stream = std::string(plat::kFilerSignature) + std::string(object);
  plat::BinaryCursor cursor(stream);
  cursor.ReadSignature();
  cursor.ReadShortString();  // class name
  cursor.ReadShortString();  // component name
  std::vector<TProperty> properties;
  while (!cursor.EndOfList()) {
    const size_t begin = cursor.Position();
    std::string name(cursor.ReadShortString());
    cursor.SkipValue();
    // Subtracting the signature size makes begin relative to the class name: if the signature took
    // s bytes and a property starts at stream position s+20, its begin is 20.
    properties.push_back(TProperty{std::move(name), stream.substr(begin, cursor.Position() - begin),
                                   begin - plat::kFilerSignature.size()});
  }
  return properties;
}

// The bytes of lang as the component writer stores it, from its class name on.
std::string WrittenObjectOf(ql::TqlCustomLang* lang) {
  plat::TStringStream written;
  plat::WriteComponent(written, lang);
  const std::string bytes = written.DataString();
  plat::BinaryCursor cursor(bytes);
  cursor.ReadSignature();
  // Reading past the signature and prefix makes the result start at the class name, the same
  // origin as the spans found in the form, so the two can be compared and spliced.
  cursor.ReadPrefix();
  return bytes.substr(cursor.Position());
}

// Names match without regard to case.
bool IsChanged(const std::vector<std::string>& changed, std::string_view name) {
  for (const std::string& c : changed) {
    if (plat::SameText(c, name)) return true;
  }
  return false;
}

// Whether name is a translation list stored as a string list ("Captions.Strings").
bool IsListProperty(std::string_view name) {
  // Each list type name loses its first two characters and gains ".Strings", which gives the
  // property name under which that list is stored.
  for (int kind = 0; kind < ql::kStringsTypeCount; ++kind) {
    if (plat::SameText(name, std::string(ql::kStringsTypeNames[kind].substr(2)) + ".Strings")) {
      return true;
    }
  }
  return false;
}

}  // namespace

TFormLanguageComponent FindFormLanguageComponent(const std::string& source,
                                                 std::string_view form_text) {
  TFormLanguageComponent form;
  try {
    // Any conversion error is reported as "not a text form", prefixed with source.
    form.binary = plat::ObjectTextToBinary(form_text);
  } catch (const plat::Exception& e) {
    throw plat::Exception(source + ": not a text form: " + e.Message());
  }
  std::vector<TObjectSpan> found;
  try {
    plat::BinaryCursor cursor(form.binary);
    cursor.ReadSignature();
    // The root object is walked at depth 0, and its class name goes to window_class.
    WalkObject(cursor, found, &form.window_class, 0);
  } catch (const plat::Exception& e) {
    throw plat::Exception(source + ": " + e.Message());
  }
  if (found.empty()) {
    throw plat::Exception(source + ": the window " + form.window_class +
                          " holds no language component");
  }
  // More than one component is refused with the count, e.g. "holds 2 language components; a window
  // has one".
  if (found.size() > 1) {
    throw plat::Exception(source + ": the window " + form.window_class + " holds " +
                          std::to_string(found.size()) + " language components; a window has one");
  }
  form.begin = found.front().begin;
  form.properties_end = found.front().properties_end;
  form.end = found.front().end;
  return form;
}

ql::TqlCustomLang* ReadFormLanguageComponent(const std::string& source,
                                             const TFormLanguageComponent& form,
                                             plat::TComponent* holder) {
  // The found span gets its own signature so that it reads as a standalone component stream.
  const std::string stream_bytes =
      std::string(plat::kFilerSignature) + form.binary.substr(form.begin, form.end - form.begin);
  plat::BinaryCursor cursor(stream_bytes);
  cursor.ReadSignature();
  // The class is looked up again by name; WalkObject recorded the span only when this lookup gave
  // a creatable language component class.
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

std::string WrittenLanguageComponent(ql::TqlCustomLang* lang) {
  return WrittenObjectOf(lang);
}

std::string ReplaceFormLanguageComponent(const TFormLanguageComponent& form,
                                         const std::string& written_before,
                                         const std::string& written_after) {
  const std::vector<TProperty> before = Properties(written_before);
  const std::vector<TProperty> after = Properties(written_after);
  const std::string_view object(form.binary.data() + form.begin, form.end - form.begin);
  const std::vector<TProperty> stored = Properties(object);
  // Lookup by name ignores case and returns the first match, or null.
  auto find = [](const std::vector<TProperty>& properties, std::string_view name) {
    for (const TProperty& property : properties) {
      if (plat::SameText(property.name, name)) return &property;
    }
    return static_cast<const TProperty*>(nullptr);
  };
  std::vector<std::string> changed;
  auto note = [&](const TProperty& property) {
    const TProperty* old = find(before, property.name);
    const TProperty* now = find(after, property.name);
    // A property differs when only one side has it, or both have it with different bytes, so a
    // removed property counts as well as an added one.
    const bool differs =
        (old == nullptr) != (now == nullptr) || (old != nullptr && old->bytes != now->bytes);
    if (!differs) return;
    for (const std::string& name : changed) {
      if (plat::SameText(name, property.name)) return;
    }
    changed.push_back(property.name);
  };
  // Both sides are scanned so that properties found only in before and only in after are both
  // noted, each name once.
  for (const TProperty& property : before) note(property);
  for (const TProperty& property : after) note(property);
  // A stored list property also counts as changed when changed TranslationData is present in
  // after, because the new data carries every list.
  auto is_changed = [&](std::string_view name) {
    if (IsChanged(changed, name)) return true;
    // New translation data carries every list: lists stored one by one give way to it.
    return find(after, kTranslationData) != nullptr && IsChanged(changed, kTranslationData) &&
           IsListProperty(name);
  };

  // The object: its head as stored, the stored properties with the changed ones replaced in place
  // (or dropped), the changed ones the form did not store yet, and the rest as stored.
  std::string result(
      object.substr(0, stored.empty() ? form.properties_end - form.begin : stored.front().begin));
  // Names already emitted from after, so stored duplicates of one name yield the new bytes once,
  // and the append loop below skips them.
  std::vector<std::string> written;
  for (const TProperty& property : stored) {
    // Unchanged properties keep their stored bytes and their place.
    if (!is_changed(property.name)) {
      result += property.bytes;
      continue;
    }
    // A changed property absent from after was removed and is dropped; otherwise its new bytes
    // take the stored one's place.
    if (const TProperty* now = find(after, property.name)) {
      bool done = false;
      for (const std::string& name : written) done = done || plat::SameText(name, now->name);
      if (!done) {
        result += now->bytes;
        written.push_back(now->name);
      }
    }
  }
  // Changed properties the form did not store yet are appended after the stored ones, in after's
  // order.
  for (const TProperty& property : after) {
    if (!IsChanged(changed, property.name)) continue;
    bool done = false;
    for (const std::string& name : written) done = done || plat::SameText(name, property.name);
    if (!done) result += property.bytes;
  }
  // The rest, from properties_end on, keeps the end-of-properties byte and all children as stored.
  result += object.substr(form.properties_end - form.begin);
  // The new object replaces its old span; the bytes before begin and from end on stay as they
  // were.
  const std::string binary =
      form.binary.substr(0, form.begin) + result + form.binary.substr(form.end);
  return plat::ObjectBinaryToText(binary);
}

}  // namespace qltools
