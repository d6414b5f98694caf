#include "engine/files/qlb_file_model.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

#include "engine/component/dialog_captions.h"
#include "engine/component/lang_initial_settings.h"
#include "engine/files/internal/line_ends.h"
#include "platform/classes/streams.h"
#include "platform/classes/strings.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/text_compare.h"
#include "platform/streaming/binary_cursor.h"
#include "platform/streaming/value_type.h"

namespace ql {

namespace {

// The class name of the window under which the component reader reads a block: the reader of the
// embedded lists puts entries that begin with it (and the delimiter) first.
constexpr std::string_view kReadingWindowClass = "TForm";

constexpr char kEncodedCR = '\x19';
constexpr char kEncodedLF = '\x1A';

// Reads checked little-endian fields of the head of a file, from the stream's position on. The
// bytes are taken in chunks, so that a long directory costs a few reads of the stream, not three
// per entry; a chunk never goes past the end of the stream.
class THeadReader {
 public:
  THeadReader(plat::TStream& stream, int64_t size)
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
  static constexpr int64_t kChunk = 4096;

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

  plat::TStream& stream_;
  int64_t size_;
  int64_t next_;  // the stream position of the first byte not taken in yet
  std::string buffer_;
  size_t pos_ = 0;
};

bool IsIntegerKind(plat::TValueType kind) {
  return kind == plat::vaInt8 || kind == plat::vaInt16 || kind == plat::vaInt32 ||
         kind == plat::vaInt64;
}

// Walks one stored object (prefix, class, name, properties, children) and raises largest to the
// greatest language count that any of its "NumOfLanguages" records declares: the reader sets the
// setting once per record, so every record counts, not just the first.
void LargestLanguageCount(plat::BinaryCursor& cursor, int depth, int64_t& largest) {
  if (depth > plat::kMaxStreamNesting) throw plat::EReadError("Stream nesting too deep");
  cursor.ReadPrefix();
  cursor.ReadShortString();  // class name
  cursor.ReadShortString();  // component name
  while (!cursor.EndOfList()) {
    const std::string_view name = cursor.ReadShortString();
    if (IsIntegerKind(cursor.NextValue()) && plat::SameText(name, "NumOfLanguages")) {
      const int64_t count = cursor.ReadInteger();
      // A 64-bit value reaches the integer setting through its low 32 bits.
      const auto as_setting = static_cast<int32_t>(static_cast<uint32_t>(count));
      largest = std::max({largest, count, static_cast<int64_t>(as_setting)});
    } else {
      cursor.SkipValue();
    }
  }
  cursor.ReadListEnd();
  while (!cursor.EndOfList()) LargestLanguageCount(cursor, depth + 1, largest);
  cursor.ReadListEnd();
}

int64_t DeclaredLanguages(std::string_view block) {
  int64_t largest = 0;
  try {
    plat::BinaryCursor cursor(block);
    cursor.ReadSignature();
    LargestLanguageCount(cursor, 0, largest);
  } catch (const plat::EReadError&) {
  }
  return largest;
}

// The kind whose name the line is (ASCII case ignored), or -1.
int SectionKind(std::string_view line) {
  // Every kind's name begins with "st"; most lines do not.
  if (line.size() < 2 || (line[0] != 's' && line[0] != 'S')) return -1;
  for (int kind = 0; kind < kStringsTypeCount; ++kind) {
    if (plat::SameText(line, kStringsTypeNames[kind])) return kind;
  }
  return -1;
}

// The published settings of a language component whose records change nothing the model reports
// and whose setters only store while the component is read.
bool IsStoredOnlyFlag(std::string_view name) {
  return name == "UseInheritedData" || name == "TranslateExtendedFirst" ||
         name == "UseDefaultLanguage" || name == "DoRaiseExceptions" || name == "NeedAllDlgs" ||
         name == "HandleResourceStrings";
}
bool IsStoredOnlyNumber(std::string_view name) {
  return name == "Tag" || name == "DefaultLanguage" || name == "ActiveLanguage" ||
         name == "ChangingCursor";
}
bool IsStoredOnlyList(std::string_view name) {
  return name == "StringsTypes.Strings" || name == "SmartExcludeProps.Strings" ||
         name == "DoNotTranslate.Strings" || name == "ExcludedProperties.Strings";
}

}  // namespace

std::vector<std::string> FreshEntries(TStringsType kind, char delim) {
  if (kind != stDlgsCaptions) return {};
  return BaseDialogCaptionEntries(delim);
}

// ---- A window's block ---------------------------------------------------------------------

// Replays the records of a block as the component reader sets them on a fresh component; any
// record it does not read exactly so ends the replay with the block marked not plain.
class TQLBWindow::TBlockReader {
 public:
  TBlockReader(TQLBWindow& window, TQLBKinds wanted)
      : w_(window), cursor_(window.Bytes()), wanted_(wanted) {}

