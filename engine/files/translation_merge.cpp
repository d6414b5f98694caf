// Merging a translation file into the language component's lists: the file's entries replace the
// entries of the same identifier, and the entries only the component has stay behind them.
#include <exception>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/component/lang_component.h"
#include "engine/files/batch_loading.h"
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

}  // namespace

template <typename Load>
bool TqlCustomLang::MergeKind(TStringsType kind, Load load) {
  TStrings* list = GetTranslationList(kind);
  if (list == nullptr) return true;
  const std::vector<std::string> kept = ListLines(list);
  try {
    bool loaded = false;
    {
      TBatchLoadingHold hold(this);
      loaded = load();
    }
    if (!loaded) {
      RestoreLines(list, kept);
      return false;
    }
    // The old entries whose identifier (ignoring case) the loaded ones do not have, in order.
    // The owner's own entry goes first, where reading a file puts it and where pruning and
    // applying look for it; behind the others, pruning would take it for a vanished component's.
    const char delim = lang_delim_;
    const std::string own = plat::AnsiUpperCase(Owner()->ClassName());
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
  if (!batch_loading_) FinishKindLoad(kind, list);
  return true;
}

template <typename MergeOne>
bool TqlCustomLang::MergeAllKinds(MergeOne merge_one) {
  TBatchLoadingRun batch(this);
  for (int k = 0; k < kStringsTypeCount; ++k) {
    const auto kind = static_cast<TStringsType>(k);
    if (!merge_one(kind)) return false;
    if (TStrings* list = GetTranslationList(kind)) PruneTranslationList(list, kind);
  }
  RebuildStringCollections();
  return true;
}

bool TqlCustomLang::MergeKindFromStream(TStringsType kind, plat::TStream* stream) {
  FileOwner();
  return MergeKind(kind, [&] { return LoadKindFromStream(kind, stream, true) >= 0; });
}

bool TqlCustomLang::MergeAllFromStream(plat::TStream* stream) {
  FileOwner();
  return MergeAllKinds([&](TStringsType kind) { return MergeKindFromStream(kind, stream); });
}

bool TqlCustomLang::MergeAllFromStreamAndApply(plat::TStream* stream) {
  FileOwner();
  const bool merged = MergeAllFromStream(stream);
  ApplyLanguage();
  return merged;
}

bool TqlCustomLang::MergeKindFromFile(TStringsType kind, const std::string& file_name) {
  FileOwner();
  if (!plat::FileExists(file_name)) return false;
  if (IsQLBFileName(file_name)) {
    return MergeKind(kind, [&] {
      LoadKindFromQLBFile(kind, file_name);
      return true;
    });
  }
  return MergeKind(kind, [&] { return LoadKindFromFile(kind, file_name, true) >= 0; });
}

bool TqlCustomLang::MergeAllFromFile(const std::string& file_name) {
  FileOwner();
  return MergeAllKinds([&](TStringsType kind) { return MergeKindFromFile(kind, file_name); });
}

bool TqlCustomLang::MergeAllFromFileAndApply(const std::string& file_name) {
  FileOwner();
  const bool merged = MergeAllFromFile(file_name);
  ApplyLanguage();
  return merged;
}

}  // namespace ql
