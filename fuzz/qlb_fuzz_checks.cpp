#include "fuzz/qlb_fuzz_checks.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/component/lang_component.h"
#include "engine/extended/extended_items.h"
#include "engine/files/qlb_file_manager.h"
#include "engine/files/qlb_file_model.h"
#include "engine/files/qlb_file_writer.h"
#include "engine/unit.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/streams.h"
#include "platform/controls/design_form.h"
#include "platform/controls/form.h"
#include "platform/rtl/exception.h"
#include "platform/streaming/component_streams.h"

namespace ql_fuzz {

namespace {

class TFuzzForm1 : public plat::TForm {
  QL_CLASS(TFuzzForm1, plat::TForm)

 public:
  explicit TFuzzForm1(plat::TComponent* owner) : TForm(owner) {}
};

// A language component class of its own, registered: the manager reads its blocks with the
// platform's component reader, where a TqlLang's plain blocks are read by the file model. The two
// must agree on every file.
class TFuzzReaderLang : public ql::TqlLang {
  QL_CLASS(TFuzzReaderLang, ql::TqlLang)

 public:
  using TqlLang::TqlLang;
};

// Everything the reader copies into the component, as text.
std::vector<std::string> State(ql::TqlCustomLang* lang) {
  std::vector<std::string> state;
  for (int kind = 0; kind < ql::kStringsTypeCount; ++kind) {
    plat::TStrings* list = lang->GetTranslationList(static_cast<ql::TStringsType>(kind));
    state.push_back(list != nullptr ? list->Text() : "(none)");
  }
  state.push_back(lang->LangNames()->Text());
  state.push_back(std::to_string(lang->NumOfLanguages()) + (lang->IsUTF8() ? " utf8" : " ansi"));
  ql::TqlExtendedItems* items = lang->ExtendedTranslations();
  for (int i = 0; i < items->Count(); ++i) {
    state.push_back(items->Items(i)->StoredIdentifier() + "=" + items->Items(i)->Values() + ":" +
                    std::to_string(static_cast<int>(items->Items(i)->PropertyType())));
  }
  return state;
}

// Loads bytes into lang; "" on success, "error: <message>" for the platform's exception, and a
// description starting with "FAIL" for anything that breaks the reader's promises.
std::string Load(ql::TqlCustomLang* lang, std::string_view bytes) {
  plat::TStringStream stream(bytes);
  ql::TQLBFileManager manager;
  std::string result;
  try {
    manager.LoadComponentFromStream(lang, "TForm1", stream);
  } catch (const plat::Exception& e) {
    result = "error: " + e.Message();
  } catch (const std::exception& e) {
    return std::string("FAIL: not the platform's exception: ") + e.what();
  }
  if (lang->Suspended()) return "FAIL: the component is left suspended";
  if (lang->ComponentCount() != 0) return "FAIL: a temporary window is left behind";
  return result;
}

// The block written by the block writer from what the file's model reads, and by the component
// writer from the component the platform's reader reads the block into; the error either raised.
std::string WrittenByModel(const ql::TQLBWindow& window, const std::string& component_name) {
  ql::TQLBBlockData data = ql::QLBBlockDataOf(window);
  // The reader keeps the reading component's name; the name itself is only copied.
  data.component_name = component_name;
  return ql::QLBBlockBytes(data);
}

// Every plain block of the file, written again by the block writer, gives what the component that
// reads the block writes.
std::string CheckBlockWriter(std::string_view bytes) {
  plat::TStringStream stream(bytes);
  std::unique_ptr<ql::TQLBFileModel> file;
  try {
    file = std::make_unique<ql::TQLBFileModel>(stream, "");
  } catch (const plat::Exception&) {
    return "";  // no head, no block
  }
  for (size_t i = 0; i < file->Directory().size(); ++i) {
    std::unique_ptr<ql::TQLBWindow> window;
    try {
      window = std::make_unique<ql::TQLBWindow>(file->ReadWindow(i));
    } catch (const plat::Exception&) {
      continue;
    }
    if (!window->Plain()) continue;
    // Read under a window of the class the model reads under, nothing run after the read.
    plat::Owned<plat::TDesignForm> holder(
        new plat::TDesignForm(nullptr, plat::TDesignForm::DesignClass("TForm")));
    auto* lang = new ql::TqlLang(holder.get());
    lang->SetSuspended(true);
    std::string by_component;
    std::string by_model;
    try {
      plat::TStringStream block{std::string(window->Bytes())};
      plat::ReadComponent(block, lang);
    } catch (const plat::Exception& e) {
      return "a block the file model reads plainly is refused by the component reader: " +
             e.Message();
    }
    try {
      plat::TStringStream written;
      plat::WriteComponent(written, lang);
      by_component = written.DataString();
    } catch (const plat::Exception& e) {
      by_component = "error: " + e.Message();
    }
    try {
      by_model = WrittenByModel(*window, lang->Name());
    } catch (const plat::Exception& e) {
      by_model = "error: " + e.Message();
    }
    if (by_model != by_component) {
      return "the block writer and the component writer write block " + std::to_string(i + 1) +
             " differently";
    }
  }
  return "";
}

}  // namespace

plat::TClass TFuzzForm1::StaticClass() {
  return plat::DefineClass<TFuzzForm1>("TForm1");
}

plat::TClass TFuzzReaderLang::StaticClass() {
  return plat::DefineClass<TFuzzReaderLang>("TFuzzReaderLang");
}

void StartQLBFuzzUnits() {
  ql::StartEngineUnits();
  if (plat::GetClass("TFuzzReaderLang") == nullptr) {
    plat::RegisterClass(TFuzzReaderLang::StaticClass());
  }
}

std::string CheckQLBFile(std::string_view bytes) {
  if (std::string written = CheckBlockWriter(bytes); !written.empty()) return written;
  plat::Owned<TFuzzForm1> window(new TFuzzForm1(nullptr));
  auto* lang = new ql::TqlLang(window.get());
  const std::string first = Load(lang, bytes);
  if (first.starts_with("FAIL")) return first;
  plat::Owned<TFuzzForm1> reader_window(new TFuzzForm1(nullptr));
  auto* by_reader = new TFuzzReaderLang(reader_window.get());
  const std::string by_reader_result = Load(by_reader, bytes);
  if (by_reader_result != first) {
    return "the file model and the component reader disagree: \"" + first + "\" against \"" +
           by_reader_result + "\"";
  }
  if (State(by_reader) != State(lang)) {
    return "the file model and the component reader load the file differently";
  }
  if (!first.empty()) return "";
  const std::vector<std::string> loaded = State(lang);
  const std::string second = Load(lang, bytes);
  if (!second.empty()) return "a file that loaded fails the second time: " + second;
  if (State(lang) != loaded) return "a file loads differently the second time";
  return "";
}

bool LoadsAsQLBFile(std::string_view bytes) {
  plat::Owned<TFuzzForm1> window(new TFuzzForm1(nullptr));
  auto* lang = new ql::TqlLang(window.get());
  return Load(lang, bytes).empty();
}

}  // namespace ql_fuzz
