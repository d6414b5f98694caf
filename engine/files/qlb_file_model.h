// A binary translation file (".QLB") read as a model that needs no language component and no
// window: the file's fixed language names, its directory of windows, and for each window the
// stored language component's language names, delimiter, IsUTF8, entries per list kind (in block
// order) and extended translations.
//
// The head (signature, fixed names, directory) is read when the model is made; a window's block
// is read only when asked for, with one read of its bytes, and its lists are views into those
// bytes: an entry is copied only where its text changes (a line break stored as 0x19 or 0x1A).
// Only the kinds asked for are split into entries.
//
// Nothing in a file is trusted: a head, a directory or an offset that runs past the end of the
// file, or a block that is not a component stream, raises plat::EReadError naming the file (the
// same messages as TQLBFileManager's), and nothing is read half-way into a caller's state.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lists/lang_types.h"
#include "platform/typinfo/type_kind.h"

namespace plat {
class TStream;
}

namespace ql {

// The bytes that open every binary translation file: the text and its NUL byte.
inline constexpr std::string_view kQLBSignature{"QLB file: TqlLang binary translation data\0", 42};

// The message of a file or stream that does not open with the signature.
inline constexpr std::string_view kQLBUnrecognizedFormat = "Unrecognized stream format!";

// The kinds whose entries a reader of a block asks for.
using TQLBKinds = std::bitset<kStringsTypeCount>;
inline const TQLBKinds kAllQLBKinds = TQLBKinds().set();

struct TQLBDirectoryEntry {
  std::string class_name;
  uint32_t offset = 0;
};

struct TQLBExtendedItem {
  std::string identifier;
  plat::TTypeKind property_type = plat::tkUnknown;
  std::string values;  // language values, each followed by the window's delimiter
};

// One window's block: what a fresh TqlLang holds after the platform's component reader has read
// the block into it (its loaded hook not run), for the blocks whose every record the model reads
// the same way (Plain). Other blocks (child components, references, settings whose setters act,
// values of kinds the writer does not use, damaged records) are left to the component reader:
// Plain() is false and only Bytes and DeclaredLanguageCount are meaningful.
class TQLBWindow {
 public:
  TQLBWindow(TQLBWindow&&) noexcept;
  TQLBWindow& operator=(TQLBWindow&&) noexcept;
  ~TQLBWindow();

  // Reads a block (bytes beginning with the component stream's signature); only the kinds in
  // wanted are split into entries. Never raises for damaged content: such a block is not plain.
  static TQLBWindow Read(std::string_view bytes, TQLBKinds wanted);
  // The same on size bytes that the window takes over.
  static TQLBWindow Read(std::unique_ptr<char[]> bytes, size_t size, TQLBKinds wanted);

  bool Plain() const { return plain_; }
  // The block as the file holds it (from its offset up to the next block or the file's end).
  std::string_view Bytes() const { return {bytes_.get(), size_}; }
  // The greatest number of languages any "NumOfLanguages" record of the block declares (0 when
  // none), as far as the block can be walked.
  int64_t DeclaredLanguageCount() const { return declared_languages_; }

  // The component's name as the block stores it.
  std::string_view ComponentName() const { return component_name_; }
  // The byte between an entry's identifier and its language values (1 unless stored).
  char LangDelim() const { return lang_delim_; }
  bool IsUTF8() const { return is_utf8_; }
  const std::vector<std::string>& LanguageNames() const { return language_names_; }
  // The component's Language setting after the read: the last "Language" record's value, or a new
  // component's "Language N1".
  std::string_view Language() const { return language_; }
  // The entries of kind, in the order the component holds them; empty for a kind not asked for
  // and for kind 11, which has no list.
  const std::vector<std::string_view>& Entries(TStringsType kind) const { return entries_[kind]; }
  const std::vector<TQLBExtendedItem>& ExtendedItems() const { return extended_; }

 private:
  TQLBWindow();
  class TBlockReader;

  std::unique_ptr<char[]> bytes_;  // the block; entries view it
  size_t size_ = 0;
  std::unique_ptr<std::deque<std::string>> own_;  // entries whose text differs from the bytes
  bool plain_ = false;
  int64_t declared_languages_ = 0;
  std::string component_name_;
  char lang_delim_ = '\x01';
  bool is_utf8_ = false;
  std::vector<std::string> language_names_;
  std::string language_;
  std::array<std::vector<std::string_view>, kStringsTypeCount> entries_;
  std::vector<TQLBExtendedItem> extended_;
};

class TQLBFileModel {
 public:
  // Reads the head of stream (from its start); the stream must outlive the model, which reads
  // blocks from it. source_name names the file in messages ("" for a stream). A stream that does
  // not open with the signature raises plat::EReadError "Unrecognized stream format!".
  TQLBFileModel(plat::TStream& stream, std::string source_name);

  // The fixed language names as the file stores them: lines separated by CR LF.
  const std::string& FixedNamesText() const { return fixed_names_text_; }
  // Those lines, sorted by the locale-aware comparison ignoring case, duplicates dropped.
  std::vector<std::string> FixedLanguageNames() const;
  const std::vector<TQLBDirectoryEntry>& Directory() const { return directory_; }
  // The index of the first directory entry named class_name (exact case), or -1.
  int FindWindow(std::string_view class_name) const;

  // Reads the block of directory entry index with one read of its bytes (up to the next block or
  // the end of the file) and splits the kinds in wanted. Raises plat::EReadError naming the file
  // for a block that lies past the end or is not a component stream.
  TQLBWindow ReadWindow(size_t index, TQLBKinds wanted = kAllQLBKinds) const;

  // plat::EReadError "Damaged binary translation file "<name>": <problem>" (or "... data: ..."
  // without a name).
  [[noreturn]] void Damaged(const std::string& problem) const;

 private:
  void ReadHead();

  plat::TStream& stream_;
  std::string source_name_;
  int64_t size_ = 0;
  std::string fixed_names_text_;
  std::vector<TQLBDirectoryEntry> directory_;
};

// The entries a fresh TqlLang holds in its list of kind before anything is read into it (the
// dialog captions' base entries, with delim after the identifier and the value), in order.
std::vector<std::string> FreshEntries(TStringsType kind, char delim);

}  // namespace ql
