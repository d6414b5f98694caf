/*
 * Keeps staged outputs in the order first staged and writes them in that order on Commit, rolling
 * back the earlier ones when a later replacement throws.
 */
#include "tools/common/staged_output.h"

#include <filesystem>
#include <optional>
#include <utility>

#include "platform/rtl/exception.h"
#include "platform/rtl/replace_file.h"

namespace qltools {

void TStagedOutput::Stage(const std::string& file_name, std::string bytes) {
  // Names are matched exactly, so a file staged twice keeps its first position with the latest
  // bytes.
  for (TFile& file : files_) {
    if (file.name == file_name) {
      file.bytes = std::move(bytes);
      return;
    }
  }
  files_.push_back(TFile{file_name, std::move(bytes)});
}

std::vector<std::string> TStagedOutput::FileNames() const {
  std::vector<std::string> names;
  for (const TFile& file : files_) names.push_back(file.name);
  return names;
}

void TStagedOutput::Commit() {
  // What each target held before, to give back when a later one fails.
  struct TDone {
    const TFile* file;
    std::optional<std::string> former;
  };
  std::vector<TDone> done;
  try {
    for (const TFile& file : files_) {
      std::optional<std::string> former;
      std::error_code error;
      // An error while checking existence counts as absent, so on rollback such a file is removed
      // rather than restored.
      if (std::filesystem::exists(file.name, error)) former = plat::ReadFileContents(file.name);
      plat::ReplaceFileContents(file.name, file.bytes);
      // A target is recorded only after its replacement succeeded, so rollback touches only files
      // this commit changed.
      done.push_back(TDone{&file, std::move(former)});
    }
  } catch (const plat::Exception& e) {
    // Files are restored in reverse order of writing.
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
      try {
        if (it->former) {
          plat::ReplaceFileContents(it->file->name, *it->former);
        } else {
          std::error_code ignored;
          std::filesystem::remove(it->file->name, ignored);
        }
      } catch (const plat::Exception&) {
        // The restore of one file failing must not stop the others'.
      }
    }
    // The staged files are dropped on failure too, before the exception is rethrown to the caller.
    files_.clear();
    throw;
  }
  files_.clear();
}

}  // namespace qltools
