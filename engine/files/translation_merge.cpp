// Merging a translation file into the language component's lists: the file's entries replace the
// entries of the same identifier, and the entries only the component has stay behind them.
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/component/lang_component.h"
#include "engine/component/owned_state.h"
#include "engine/files/batch_loading.h"
#include "engine/files/internal/text_file_loading.h"
#include "engine/lists/list_update.h"
#include "engine/lists/translation_entry.h"
#include "platform/classes/streams.h"
#include "platform/rtl/filenames.h"
#include "platform/rtl/text_compare.h"

namespace ql {

using plat::TStrings;

namespace {

std::vector<std::string> ListLines(const TStrings* list) {
  std::vector<std::string> lines(static_cast<size_t>(list->Count()));
  for (int i = 0; i < list->Count(); ++i) list->ReadString(i, lines[static_cast<size_t>(i)]);
  return lines;
}

void RestoreLines(TStrings* list, const std::vector<std::string>& lines) {
  TListUpdate update(list);
  list->Clear();
  for (const std::string& line : lines) list->Add(line);
}

// A merge of one kind around load, which fills the list from the file (false or an exception
// for a failure): the old entries come back after the loaded ones, or alone on a failure.
template <typename Load>
bool MergeKind(TqlCustomLang& self, TStringsType kind, Load load) {
  TStrings* list = self.GetTranslationList(kind);
  if (list == nullptr) return true;
  const std::vector<std::string> kept = ListLines(list);
  try {
    bool loaded = false;
    {
      TBatchLoadingHold hold(&self);
      loaded = load();
    }
    if (!loaded) {
      RestoreLines(list, kept);
      return false;
    }
    // The old entries whose identifier (ignoring case) the loaded ones do not have, in order.
    // The owner's own entry goes first, where reading a file puts it and where pruning and
    // applying look for it; behind the others, pruning would take it for a vanished component's.
    const char delim = LanguageColumnsOf(self).delim;
    const std::string own = plat::AnsiUpperCase(self.Owner()->ClassName());
    std::unordered_set<std::string> present;
    std::string line;
    for (int i = 0; i < list->Count(); ++i) {
      list->ReadString(i, line);
      present.insert(plat::AnsiUpperCase(EntryIdentOrEmpty(line, delim)));
    }
    TListUpdate update(list);
    for (const std::string& entry : kept) {
      std::string ident = plat::AnsiUpperCase(EntryIdentOrEmpty(entry, delim));
      const bool is_own = ident == own;
      if (!present.insert(std::move(ident)).second) continue;
      if (is_own) {
        list->Insert(0, entry);
      } else {
        list->Add(entry);
      }
    }
  } catch (const std::exception&) {
    RestoreLines(list, kept);
    return false;
  }
  if (!FileLoadingStateOf(self).batch_loading) FinishKindLoad(self, kind, list);
  return true;
}

// The merge of every kind, merge_one merging one.
template <typename MergeOne>
bool MergeAllKinds(TqlCustomLang& self, MergeOne merge_one) {
  TBatchLoadingRun batch(&self);
  for (int k = 0; k < kStringsTypeCount; ++k) {
    const auto kind = static_cast<TStringsType>(k);
    if (!merge_one(kind)) return false;
    if (TStrings* list = self.GetTranslationList(kind)) self.PruneTranslationList(list, kind);
  }
  self.RebuildStringCollections();
  return true;
}

}  // namespace

bool TqlCustomLang::MergeKindFromStream(TStringsType kind, plat::TStream* stream) {
  FileOwner(*this);
  return MergeKind(*this, kind, [&] { return LoadKindFromStream(kind, stream, true) >= 0; });
}

bool TqlCustomLang::MergeAllFromStream(plat::TStream* stream) {
  FileOwner(*this);
  const TBatchTextFileScope read_once(*this, stream);
  return MergeAllKinds(*this, [&](TStringsType kind) { return MergeKindFromStream(kind, stream); });
}

bool TqlCustomLang::MergeAllFromStreamAndApply(plat::TStream* stream) {
  FileOwner(*this);
  const bool merged = MergeAllFromStream(stream);
  ApplyLanguage();
  return merged;
}

bool TqlCustomLang::MergeKindFromFile(TStringsType kind, const std::string& file_name) {
  FileOwner(*this);
  if (!plat::FileExists(file_name)) return false;
  if (IsQLBFileName(file_name)) {
    return MergeKind(*this, kind, [&] {
      LoadKindFromQLBFile(kind, file_name);
      return true;
    });
  }
  return MergeKind(*this, kind, [&] { return LoadKindFromFile(kind, file_name, true) >= 0; });
}

bool TqlCustomLang::MergeAllFromFile(const std::string& file_name) {
  FileOwner(*this);
  std::optional<TBatchTextFileScope> read_once;
  if (!IsQLBFileName(file_name)) read_once.emplace(*this, file_name);
  return MergeAllKinds(*this,
                       [&](TStringsType kind) { return MergeKindFromFile(kind, file_name); });
}

bool TqlCustomLang::MergeAllFromFileAndApply(const std::string& file_name) {
  FileOwner(*this);
  const bool merged = MergeAllFromFile(file_name);
  ApplyLanguage();
  return merged;
}

}  // namespace ql
