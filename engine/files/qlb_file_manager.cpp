// Reading binary translation files, and the manager's held components.
#include "engine/files/qlb_file_manager.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/component/lang_component.h"
#include "engine/extended/extended_items.h"
#include "engine/lists/list_update.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/file_stream.h"
#include "platform/classes/streams.h"
#include "platform/controls/form.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/text_compare.h"
#include "platform/streaming/binary_cursor.h"
#include "platform/streaming/component_streams.h"
#include "platform/streaming/value_type.h"

namespace ql {

using plat::TStream;
using plat::TStrings;

namespace {

constexpr std::string_view kClassReferenceMessage =
    "Unable to obtain %s class reference! Please be sure you don't use the VCL and CLX units in "
    "same application.";

// Clears the suspended mark of the components it holds when it goes out of scope.
class TSuspension {
 public:
  TSuspension(TqlCustomLang* a, TqlCustomLang* b) : a_(a), b_(b) {
    a_->SetSuspended(true);
    b_->SetSuspended(true);
  }
  ~TSuspension() {
    a_->SetSuspended(false);
    b_->SetSuspended(false);
  }
  TSuspension(const TSuspension&) = delete;
  TSuspension& operator=(const TSuspension&) = delete;

 private:
  TqlCustomLang* a_;
  TqlCustomLang* b_;
};

// Sets a string for the life of the guard and empties it afterwards.
class TScopedName {
 public:
  TScopedName(std::string& target, const std::string& value) : target_(target) { target_ = value; }
  ~TScopedName() { target_.clear(); }
  TScopedName(const TScopedName&) = delete;
  TScopedName& operator=(const TScopedName&) = delete;

 private:
  std::string& target_;
};

// Replaces every from byte by to in every line of list.
void ReplaceDelimiter(TStrings* list, char from, char to) {
  if (from == to) return;
  TListUpdate update(list);
  for (int i = 0; i < list->Count(); ++i) {
    std::string line = list->Strings(i);
    if (line.find(from) == std::string::npos) continue;
    std::replace(line.begin(), line.end(), from, to);
    list->SetStrings(i, line);
  }
}

// Moves the first entry after the first one that begins with prefix to the top of list.
void MoveEntryToTop(TStrings* list, std::string_view prefix) {
  for (int i = 1; i < list->Count(); ++i) {
    if (std::string_view(list->Strings(i)).starts_with(prefix)) {
      list->Move(i, 0);
      return;
    }
  }
}

bool KeepsOwnerEntryFirst(TStringsType kind) {
  return kind == stCaptions || kind == stHints || kind == stFonts || kind == stCharSets;
}

// The number of languages that the block's stored component declares, 0 when it stores none or
// the block cannot be walked that far (the component reader then reports the fault).
int64_t DeclaredLanguageCount(std::string_view block) {
  try {
    plat::BinaryCursor cursor(block);
    cursor.ReadSignature();
    cursor.ReadPrefix();
    cursor.ReadShortString();  // class name
    cursor.ReadShortString();  // component name
    while (!cursor.EndOfList()) {
      const std::string_view name = cursor.ReadShortString();
      const plat::TValueType kind = cursor.NextValue();
      const bool integer = kind == plat::vaInt8 || kind == plat::vaInt16 || kind == plat::vaInt32 ||
                           kind == plat::vaInt64;
      if (integer && plat::SameText(name, "NumOfLanguages")) return cursor.ReadInteger();
      cursor.SkipValue();
    }
  } catch (const plat::EReadError&) {
  }
  return 0;
}

// Reads checked little-endian fields of the head of a file, from the stream's position on. The
// bytes are taken in chunks, so that a long directory costs a few reads of the stream, not three
// per entry; a chunk never goes past the end of the stream.
class THeadReader {
 public:
  THeadReader(TStream& stream, int64_t size)
      : stream_(stream), size_(size), next_(stream.Position()) {}

