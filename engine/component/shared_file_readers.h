// How a dispatcher reads its shared translation file into a linked component. The engine's
// start-up installs the language component's own readers (LoadAllFromFile for text files,
// LoadFromQLBFile through the dispatcher's shared TQLBFileManager for binary ones); a test can
// install others to watch the calls. A reader that is not installed makes the link behave as
// without a file.
#pragma once

#include <string>

namespace plat {
class TObject;
}

namespace ql {

class TqlCustomLang;
class TqlLangDispatcher;

struct TqlSharedFileReaders {
  // Reads every kind and the extended translations of the text file into component (clear-first
  // flag 1), then applies the component's active language.
  void (*load_text)(TqlCustomLang* component, const std::string& file_name) = nullptr;
  // Reads the binary file into component through the manager of the component's dispatcher, then
  // applies the component's active language.
  void (*load_binary)(TqlCustomLang* component, const std::string& file_name) = nullptr;
  // Creates the binary file manager a dispatcher owns and shares between its components.
  plat::TObject* (*create_binary_manager)(TqlLangDispatcher* dispatcher) = nullptr;
};

// Installs the readers (user-interface thread, at start-up or in tests).
void SetSharedFileReaders(const TqlSharedFileReaders& readers);
const TqlSharedFileReaders& SharedFileReaders();

}  // namespace ql
