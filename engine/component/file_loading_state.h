// A language component's state while translation files are loaded: whether a batch of loads is
// under way (pruning, the string collections and applying wait for its end), and the text file
// that batch reads once.
#pragma once

#include <memory>
#include <string>

namespace ql {

class TTextFileModel;

struct TFileLoadingState {
  bool batch_loading = false;
  // While an operation over every kind reads one text translation file or stream: that file read
  // once into its model, so that the single-kind operations it calls do not read it again.
  struct TBatchTextFile {
    const void* stream = nullptr;  // the stream read, or null
    std::string file_name;         // the file read, or ""
    std::shared_ptr<TTextFileModel> model;
  };
  TBatchTextFile batch_text_file;
};

}  // namespace ql