  bool Has(int64_t count) const {
    return static_cast<int64_t>(buffer_.size() - pos_) + (size_ - next_) >= count;
  }
  uint16_t ReadUInt16() {
    const auto* b = reinterpret_cast<const uint8_t*>(Take(2));
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
  }
  uint32_t ReadUInt32() {
    const auto* b = reinterpret_cast<const uint8_t*>(Take(4));
    return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
           (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
  }
  std::string ReadBytes(size_t count) { return std::string(Take(count), count); }

 private:
  static constexpr int64_t kChunk = 64 * 1024;

  // The next count bytes; the caller has checked Has(count).
  const char* Take(size_t count) {
    if (buffer_.size() - pos_ < count) {
      buffer_.erase(0, pos_);
      pos_ = 0;
      const int64_t more =
          std::min(size_ - next_, std::max<int64_t>(kChunk, static_cast<int64_t>(count)));
      const size_t old_size = buffer_.size();
      buffer_.resize(old_size + static_cast<size_t>(more));
      stream_.SetPosition(next_);
      stream_.ReadBuffer(buffer_.data() + old_size, more);
      next_ += more;
    }
    const char* bytes = buffer_.data() + pos_;
    pos_ += count;
    return bytes;
  }

  TStream& stream_;
  int64_t size_;
  int64_t next_;  // the stream position of the first byte not taken in yet
  std::string buffer_;
  size_t pos_ = 0;
};

}  // namespace

plat::TClass TQLBFileManager::StaticClass() {
  return plat::DefineClass<TQLBFileManager>("TQLBFileManager");
}

TQLBFileManager::TQLBFileManager()
    : signature_(kQLBSignature),
      fixed_language_names_(new plat::TStringList()),
      owner_class_names_(new plat::TStringList()) {
  fixed_language_names_->SetDuplicates(plat::dupIgnore);
  fixed_language_names_->SetSorted(true);
}

TQLBFileManager::~TQLBFileManager() {
  ClearStoredComponents();
}

void TQLBFileManager::Damaged(const std::string& problem) const {
  if (source_name_.empty()) throw plat::EReadError("Damaged binary translation data: " + problem);
  throw plat::EReadError("Damaged binary translation file \"" + source_name_ + "\": " + problem);
}

void TQLBFileManager::LoadComponentFromFile(TqlCustomLang* lang, std::string_view owner_class_name,
                                            const std::string& file_name) {
  plat::TFileStream stream(file_name, plat::fmOpenRead | plat::fmShareDenyNone);
  TScopedName source(source_name_, file_name);
  LoadComponentFromStream(lang, owner_class_name, stream);
}

void TQLBFileManager::LoadComponentFromStream(TqlCustomLang* lang,
                                              std::string_view owner_class_name, TStream& stream) {
  const int64_t size = stream.Size();
  const std::vector<TDirectoryEntry> directory = ReadSignatureAndHead(stream, size);
  for (size_t i = 0; i < directory.size(); ++i) {
    if (directory[i].name == owner_class_name) {
      LoadBlock(lang, stream, size, directory, i);
      return;
    }
  }
}

std::vector<TQLBFileManager::TDirectoryEntry> TQLBFileManager::ReadSignatureAndHead(TStream& stream,
                                                                                    int64_t size) {
  stream.SetPosition(0);
  // The signature: bytes up to and including the first NUL, taken no further than two bytes
  // before the end. Only the first 42 can match, so no more are read.
  const int64_t available = std::max<int64_t>(0, size - 2);
  std::string head(static_cast<size_t>(std::min<int64_t>(available, signature_.size())), '\0');
  if (!head.empty()) stream.ReadBuffer(head.data(), static_cast<int64_t>(head.size()));
  if (const size_t nul = head.find('\0'); nul != std::string::npos) head.resize(nul + 1);
  if (head != signature_) throw plat::EReadError(std::string(kQLBUnrecognizedFormat));
  stream.SetPosition(static_cast<int64_t>(signature_.size()));
  return ReadHead(stream, size);
}

std::vector<std::string> TQLBFileManager::ReadWindowClasses(const std::string& file_name) {
  plat::TFileStream stream(file_name, plat::fmOpenRead | plat::fmShareDenyNone);
  TScopedName source(source_name_, file_name);
  std::vector<std::string> names;
  for (TDirectoryEntry& entry : ReadSignatureAndHead(stream, stream.Size())) {
    names.push_back(std::move(entry.name));
  }
  return names;
}

std::vector<TQLBFileManager::TDirectoryEntry> TQLBFileManager::ReadHead(TStream& stream,
                                                                        int64_t size) {
  THeadReader in(stream, size);
  if (!in.Has(4)) Damaged("the header ends before the entry count and the names' length");
  const uint16_t entry_count = in.ReadUInt16();
  const uint16_t fixed_length = in.ReadUInt16();
  if (!in.Has(fixed_length)) Damaged("the fixed language names run past the end");
  if (fixed_length > 0) {
    fixed_language_names_->SetText(in.ReadBytes(fixed_length));
  } else {
    fixed_language_names_->Clear();
  }

  // Each entry holds at least its two lengths' worth of bytes, so a count the file cannot hold
  // is refused before anything is reserved for it.
  if (!in.Has(static_cast<int64_t>(entry_count) * 6)) {
    Damaged("the directory of " + std::to_string(entry_count) + " entries runs past the end");
  }
  std::vector<TDirectoryEntry> directory(entry_count);
  for (size_t i = 0; i < directory.size(); ++i) {
    const std::string where = "directory entry " + std::to_string(i + 1);
    if (!in.Has(2)) Damaged(where + " runs past the end");
    const uint16_t name_length = in.ReadUInt16();
    if (!in.Has(static_cast<int64_t>(name_length) + 4)) Damaged(where + " runs past the end");
    directory[i].name = in.ReadBytes(name_length);
    directory[i].offset = in.ReadUInt32();
  }
  return directory;
}

void TQLBFileManager::LoadBlock(TqlCustomLang* lang, TStream& stream, int64_t size,
                                const std::vector<TDirectoryEntry>& directory, size_t index) {
  const TDirectoryEntry& entry = directory[index];
  const std::string block_name =
      "the block of \"" + entry.name + "\" at offset " + std::to_string(entry.offset);
  // A block ends where the next one begins (or at the end of the file), so only its own bytes
  // are taken in, however many windows the file holds.
  int64_t end = size;
  for (const TDirectoryEntry& other : directory) {
    if (other.offset > entry.offset && other.offset < end) end = other.offset;
  }
  if (static_cast<int64_t>(entry.offset) >= size) {
    Damaged(block_name + " lies past the end (" + std::to_string(size) + " bytes)");
  }
  plat::TMemoryStream block;
  block.SetSize(end - entry.offset);
  stream.SetPosition(entry.offset);
  stream.ReadBuffer(block.Memory(), block.Size());
  if (block.Size() < static_cast<int64_t>(plat::kFilerSignature.size()) ||
      std::memcmp(block.Memory(), plat::kFilerSignature.data(), plat::kFilerSignature.size()) !=
          0) {
    Damaged(block_name + " is not a component stream");
  }

  // The component grows its language names to the count it is given. A stored component names
  // each of its languages, so a count above what its bytes can hold is a damaged block, refused
  // before it makes the reader allocate names by the billion.
  const int64_t languages = DeclaredLanguageCount(
      std::string_view(static_cast<const char*>(block.Memory()), block.Size()));
  // A 64-bit value reaches the integer setting through its low 32 bits.
  const auto as_setting = static_cast<int32_t>(static_cast<uint32_t>(languages));
  if (languages > block.Size() / 2 || as_setting > block.Size() / 2) {
    Damaged(block_name + " declares " + std::to_string(languages) +
            " languages, more than it can hold");
  }

  // The temporary component lives under a temporary window owned by lang; both go at the end.
  plat::Owned<plat::TForm> window(new plat::TForm(lang));
  plat::TClass lang_class = plat::GetClass(lang->ClassName());
  if (lang_class == nullptr || !lang_class->InheritsFrom(TqlCustomLang::StaticClass()) ||
      !lang_class->CanCreate()) {
    std::string message(kClassReferenceMessage);
    message.replace(message.find("%s"), 2, lang->ClassName());
    throw plat::EClassNotFound(message);
  }
  auto* temp = plat::CastTo<TqlCustomLang>(lang_class->Create(window.get()));

  TSuspension suspension(temp, lang);
  plat::ReadComponent(block, temp);

  const char delim = lang->LangDelim();
  const std::string owner_prefix =
      lang->Owner() != nullptr ? lang->Owner()->ClassName() + delim : std::string();
  for (int k = 0; k < kStringsTypeCount; ++k) {
    const auto kind = static_cast<TStringsType>(k);
    TStrings* from = temp->GetTranslationList(kind);
    TStrings* to = lang->GetTranslationList(kind);
    if (from == nullptr || to == nullptr) continue;
    to->Assign(from);
    // Entries are split with the delimiter they were stored with; lang reads them with its own.
    ReplaceDelimiter(to, temp->LangDelim(), delim);
    if (KeepsOwnerEntryFirst(kind) && !owner_prefix.empty()) MoveEntryToTop(to, owner_prefix);
  }

  lang->SetLangNames(temp->LangNames());

  TqlExtendedItems* items = lang->ExtendedTranslations();
  items->Clear();
  TqlExtendedItems* stored = temp->ExtendedTranslations();
  for (int i = 0; i < stored->Count(); ++i) {
    TqlExtendedItem* source = stored->Items(i);
    TqlExtendedItem* item = items->Add();
    item->SetIdentifier(source->StoredIdentifier());
    item->SetPropertyType(source->PropertyType());
    item->SetValues(source->Values());
  }

  lang->SetIsUTF8(temp->IsUTF8());
}

void TQLBFileManager::LoadKindIntoComponent(TStringsType kind, const std::string& file_name,
                                            std::string_view owner_class_name,
                                            TqlCustomLang* lang) {
  TStrings* target = lang->GetTranslationList(kind);
  if (target == nullptr) return;

  plat::Owned<TqlCustomLang> temp(plat::CastTo<TqlCustomLang>(lang->ClassType()->Create(nullptr)));
  temp->SetSuspended(true);
  if (lang->Owner() != nullptr) lang->Owner()->InsertComponent(temp.get());
  LoadComponentFromFile(temp.get(), owner_class_name, file_name);

  TStrings* source = temp->GetTranslationList(kind);
  if (lang->IsUTF8() != temp->IsUTF8()) {
    std::string (*convert)(std::string_view) =
        lang->IsUTF8() ? &plat::AnsiToUtf8 : &plat::Utf8ToAnsi;
    TListUpdate update(target);
    target->Clear();
    for (int i = 0; i < source->Count(); ++i) target->Add(convert(source->Strings(i)));
  } else {
    target->Assign(source);
  }
  ReplaceDelimiter(target, temp->LangDelim(), lang->LangDelim());
}

void TQLBFileManager::AddStoredComponent(std::string_view owner_class_name, TqlCustomLang* lang) {
  owner_class_names_->Add(owner_class_name);
  stored_components_.push_back(lang);
}

void TQLBFileManager::ClearStoredComponents() {
  std::vector<TqlCustomLang*> components;
  components.swap(stored_components_);
  owner_class_names_->Clear();
  for (TqlCustomLang* component : components) {
    if (component->Owner() == nullptr) plat::TObject::Free(component);
  }
}

void TQLBFileManager::AssignTo(plat::TPersistent* dest) {
  auto* target = dynamic_cast<TQLBFileManager*>(dest);
  if (target == nullptr) {
    inherited::AssignTo(dest);
    return;
  }
  if (target == this) return;
  target->signature_ = signature_;
  target->fixed_language_names_->Assign(fixed_language_names_.get());
  target->ClearStoredComponents();
  target->owner_class_names_->Assign(owner_class_names_.get());
  for (TqlCustomLang* component : stored_components_) {
    plat::TMemoryStream stream;
    plat::WriteComponent(stream, component);
    stream.SetPosition(0);
    plat::Owned<plat::TComponent> copy(plat::ReadComponent(stream, nullptr));
    target->stored_components_.push_back(plat::CastTo<TqlCustomLang>(copy.get()));
    copy.release();
  }
}

}  // namespace ql