  bool Run() {
    w_.language_names_ = {std::string(kInitialLanguageName)};
    for (int k = 0; k < kStringsTypeCount; ++k) {
      if (!wanted_[k]) continue;
      for (std::string& entry : FreshEntries(static_cast<TStringsType>(k), '\x01')) {
        back_[k].push_back(Own(std::move(entry)));
      }
    }
    cursor_.ReadSignature();
    cursor_.ReadPrefix();  // the root's flags mean nothing to its reader
    cursor_.ReadShortString();
    w_.component_name_ = std::string(cursor_.ReadShortString());
    while (!cursor_.EndOfList()) {
      if (!Record(cursor_.ReadShortString())) return false;
    }
    cursor_.ReadListEnd();
    if (!cursor_.EndOfList()) return false;  // components stored within the component
    cursor_.ReadListEnd();
    // Names that end before the first language make the copy raise: the reader's own path says so.
    if (w_.language_names_.empty()) return false;
    w_.language_ = language_;
    for (int k = 0; k < kStringsTypeCount; ++k) {
      std::vector<std::string_view>& entries = w_.entries_[k];
      entries = std::move(back_[k]);
      // Entries put first, the latest first of all.
      entries.insert(entries.begin(), front_[k].rbegin(), front_[k].rend());
    }
    return true;
  }

 private:
  std::string_view Own(std::string text) {
    w_.own_->push_back(std::move(text));
    return w_.own_->back();
  }

  std::optional<int64_t> Integer(int64_t low, int64_t high) {
    if (!IsIntegerKind(cursor_.NextValue())) return std::nullopt;
    const int64_t value = cursor_.ReadInteger();
    if (value < low || value > high) return std::nullopt;
    return value;
  }
  std::optional<bool> Flag() {
    const plat::TValueType kind = cursor_.ReadValueType();
    if (kind != plat::vaFalse && kind != plat::vaTrue) return std::nullopt;
    return kind == plat::vaTrue;
  }
  std::optional<std::string_view> String() {
    switch (cursor_.ReadValueType()) {
      case plat::vaString:
        return cursor_.ReadShortString();
      case plat::vaLString:
        return cursor_.ReadLongString();
      default:
        return std::nullopt;
    }
  }
  std::optional<std::vector<std::string_view>> Lines() {
    if (cursor_.ReadValueType() != plat::vaList) return std::nullopt;
    std::vector<std::string_view> lines;
    while (!cursor_.EndOfList()) {
      const std::optional<std::string_view> line = String();
      if (!line) return std::nullopt;
      lines.push_back(*line);
    }
    cursor_.ReadListEnd();
    return lines;
  }

