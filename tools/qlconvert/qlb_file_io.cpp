#include "tools/qlconvert/qlb_file_io.h"

#include <algorithm>
#include <vector>

#include "engine/files/qlb_file_manager.h"
#include "engine/files/qlb_file_model.h"
#include "engine/files/qlb_file_writer.h"
#include "platform/classes/file_stream.h"
#include "platform/classes/streams.h"
#include "platform/rtl/exception.h"
#include "tools/common/file_windows.h"
#include "tools/qlconvert/lang_bridge.h"
#include "tools/qlconvert/progress.h"

namespace qlconvert {

namespace {

// The delimiter of a fresh language component, with which the component road splits entries.
constexpr char kFreshDelim = '\x01';

bool KeepsOwnerEntryFirst(int kind) {
  return kind == ql::stCaptions || kind == ql::stHints || kind == ql::stFonts ||
         kind == ql::stCharSets;
}

}  // namespace

TWindow WindowFromPlainBlock(const ql::TQLBWindow& block, const std::string& class_name,
                             std::vector<std::string>* names) {
  ql::TQLBBlockData data = ql::QLBBlockDataOf(block);
  const std::string owner_prefix = class_name + kFreshDelim;
  for (int kind = 0; kind < ql::kStringsTypeCount; ++kind) {
    std::vector<std::string>& entries = data.entries[kind];
    // Entries are split with the delimiter they were stored with; the component road reads
    // them with its own.
    if (data.lang_delim != kFreshDelim) {
      for (std::string& entry : entries) {
        std::replace(entry.begin(), entry.end(), data.lang_delim, kFreshDelim);
      }
    }
    // The window's own entry goes first, as a component on that window puts it.
    if (KeepsOwnerEntryFirst(kind)) {
      for (size_t i = 1; i < entries.size(); ++i) {
        if (entries[i].starts_with(owner_prefix)) {
          std::rotate(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(i),
                      entries.begin() + static_cast<std::ptrdiff_t>(i) + 1);
          break;
        }
      }
    }
  }
  data.lang_delim = kFreshDelim;
  if (names != nullptr) *names = data.language_names;
  return WindowFromBlockData(data, class_name);
}

TWindow WindowThroughComponent(const ql::TQLBFileModel& file, size_t index,
                               const std::string& class_name, std::vector<std::string>* names) {
  ql::TQLBFileManager manager;
  TWindowHost host(class_name);
  manager.LoadComponentFromModel(&host.Lang(), file, index);
  return WindowFromComponent(host.Lang(), class_name, names);
}

void ReadQlbFile(const std::string& file_name, TTranslationSet& set, std::string* warning) {
  try {
    // The file is opened and its directory read once; each window's block is read on its own.
    plat::TFileStream stream(file_name, plat::fmOpenRead | plat::fmShareDenyNone);
    const ql::TQLBFileModel file(stream, file_name);
    const std::vector<ql::TQLBDirectoryEntry>& directory = file.Directory();
    if (directory.empty()) {
      qltools::RefuseWindowlessInput(file_name, qltools::TInputKind::kBinaryFile,
                                     "its directory is empty");
    }
    const int total = static_cast<int>(directory.size());
    for (int i = 0; i < total; ++i) {
      const std::string& class_name = directory[static_cast<size_t>(i)].class_name;
      ReportProgress("reading " + file_name, i, total);
      // A class met twice reads its first block, as a load by class name does.
      const auto index = static_cast<size_t>(file.FindWindow(class_name));
      std::vector<std::string> names;
      // A block the model reads exactly gives its units straight; any other is read by the
      // platform's component reader into a component under a stand-in window.
      const ql::TQLBWindow block = file.ReadWindow(index);
      TWindow window = block.Plain() ? WindowFromPlainBlock(block, class_name, &names)
                                     : WindowThroughComponent(file, index, class_name, &names);
      AddWindow(set, std::move(window), names, file_name, warning);
    }
    ReportProgress("reading " + file_name, total, total);
    for (std::string& name : file.FixedLanguageNames()) {
      set.fixed_languages.push_back(std::move(name));
    }
  } catch (const plat::Exception& e) {
    if (e.Message().find(file_name) != std::string::npos) throw;
    throw plat::Exception(file_name + ": " + e.Message());
  }
}

std::string QlbFileBytes(const TTranslationSet& set) {
  std::vector<ql::TQLBFileBlock> blocks;
  blocks.reserve(set.windows.size());
  for (const TWindow& window : set.windows) {
    blocks.push_back(
        {window.class_name, ql::QLBBlockBytes(BlockDataOfWindow(window, set.languages))});
  }
  plat::TStringStream bytes;
  ql::WriteQLBFile(bytes, ql::StoredFixedNames(set.fixed_languages), blocks);
  return bytes.DataString();
}

}  // namespace qlconvert
