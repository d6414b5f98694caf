// The properties the text translation file readers must keep for any input, checked by the fuzz
// target fuzz_text_file and by the replay of its corpus in the unit tests.
#pragma once

#include <string>
#include <string_view>

namespace ql_fuzz {

// Registers the classes of the window the checks load into. Call once after the start-up of the
// platform (with its graphics and controls layers) and of the engine.
void RegisterTextFileFuzzClasses();

// Reads bytes with TMemIniFile::LoadFromLines and LoadFromText (which must agree), writes the
// content and reads it again: every section and key must come back with its value. Returns an
// empty string when that holds, otherwise a description of what broke.
std::string CheckMemIniText(std::string_view bytes);

// Loads bytes with LoadAllFromStream into a fresh demo window (the demo's controls, language
// component and embedded translations), which must neither crash nor raise. What was read is
// then saved and loaded into another fresh window: it must read back the same (entries in the
// file's order, so compared as sets; lists the format cannot carry, such as an identifier with a
// line break or two identifiers that name one key, are exempt, and so is the first entry of
// Captions, Hints, Fonts and CharSets when it names neither the window's class nor one of its
// components: pruning keeps it for its place alone, and after a save another entry may take that
// place), and a further save and load must change nothing at all. Returns "" or what broke.
std::string CheckTextTranslationFile(std::string_view bytes);

}  // namespace ql_fuzz
