// Reading binary translation files, and the manager's held components.
#include "engine/files/qlb_file_manager.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/component/lang_component.h"
#include "engine/extended/extended_items.h"
#include "engine/lists/language_columns.h"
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

// Replaces every from byte by to in every line of list (the lists' own rule), unless the two are
// one byte.
void ReplaceDelimiter(TStrings* list, char from, char to) {
  if (from != to) ReplaceDelimiterBytes(list, from, to);
}

// Moves the first entry after the first one that begins with prefix to the top of list.
void MoveEntryToTop(TStrings* list, std::string_view prefix) {
  std::string entry;
  for (int i = 1; i < list->Count(); ++i) {
    list->ReadString(i, entry);
    if (entry.starts_with(prefix)) {
      list->Move(i, 0);
      return;
    }
  }
}

// The same on lines not yet in a list.
void MoveEntryToTop(std::vector<std::string>& lines, std::string_view prefix) {
  if (prefix.empty()) return;
  for (size_t i = 1; i < lines.size(); ++i) {
    // The first byte rules out almost every line without a call.
    if (!lines[i].empty() && lines[i][0] == prefix[0] && lines[i].starts_with(prefix)) {
      std::rotate(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(i),
                  lines.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      return;
    }
  }
}

bool KeepsOwnerEntryFirst(TStringsType kind) {
  return kind == stCaptions || kind == stHints || kind == stFonts || kind == stCharSets;
}

// The entries as texts of their own, every from byte turned into to: the one copy of each entry
// that a list needs, made straight from the block's bytes.
std::vector<std::string> CopyEntries(const std::vector<std::string_view>& entries, char from,
                                     char to) {
  std::vector<std::string> lines;
  lines.reserve(entries.size());
  for (const std::string_view entry : entries) {
    std::string& line = lines.emplace_back(entry);
    if (from != to && line.find(from) != std::string::npos) {
      std::replace(line.begin(), line.end(), from, to);
    }
  }
  return lines;
}

// Gives list the lines as TStringList::Assign from a fresh string list holding them would:
// the lines, and the fresh list's delimiter, quote character and name-value separator.
void AssignAsFreshList(TStrings* list, std::vector<std::string> lines) {
  auto* string_list = plat::As<plat::TStringList>(list);
  if (string_list == nullptr || string_list->Sorted()) {
    plat::TStringList fresh;
    fresh.SetLines(std::move(lines));
    list->Assign(&fresh);
    return;
  }
  const plat::TStringList fresh;
  TListUpdate update(list);
  string_list->SetLines(std::move(lines));
  list->SetDelimiter(fresh.Delimiter());
  list->SetQuoteChar(fresh.QuoteChar());
  list->SetNameValueSeparator(fresh.NameValueSeparator());
}

// The component class that reads lang's blocks: lang's own, registered by name.
plat::TClass ReadingClass(TqlCustomLang* lang) {
  plat::TClass lang_class = plat::GetClass(lang->ClassName());
  if (lang_class == nullptr || !lang_class->InheritsFrom(TqlCustomLang::StaticClass()) ||
      !lang_class->CanCreate()) {
    std::string message(kClassReferenceMessage);
    message.replace(message.find("%s"), 2, lang->ClassName());
    throw plat::EClassNotFound(message);
  }
  return lang_class;
}

// Whether the model reads blocks for lang exactly as a component of lang's class would: a fresh
// TqlLang is what the model replays; another class may start from other settings.
bool ModelReadsFor(const TqlCustomLang* lang) {
  return lang->ClassType() == TqlLang::StaticClass();
}

// The block of a window checked before anything reads it: a component grows its language names
// to the count it is given, and a stored component names each of its languages, so a count above
// what its bytes can hold is a damaged block, refused before it makes the reader allocate names
// by the billion.
void CheckDeclaredLanguages(const TQLBFileModel& file, size_t index, const TQLBWindow& window) {
  const int64_t languages = window.DeclaredLanguageCount();
  const auto size = static_cast<int64_t>(window.Bytes().size());
  if (languages > size / 2) {
    const TQLBDirectoryEntry& entry = file.Directory()[index];
    file.Damaged("the block of \"" + entry.class_name + "\" at offset " +
                 std::to_string(entry.offset) + " declares " + std::to_string(languages) +
                 " languages, more than it can hold");
  }
}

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

void TQLBFileManager::TakeFixedNames(const TQLBFileModel& file) {
  if (file.FixedNamesText().empty()) {
    fixed_language_names_->Clear();
  } else {
    fixed_language_names_->SetText(file.FixedNamesText());
  }
}

void TQLBFileManager::LoadComponentFromFile(TqlCustomLang* lang, std::string_view owner_class_name,
                                            const std::string& file_name) {
  plat::TFileStream stream(file_name, plat::fmOpenRead | plat::fmShareDenyNone);
  const TQLBFileModel file(stream, file_name);
  TakeFixedNames(file);
  if (const int index = file.FindWindow(owner_class_name); index >= 0) {
    LoadBlock(lang, file, static_cast<size_t>(index));
  }
}

void TQLBFileManager::LoadComponentFromStream(TqlCustomLang* lang,
                                              std::string_view owner_class_name, TStream& stream) {
  const TQLBFileModel file(stream, "");
  TakeFixedNames(file);
  if (const int index = file.FindWindow(owner_class_name); index >= 0) {
    LoadBlock(lang, file, static_cast<size_t>(index));
  }
}

void TQLBFileManager::LoadComponentFromModel(TqlCustomLang* lang, const TQLBFileModel& file,
                                             size_t index) {
  TakeFixedNames(file);
  LoadBlock(lang, file, index);
}

std::vector<std::string> TQLBFileManager::ReadWindowClasses(const std::string& file_name) {
  plat::TFileStream stream(file_name, plat::fmOpenRead | plat::fmShareDenyNone);
  const TQLBFileModel file(stream, file_name);
  TakeFixedNames(file);
  std::vector<std::string> names;
  for (const TQLBDirectoryEntry& entry : file.Directory()) names.push_back(entry.class_name);
  return names;
}

void TQLBFileManager::LoadBlock(TqlCustomLang* lang, const TQLBFileModel& file, size_t index) {
  const TQLBWindow window = file.ReadWindow(index);
  CheckDeclaredLanguages(file, index, window);
  const plat::TClass lang_class = ReadingClass(lang);

  const char delim = lang->LangDelim();
  const std::string owner_prefix =
      lang->Owner() != nullptr ? lang->Owner()->ClassName() + delim : std::string();

  if (window.Plain() && ModelReadsFor(lang)) {
    // Each entry is copied once, from the block into lang's list.
    TSuspension suspension(lang, lang);
    for (int k = 0; k < kStringsTypeCount; ++k) {
      const auto kind = static_cast<TStringsType>(k);
      TStrings* to = lang->GetTranslationList(kind);
      if (to == nullptr) continue;
      std::vector<std::string> lines = CopyEntries(window.Entries(kind), window.LangDelim(), delim);
      if (KeepsOwnerEntryFirst(kind) && !owner_prefix.empty()) MoveEntryToTop(lines, owner_prefix);
      AssignAsFreshList(to, std::move(lines));
    }
    plat::TStringList names;
    names.SetLines(window.LanguageNames());
    lang->SetLangNames(&names);
    TqlExtendedItems* items = lang->ExtendedTranslations();
    items->Clear();
    for (const TQLBExtendedItem& stored : window.ExtendedItems()) {
      TqlExtendedItem* item = items->Add();
      item->SetIdentifier(stored.identifier);
      item->SetPropertyType(stored.property_type);
      item->SetValues(stored.values);
    }
    lang->SetIsUTF8(window.IsUTF8());
    return;
  }

  // Any other block: read by the platform's component reader into a temporary component of
  // lang's class, under a temporary window owned by lang; both go at the end.
  plat::Owned<plat::TForm> reading_window(new plat::TForm(lang));
  auto* temp = plat::CastTo<TqlCustomLang>(lang_class->Create(reading_window.get()));
  TSuspension suspension(temp, lang);
  plat::TMemoryStream block;
  block.WriteBuffer(window.Bytes().data(), static_cast<int64_t>(window.Bytes().size()));
  block.SetPosition(0);
  plat::ReadComponent(block, temp);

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

bool TQLBFileManager::KindAsStored(TStringsType kind, const TQLBFileModel& file,
                                   std::string_view owner_class_name, TqlCustomLang* lang,
                                   std::vector<std::string>& lines, bool& is_utf8) {
  // The temporary component is a fresh one: its delimiter is byte 1, and its owner is lang's.
  constexpr char kFreshDelim = '\x01';
  const int index = file.FindWindow(owner_class_name);
  if (index < 0) {
    // No block: the temporary component keeps what it was created with.
    lines = FreshEntries(kind, kFreshDelim);
    is_utf8 = false;
    return true;
  }
  TQLBKinds wanted;
  wanted.set(kind);
  const TQLBWindow window = file.ReadWindow(static_cast<size_t>(index), wanted);
  CheckDeclaredLanguages(file, static_cast<size_t>(index), window);
  ReadingClass(lang);
  if (!window.Plain()) return false;
  lines = CopyEntries(window.Entries(kind), window.LangDelim(), kFreshDelim);
  if (KeepsOwnerEntryFirst(kind) && lang->Owner() != nullptr) {
    MoveEntryToTop(lines, lang->Owner()->ClassName() + kFreshDelim);
  }
  is_utf8 = window.IsUTF8();
  return true;
}

void TQLBFileManager::LoadKindIntoComponent(TStringsType kind, const std::string& file_name,
                                            std::string_view owner_class_name,
                                            TqlCustomLang* lang) {
  TStrings* target = lang->GetTranslationList(kind);
  if (target == nullptr) return;

  std::string (*convert)(std::string_view) = lang->IsUTF8() ? &plat::AnsiToUtf8 : &plat::Utf8ToAnsi;
  if (ModelReadsFor(lang)) {
    // Only the kind asked for is taken from the block, and each entry is copied once.
    std::vector<std::string> lines;
    bool is_utf8 = false;
    bool read = false;
    {
      plat::TFileStream stream(file_name, plat::fmOpenRead | plat::fmShareDenyNone);
      const TQLBFileModel file(stream, file_name);
      TakeFixedNames(file);
      read = KindAsStored(kind, file, owner_class_name, lang, lines, is_utf8);
    }
    if (read) {
      if (lang->IsUTF8() != is_utf8) {
        TListUpdate update(target);
        target->Clear();
        for (const std::string& line : lines) target->Add(convert(line));
      } else {
        AssignAsFreshList(target, std::move(lines));
      }
      ReplaceDelimiter(target, '\x01', lang->LangDelim());
      return;
    }
  }

  plat::Owned<TqlCustomLang> temp(plat::CastTo<TqlCustomLang>(lang->ClassType()->Create(nullptr)));
  temp->SetSuspended(true);
  if (lang->Owner() != nullptr) lang->Owner()->InsertComponent(temp.get());
  LoadComponentFromFile(temp.get(), owner_class_name, file_name);

  TStrings* source = temp->GetTranslationList(kind);
  if (lang->IsUTF8() != temp->IsUTF8()) {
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
