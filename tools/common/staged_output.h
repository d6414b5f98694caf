// The outputs of one run of a tool, written all or nothing: each output is staged (its bytes held)
// while the run works, and only when the run has made all of them are they moved into place, each
// by the platform's whole-file replacement. When one cannot be replaced, the outputs already
// replaced get their former content back (or are removed when they did not exist), so that a
// failed run leaves every file as it found it.
#pragma once

#include <string>
#include <vector>

namespace qltools {

class TStagedOutput {
 public:
  // Holds bytes as the next content of file_name; a second Stage of the same name replaces the
  // first.
  void Stage(const std::string& file_name, std::string bytes);
  // The names staged so far, in the order first staged.
  std::vector<std::string> FileNames() const;
  bool Empty() const { return files_.empty(); }

  // Moves every staged output into place. Raises plat::Exception (naming the file) when one
  // cannot be written; the files replaced before it are then restored. Nothing is staged after.
  void Commit();

 private:
  struct TFile {
    std::string name;
    std::string bytes;
  };
  std::vector<TFile> files_;
};

}  // namespace qltools
