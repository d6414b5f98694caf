// Replacing a file's contents so that no reader, crash or kill ever sees half of it.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// Makes file_name hold exactly bytes: writes them to a new file in the same directory, flushes it
// to disk, and renames it over file_name (then flushes the directory). A reader, a crash or a
// kill at any moment finds either the old complete file or the new one. An existing file keeps
// its permission bits; a new one gets the usual ones for created files (0666 less the umask).
// On any failure the old file is left as it was, the temporary file is removed, and
// EFCreateError "Cannot create file "<name>". <reason>" or EWriteError
// "Cannot write file "<name>". <reason>" reaches the caller.
void ReplaceFileContents(const std::string& file_name, std::string_view bytes);

// The whole contents of a file; EFOpenError "Cannot open file "<name>". <reason>" when it cannot
// be opened, EReadError when reading fails.
std::string ReadFileContents(const std::string& file_name);

}  // namespace plat
