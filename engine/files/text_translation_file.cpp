// Reading and writing the language component's lists as sectioned text translation files.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/component/lang_component.h"
#include "engine/component/owned_state.h"
#include "engine/extended/extended_items.h"
#include "engine/files/batch_loading.h"
#include "engine/files/internal/text_file_loading.h"
#include "engine/files/text_file_format.h"
#include "engine/files/text_file_model.h"
#include "engine/files/text_file_model_loading.h"
#include "engine/files/text_file_window.h"
#include "engine/files/text_file_writer.h"
#include "engine/lists/entry_ref.h"
#include "engine/lists/list_update.h"
#include "ini/mem_ini_file.h"
#include "platform/classes/file_stream.h"
#include "platform/classes/streams.h"
#include "platform/rtl/file_lock.h"
#include "platform/rtl/filenames.h"
#include "platform/rtl/replace_file.h"
#include "platform/rtl/text_compare.h"
#include "platform/typinfo/type_kind.h"

namespace ql {

using plat::TStream;
using plat::TStrings;
namespace tf = text_file;

namespace {

// The whole content of stream, read from its start.
std::string ReadWholeStream(TStream* stream) {
  // The position is reset first, so a stream that was just written and left at its end is still
  // read in full. Reading goes on in 64 KiB chunks until Read returns zero or less. For example,
  // 100000 bytes take reads of 65536 and 34464 bytes, and then a third read returns 0.
  stream->SetPosition(0);
  std::string text;
  char buffer[65536];
  for (;;) {
    const int64_t n = stream->Read(buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  return text;
}

// Empties stream and writes text from its start.
void RewriteStream(TStream* stream, std::string_view text) {
  // The size is cut to zero before writing, so a shorter new text leaves no old bytes behind. For
  // example, with an old text of 500 bytes and a new one of 300, bytes 300 to 499 would otherwise
  // stay.
  stream->SetSize(0);
  stream->SetPosition(0);
  stream->WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
}

}  // namespace

// Every read and write entry point calls this first, so an ownerless component raises
// ELanguageError before any list, stream or file is touched.
plat::TComponent* FileOwner(const TqlCustomLang& lang) {
  if (lang.Owner() == nullptr) {
    throw ELanguageError(
        "A language component without an owner cannot read or write translation files!");
  }
  return lang.Owner();
}

bool TqlCustomLang::IsQLBFileName(const std::string& file_name) {
  // The extension is compared upper-cased, so "a.qlb" and "A.QLB" both match. A name without an
  // extension gives "" and false.
  return plat::AnsiUpperCase(plat::ExtractFileExt(file_name)) == ".QLB";
}

// ---- Reading -------------------------------------------------------------------------------

namespace {

// LoadKindFromStream's reading of one kind from a file read into its model (trapped by the
// caller): the window's own keys only, found through the model's index.
int LoadKindFromModel(TqlCustomLang& self, TStringsType kind, TStrings* list,
                      const TTextFileModel& file) {
  // Language names: replaced when the file names any; the count is taken as it is.
  TStrings* names = self.LangNames();
  // The names are replaced only when the file has any, so a file without names keeps the current
  // ones. num_of_languages then takes the list's count either way. The fixed names below are
  // always cleared and refilled.
  if (file.HasLanguageNames()) names->Clear();
  for (const std::string& name : file.LanguageNames()) names->Add(name);
  LanguageColumnsOf(self).num_of_languages = names->Count();

  TStrings* fixed = self.FixedLanguageNames();
  fixed->Clear();
  for (const std::string& name : file.FixedLanguageNames()) fixed->Add(name);

  // The names above are taken even when the file has no section for this kind, in which case the
  // read counts 0.
  if (file.KindSection(kind) == nullptr) return 0;

  const plat::TComponent* owner = self.Owner();
  const TTextWindowReader window{owner->ClassName(), owner->Name(), LanguageColumnsOf(self).delim,
                                 self.DoNotTranslate()};
  // The update scope covers every insertion, up to the return.
  TListUpdate update(list);
  ForEachWindowEntry(file, kind, window, [list](std::string& entry, bool own) {
    // Own entries go to the front, so the one read last ends up on top. For example, own A, own B
    // and other C give the order B, A, C.
    if (own) {
      list->Insert(0, entry);
    } else {
      list->Add(entry);
    }
  });
  // The result is the model's count of distinct keys, not the number of entries added to the list.
  return file.DistinctKeyCount(kind);
}

}  // namespace

void FinishKindLoad(TqlCustomLang& lang, TStringsType kind, TStrings* list) {
  lang.PruneTranslationList(list, kind);
  // Pruning comes before the rebuild, and only the strings kind rebuilds its collections. Apply
  // comes last, on the final lists.
  if (kind == stStrings) lang.RebuildStringCollections();
  lang.ApplyLanguage();
}

TBatchTextFileScope::TBatchTextFileScope(TqlCustomLang& lang, plat::TStream* stream) : lang_(lang) {
  try {
    auto model = std::make_shared<TTextFileModel>(ReadWholeStream(stream));
    // The parsed model is lent through the loading state. A read or parse that throws lends
    // nothing, so each later read goes to the stream itself.
    FileLoadingStateOf(lang).batch_text_file = {stream, "", std::move(model)};
  } catch (const std::exception&) {
    // Nothing lent: the single-kind reads meet the error themselves.
  }
}

TBatchTextFileScope::TBatchTextFileScope(TqlCustomLang& lang, const std::string& file_name)
    : lang_(lang) {
  try {
    // A missing file lends nothing. The single-kind reads then return -1 on their own.
    if (plat::FileExists(file_name)) {
      plat::TFileStream stream(file_name, plat::fmOpenRead | plat::fmShareDenyWrite);
      auto model = std::make_shared<TTextFileModel>(ReadWholeStream(&stream));
      FileLoadingStateOf(lang).batch_text_file = {nullptr, file_name, std::move(model)};
    }
  } catch (const std::exception&) {
    // Nothing lent: the single-kind reads meet the error themselves.
  }
}

TBatchTextFileScope::TBatchTextFileScope(TqlCustomLang& lang, const std::string& file_name,
                                         std::shared_ptr<TTextFileModel> file)
    : lang_(lang) {
  // The model is lent as already parsed, with no stream, so only lookups by file name find it.
  FileLoadingStateOf(lang).batch_text_file = {nullptr, file_name, std::move(file)};
}

TTextFileReadOnce::TTextFileReadOnce(TqlCustomLang& lang, const std::string& file_name,
                                     std::shared_ptr<TTextFileModel> file)
    : scope_(std::make_unique<TBatchTextFileScope>(lang, file_name, std::move(file))) {}

TTextFileReadOnce::~TTextFileReadOnce() = default;

TBatchTextFileScope::~TBatchTextFileScope() {
  // Ending the scope clears whatever is lent, including a lending made by an outer scope, so these
  // scopes do not nest.
  FileLoadingStateOf(lang_).batch_text_file = {};
}

TTextFileModel* BatchTextModel(const TqlCustomLang& lang, const plat::TStream* stream) {
  const auto& batch = FileLoadingStateOf(lang).batch_text_file;
  // A match needs the same stream pointer. A lending made by file name has a null stream and is
  // never returned here.
  return batch.stream != nullptr && batch.stream == stream ? batch.model.get() : nullptr;
}

TTextFileModel* BatchTextModel(const TqlCustomLang& lang, const std::string& file_name) {
  const auto& batch = FileLoadingStateOf(lang).batch_text_file;
  // Only a lending made by name matches, and the name is compared exactly, so "A.txt" and "a.txt"
  // are different files here.
  return batch.model != nullptr && batch.stream == nullptr && batch.file_name == file_name
             ? batch.model.get()
             : nullptr;
}

int LoadKindFromTextModel(TqlCustomLang& lang, TStringsType kind, const TTextFileModel& file,
                          bool clear_first) {
  FileOwner(lang);
  TStrings* list = lang.GetTranslationList(kind);
  // Without a list, -1 is returned and nothing is cleared.
  if (list == nullptr) return -1;
  // The list is cleared before the try, so a read that throws still leaves it cleared, with
  // whatever entries were read before the error.
  if (clear_first) list->Clear();
  try {
    const int distinct = LoadKindFromModel(lang, kind, list, file);
    // While a batch load runs, pruning, rebuilding and applying are left to whoever runs the
    // batch.
    if (!IsBatchLoading(lang)) FinishKindLoad(lang, kind, list);
    return distinct;
  } catch (const std::exception&) {
    return -1;
  }
}

int TqlCustomLang::LoadKindFromStream(TStringsType kind, TStream* stream, bool clear_first) {
  FileOwner(*this);
  // Without a list the stream is not read.
  if (GetTranslationList(kind) == nullptr) return -1;
  // A model lent for this very stream is used as it is, and the stream is not read again.
  if (const TTextFileModel* lent = BatchTextModel(*this, stream)) {
    return LoadKindFromTextModel(*this, kind, *lent, clear_first);
  }
  std::string text;
  try {
    text = ReadWholeStream(stream);
  } catch (const std::exception&) {
    // A failing read clears the list just as a failing parse would, so both errors leave the same
    // state.
    if (clear_first) GetTranslationList(kind)->Clear();
    return -1;
  }
  // The temporary model lives until the end of this full expression, so the reference passed stays
  // valid for the whole call.
  return LoadKindFromTextModel(*this, kind, TTextFileModel(text), clear_first);
}

namespace {

void LoadExtendedFromModel(TqlCustomLang& self, const TTextFileModel& file) {
  TqlExtendedItems* items = self.ExtendedTranslations();
  ForEachWindowExtended(
      file, self.Owner()->ClassName(), LanguageColumnsOf(self).delim,
      [items](const std::string& identifier, std::string values, plat::TTypeKind property_type) {
        // Items are matched by identifier. A missing one is added, and a found one has its values
        // and type overwritten. Items absent from the file are left alone unless they were cleared
        // before.
        TqlExtendedItem* item = items->Find(identifier);
        if (item == nullptr) {
          item = items->Add();
          item->SetIdentifier(identifier);
        }
        item->SetValues(values);
        item->SetPropertyType(property_type);
      });
}

}  // namespace

void LoadExtendedFromTextModel(TqlCustomLang& lang, const TTextFileModel& file, bool clear_first) {
  FileOwner(lang);
  // Unlike the kind reads, nothing here catches exceptions, so errors reach the caller after the
  // optional clear.
  if (clear_first) lang.ExtendedTranslations()->Clear();
  LoadExtendedFromModel(lang, file);
}

void TqlCustomLang::LoadExtendedFromStream(TStream* stream, bool clear_first) {
  FileOwner(*this);
  if (clear_first) ExtendedTranslations()->Clear();
  LoadExtendedFromModel(*this, TTextFileModel(ReadWholeStream(stream)));
}

namespace {

// Reading every kind and the extended translations from one text (the all-kinds loads).
void LoadAllFromText(TqlCustomLang& self, std::string_view text, bool have_text, bool clear_first,
                     bool apply) {
  // The batch state is held until the function returns, covering every kind's read, the extended
  // read and the final rebuild.
  TBatchLoadingRun batch(&self);
  // One parse serves every kind: the single-kind reads would each read the same text again.
  const TTextFileModel file(have_text ? text : std::string_view());
  for (int k = 0; k < kStringsTypeCount; ++k) {
    const auto kind = static_cast<TStringsType>(k);
    TStrings* list = self.GetTranslationList(kind);
    if (list == nullptr) continue;
    if (have_text) {
      if (clear_first) list->Clear();
      try {
        LoadKindFromModel(self, kind, list, file);
      } catch (const std::exception&) {
        // As a single-kind read: what was read so far stays.
      }
    }
    self.PruneTranslationList(list, kind);
  }
  if (have_text) {
    if (clear_first) self.ExtendedTranslations()->Clear();
    LoadExtendedFromModel(self, file);
  }
  // The collections are rebuilt once for all kinds. Applying is skipped for the no-apply load.
  self.RebuildStringCollections();
  if (apply) self.ApplyLanguage();
}

}  // namespace

void TqlCustomLang::LoadAllFromStream(TStream* stream, bool clear_first) {
  FileOwner(*this);
  // A stream always counts as text, so clear_first clears even when the stream is empty.
  LoadAllFromText(*this, ReadWholeStream(stream), true, clear_first, true);
}

int TqlCustomLang::LoadKindFromFile(TStringsType kind, const std::string& file_name,
                                    bool clear_first) {
  FileOwner(*this);
  // A lent model is found before the file's existence is checked.
  if (const TTextFileModel* lent = BatchTextModel(*this, file_name)) {
    return LoadKindFromTextModel(*this, kind, *lent, clear_first);
  }
  if (!plat::FileExists(file_name)) return -1;
  plat::TFileStream stream(file_name, plat::fmOpenRead | plat::fmShareDenyWrite);
  return LoadKindFromStream(kind, &stream, clear_first);
}

void TqlCustomLang::LoadAllFromFile(const std::string& file_name, bool clear_first) {
  FileOwner(*this);
  // A missing file changes nothing: unlike the no-apply load, there is no pruning or rebuild.
  if (!plat::FileExists(file_name)) return;
  plat::TFileStream stream(file_name, plat::fmOpenRead | plat::fmShareDenyWrite);
  LoadAllFromStream(&stream, clear_first);
}

void TqlCustomLang::LoadAllFromFileNoApply(const std::string& file_name, bool clear_first) {
  FileOwner(*this);
  // Existence is passed on as have_text. An existing empty file still clears when clear_first is
  // set, while a missing file only prunes and rebuilds.
  const bool exists = plat::FileExists(file_name);
  std::string text;
  if (exists) {
    plat::TFileStream stream(file_name, plat::fmOpenRead | plat::fmShareDenyWrite);
    text = ReadWholeStream(&stream);
  }
  LoadAllFromText(*this, text, exists, clear_first, false);
}

int TqlCustomLang::LoadStringsFromFile(const std::string& file_name, bool clear_first) {
  return LoadKindFromFile(stStrings, file_name, clear_first);
}

void TqlCustomLang::LoadExtendedFromFile(const std::string& file_name, bool clear_first) {
  FileOwner(*this);
  if (!plat::FileExists(file_name)) return;
  plat::TFileStream stream(file_name, plat::fmOpenRead | plat::fmShareDenyWrite);
  LoadExtendedFromStream(&stream, clear_first);
}

// ---- Writing -------------------------------------------------------------------------------

namespace {

TTextFileWindow WindowOf(const TqlCustomLang& lang) {
  const plat::TComponent* owner = FileOwner(lang);
  // FileOwner throws for an ownerless component. The language names are borrowed by pointer, not
  // copied.
  return TTextFileWindow{owner->ClassName(), owner->Name(), lang.LangDelim(), lang.LangNames(),
                         lang.NumOfLanguages()};
}

std::vector<TTextFileExtendedItem> ExtendedItemsOf(const TqlCustomLang& lang) {
  std::vector<TTextFileExtendedItem> out;
  TqlExtendedItems* items = lang.ExtendedTranslations();
  // A copy of each item's identifier, values and type, taken in the items' order.
  out.reserve(static_cast<size_t>(items->Count()));
  for (int i = 0; i < items->Count(); ++i) {
    const TqlExtendedItem* item = items->Items(i);
    out.push_back(TTextFileExtendedItem{item->Identifier(), item->Values(), item->PropertyType()});
  }
  return out;
}

}  // namespace

void SaveAllIntoTextFile(TqlCustomLang& lang, TTextFileWriter& writer,
                         const std::string& delimiter) {
  // One window serves every kind. Kinds are written in enum order and the extended translations
  // last, so their delimiter key's spelling is the one the text ends with.
  const TTextFileWindow window = WindowOf(lang);
  for (int k = 0; k < kStringsTypeCount; ++k) {
    const auto kind = static_cast<TStringsType>(k);
    if (const TStrings* list = lang.GetTranslationList(kind); list != nullptr) {
      writer.PutKind(window, kind, *list, delimiter);
    }
  }
  writer.PutExtended(window, ExtendedItemsOf(lang), delimiter);
}

int TqlCustomLang::SaveKindToStream(TStringsType kind, TStream* stream,
                                    const std::string& delimiter) {
  // The window is built before the list is checked, so an ownerless component throws even for a
  // kind without a list. A missing list leaves the stream unread and unchanged.
  const TTextFileWindow window = WindowOf(*this);
  TStrings* list = GetTranslationList(kind);
  if (list == nullptr) return -1;
  TTextFileWriter writer(ReadWholeStream(stream));
  writer.PutKind(window, kind, *list, delimiter);
  RewriteStream(stream, writer.Text());
  // The result is the list's entry count, not the number of keys written.
  return list->Count();
}

void TqlCustomLang::SaveExtendedToStream(TStream* stream, const std::string& delimiter) {
  const TTextFileWindow window = WindowOf(*this);
  TTextFileWriter writer(ReadWholeStream(stream));
  writer.PutExtended(window, ExtendedItemsOf(*this), delimiter);
  RewriteStream(stream, writer.Text());
}

void TqlCustomLang::SaveAllToStream(TStream* stream, const std::string& delimiter) {
  FileOwner(*this);
  // Every kind and the extended translations are written into an empty text, then copied.
  TTextFileWriter writer("");
  SaveAllIntoTextFile(*this, writer, delimiter);
  const std::string text = writer.Text();
  stream->WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
}

namespace {

// The text of a file that is about to be rewritten: "" when it does not exist yet.
std::string ExistingText(const std::string& file_name) {
  // A missing file reads as "".
  return plat::FileExists(file_name) ? plat::ReadFileContents(file_name) : std::string();
}

}  // namespace

int TqlCustomLang::SaveKindToFile(TStringsType kind, const std::string& file_name,
                                  const std::string& delimiter) {
  FileOwner(*this);
  // The lock is held until return, over the read, the merge and the replacement.
  const plat::TFileLock lock(plat::UpdateLockName(file_name));  // read, merge, replace: one writer
  // Existence is taken before anything is written, for the check below.
  const bool exists = plat::FileExists(file_name);
  plat::TStringStream text(ExistingText(file_name));
  const int written = SaveKindToStream(kind, &text, delimiter);
  // A kind without a list leaves an existing file alone (a missing one is still created).
  if (written >= 0 || !exists) plat::ReplaceFileContents(file_name, text.DataString());
  return written;
}

void TqlCustomLang::SaveAllToFile(const std::string& file_name, const std::string& delimiter) {
  FileOwner(*this);
  const plat::TFileLock lock(plat::UpdateLockName(file_name));
  // Every kind is written into the file's text, read once; the file is replaced once, at the end.
  TTextFileWriter writer(ExistingText(file_name));
  SaveAllIntoTextFile(*this, writer, delimiter);
  plat::ReplaceFileContents(file_name, writer.Text());
}

int TqlCustomLang::SaveStringsToFile(const std::string& file_name, const std::string& delimiter) {
  return SaveKindToFile(stStrings, file_name, delimiter);
}

void TqlCustomLang::SaveExtendedToFile(const std::string& file_name, const std::string& delimiter) {
  FileOwner(*this);
  const plat::TFileLock lock(plat::UpdateLockName(file_name));
  plat::TStringStream text(ExistingText(file_name));
  SaveExtendedToStream(&text, delimiter);
  // There is no list check here: the file is always replaced with the merged text.
  plat::ReplaceFileContents(file_name, text.DataString());
}

}  // namespace ql
