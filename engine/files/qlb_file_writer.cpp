// Writing binary translation files: a window's block from its data, the whole file from its blocks,
// and the manager's held components through both.
#include "engine/files/qlb_file_writer.h"

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/component/lang_component.h"
#include "engine/component/lang_initial_settings.h"
#include "engine/files/qlb_file_manager.h"
#include "platform/classes/streams.h"
#include "platform/classes/strings.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/replace_file.h"
#include "platform/streaming/binary_builder.h"
#include "platform/streaming/component_streams.h"

namespace ql {

namespace {

// Little-endian, low byte first: 0x1234 appends 0x34 and then 0x12.
void AppendUInt16(std::string& out, uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

// Four bytes, least significant first: 0x01020304 appends 04 03 02 01.
void AppendUInt32(std::string& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// The limits are held as uint64_t so that size_t counts and the uint64_t running offset are
// compared without narrowing.
constexpr uint64_t kMaxUInt16 = std::numeric_limits<uint16_t>::max();
constexpr uint64_t kMaxUInt32 = std::numeric_limits<uint32_t>::max();

// The defaults the component declares for the settings a block may change: a setting equal to its
// default is not stored.
constexpr int kDeclaredNumOfLanguages = 1;
// The data's default delimiter is 0x01, not this tab, so a block built from default data still
// stores a LangDelim record.
constexpr char kDeclaredLangDelim = '\t';

// One property whose value is a list of strings, one string per element of lines, in their order.
template <class Range>
void WriteLines(plat::BinaryBuilder& b, std::string_view property, const Range& lines) {
  b.WritePropertyName(property);
  b.WriteListBegin();
  for (const auto& line : lines) b.WriteString(line);
  b.WriteListEnd();
}

// The embedded lists: per kind that has a list a header line with the kind's name, then one line
// per entry with CR and LF written as 0x19 and 0x1A; every line ends in CR LF.
std::string TranslationData(const TQLBBlockData& data) {
  // The reserve counts each line's text plus 2 bytes for CR LF. It also counts the kind that is
  // skipped below, so it is an upper bound.
  size_t size = 0;
  for (int kind = 0; kind < kStringsTypeCount; ++kind) {
    size += kStringsTypeNames[kind].size() + 2;
    for (const std::string& entry : data.entries[kind]) size += entry.size() + 2;
  }
  std::string text;
  text.reserve(size);
  for (int kind = 0; kind < kStringsTypeCount; ++kind) {
    // The kind without a list never reaches the block, whatever entries the data holds for it.
    if (kind == stListView_TreeView_Items) continue;
    text += kStringsTypeNames[kind];
    text += "\r\n";
    for (const std::string& entry : data.entries[kind]) {
      // start marks where this entry begins, so only the entry's own bytes are rewritten and not
      // the header or the CR LF. Example: "a\r\nb" becomes "a", 0x19, 0x1A, "b".
      const size_t start = text.size();
      text += entry;
      for (size_t i = start; i < text.size(); ++i) {
        if (text[i] == '\r') {
          text[i] = '\x19';
        } else if (text[i] == '\n') {
          text[i] = '\x1A';
        }
      }
      text += "\r\n";
    }
  }
  return text;
}

}  // namespace

// The records are written in the order the component declares its settings, so the bytes match the
// component writer's. The object header has no flags, position 0, TqlLang's class name and the
// component's name.
std::string QLBBlockBytes(const TQLBBlockData& data) {
  plat::BinaryBuilder b;
  b.WriteSignature();
  b.WriteObjectHeader({}, 0, TqlLang::StaticClass()->Name(), data.component_name);

  // The published settings in the order the component declares them; those a block does not
  // change keep a new component's values.
  b.WritePropertyName("Version");
  b.WriteString(kLangVersion);
  WriteLines(b, "StringsTypes.Strings", kInitialStringsTypes);
  if (data.is_utf8) {
    b.WritePropertyName("IsUTF8");
    b.WriteBoolean(true);
  }
  // NumOfLanguages is stored only when it differs from 1. Two names store 2, one name stores
  // nothing, and zero names store 0 with no LangNames list.
  const auto count = static_cast<int64_t>(data.language_names.size());
  if (count != kDeclaredNumOfLanguages) {
    b.WritePropertyName("NumOfLanguages");
    b.WriteInteger(count);
  }
  if (data.lang_delim != kDeclaredLangDelim) {
    b.WritePropertyName("LangDelim");
    // Cast to an unsigned byte so that a delimiter of 0x80 or above is written as 128 to 255, not
    // as a negative integer.
    b.WriteInteger(static_cast<uint8_t>(data.lang_delim));
  }
  if (!data.language_names.empty()) WriteLines(b, "LangNames.Strings", data.language_names);
  if (!data.language.empty()) {
    b.WritePropertyName("Language");
    b.WriteString(data.language);
  }
  WriteLines(b, "ExcludedProperties.Strings", kInitialExcludedProperties);
  if (!data.extended.empty()) {
    b.WritePropertyName("ExtendedTranslations");
    b.WriteCollectionBegin();
    // Each item opens with an item marker and closes with a list end. Identifier and ValuesEx are
    // left out when empty, while PropertyType is always written by its kind name.
    for (const TQLBExtendedItem& item : data.extended) {
      b.WriteCollectionItemBegin();
      if (!item.identifier.empty()) {
        b.WritePropertyName("Identifier");
        b.WriteString(item.identifier);
      }
      b.WritePropertyName("PropertyType");
      b.WriteIdent(plat::kTypeKindNames[item.property_type]);
      if (!item.values.empty()) {
        b.WritePropertyName("ValuesEx");
        b.WriteBinary(item.values);
      }
      b.WriteListEnd();
    }
    b.WriteListEnd();
  }
  // TranslationData is always written, even with no entries, since it carries every kind's header
  // line.
  b.WritePropertyName("TranslationData");
  b.WriteBinary(TranslationData(data));
  b.WriteListEnd();  // the properties
  b.WriteListEnd();  // the (absent) components within the component
  return b.Take();
}

// The entries are copied from views into strings. A kind not asked for when the window was read
// comes out empty, so QLBBlockBytes would write it with no entries.
TQLBBlockData QLBBlockDataOf(const TQLBWindow& window) {
  TQLBBlockData data;
  data.component_name = std::string(window.ComponentName());
  data.language_names = window.LanguageNames();
  data.language = std::string(window.Language());
  data.lang_delim = window.LangDelim();
  data.is_utf8 = window.IsUTF8();
  for (int kind = 0; kind < kStringsTypeCount; ++kind) {
    const auto& entries = window.Entries(static_cast<TStringsType>(kind));
    data.entries[kind].assign(entries.begin(), entries.end());
  }
  data.extended = window.ExtendedItems();
  return data;
}

// Adding to a sorted list with dupIgnore drops a name the list's comparison finds equal to one
// already held; the list's order is the result.
std::vector<std::string> StoredFixedNames(const std::vector<std::string>& names) {
  plat::TStringList sorted;
  sorted.SetDuplicates(plat::dupIgnore);
  sorted.SetSorted(true);
  for (const std::string& name : names) sorted.Add(name);
  std::vector<std::string> stored;
  for (int i = 0; i < sorted.Count(); ++i) stored.push_back(sorted.Strings(i));
  return stored;
}

// Every check runs and every block is built in memory before the first WriteBuffer, so a raised
// error leaves the stream untouched.
void WriteQLBFile(plat::TStream& stream, const std::vector<std::string>& fixed_names,
                  const std::vector<std::string>& class_names, const TQLBBlockSource& block_of,
                  std::string_view signature) {
  const size_t count = class_names.size();
  if (count > kMaxUInt16) {
    throw plat::EWriteError("A binary translation file holds at most 65535 windows, not " +
                            std::to_string(count));
  }
  // The fixed language names as the file stores them: lines separated by CR LF.
  std::string fixed;
  for (size_t i = 0; i < fixed_names.size(); ++i) {
    if (i > 0) fixed += "\r\n";
    fixed += fixed_names[i];
  }
  if (fixed.size() > kMaxUInt16) {
    throw plat::EWriteError("The fixed language names are too long for a binary translation file");
  }

  // Blocks first, so that the directory knows their offsets.
  std::vector<std::string> blocks(count);
  std::set<std::string_view> seen;
  // The head holds the signature, 2 bytes of window count, 2 bytes of fixed-names length, the
  // fixed text, and per window a 2-byte name length, the name and a 4-byte offset. Example: a
  // 42-byte signature, no fixed names and one window "TForm1" give 42+4+0+12 = 58, the first
  // block's offset.
  uint64_t head_size = signature.size() + 4 + fixed.size();
  for (size_t i = 0; i < count; ++i) {
    const std::string& name = class_names[i];
    if (name.empty()) throw plat::EWriteError("A window class name is empty");
    if (name.size() > kMaxUInt16) {
      throw plat::EWriteError("The window class name \"" + name.substr(0, 40) +
                              "...\" is too long");
    }
    // seen views the strings of class_names, which outlive the loop. The comparison is exact, so
    // "TForm1" and "tform1" both pass.
    if (!seen.insert(name).second) {
      throw plat::EWriteError("The window class \"" + name + "\" is held twice");
    }
    head_size += 2 + name.size() + 4;
    // block_of is called once per window, in directory order, after that window's name has passed
    // its checks.
    blocks[i] = block_of(i);
  }

  std::string head(signature);
  AppendUInt16(head, static_cast<uint16_t>(count));
  AppendUInt16(head, static_cast<uint16_t>(fixed.size()));
  head += fixed;
  uint64_t offset = head_size;
  for (size_t i = 0; i < count; ++i) {
    // Each block's starting offset must fit the directory's 32-bit field; it is checked before
    // that block's entry is added.
    if (offset > kMaxUInt32) {
      throw plat::EWriteError("The binary translation file would be larger than 4 GB");
    }
    AppendUInt16(head, static_cast<uint16_t>(class_names[i].size()));
    head += class_names[i];
    AppendUInt32(head, static_cast<uint32_t>(offset));
    offset += blocks[i].size();
  }
  // The head comes first and then the blocks in directory order, so each block begins at the
  // offset written for it.
  stream.WriteBuffer(head.data(), static_cast<int64_t>(head.size()));
  for (const std::string& block : blocks) {
    stream.WriteBuffer(block.data(), static_cast<int64_t>(block.size()));
  }
}

void WriteQLBFile(plat::TStream& stream, const std::vector<std::string>& fixed_names,
                  const std::vector<TQLBFileBlock>& blocks, std::string_view signature) {
  std::vector<std::string> class_names;
  class_names.reserve(blocks.size());
  for (const TQLBFileBlock& block : blocks) class_names.push_back(block.class_name);
  // The lambda returns each block's bytes as a new string.
  WriteQLBFile(
      stream, fixed_names, class_names, [&](size_t i) { return blocks[i].bytes; }, signature);
}

// The i-th held component is paired with the i-th owner class name; both name lists keep the
// manager's own order.
void TQLBFileManager::SaveToStream(plat::TStream& stream) {
  std::vector<std::string> class_names;
  for (int i = 0; i < owner_class_names_->Count(); ++i) {
    class_names.push_back(owner_class_names_->Strings(i));
  }
  std::vector<std::string> fixed;
  for (int i = 0; i < fixed_language_names_->Count(); ++i) {
    fixed.push_back(fixed_language_names_->Strings(i));
  }
  WriteQLBFile(
      stream, fixed, class_names,
      [this](size_t i) {
        // Each component is written into its own stream, so its DataString is that one block's
        // bytes.
        plat::TStringStream block;
        plat::WriteComponent(block, stored_components_[i]);
        return block.DataString();
      },
      signature_);
}

void TQLBFileManager::SaveToFile(const std::string& file_name) {
  plat::TStringStream bytes;
  SaveToStream(bytes);
  // The whole file is built in memory first, so an error raised while building it comes before
  // ReplaceFileContents is called.
  plat::ReplaceFileContents(file_name, bytes.DataString());
}

}  // namespace ql
