// The properties the binary translation file reader must keep for any input, checked by the
// fuzz target and by the replay of its corpus in the unit tests. Files are loaded into the
// language component of a window of class TForm1, as the demo's window is.
#pragma once

#include <string>
#include <string_view>

namespace ql_fuzz {

// Starts the units the reader needs (the platform's and the engine's), once.
void StartQLBFuzzUnits();

// Loads bytes as a binary translation file. Bad input must raise the platform's exception, leave
// the component released from its suspension and leave no temporary component or window behind; a
// file that loads must load again with the same result, and the file model must load it as the
// platform's component reader does (the same result or error); every block the model reads
// plainly, written again by the block writer, must be what the component that reads it writes.
// Returns an empty string when that holds, otherwise a description of what broke.
std::string CheckQLBFile(std::string_view bytes);

// Whether bytes load without an error (for checking that seeds are what their names say).
bool LoadsAsQLBFile(std::string_view bytes);

}  // namespace ql_fuzz
