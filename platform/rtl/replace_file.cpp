#include "platform/rtl/replace_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/rtl/exception.h"
#include "platform/rtl/filenames.h"

namespace plat {
namespace {

// As the system follows links in a path: more than this many is a loop.
constexpr int kMaxLinks = 40;

std::string Reason(int code) {
  return std::strerror(code);
}

[[noreturn]] void CreateFailed(const std::string& name, const std::string& reason) {
  throw EFCreateError("Cannot create file \"" + name + "\". " + reason);
}

[[noreturn]] void CreateFailed(const std::string& name, int code) {
  CreateFailed(name, Reason(code));
}

[[noreturn]] void WriteFailed(const std::string& name, int code) {
  throw EWriteError("Cannot write file \"" + name + "\". " + Reason(code));
}

mode_t CreationMode() {
  // umask can only be read by setting it; it is set back at once.
  static const mode_t mask = [] {
    mode_t m = ::umask(022);
    ::umask(m);
    return m;
  }();
  return 0666 & ~mask;
}

std::string OctalMode(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

// The temporary file of one save: closed, and removed unless the rename took it, when it goes.
class TTempFile {
 public:
  TTempFile() = default;
  TTempFile(const TTempFile&) = delete;
  TTempFile& operator=(const TTempFile&) = delete;
  ~TTempFile() {
    if (!name_.empty()) ::unlink(name_.c_str());
    if (fd_ >= 0) ::close(fd_);
  }
  void Adopt(std::string name, int fd) {
    name_ = std::move(name);
    fd_ = fd;
  }
  int fd() const { return fd_; }
  const std::string& name() const { return name_; }
  // The rename took the file: nothing to remove any more.
  void Release() { name_.clear(); }

 private:
  std::string name_;
  int fd_ = -1;
};

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether entry is a temporary file of a save of target: ".<target>.tmp<digits>-<digits>".
bool IsTempOf(std::string_view entry, std::string_view target) {
  const std::string prefix = "." + std::string(target) + ".tmp";
  if (!entry.starts_with(prefix)) return false;
  entry.remove_prefix(prefix.size());
  const size_t dash = entry.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == entry.size()) return false;
  for (size_t i = 0; i < entry.size(); ++i) {
    if (i != dash && (entry[i] < '0' || entry[i] > '9')) return false;
  }
  return true;
}

// Removes the temporary files of saves of target that no longer run. A running save holds a lock
// on its temporary file from its creation until after the rename; a file whose lock can be taken
// was left by a save that was killed.
void RemoveLeftTempFiles(const std::string& dir, const std::string& target) {
  DIR* listing = ::opendir(dir.c_str());
  if (listing == nullptr) return;
  while (const dirent* entry = ::readdir(listing)) {
    if (!IsTempOf(entry->d_name, target)) continue;
    const std::string name = IncludeTrailingPathDelimiter(dir) + entry->d_name;
    const int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(name.c_str(), &named) == 0 && SameFile(held, named)) {
      ::unlink(name.c_str());
    }
    ::close(fd);
  }
  ::closedir(listing);
}

// Creates this save's own temporary file beside target, locked, under a name no other file has.
void CreateOwnTempFile(const std::string& path, const std::string& target, TTempFile& temp,
                       const std::string& file_name) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    // The process id and a counter keep writers apart.
    const std::string name = path + "." + target + ".tmp" + std::to_string(::getpid()) + "-" +
                             std::to_string(counter.fetch_add(1));
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      CreateFailed(file_name, errno);
    }
    // Between the creation and the lock another save may have taken the file for a leftover and
    // removed it: the name must still lead to this file once the lock is held.
    struct stat held {};
    struct stat named {};
    if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &held) != 0) {
      const int code = errno;
      ::unlink(name.c_str());
      ::close(fd);
      CreateFailed(file_name, code);
    }
    if (::lstat(name.c_str(), &named) != 0 || !SameFile(held, named)) {
      ::close(fd);
      continue;
    }
    temp.Adopt(name, fd);
    return;
  }
  CreateFailed(file_name, "No free name for a temporary file");
}

