/*
 * Collects the blocks of windows and the fixed language names that one binary translation file is
 * made from, then writes them in one go. AddForm and AddTextFile each turn an input into one or
 * more blocks, each block pairing a window class with the bytes of its language component.
 * SaveToStream hands every block and the fixed names to the file writer in the order they were
 * added, and SaveToFile first builds those bytes in memory.
 */
#include "tools/qlpack/pack_inputs.h"

#include "engine/component/lang_component.h"
#include "engine/files/text_file_model.h"
#include "engine/files/text_file_window.h"
#include "platform/classes/streams.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/replace_file.h"
#include "platform/streaming/component_streams.h"
#include "tools/common/file_windows.h"
#include "tools/common/form_language_component.h"

namespace qlpack {

TPackSet::TPackSet() = default;

TPackSet::~TPackSet() = default;

void TPackSet::AddForm(const std::string& source, std::string_view form_text) {
  const qltools::TFormLanguageComponent form =
      qltools::FindFormLanguageComponent(source, form_text);
  // The component is read under a holder of its own, as stored, and stored as it was read.
  plat::Owned<plat::TComponent> holder(new plat::TComponent(nullptr));
  // The holder owns the component that was read, so the component is freed when the holder leaves
  // scope, once its bytes have been taken.
  ql::TqlCustomLang* lang = qltools::ReadFormLanguageComponent(source, form, holder.get());
  plat::TStringStream block;
  // The component is written back as bytes, and the block keeps the form's window class beside
  // them.
  plat::WriteComponent(block, lang);
  blocks_.push_back({form.window_class, block.DataString()});
}

void TPackSet::AddTextFile(const std::string& source, std::string_view file_text) {
  // Read once; each window takes its own keys from the model.
  const ql::TTextFileModel file(file_text);
  const std::vector<std::string>& classes = file.Windows();
  // A text file that names no window is refused here rather than adding nothing.
  if (classes.empty()) qltools::RefuseWindowlessInput(source, qltools::TInputKind::kTextFile);
  for (const std::string& window_class : classes) {
    blocks_.push_back(
        {window_class, ql::QLBBlockBytes(ql::TextWindowBlockData(file, window_class))});
  }
  // Fixed names are only appended, so duplicates coming from several files or from --fixed are
  // kept at this point.
  for (const std::string& name : file.FixedLanguageNames()) AddFixedLanguage(name);
}

void TPackSet::AddFixedLanguage(const std::string& name) {
  fixed_names_.push_back(name);
}

int TPackSet::Count() const {
  return static_cast<int>(blocks_.size());
}

std::vector<std::string> TPackSet::WindowClasses() const {
  std::vector<std::string> names;
  for (const ql::TQLBFileBlock& block : blocks_) names.push_back(block.class_name);
  return names;
}

void TPackSet::SaveToStream(plat::TStream& stream) const {
  // The fixed names pass through StoredFixedNames before they are written.
  ql::WriteQLBFile(stream, ql::StoredFixedNames(fixed_names_), blocks_);
}

void TPackSet::SaveToFile(const std::string& file_name) const {
  // The whole file is built in memory first, so an error raised by SaveToStream comes before the
  // target file is touched.
  plat::TStringStream bytes;
  SaveToStream(bytes);
  plat::ReplaceFileContents(file_name, bytes.DataString());
}

}  // namespace qlpack
