// Replacing a file's contents so that no reader, crash or kill ever sees half of it. Every writer
// of whole files goes through ReplaceFileContents.
#pragma once

#include <string>
#include <string_view>

namespace plat {

struct TReplaceFileOptions {
  // Permission bits of a file that did not exist; -1: the usual ones for created files (0666 less
  // the umask). An existing file keeps its own.
  int new_file_mode = -1;
  // The temporary file's name. Empty: a name of this save's own beside the file
  // (".<name>.tmp<process>-<n>"), locked while the save runs, so that a later save can tell the
  // leftovers of a killed one and removes them. A caller that serialises its writers under a
  // lock of its own may name a fixed file instead (created or truncated, removed on failure).
  std::string temp_name;
};

// Makes file_name hold exactly bytes: writes them to a new file in the same directory, flushes it
// to disk, and renames it over the file (then flushes the directory). A reader, a crash, a kill
// or a full disk at any moment leaves either the old complete file or the new one.
//  - A symbolic link is followed (through every link of a chain) and its target replaced; the
//    link stays a link.
//  - An existing file keeps its permission bits, its owner and its group. A file whose owner may
//    not write it (its owner's write bit is clear) is refused, as is one this process may not
//    write, or one whose owner or group could not be kept.
//  - Temporary files left beside the file by a killed save of the same file are removed first.
// On any failure the old file is left as it was, this save's temporary file is removed, and
// EFCreateError "Cannot create file "<name>". <reason>" or EWriteError
// "Cannot write file "<name>". <reason>" reaches the caller.
void ReplaceFileContents(const std::string& file_name, std::string_view bytes,
                         const TReplaceFileOptions& options = {});

// The name file_name's symbolic links lead to (the last component followed until it is no link;
// a relative link is taken from its own folder). A name that does not exist, or a link to a
// missing file, gives that name. EFCreateError for a loop of links.
std::string ResolveFileLinks(const std::string& file_name);

// The whole contents of a file; EFOpenError "Cannot open file "<name>". <reason>" when it cannot
// be opened, EReadError when reading fails.
std::string ReadFileContents(const std::string& file_name);

}  // namespace plat
