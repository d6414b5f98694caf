// Writing a whole file under its name so that readers only ever see the old file or the new one.
#pragma once

#include <string>
#include <string_view>

namespace ql {

// Writes bytes to a new file in file_name's folder, flushes it to the disk and renames it over
// file_name. On any error the new file is removed, file_name stays as it was, and
// plat::EFCreateError (the new file cannot be made) or plat::EWriteError (writing, flushing or
// renaming failed) names file_name and the system's reason.
void WriteFileAtomically(const std::string& file_name, std::string_view bytes);

}  // namespace ql
