#include "tools/qlpack/pack_inputs.h"

#include <algorithm>

#include "engine/component/lang_component.h"
#include "engine/files/text_file_format.h"
#include "ini/mem_ini_file.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/streams.h"
#include "platform/controls/design_form.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/strutils.h"
#include "platform/rtl/text_compare.h"
#include "platform/streaming/binary_cursor.h"
#include "platform/streaming/component_streams.h"
#include "platform/streaming/form_text.h"
#include "platform/streaming/value_type.h"

namespace qlpack {

namespace {

bool IsLanguageComponentClass(std::string_view name) {
  plat::TClass cls = plat::GetClass(name);
  return cls != nullptr && cls->InheritsFrom(ql::TqlCustomLang::StaticClass()) && cls->CanCreate();
}

// Walks one object (prefix, class, name, properties, children) and collects the language
// components' streams.
void WalkObject(std::string_view binary, plat::BinaryCursor& cursor,
                std::vector<std::string>& found, std::string* class_name, int depth) {
  if (depth > plat::kMaxStreamNesting) throw plat::EReadError("Stream nesting too deep");
  cursor.ReadPrefix();
  const size_t start = cursor.Position();
  const std::string name(cursor.ReadShortString());
  if (class_name != nullptr) *class_name = name;
  cursor.ReadShortString();  // the object's name
  while (!cursor.EndOfList()) {
    cursor.ReadShortString();  // a property's name
    cursor.SkipValue();
  }
  cursor.ReadListEnd();
  while (!cursor.EndOfList()) WalkObject(binary, cursor, found, nullptr, depth + 1);
  cursor.ReadListEnd();
  if (IsLanguageComponentClass(name)) {
    found.push_back(std::string(plat::kFilerSignature) +
                    std::string(binary.substr(start, cursor.Position() - start)));
  }
}

}  // namespace

std::vector<std::string> LanguageComponentStreams(std::string_view binary_form,
                                                  std::string* root_class_name) {
  plat::BinaryCursor cursor(binary_form);
  cursor.ReadSignature();
  std::vector<std::string> found;
  WalkObject(binary_form, cursor, found, root_class_name, 0);
  return found;
}

TPackSet::TPackSet() = default;

TPackSet::~TPackSet() {
  manager_.ClearStoredComponents();
  for (plat::TComponent* holder : holders_) plat::TObject::Free(holder);
}

void TPackSet::AddForm(const std::string& source, std::string_view form_text) {
  std::string binary;
  try {
    binary = plat::ObjectTextToBinary(form_text);
  } catch (const plat::Exception& e) {
    throw plat::Exception(source + ": not a text form: " + e.Message());
  }
  std::string window_class;
  std::vector<std::string> streams;
  try {
    streams = LanguageComponentStreams(binary, &window_class);
  } catch (const plat::Exception& e) {
    throw plat::Exception(source + ": " + e.Message());
  }
  if (streams.empty()) {
    throw plat::Exception(source + ": the window " + window_class + " holds no language component");
  }
  if (streams.size() > 1) {
    throw plat::Exception(source + ": the window " + window_class + " holds " +
                          std::to_string(streams.size()) +
                          " language components; a window has one");
  }

  // The component is read under a holder of its own, suspended so that its loaded hook keeps the
  // lists exactly as stored.
  plat::Owned<plat::TComponent> holder(new plat::TComponent(nullptr));
  plat::TStringStream stream(streams.front());
  plat::BinaryCursor cursor(streams.front());
  cursor.ReadSignature();
  plat::TClass cls = plat::GetClass(cursor.ReadShortString());
  auto* lang = plat::CastTo<ql::TqlCustomLang>(cls->Create(holder.get()));
  lang->SetSuspended(true);
  try {
    plat::ReadComponent(stream, lang);
  } catch (const plat::Exception& e) {
    throw plat::Exception(source + ": the language component cannot be read: " + e.Message());
  }
  holders_.push_back(holder.release());
  manager_.AddStoredComponent(window_class, lang);
}

namespace {

// The window classes that the keys of the list kinds' sections and of "Extended" name, in the
// order met (the sections in kind order), each once whatever its letter case.
std::vector<std::string> WindowClassesOf(const ql::TMemIniFile& ini) {
  std::vector<std::string_view> sections;
  for (int k = 0; k < ql::kStringsTypeCount; ++k) {
    sections.push_back(ql::text_file::KindSection(static_cast<ql::TStringsType>(k)));
  }
  sections.push_back(ql::text_file::kExtendedSection);
  std::vector<std::string> classes;
  for (std::string_view section_name : sections) {
    const ql::TMemIniEntry* section = ini.FindSection(section_name);
    if (section == nullptr) continue;
    for (int i = 0; i < section->Count(); ++i) {
      const std::string& key = section->Key(i);
      const size_t dot = key.find('.');
      if (dot == std::string::npos) continue;
      const std::string_view name = std::string_view(key).substr(0, dot);
      if (!plat::IsValidIdent(name)) continue;
      const bool known = std::any_of(classes.begin(), classes.end(),
                                     [&](const std::string& c) { return plat::SameText(c, name); });
      if (!known) classes.emplace_back(name);
    }
  }
  return classes;
}

}  // namespace

void TPackSet::AddTextFile(const std::string& source, std::string_view file_text) {
  ql::TMemIniFile ini;
  ini.LoadFromText(file_text);
  const std::vector<std::string> classes = WindowClassesOf(ini);
  if (classes.empty()) {
    throw plat::Exception(source + ": the text translation file holds no window's translations");
  }
  for (const std::string& window_class : classes) {
    // The holder reports the window's class, so the reader takes that window's keys; it is named
    // after its class too, which no key of another window begins with.
    plat::Owned<plat::TComponent> holder(
        new plat::TDesignForm(nullptr, plat::TDesignForm::DesignClass(window_class)));
    holder->SetName(window_class);
    auto* lang = new ql::TqlLang(holder.get());
    // Batch loading skips the pruning (the holder has none of the window's components), the
    // string collections and the apply: the lists stay as the file holds them.
    lang->SetBatchLoading(true);
    plat::TStringStream stream{std::string(file_text)};
    for (int k = 0; k < ql::kStringsTypeCount; ++k) {
      const auto kind = static_cast<ql::TStringsType>(k);
      if (lang->GetTranslationList(kind) == nullptr) continue;
      if (lang->LoadKindFromStream(kind, &stream, true) < 0) {
        throw plat::Exception(source + ": the " + std::string(ql::text_file::KindSection(kind)) +
                              " of the window " + window_class + " cannot be read");
      }
    }
    lang->LoadExtendedFromStream(&stream, true);
    lang->SetBatchLoading(false);
    for (int i = 0; i < lang->FixedLanguageNames()->Count(); ++i) {
      AddFixedLanguage(lang->FixedLanguageNames()->Strings(i));
    }
    holders_.push_back(holder.release());
    manager_.AddStoredComponent(window_class, lang);
  }
}

void TPackSet::AddFixedLanguage(const std::string& name) {
  manager_.FixedLanguageNames()->Add(name);
}

int TPackSet::Count() const {
  return manager_.StoredCount();
}

std::vector<std::string> TPackSet::WindowClasses() const {
  std::vector<std::string> names;
  for (int i = 0; i < manager_.OwnerClassNames()->Count(); ++i) {
    names.push_back(manager_.OwnerClassNames()->Strings(i));
  }
  return names;
}

void TPackSet::SaveToFile(const std::string& file_name) {
  manager_.SaveToFile(file_name);
}

}  // namespace qlpack