  bool Record(std::string_view name) {
    constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();
    constexpr int64_t kIntMin = std::numeric_limits<int32_t>::min();
    if (IsStoredOnlyFlag(name)) return Flag().has_value();
    if (IsStoredOnlyNumber(name)) return Integer(kIntMin, kIntMax).has_value();
    if (IsStoredOnlyList(name)) return Lines().has_value();
    if (name == "Version") return String().has_value();
    if (name == "ResourceLanguageIndex") return Integer(0, 0xFFFF).has_value();
    if (name == "IsInheritedOwner" || name == "ChangeLocales") {
      // Either switched on acts while the component is read (merging, the locale list).
      const std::optional<bool> on = Flag();
      return on.has_value() && !*on;
    }
    if (name == "TranslateType") {
      if (cursor_.ReadValueType() != plat::vaIdent) return false;
      const std::string_view value = cursor_.ReadShortString();
      return value == "ttNoChange" || value == "ttGetDefault";
    }
    if (name == "Options") {
      if (cursor_.ReadValueType() != plat::vaSet) return false;
      return cursor_.ReadShortString().empty();  // no option: the setter does nothing
    }
    if (name == "IsUTF8") {
      const std::optional<bool> on = Flag();
      if (on) w_.is_utf8_ = *on;
      return on.has_value();
    }
    if (name == "LangDelim") {
      const std::optional<int64_t> delim = Integer(0, 0xFF);
      if (delim) w_.lang_delim_ = static_cast<char>(*delim);
      return delim.has_value();
    }
    if (name == "NumOfLanguages") return NumOfLanguages();
    if (name == "LangNames.Strings") {
      std::optional<std::vector<std::string_view>> names = Lines();
      if (!names) return false;
      w_.language_names_.assign(names->begin(), names->end());
      return true;
    }
    if (name == "Language") {
      const std::optional<std::string_view> value = String();
      if (!value) return false;
      if (*value == language_) return true;
      const auto& names = w_.language_names_;
      const bool known = std::any_of(names.begin(), names.end(), [&](const std::string& n) {
        return plat::AnsiCompareText(n, *value) == 0;
      });
      if (!known) w_.language_names_.emplace_back(*value);
      language_ = std::string(*value);
      return true;
    }
    if (name == "ExtendedTranslations") return ExtendedTranslations();
    if (name == "TranslationData") {
      if (cursor_.ReadValueType() != plat::vaBinary) return false;
      TranslationData(cursor_.ReadLongString());
      return true;
    }
    return false;
  }

  bool NumOfLanguages() {
    const std::optional<int64_t> value = Integer(1, std::numeric_limits<int32_t>::max());
    if (!value) return false;
    if (*value == count_) return true;
    // A stored component names each of its languages: a count its bytes cannot hold is damage
    // for the reader to refuse, not names to make.
    if (*value > static_cast<int64_t>(w_.size_ / 2)) return false;
    // Fewer languages cut the columns of the lists read so far: left to the component.
    if (*value < count_) return false;
    count_ = *value;
    std::vector<std::string>& names = w_.language_names_;
    while (static_cast<int64_t>(names.size()) < count_) {
      names.push_back("Language N" + std::to_string(names.size() + 1));
    }
    while (static_cast<int64_t>(names.size()) > count_) names.pop_back();
    return true;
  }

  bool ExtendedTranslations() {
    if (cursor_.ReadValueType() != plat::vaCollection) return false;
    if (!cursor_.EndOfList()) w_.extended_.clear();
    while (!cursor_.EndOfList()) {
      if (cursor_.NextValue() != plat::vaList) cursor_.ReadInteger();  // the item's stored order
      if (cursor_.ReadValueType() != plat::vaList) return false;
      TQLBExtendedItem item;
      while (!cursor_.EndOfList()) {
        const std::string_view name = cursor_.ReadShortString();
        if (name == "Identifier") {
          const std::optional<std::string_view> identifier = String();
          if (!identifier) return false;
          item.identifier = std::string(*identifier);
        } else if (name == "PropertyType") {
          if (cursor_.ReadValueType() != plat::vaIdent) return false;
          const std::string_view type = cursor_.ReadShortString();
          const auto* found =
              std::find(std::begin(plat::kTypeKindNames), std::end(plat::kTypeKindNames), type);
          if (found == std::end(plat::kTypeKindNames)) return false;
          item.property_type =
              static_cast<plat::TTypeKind>(found - std::begin(plat::kTypeKindNames));
        } else if (name == "ValuesEx") {
          if (cursor_.ReadValueType() != plat::vaBinary) return false;
          item.values = std::string(cursor_.ReadLongString());
        } else {
          return false;
        }
      }
      cursor_.ReadListEnd();
      w_.extended_.push_back(std::move(item));
    }
    cursor_.ReadListEnd();
    return true;
  }

