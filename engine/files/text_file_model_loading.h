// The language component's text file reads, on a file already read into its model: what
// LoadKindFromStream and LoadExtendedFromStream do with a stream's text, so that a file read once
// serves every kind and every window that reads it.
#pragma once

#include <memory>
#include <string>

#include "engine/lists/lang_types.h"

namespace ql {

class TqlCustomLang;
class TTextFileModel;
class TTextFileWriter;
class TBatchTextFileScope;

// LoadKindFromStream (kind, a stream holding the file, clear_first) on the model: -1 when lang
// has no list of kind or on an error (what was read so far stays), else the number of distinct
// keys of the kind's section. The follow-up steps run unless lang is batch loading. lang must
// have an owner (ELanguageError otherwise).
int LoadKindFromTextModel(TqlCustomLang& lang, TStringsType kind, const TTextFileModel& file,
                          bool clear_first);
// LoadExtendedFromStream (a stream holding the file, clear_first) on the model.
void LoadExtendedFromTextModel(TqlCustomLang& lang, const TTextFileModel& file, bool clear_first);

// For a caller that applies one text file to many components: while it lives, lang's reads of
// file_name by kind (LoadKindFromFile, and through it MergeKindFromFile; the imports) take file,
// read once by the caller, instead of reading the file again.
class TTextFileReadOnce {
 public:
  TTextFileReadOnce(TqlCustomLang& lang, const std::string& file_name,
                    std::shared_ptr<TTextFileModel> file);
  ~TTextFileReadOnce();
  TTextFileReadOnce(const TTextFileReadOnce&) = delete;
  TTextFileReadOnce& operator=(const TTextFileReadOnce&) = delete;

 private:
  std::unique_ptr<TBatchTextFileScope> scope_;
};

// SaveAllToStream's writing of lang into writer: SaveKindToStream's change for each kind that has
// a list, then SaveExtendedToStream's, with delimiter. lang must have an owner.
void SaveAllIntoTextFile(TqlCustomLang& lang, TTextFileWriter& writer,
                         const std::string& delimiter);

}  // namespace ql
