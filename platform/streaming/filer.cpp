#include "platform/streaming/filer.h"

#include <utility>

#include "platform/classes/component.h"
#include "platform/classes/strings.h"
#include "platform/streaming/reader.h"
#include "platform/streaming/writer.h"
#include "platform/typinfo/prop_list.h"

namespace plat {

TClass TFiler::StaticClass() {
  return DefineClass<TFiler>("TFiler");
}

namespace {

// A string list stores its lines as the list-of-strings property "Strings". Against an ancestor
// list it is stored when the lines differ; otherwise when there is at least one line.
void DefineStringsProperty(TStrings* strings, TFiler* filer) {
  bool has_data = strings->Count() > 0;
  if (TPersistent* ancestor = filer->Ancestor()) {
    const TStrings* ancestor_strings = As<TStrings>(ancestor);
    has_data = ancestor_strings == nullptr || !strings->Equals(ancestor_strings);
  }
  filer->DefineProperty(
      "Strings",
      [strings](TReader& reader) {
        reader.ReadListBegin();
        strings->BeginUpdate();
        try {
          strings->Clear();
          while (!reader.EndOfList()) strings->Add(reader.ReadString());
        } catch (...) {
          strings->EndUpdate();
          throw;
        }
        strings->EndUpdate();
        reader.ReadListEnd();
      },
      [strings](TWriter& writer) {
        writer.WriteListBegin();
        for (int i = 0; i < strings->Count(); ++i) writer.WriteString(strings->Strings(i));
        writer.WriteListEnd();
      },
      has_data);
}

// A component without bounds of its own keeps its designer position in DesignInfo and stores it as
// "Left" and "Top", each when it differs from the ancestor's (from 0 without an ancestor). Controls
// publish Left and Top as properties, which take precedence, so they define nothing here.
void DefineDesignPosition(TComponent* component, TFiler* filer) {
  if (GetPropInfo(component, "Left") != nullptr) return;
  uint32_t ancestor_info = 0;
  if (const TComponent* ancestor = As<TComponent>(filer->Ancestor())) {
    ancestor_info = static_cast<uint32_t>(ancestor->DesignInfo());
  }
  const uint32_t info = static_cast<uint32_t>(component->DesignInfo());
  auto set_half = [component](int shift, int32_t value) {
    uint32_t bits = static_cast<uint32_t>(component->DesignInfo());
    bits &= ~(uint32_t{0xFFFF} << shift);
    bits |= (static_cast<uint32_t>(value) & 0xFFFF) << shift;
    component->SetDesignInfo(static_cast<int32_t>(bits));
  };
  for (const auto& [name, shift] : {std::pair<const char*, int>{"Left", 0}, {"Top", 16}}) {
    const uint32_t half = (info >> shift) & 0xFFFF;
    filer->DefineProperty(
        name, [set_half, s = shift](TReader& reader) { set_half(s, reader.ReadInteger()); },
        [half](TWriter& writer) { writer.WriteInteger(half); },
        half != ((ancestor_info >> shift) & 0xFFFF));
  }
}

}  // namespace

void DefineAllProperties(TPersistent* instance, TFiler* filer) {
  if (auto* strings = As<TStrings>(instance)) DefineStringsProperty(strings, filer);
  if (auto* component = As<TComponent>(instance)) DefineDesignPosition(component, filer);
  instance->DefineProperties(filer);
}

}  // namespace plat