  // The embedded lists: per kind a header line with the kind's name, then one line per entry
  // with CR and LF stored as 0x19 and 0x1A. Lines end in CR LF, CR or LF; a NUL byte ends the
  // text. A header empties its kind's list; an entry that begins with the reading window's class
  // and the delimiter goes first.
  void TranslationData(std::string_view text) {
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos)
      text = text.substr(0, nul);
    const std::string front_prefix = std::string(kReadingWindowClass) + w_.lang_delim_;
    // Encoded line breaks are rare: when the text holds none, no line is searched for them.
    const bool encoded_breaks = text.find(kEncodedCR) != std::string_view::npos ||
                                text.find(kEncodedLF) != std::string_view::npos;
    int kind = -1;
    size_t pos = 0;
    while (pos < text.size()) {
      const size_t end = LineEnd(text, pos);
      const std::string_view line = text.substr(pos, end - pos);
      pos = end;
      if (pos < text.size() && text[pos] == '\r') ++pos;
      if (pos < text.size() && text[pos] == '\n') ++pos;

      if (const int header = SectionKind(line); header >= 0) {
        kind = header;
        front_[kind].clear();
        back_[kind].clear();
        continue;
      }
      if (kind < 0 || kind == stListView_TreeView_Items || !wanted_[kind]) continue;
      std::string_view entry = line;
      if (encoded_breaks && (line.find(kEncodedCR) != std::string_view::npos ||
                             line.find(kEncodedLF) != std::string_view::npos)) {
        std::string decoded(line);
        for (char& c : decoded) {
          if (c == kEncodedCR) {
            c = '\r';
          } else if (c == kEncodedLF) {
            c = '\n';
          }
        }
        entry = Own(std::move(decoded));
      }
      const bool front =
          !entry.empty() && entry[0] == front_prefix[0] && entry.starts_with(front_prefix);
      (front ? front_ : back_)[kind].push_back(entry);
    }
  }

  TQLBWindow& w_;
  plat::BinaryCursor cursor_;
  TQLBKinds wanted_;
  std::string language_{kInitialLanguageName};
  int64_t count_ = 1;
  // Per kind: the entries put first (latest first at the end), then those appended.
  std::array<std::vector<std::string_view>, kStringsTypeCount> front_;
  std::array<std::vector<std::string_view>, kStringsTypeCount> back_;
};

TQLBWindow::TQLBWindow() : own_(std::make_unique<std::deque<std::string>>()) {}
TQLBWindow::TQLBWindow(TQLBWindow&&) noexcept = default;
TQLBWindow& TQLBWindow::operator=(TQLBWindow&&) noexcept = default;
TQLBWindow::~TQLBWindow() = default;

TQLBWindow TQLBWindow::Read(std::string_view bytes, TQLBKinds wanted) {
  std::unique_ptr<char[]> copy(new char[bytes.size()]);
  std::copy(bytes.begin(), bytes.end(), copy.get());
  return Read(std::move(copy), bytes.size(), wanted);
}

TQLBWindow TQLBWindow::Read(std::unique_ptr<char[]> bytes, size_t size, TQLBKinds wanted) {
  TQLBWindow window;
  window.bytes_ = std::move(bytes);
  window.size_ = size;
  window.declared_languages_ = DeclaredLanguages(window.Bytes());
  try {
    window.plain_ = TBlockReader(window, wanted).Run();
  } catch (const std::exception&) {
    window.plain_ = false;  // the component reader names the fault
  }
  return window;
}

// ---- The file ----------------------------------------------------------------------------

