#include "platform/streaming/filer.h"

#include "platform/classes/strings.h"
#include "platform/streaming/reader.h"
#include "platform/streaming/writer.h"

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

}  // namespace

void DefineAllProperties(TPersistent* instance, TFiler* filer) {
  if (auto* strings = As<TStrings>(instance)) DefineStringsProperty(strings, filer);
  instance->DefineProperties(filer);
}

}  // namespace plat
