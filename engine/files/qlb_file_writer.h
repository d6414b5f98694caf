// Writing binary translation files without a language component: a window's block from the data a
// component would hold, and a whole file (head, directory, blocks) from the blocks of its windows.
//
// A block is the component stream that the platform's component writer gives for a TqlLang
// without owner, under the window's class, that holds exactly the block's data and is otherwise as
// a new TqlLang is: its settings at their initial values, every list kind but the one without a
// list present.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component/lang_initial_settings.h"
#include "engine/files/qlb_file_model.h"
#include "engine/lists/lang_types.h"

namespace plat {
class TStream;
}

namespace ql {

// What a window's block stores.
struct TQLBBlockData {
  // The component's name (a new component's is empty).
  std::string component_name;
  // The language names (LangNames); NumOfLanguages is their number.
  std::vector<std::string> language_names{std::string(kInitialLanguageName)};
  // The component's Language setting as it holds it: not always the active language's name (a
  // text file's names replace the list without touching it).
  std::string language{kInitialLanguageName};
  // The byte between an entry's identifier and its language values.
  char lang_delim = '\x01';
  bool is_utf8 = false;
  // The entries of each kind in list order; the kind without a list (stListView_TreeView_Items)
  // is never stored, whatever it holds here. A new component's dialog captions hold their base
  // entries (FreshEntries): a block that keeps them lists them.
  std::array<std::vector<std::string>, kStringsTypeCount> entries;
  std::vector<TQLBExtendedItem> extended;
};

// The block of data, byte for byte what plat::WriteComponent writes for a TqlLang holding it.
// Raises plat::EWriteError when a name does not fit its length byte.
std::string QLBBlockBytes(const TQLBBlockData& data);

// The data of a block the file's model reads plainly (TQLBWindow::Plain), as the component that
// reads it holds it; entries of the kinds the window was read with.
TQLBBlockData QLBBlockDataOf(const TQLBWindow& window);

// One window of a file to write: its class name and its block's bytes.
struct TQLBFileBlock {
  std::string class_name;
  std::string bytes;
};

// Fixed language names as a file holds them: sorted by the locale-aware comparison ignoring
// case, each once (as TQLBFileManager keeps them).
std::vector<std::string> StoredFixedNames(const std::vector<std::string>& names);

// The bytes of the block of window index (0-based, in directory order).
using TQLBBlockSource = std::function<std::string(size_t index)>;

// Writes a whole binary translation file at the stream's position: the signature, the counts, the
// fixed language names (lines joined by CR LF), the directory of class_names and the blocks in
// that order, block_of giving each window's block once its name has been checked. Raises
// plat::EWriteError, writing nothing, when there are more than 65535 windows, when the fixed names
// are too long, when a class name is empty, too long or given twice, or when the file would reach
// past 4 GB; an error of block_of reaches the caller, nothing written either.
void WriteQLBFile(plat::TStream& stream, const std::vector<std::string>& fixed_names,
                  const std::vector<std::string>& class_names, const TQLBBlockSource& block_of,
                  std::string_view signature = kQLBSignature);
// The same with each window's class name and block given together.
void WriteQLBFile(plat::TStream& stream, const std::vector<std::string>& fixed_names,
                  const std::vector<TQLBFileBlock>& blocks,
                  std::string_view signature = kQLBSignature);

}  // namespace ql
