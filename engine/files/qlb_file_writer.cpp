// Writing binary translation files from the manager's held components.
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/component/lang_component.h"
#include "engine/files/qlb_file_manager.h"
#include "platform/classes/streams.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/replace_file.h"
#include "platform/streaming/component_streams.h"

namespace ql {

namespace {

void AppendUInt16(std::string& out, uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

void AppendUInt32(std::string& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

constexpr uint64_t kMaxUInt16 = std::numeric_limits<uint16_t>::max();
constexpr uint64_t kMaxUInt32 = std::numeric_limits<uint32_t>::max();

// The fixed language names as the file stores them: lines separated by CR LF.
std::string JoinLines(const plat::TStrings* names) {
  std::string text;
  for (int i = 0; i < names->Count(); ++i) {
    if (i > 0) text += "\r\n";
    text += names->Strings(i);
  }
  return text;
}

}  // namespace

void TQLBFileManager::SaveToStream(plat::TStream& stream) {
  const size_t count = stored_components_.size();
  if (count > kMaxUInt16) {
    throw plat::EWriteError("A binary translation file holds at most 65535 windows, not " +
                            std::to_string(count));
  }
  const std::string fixed = JoinLines(fixed_language_names_.get());
  if (fixed.size() > kMaxUInt16) {
    throw plat::EWriteError("The fixed language names are too long for a binary translation file");
  }

  // Blocks first, so that the directory knows their offsets.
  std::vector<std::string> blocks(count);
  std::set<std::string> seen;
  uint64_t head_size = signature_.size() + 4 + fixed.size();
  for (size_t i = 0; i < count; ++i) {
    const std::string& name = owner_class_names_->Strings(static_cast<int>(i));
    if (name.empty()) throw plat::EWriteError("A window class name is empty");
    if (name.size() > kMaxUInt16) {
      throw plat::EWriteError("The window class name \"" + name.substr(0, 40) +
                              "...\" is too long");
    }
    if (!seen.insert(name).second) {
      throw plat::EWriteError("The window class \"" + name + "\" is held twice");
    }
    head_size += 2 + name.size() + 4;
    plat::TStringStream block;
    plat::WriteComponent(block, stored_components_[i]);
    blocks[i] = block.DataString();
  }

  std::string head(signature_);
  AppendUInt16(head, static_cast<uint16_t>(count));
  AppendUInt16(head, static_cast<uint16_t>(fixed.size()));
  head += fixed;
  uint64_t offset = head_size;
  for (size_t i = 0; i < count; ++i) {
    if (offset > kMaxUInt32) {
      throw plat::EWriteError("The binary translation file would be larger than 4 GB");
    }
    const std::string& name = owner_class_names_->Strings(static_cast<int>(i));
    AppendUInt16(head, static_cast<uint16_t>(name.size()));
    head += name;
    AppendUInt32(head, static_cast<uint32_t>(offset));
    offset += blocks[i].size();
  }
  stream.WriteBuffer(head.data(), static_cast<int64_t>(head.size()));
  for (const std::string& block : blocks) {
    stream.WriteBuffer(block.data(), static_cast<int64_t>(block.size()));
  }
}

void TQLBFileManager::SaveToFile(const std::string& file_name) {
  plat::TStringStream bytes;
  SaveToStream(bytes);
  plat::ReplaceFileContents(file_name, bytes.DataString());
}

}  // namespace ql
