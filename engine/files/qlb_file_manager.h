// TQLBFileManager: reads the binary translation files (".QLB") that hold, for any number of
// windows, each window's stored language component, keyed by the window's class name; and writes
// such files from a set of held components.
//
// File layout (integers little-endian): the 42-byte signature (kQLBSignature); the entry count
// (2 bytes); the length of the fixed language names (2 bytes) and those names as lines separated
// by CR LF; the directory, one entry per window: the class name's length (2 bytes), the class
// name, the offset of the window's block from the start of the file (4 bytes); the blocks, each
// one component stream ("TPF0" ...) of a language component whose "TranslationData" carries the
// lists.
//
// Reading goes through the file's model (qlb_file_model.h): the head is read once, a window's block
// with one read, and the block's lists are copied once, straight into the receiving component. A
// block the model cannot read exactly as a component would (see TQLBWindow::Plain), or one read
// for a language component class other than TqlLang, is read by the platform's component reader
// into a temporary component; both roads give the same lists, names and errors.
//
// Nothing in a file is trusted: a directory, a name list or an offset that runs past the end of
// the file, or a block that is not a component stream, raises plat::EReadError naming the problem;
// a read never goes past the end of the bytes and allocates no more than the file holds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/qlb_file_model.h"
#include "engine/lists/lang_types.h"
#include "platform/classes/persistent.h"
#include "platform/classes/strings.h"

namespace plat {
class TStream;
}

namespace ql {

class TqlCustomLang;

class TQLBFileManager : public plat::TPersistent {
  QL_CLASS(TQLBFileManager, plat::TPersistent)

 public:
  TQLBFileManager();
  // Frees the held components that have no owner.
  ~TQLBFileManager() override;

  // --- Reading -----------------------------------------------------------------------------------

  // Opens file_name for reading (others may still read and write it) and runs
  // LoadComponentFromStream on it; the file is closed in every case. A missing file raises
  // plat::EFOpenError. Errors about the file's content name the file.
  void LoadComponentFromFile(TqlCustomLang* lang, std::string_view owner_class_name,
                             const std::string& file_name);
  // Reads the stream from its start. A stream that does not open with the signature raises
  // plat::EReadError "Unrecognized stream format!" and changes nothing. Otherwise the fixed
  // language names are taken, and when the directory holds owner_class_name (exact case) that
  // window's block is read (by the file's model, or into a temporary component of lang's class
  // under a temporary window owned by lang) and copied into lang: the lists of every kind both have
  // (the owner's entry moved to the top for captions, hints, fonts and charsets; the block's
  // delimiter turned into lang's), the language names through their setter, the extended
  // translations and IsUTF8 (without converting anything). No matching entry changes nothing else.
  // lang is suspended while the block is read and copied and is released in every case; after an
  // error the lists already replaced stay replaced. When lang's class is not registered raises
  // plat::EClassNotFound "Unable to obtain <class> class reference! ...".
  void LoadComponentFromStream(TqlCustomLang* lang, std::string_view owner_class_name,
                               plat::TStream& stream);
  // For a reader of many windows of one file: the fixed language names of file (read once by the
  // caller, its stream still open) become the manager's, and the block of directory entry index
  // is read into lang as LoadComponentFromStream reads a matching entry's.
  void LoadComponentFromModel(TqlCustomLang* lang, const TQLBFileModel& file, size_t index);
  // The window classes of the directory of the binary translation file file_name, in directory
  // order. Raises plat::EReadError "Unrecognized stream format!" for a file that does not open
  // with the signature, and plat::EReadError naming the file for a damaged head.
  std::vector<std::string> ReadWindowClasses(const std::string& file_name);
  // Replaces lang's list of kind with that kind of owner_class_name's block in file_name, read
  // through a temporary component of lang's class placed among the components of lang's owner.
  // When the file's IsUTF8 differs from lang's, each line is converted between the ANSI code page
  // and UTF-8 to match lang. Nothing happens when lang has no list of that kind.
  void LoadKindIntoComponent(TStringsType kind, const std::string& file_name,
                             std::string_view owner_class_name, TqlCustomLang* lang);

  // The names of the fixed languages of the last file read: sorted, without duplicates.
  plat::TStrings* FixedLanguageNames() const { return fixed_language_names_.get(); }
  const std::string& Signature() const { return signature_; }

  // --- Held components and writing
  // ----------------------------------------------------------------

  // Holds lang as the block of the window class owner_class_name. A component without owner
  // becomes the manager's and is freed by ClearStoredComponents; an owned one stays its owner's.
  void AddStoredComponent(std::string_view owner_class_name, TqlCustomLang* lang);
  int StoredCount() const { return static_cast<int>(stored_components_.size()); }
  TqlCustomLang* StoredComponent(int index) const { return stored_components_.at(index); }
  plat::TStrings* OwnerClassNames() const { return owner_class_names_.get(); }
  // Frees every held component that has no owner and forgets all of them (and their class names).
  void ClearStoredComponents();

  // Writes a whole file of the held components at the stream's position: the signature, the
  // counts, the fixed language names, the directory, then each component's block as the
  // platform's component writer stores it. Raises plat::EWriteError, writing nothing, when a
  // class name is empty or held twice, or a count, name or offset does not fit its field.
  void SaveToStream(plat::TStream& stream);
  // SaveToStream into a new file beside file_name, flushed and then renamed over it: on any error
  // the old file stays as it was and no new file is left behind.
  void SaveToFile(const std::string& file_name);

  // To another TQLBFileManager: the signature, the fixed names and the class names, and a copy of
  // each held component (written and read back), after freeing the target's own.
  void AssignTo(plat::TPersistent* dest) override;

 private:
  // The file's fixed language names become the manager's.
  void TakeFixedNames(const TQLBFileModel& file);
  // Reads the block of directory entry index into lang (LoadComponentFromStream's copy).
  void LoadBlock(TqlCustomLang* lang, const TQLBFileModel& file, size_t index);
  // Kind's list of the block of owner_class_name as a temporary component of lang's class (its
  // delimiter the fresh one) holds it after reading the file; false, changing nothing, when the
  // block is not plain.
  bool KindAsStored(TStringsType kind, const TQLBFileModel& file, std::string_view owner_class_name,
                    TqlCustomLang* lang, std::vector<std::string>& lines, bool& is_utf8);

  std::string signature_;
  plat::Owned<plat::TStringList> fixed_language_names_;
  plat::Owned<plat::TStringList> owner_class_names_;
  std::vector<TqlCustomLang*> stored_components_;
};

// The manager a language component's dispatcher keeps for file_name, when lang is linked to a
// dispatcher that holds one and reads that file (names compared without regard to case); null
// otherwise. The dispatcher provides it; until it does, no component has one.
TQLBFileManager* DispatcherQLBFileManager(TqlCustomLang* lang, std::string_view file_name);

}  // namespace ql