TQLBFileModel::TQLBFileModel(plat::TStream& stream, std::string source_name)
    : stream_(stream), source_name_(std::move(source_name)) {
  size_ = stream_.Size();
  stream_.SetPosition(0);
  // The signature: bytes up to and including the first NUL, taken no further than two bytes
  // before the end. Only the first 42 can match, so no more are read.
  const int64_t available = std::max<int64_t>(0, size_ - 2);
  std::string head(static_cast<size_t>(std::min<int64_t>(available, kQLBSignature.size())), '\0');
  if (!head.empty()) stream_.ReadBuffer(head.data(), static_cast<int64_t>(head.size()));
  if (const size_t nul = head.find('\0'); nul != std::string::npos) head.resize(nul + 1);
  if (head != kQLBSignature) throw plat::EReadError(std::string(kQLBUnrecognizedFormat));
  stream_.SetPosition(static_cast<int64_t>(kQLBSignature.size()));
  ReadHead();
}

void TQLBFileModel::Damaged(const std::string& problem) const {
  if (source_name_.empty()) throw plat::EReadError("Damaged binary translation data: " + problem);
  throw plat::EReadError("Damaged binary translation file \"" + source_name_ + "\": " + problem);
}

void TQLBFileModel::ReadHead() {
  THeadReader in(stream_, size_);
  if (!in.Has(4)) Damaged("the header ends before the entry count and the names' length");
  const uint16_t entry_count = in.ReadUInt16();
  const uint16_t fixed_length = in.ReadUInt16();
  if (!in.Has(fixed_length)) Damaged("the fixed language names run past the end");
  fixed_names_text_ = in.ReadBytes(fixed_length);

  // Each entry holds at least its two lengths' worth of bytes, so a count the file cannot hold
  // is refused before anything is reserved for it.
  if (!in.Has(static_cast<int64_t>(entry_count) * 6)) {
    Damaged("the directory of " + std::to_string(entry_count) + " entries runs past the end");
  }
  std::vector<TQLBDirectoryEntry> directory(entry_count);
  for (size_t i = 0; i < directory.size(); ++i) {
    const std::string where = "directory entry " + std::to_string(i + 1);
    if (!in.Has(2)) Damaged(where + " runs past the end");
    const uint16_t name_length = in.ReadUInt16();
    if (!in.Has(static_cast<int64_t>(name_length) + 4)) Damaged(where + " runs past the end");
    directory[i].class_name = in.ReadBytes(name_length);
    directory[i].offset = in.ReadUInt32();
  }
  directory_ = std::move(directory);
}

std::vector<std::string> TQLBFileModel::FixedLanguageNames() const {
  plat::TStringList names;
  names.SetDuplicates(plat::dupIgnore);
  names.SetSorted(true);
  names.SetText(fixed_names_text_);
  std::vector<std::string> out;
  for (int i = 0; i < names.Count(); ++i) out.push_back(names.Strings(i));
  return out;
}

int TQLBFileModel::FindWindow(std::string_view class_name) const {
  for (size_t i = 0; i < directory_.size(); ++i) {
    if (directory_[i].class_name == class_name) return static_cast<int>(i);
  }
  return -1;
}

TQLBWindow TQLBFileModel::ReadWindow(size_t index, TQLBKinds wanted) const {
  const TQLBDirectoryEntry& entry = directory_.at(index);
  const std::string block_name =
      "the block of \"" + entry.class_name + "\" at offset " + std::to_string(entry.offset);
  if (static_cast<int64_t>(entry.offset) >= size_) {
    Damaged(block_name + " lies past the end (" + std::to_string(size_) + " bytes)");
  }
  // A block ends where the next one begins (or at the end of the file), so only its own bytes
  // are taken in, however many windows the file holds.
  int64_t end = size_;
  for (const TQLBDirectoryEntry& other : directory_) {
    if (other.offset > entry.offset && other.offset < end) end = other.offset;
  }
  // One read, straight into storage that is not filled beforehand.
  const auto length = static_cast<size_t>(end - entry.offset);
  std::unique_ptr<char[]> bytes(new char[length]);
  stream_.SetPosition(entry.offset);
  stream_.ReadBuffer(bytes.get(), static_cast<int64_t>(length));
  if (!std::string_view(bytes.get(), length).starts_with(plat::kFilerSignature)) {
    Damaged(block_name + " is not a component stream");
  }
  return TQLBWindow::Read(std::move(bytes), length, wanted);
}

}  // namespace ql
