// What qlpack packs: the language component of a window, taken from the window's text form, held
// by a manager that writes them all as one binary translation file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/files/qlb_file_manager.h"
#include "platform/classes/component.h"

namespace qlpack {

// The windows' language components read so far, each under a holder of its own, and the manager
// that writes them.
class TPackSet {
 public:
  TPackSet();
  ~TPackSet();
  TPackSet(const TPackSet&) = delete;
  TPackSet& operator=(const TPackSet&) = delete;

  // Adds the language component stored in the text form form_text (the bytes of a ".form" file)
  // under the class of the form's root object. Raises plat::Exception with a message naming the
  // problem (prefixed by source) when the text is not a form, when it holds no language component
  // or more than one, or when the component cannot be read. The component is read as stored:
  // its loaded hook does not complete or change anything.
  void AddForm(const std::string& source, std::string_view form_text);
  // Adds every window that the text translation file text (its bytes) holds keys of, as the file
  // model finds them (ql::TTextFileModel::Windows: keys under a window's component name, "Form1.X"
  // beside "TForm1.Y", are that window's): each is read into a language component of its own,
  // with the engine's text reader, under a holder of that class. Each component gets its window's
  // entries, the file's language names and extended translations; nothing is pruned or applied,
  // since the holder has none of the window's components. The languages the file marks as fixed
  // are added to the fixed names. Raises plat::Exception naming source when the file names no
  // window.
  void AddTextFile(const std::string& source, std::string_view file_text);
  // Fixed language names written into the file.
  void AddFixedLanguage(const std::string& name);
  int Count() const;
  // The class names in the order they were added.
  std::vector<std::string> WindowClasses() const;
  // Writes the file atomically (see TQLBFileManager::SaveToFile).
  void SaveToFile(const std::string& file_name);
  ql::TQLBFileManager& Manager() { return manager_; }

 private:
  ql::TQLBFileManager manager_;
  std::vector<plat::TComponent*> holders_;  // owners of the components read, freed at the end
};

}  // namespace qlpack
