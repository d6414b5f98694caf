// The language component's text file reads, on a file already read into its model: what
// LoadKindFromStream and LoadExtendedFromStream do with a stream's text, so that a file read once
// serves every kind and every window that reads it.
#pragma once

#include <string>

#include "engine/component/lang_types.h"

namespace ql {

class TqlCustomLang;
class TTextFileModel;
class TTextFileWriter;

// LoadKindFromStream (kind, a stream holding the file, clear_first) on the model: -1 when lang
// has no list of kind or on an error (what was read so far stays), else the number of distinct
// keys of the kind's section. The follow-up steps run unless lang is batch loading. lang must
// have an owner (ELanguageError otherwise).
int LoadKindFromTextModel(TqlCustomLang& lang, TStringsType kind, const TTextFileModel& file,
                          bool clear_first);
// LoadExtendedFromStream (a stream holding the file, clear_first) on the model.
void LoadExtendedFromTextModel(TqlCustomLang& lang, const TTextFileModel& file, bool clear_first);

// SaveAllToStream's writing of lang into writer: SaveKindToStream's change for each kind that has
// a list, then SaveExtendedToStream's, with delimiter. lang must have an owner.
void SaveAllIntoTextFile(TqlCustomLang& lang, TTextFileWriter& writer,
                         const std::string& delimiter);

}  // namespace ql
