// File names and the file system. Paths use "/" as their delimiter.
#pragma once

#include <string>
#include <string_view>

#include "platform/rtl/datetime.h"

namespace plat {

inline constexpr char PathDelim = '/';
inline constexpr char DriveDelim = '\0';  // no drives
inline constexpr char PathSep = ':';

// The absolute form of `name`: relative names are taken from the current directory, "." and ".."
// parts and doubled delimiters are resolved (".." above the root stays at the root). A trailing
// delimiter is kept. The empty name gives the current directory.
std::string ExpandFileName(std::string_view name);

// Up to and including the last delimiter ("/a/b/" for "/a/b/c.txt"); "" without a delimiter.
std::string ExtractFilePath(std::string_view name);
// The directory without its trailing delimiter, except for the root ("/").
std::string ExtractFileDir(std::string_view name);
// After the last delimiter.
std::string ExtractFileName(std::string_view name);
// The extension with its dot (".txt"); "" when the file name has no dot. Dots in directory names
// do not count.
std::string ExtractFileExt(std::string_view name);
// Replaces the extension (which may be "" to remove it, or carry its own dot).
std::string ChangeFileExt(std::string_view name, std::string_view extension);

std::string IncludeTrailingPathDelimiter(std::string_view name);
// Removes one trailing delimiter, except from the root "/".
std::string ExcludeTrailingPathDelimiter(std::string_view name);

// True for an existing regular file (following links) / directory.
bool FileExists(std::string_view name);
bool DirectoryExists(std::string_view name);
// False when the file could not be deleted or renamed; nothing is raised.
bool DeleteFile(std::string_view name);
bool RenameFile(std::string_view old_name, std::string_view new_name);
bool CreateDir(std::string_view name);
bool RemoveDir(std::string_view name);
std::string GetCurrentDir();
bool SetCurrentDir(std::string_view name);
// The file's last modification time as a local TDateTime; false when the file does not exist.
bool FileAge(std::string_view name, TDateTime& value);

}  // namespace plat