// Gives the temporary file the old file's owner, group and mode (a new file: mode only).
void CopyAttributes(int fd, const struct stat* old_stat, mode_t new_mode,
                    const std::string& file_name) {
  if (old_stat != nullptr) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) CreateFailed(file_name, errno);
    if (now.st_uid != old_stat->st_uid || now.st_gid != old_stat->st_gid) {
      // Before the mode: a change of owner clears the set-user-id and set-group-id bits.
      if (::fchown(fd, old_stat->st_uid, old_stat->st_gid) != 0) {
        CreateFailed(file_name, "Its owner (user " + std::to_string(old_stat->st_uid) + ", group " +
                                    std::to_string(old_stat->st_gid) +
                                    ") cannot be kept: " + Reason(errno));
      }
    }
  }
  const mode_t mode = old_stat != nullptr ? (old_stat->st_mode & 07777) : new_mode;
  if (::fchmod(fd, mode) != 0) CreateFailed(file_name, errno);
}

}  // namespace

std::string ResolveFileLinks(const std::string& file_name) {
  std::string name = file_name;
  for (int links = 0; links <= kMaxLinks; ++links) {
    struct stat st {};
    if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return name;
    std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    for (;;) {
      const ssize_t n = ::readlink(name.c_str(), target.data(), target.size());
      if (n < 0) return name;  // gone meanwhile: the name as it is now
      if (static_cast<size_t>(n) < target.size()) {
        target.resize(static_cast<size_t>(n));
        break;
      }
      target.resize(target.size() * 2);
    }
    name = !target.empty() && target[0] == PathDelim ? target : ExtractFilePath(name) + target;
  }
  CreateFailed(file_name, ELOOP);
}

void ReplaceFileContents(const std::string& file_name, std::string_view bytes,
                         const TReplaceFileOptions& options) {
  const std::string target = ResolveFileLinks(file_name);
  std::string dir = ExtractFileDir(target);
  if (dir.empty()) dir = ".";

  struct stat old_stat {};
  const bool had_file = ::stat(target.c_str(), &old_stat) == 0;
  if (had_file) {
    if (S_ISDIR(old_stat.st_mode)) CreateFailed(file_name, EISDIR);
    if (!S_ISREG(old_stat.st_mode)) CreateFailed(file_name, "It is not a regular file");
    if ((old_stat.st_mode & S_IWUSR) == 0) {
      CreateFailed(file_name, "The file is read-only (mode " + OctalMode(old_stat.st_mode) + ")");
    }
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
      CreateFailed(file_name, errno);
    }
  }

  RemoveLeftTempFiles(dir, ExtractFileName(target));

  TTempFile temp;
  if (options.temp_name.empty()) {
    CreateOwnTempFile(ExtractFilePath(target), ExtractFileName(target), temp, file_name);
  } else {
    const int fd =
        ::open(options.temp_name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) CreateFailed(file_name, errno);
    temp.Adopt(options.temp_name, fd);
  }
  const mode_t new_mode =
      options.new_file_mode >= 0 ? static_cast<mode_t>(options.new_file_mode) : CreationMode();
  CopyAttributes(temp.fd(), had_file ? &old_stat : nullptr, new_mode, file_name);

  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(temp.fd(), p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      WriteFailed(file_name, errno);
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (::fsync(temp.fd()) != 0) WriteFailed(file_name, errno);
  // The file stays open (and locked) until it has its final name, so that no other save takes it
  // for a leftover.
  if (::rename(temp.name().c_str(), target.c_str()) != 0) WriteFailed(file_name, errno);
  temp.Release();

  // The rename itself reaches the disk with the directory.
  int dir_fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd >= 0) {
    ::fsync(dir_fd);
    ::close(dir_fd);
  }
}

std::string ReadFileContents(const std::string& file_name) {
  int fd = ::open(file_name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw EFOpenError("Cannot open file \"" + file_name + "\". " + Reason(errno));
  std::string out;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      int code = errno;
      ::close(fd);
      throw EReadError("Cannot read file \"" + file_name + "\". " + Reason(code));
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

}  // namespace plat
