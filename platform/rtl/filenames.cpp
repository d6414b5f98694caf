/*
 * Handles paths as strings with "/" as delimiter and wraps POSIX file calls so that failures come
 * back as false or "" instead of raising. The Extract, Change and trailing-delimiter functions
 * only look at the text; ExpandFileName also consults the current directory, and FileAge turns a
 * modification time into a local TDateTime.
 */
#include "platform/rtl/filenames.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <vector>

namespace plat {

std::string ExpandFileName(std::string_view name) {
  std::string path(name);
  // Relative names are appended to the current directory; if GetCurrentDir fails it yields "", so
  // they are then resolved from the root.
  if (path.empty())
    path = GetCurrentDir();
  else if (path[0] != PathDelim)
    path = IncludeTrailingPathDelimiter(GetCurrentDir()) + path;
  // The size > 1 test keeps a bare "/" from counting as trailing; the root still ends in "/"
  // through the empty-out case below.
  bool trailing = path.size() > 1 && path.back() == PathDelim;
  // These are views into path, which must stay alive until out is built.
  std::vector<std::string_view> parts;
  std::string_view rest(path);
  while (!rest.empty()) {
    size_t slash = rest.find(PathDelim);
    std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    // Leading and doubled delimiters give empty parts, so "/x//./y" keeps only x and y; a ".."
    // above the root pops nothing.
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::string out;
  for (std::string_view part : parts) {
    out += PathDelim;
    out += part;
  }
  if (out.empty() || trailing) out += PathDelim;
  return out;
}

std::string ExtractFilePath(std::string_view name) {
  size_t p = name.rfind(PathDelim);
  return p == std::string_view::npos ? std::string() : std::string(name.substr(0, p + 1));
}

std::string ExtractFileDir(std::string_view name) {
  size_t p = name.rfind(PathDelim);
  if (p == std::string_view::npos) return {};
  if (p == 0) return std::string(1, PathDelim);
  return std::string(name.substr(0, p));
}

std::string ExtractFileName(std::string_view name) {
  size_t p = name.rfind(PathDelim);
  return std::string(p == std::string_view::npos ? name : name.substr(p + 1));
}

std::string ExtractFileExt(std::string_view name) {
  // The last dot or slash decides: "/a.b/c" ends in a slash part and has no extension, while
  // "/a/.profile" gives ".profile".
  size_t p = name.find_last_of("./");
  if (p == std::string_view::npos || name[p] != '.') return {};
  return std::string(name.substr(p));
}

std::string ChangeFileExt(std::string_view name, std::string_view extension) {
  size_t p = name.find_last_of("./");
  // Same search as ExtractFileExt, so "/a.b/c" with ".txt" gives "/a.b/c.txt" instead of cutting
  // at the directory's dot.
  size_t end = (p == std::string_view::npos || name[p] != '.') ? name.size() : p;
  return std::string(name.substr(0, end)) + std::string(extension);
}

std::string IncludeTrailingPathDelimiter(std::string_view name) {
  std::string out(name);
  if (out.empty() || out.back() != PathDelim) out += PathDelim;
  return out;
}

std::string ExcludeTrailingPathDelimiter(std::string_view name) {
  std::string out(name);
  if (out.size() > 1 && out.back() == PathDelim) out.pop_back();
  return out;
}

bool FileExists(std::string_view name) {
  struct stat st;
  return stat(std::string(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(std::string_view name) {
  struct stat st;
  return stat(std::string(name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool DeleteFile(std::string_view name) {
  return ::unlink(std::string(name).c_str()) == 0;
}

bool RenameFile(std::string_view old_name, std::string_view new_name) {
  // The platform does not replace an existing file.
  std::string to(new_name);
  struct stat st;
  // lstat rather than stat, so even a dangling link at new_name blocks the rename instead of being
  // replaced by std::rename.
  if (lstat(to.c_str(), &st) == 0) return false;
  return std::rename(std::string(old_name).c_str(), to.c_str()) == 0;
}

bool CreateDir(std::string_view name) {
  return ::mkdir(std::string(name).c_str(), 0777) == 0;
}

bool RemoveDir(std::string_view name) {
  return ::rmdir(std::string(name).c_str()) == 0;
}

std::string GetCurrentDir() {
  std::vector<char> buf(4096);
  // getcwd fails with ERANGE while the buffer is too small, so the buffer doubles; any other error
  // gives "".
  while (getcwd(buf.data(), buf.size()) == nullptr) {
    if (errno != ERANGE) return {};
    buf.resize(buf.size() * 2);
  }
  return buf.data();
}

bool SetCurrentDir(std::string_view name) {
  return ::chdir(std::string(name).c_str()) == 0;
}

bool FileAge(std::string_view name, TDateTime& value) {
  struct stat st;
  if (stat(std::string(name).c_str(), &st) != 0) return false;
  std::tm tm{};
  localtime_r(&st.st_mtime, &tm);
  TDateTime date, time;
  if (!TryEncodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, date) ||
      !TryEncodeTime(tm.tm_hour, tm.tm_min, tm.tm_sec > 59 ? 59 : tm.tm_sec, 0, time))
    return false;
  value = date + time;
  return true;
}

}  // namespace plat
