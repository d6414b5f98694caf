// What qlpack packs: the blocks of windows taken from text forms and text translation files, and
// the fixed language names, written together as one binary translation file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/files/qlb_file_writer.h"

namespace plat {
class TStream;
}

namespace qlpack {

// The windows' blocks made so far, in the order they were added, and the fixed language names.
class TPackSet {
 public:
  TPackSet();
  ~TPackSet();
  TPackSet(const TPackSet&) = delete;
  TPackSet& operator=(const TPackSet&) = delete;

  // Adds the language component stored in the text form form_text (the bytes of a ".form" file)
  // under the class of the form's root object, stored as the platform's component writer writes
  // it. Raises plat::Exception with a message naming the problem (prefixed by source) when the
  // text is not a form, when it holds no language component or more than one, or when the
  // component cannot be read. The component is read as stored: its loaded hook does not complete
  // or change anything.
  void AddForm(const std::string& source, std::string_view form_text);
  // Adds every window that the text translation file text (its bytes) holds keys of, as the file
  // model finds them (ql::TTextFileModel::Windows: keys under a window's component name, "Form1.X"
  // beside "TForm1.Y", are that window's): each window's block is the one a language component
  // on a window of that class would be stored as after reading the file's part of that window
  // (ql::TextWindowBlockData): its entries, the file's language names and its extended
  // translations, nothing pruned. The languages the file marks as fixed are added to the fixed
  // names. Raises plat::Exception naming source when the file names no window.
  void AddTextFile(const std::string& source, std::string_view file_text);
  // Fixed language names written into the file (sorted, each once).
  void AddFixedLanguage(const std::string& name);
  int Count() const;
  // The class names in the order they were added.
  std::vector<std::string> WindowClasses() const;
  // Writes the whole file at the stream's position (ql::WriteQLBFile): raises plat::EWriteError,
  // writing nothing, when a window class was added twice or a name or count does not fit.
  void SaveToStream(plat::TStream& stream) const;
  // Writes the file atomically: on any error the old file stays as it was.
  void SaveToFile(const std::string& file_name) const;

 private:
  std::vector<ql::TQLBFileBlock> blocks_;
  std::vector<std::string> fixed_names_;
};

}  // namespace qlpack
