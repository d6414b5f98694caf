// Text translation files holding many windows: read into the model and written from it, through
// the language component's own loaders and savers.
#pragma once

#include <string>
#include <string_view>

#include "tools/qlconvert/translation_set.h"

namespace qlconvert {

// The windows of a text translation file's text: every class that prefixes a key of a list
// section or of "Extended" (keys under a window's component name, "Form1.X" beside "TForm1.Y",
// count as that window's), each read by the language component's LoadKindFromStream and
// LoadExtendedFromStream, in the order the classes first occur. Raises plat::Exception naming
// source when a section cannot be read.
void ReadTextFile(const std::string& source, std::string_view text, TTranslationSet& set,
                  std::string* warning);

// text (the current content of a text translation file, "" for a new one) with every window of
// set saved into it by SaveKindToStream for each kind and SaveExtendedToStream, with delimiter:
// keys of other windows stay. Raises plat::Exception when a value holds the delimiter text or
// one of the bytes 0x19 and 0x1A that stand for line breaks (the file could not give the value
// back).
std::string WriteTextFile(std::string_view text, const TTranslationSet& set,
                          const std::string& delimiter);

// The delimiter that text declares ("DELIMITER" of "OPTIONS"), or "~!@#".
std::string TextFileDelimiter(std::string_view text);

}  // namespace qlconvert
