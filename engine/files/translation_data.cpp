// The lists as embedded translation data: the binary property "TranslationData" that the form
// stream carries for a language component. The content is sectioned 8-bit text: per list kind a
// header line with the kind's name, then one line per entry with CR and LF inside it written as
// 0x19 and 0x1A; every line ends in CR LF. The delimiter is not part of it: LangDelim is streamed
// before it.
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/component/lang_component.h"
#include "engine/component/owned_state.h"
#include "engine/files/internal/line_ends.h"
#include "engine/lists/list_update.h"
#include "engine/lists/translation_entry.h"
#include "platform/classes/streams.h"
#include "platform/rtl/strutils.h"
#include "platform/rtl/text_compare.h"
#include "platform/streaming/filer.h"

namespace ql {

using plat::TStream;
using plat::TStrings;

namespace {

constexpr char kEncodedCR = '\x19';
constexpr char kEncodedLF = '\x1A';

std::string EncodeLineBreaks(std::string_view entry) {
  std::string line(entry);
  for (char& c : line) {
    if (c == '\r') {
      c = kEncodedCR;
    } else if (c == '\n') {
      c = kEncodedLF;
    }
  }
  return line;
}

void DecodeLineBreaksInPlace(std::string& entry) {
  // Encoded line breaks are rare; most entries hold none.
  if (std::memchr(entry.data(), kEncodedCR, entry.size()) == nullptr &&
      std::memchr(entry.data(), kEncodedLF, entry.size()) == nullptr) {
    return;
  }
  for (char& c : entry) {
    if (c == kEncodedCR) {
      c = '\r';
    } else if (c == kEncodedLF) {
      c = '\n';
    }
  }
}

// The kind whose name the line is (ASCII case ignored), or -1.
int SectionKind(std::string_view line) {
  for (int kind = 0; kind < kStringsTypeCount; ++kind) {
    if (plat::SameText(line, kStringsTypeNames[kind])) return kind;
  }
  return -1;
}

// The text before the first delimiter; the whole entry when it has none.

// Finds merge targets by identifier (ASCII case folded) in a list that only grows, at the end or
// at its front, while a section is read: the first entry with an identifier wins, as a scan from
// the top would find it.
class TIdentIndex {
 public:
  TIdentIndex(TStrings* list, char delim) : delim_(delim) {
    for (int i = 0; i < list->Count(); ++i) {
      by_ident_.emplace(plat::UpperCase(EntryIdent(list->Strings(i), delim_)), i);
    }
  }
  // Position of the first entry with that identifier, or -1.
  int Find(std::string_view ident) const {
    auto it = by_ident_.find(plat::UpperCase(ident));
    return it == by_ident_.end() ? -1 : static_cast<int>(it->second + shift_);
  }
  void Appended(std::string_view entry, int position) {
    by_ident_.emplace(plat::UpperCase(EntryIdent(entry, delim_)), position - shift_);
  }
  void InsertedAtFront(std::string_view entry) {
    ++shift_;
    by_ident_[plat::UpperCase(EntryIdent(entry, delim_))] = -shift_;
  }

 private:
  char delim_;
  // Stored positions are relative to the number of front insertions made so far.
  int64_t shift_ = 0;
  std::unordered_map<std::string, int64_t> by_ident_;
};

}  // namespace

void TqlCustomLang::DefineProperties(plat::TFiler* filer) {
  inherited::DefineProperties(filer);
  filer->DefineBinaryProperty(
      "TranslationData", [this](TStream& stream) { ReadTranslationData(stream); },
      [this](TStream& stream) { WriteTranslationData(stream); },
      TranslationDataDiffers(filer->Ancestor()));
}

bool TqlCustomLang::TranslationDataDiffers(plat::TPersistent* ancestor) {
  if (ancestor == nullptr) return true;
  if (UseInheritedData()) return false;
  auto* ancestor_lang = plat::As<TqlCustomLang>(ancestor);
  if (ancestor_lang == nullptr) return false;
  for (int kind = 0; kind < kStringsTypeCount; ++kind) {
    auto type = static_cast<TStringsType>(kind);
    TStrings* own = GetTranslationList(type);
    TStrings* theirs = ancestor_lang->GetTranslationList(type);
    if (own != nullptr && theirs != nullptr && own->Text() != theirs->Text()) return true;
  }
  return false;
}

void TqlCustomLang::WriteTranslationData(TStream& stream) {
  for (int kind = 0; kind < kStringsTypeCount; ++kind) {
    TStrings* list = GetTranslationList(static_cast<TStringsType>(kind));
    if (list == nullptr) continue;
    std::string text(kStringsTypeNames[kind]);
    text += "\r\n";
    for (int i = 0; i < list->Count(); ++i) {
      text += EncodeLineBreaks(list->Strings(i));
      text += "\r\n";
    }
    stream.WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
  }
}

void TqlCustomLang::ReadTranslationData(TStream& stream) {
  std::string content(static_cast<size_t>(stream.Size()), '\0');
  stream.SetPosition(0);
  stream.ReadBuffer(content.data(), static_cast<int64_t>(content.size()));
  // Lines end in CR LF, CR or LF, and a NUL byte ends the text, as a string list reads a text;
  // they are taken from the content in place rather than through a list of copies.
  std::string_view text(content);
  text = text.substr(0, text.find('\0'));

  const bool merge = IsInheritedOwner() && !IsDesigning();
  const std::string owner_prefix =
      Owner() != nullptr ? Owner()->ClassName() + LanguageColumnsOf(*this).delim : std::string();

  TStrings* target = nullptr;
  std::unique_ptr<TListUpdate> update;
  std::unique_ptr<TIdentIndex> index;
  std::string entry;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = LineEnd(text, pos);
    const std::string_view line = text.substr(pos, end - pos);
    pos = end;
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;

    if (int kind = SectionKind(line); kind >= 0) {
      update.reset();
      index.reset();
      target = GetTranslationList(static_cast<TStringsType>(kind));
      if (target == nullptr) continue;
      update = std::make_unique<TListUpdate>(target);
      if (merge) {
        index = std::make_unique<TIdentIndex>(target, LanguageColumnsOf(*this).delim);
      } else {
        target->Clear();
      }
      continue;
    }
    if (target == nullptr) continue;  // before the first header, or a kind without a list

    entry.assign(line);
    DecodeLineBreaksInPlace(entry);
    if (merge) {
      int existing = index->Find(EntryIdent(entry, LanguageColumnsOf(*this).delim));
      if (existing >= 0) {
        target->SetStrings(existing, MergeTranslationEntry(target->Strings(existing), entry));
        continue;
      }
    }
    // The owner's own entry always leads its list.
    if (!owner_prefix.empty() && plat::StartsStr(owner_prefix, entry)) {
      target->Insert(0, entry);
      if (index) index->InsertedAtFront(entry);
    } else {
      int position = target->Add(entry);
      if (index) index->Appended(entry, position);
    }
  }
}

std::string TqlCustomLang::MergeTranslationEntry(std::string_view existing,
                                                 std::string_view incoming) const {
  std::vector<std::string_view> old_columns =
      EntryColumns(existing, LanguageColumnsOf(*this).delim);
  std::vector<std::string_view> new_columns =
      EntryColumns(incoming, LanguageColumnsOf(*this).delim);
  std::string merged;
  for (size_t k = 0; k < old_columns.size(); ++k) {
    bool take_new = k > 0 && k < new_columns.size() && !new_columns[k].empty();
    merged += take_new ? new_columns[k] : old_columns[k];
    merged += LanguageColumnsOf(*this).delim;
  }
  return merged;
}

}  // namespace ql
