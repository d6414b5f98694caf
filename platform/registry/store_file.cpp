#include "platform/registry/store_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/registry/reg_text.h"
#include "platform/registry/registry_error.h"
#include "platform/registry/store_location.h"
#include "platform/rtl/file_lock.h"
#include "platform/rtl/replace_file.h"

namespace plat {

namespace {

// A store file larger than this is refused rather than read into memory.
constexpr off_t kMaxFileSize = 64 * 1024 * 1024;

class TFd {
 public:
  explicit TFd(int fd = -1) noexcept : fd_(fd) {}
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  ~TFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const noexcept { return fd_; }
  // Closes now and reports the error close gives (a delayed write error shows there).
  int Close() noexcept {
    int rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

[[noreturn]] void RaiseWrite(const std::string& file, const std::string& what, int err) {
  throw ERegistryException("Cannot write registry file \"" + file + "\": " + what + ": " +
                           std::strerror(err));
}

std::string Quote(const std::string& s) {
  return "\"" + s + "\"";
}

void MakeFolder(const std::string& folder, const std::string& file) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) RaiseWrite(file, "cannot create the folder " + Quote(folder), ec.value());
}

// The file's bytes; false when it does not exist.
bool ReadBytes(const std::string& file, std::string& bytes) {
  TFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return false;
    throw ERegistryException("Cannot read registry file " + Quote(file) + ": " +
                             std::strerror(errno));
  }
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) {
    throw ERegistryException("Cannot read registry file " + Quote(file) + ": " +
                             std::strerror(errno));
  }
  if (!S_ISREG(st.st_mode)) {
    throw ERegistryException("Cannot read registry file " + Quote(file) + ": not a regular file");
  }
  if (st.st_size > kMaxFileSize) {
    throw ERegistryException("Cannot read registry file " + Quote(file) + ": larger than " +
                             std::to_string(kMaxFileSize) + " bytes");
  }
  bytes.clear();
  char buf[65536];
  while (true) {
    ssize_t n = ::read(fd.Get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw ERegistryException("Cannot read registry file " + Quote(file) + ": " +
                               std::strerror(errno));
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<size_t>(n));
    if (bytes.size() > static_cast<size_t>(kMaxFileSize)) {
      throw ERegistryException("Cannot read registry file " + Quote(file) + ": too large");
    }
  }
  return true;
}

// The root's writer lock, held while alive.
class TRootLock {
 public:
  explicit TRootLock(const std::string& file) try : lock_(file + ".lock", 0600) {
  } catch (const Exception& e) {
    throw ERegistryException("Cannot write registry file " + Quote(file) + ": " + e.Message());
  }

 private:
  TFileLock lock_;
};

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// Renames the damaged file to a name no file has yet; the new name, or empty when it could not be
// moved (the reason in why).
std::string MoveAside(const std::string& file, std::string& why) {
  std::string base = file + ".damaged-" + UtcStamp();
  for (int n = 1; n < 1000; ++n) {
    std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
    if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
      return aside;
    }
    if (errno != EEXIST) {
      why = std::strerror(errno);
      return {};
    }
  }
  why = "too many damaged files kept already";
  return {};
}

// Parses bytes; when they are damaged, moves the file aside (the caller holds the lock) and
// raises the error with the new name.
TRegHive ParseOrMoveAside(const std::string& bytes, HKEY root, const std::string& file) {
  try {
    return ParseRegistryText(bytes, root, file);
  } catch (const ERegistryFileError& e) {
    std::string why;
    std::string aside = MoveAside(file, why);
    std::string kept = aside.empty() ? "; it could not be moved aside (" + why + ")"
                                     : "; the file was moved to " + Quote(aside);
    throw ERegistryFileError("Damaged registry file: " + e.Message() + kept);
  }
}

// Stores bytes as the root's file through "<file>.new" (the lock keeps writers apart).
void ReplaceFile(const std::string& file, const std::string& bytes, int new_file_mode) {
  try {
    ReplaceFileContents(file, bytes, {.new_file_mode = new_file_mode, .temp_name = file + ".new"});
  } catch (const Exception& e) {
    throw ERegistryException("Cannot write registry file " + Quote(file) + ": " + e.Message());
  }
}

// The root's content for a change: a damaged file is moved aside and the change starts a new one.
TRegHive ReadForUpdate(HKEY root, const std::string& file) {
  std::string bytes;
  if (!ReadBytes(file, bytes)) return TRegHive();
  try {
    return ParseOrMoveAside(bytes, root, file);
  } catch (const ERegistryFileError&) {
    // Moved aside: the change lands in a fresh root. Still there: it could not be moved, and
    // writing over it would lose it.
    if (ReadBytes(file, bytes)) throw;
    return TRegHive();
  }
}

}  // namespace

TRegHive ReadRootFile(HKEY root) {
  const std::string file = RegistryFileName(root);
  std::string bytes;
  if (!ReadBytes(file, bytes)) return TRegHive();
  try {
    return ParseRegistryText(bytes, root, file);
  } catch (const ERegistryFileError&) {
    // Look again under the lock: a writer may have replaced the file meanwhile, and only the
    // holder of the lock may move it.
  }
  std::optional<TRootLock> lock;
  try {
    lock.emplace(file);
  } catch (const ERegistryException& e) {
    // A folder we may not write (a machine-wide root): report the damage, move nothing.
    if (!ReadBytes(file, bytes)) return TRegHive();
    try {
      return ParseRegistryText(bytes, root, file);
    } catch (const ERegistryFileError& damaged) {
      throw ERegistryFileError("Damaged registry file: " + damaged.Message() +
                               "; it could not be moved aside (" + e.Message() + ")");
    }
  }
  if (!ReadBytes(file, bytes)) return TRegHive();
  return ParseOrMoveAside(bytes, root, file);
}

TRegHive UpdateRootFile(HKEY root, const std::function<void(TRegHive&)>& change) {
  const std::string folder = RegistryFolder(root);
  const std::string file = RegistryFileName(root);
  const bool machine = IsMachineWideRoot(root);
  MakeFolder(folder, file);
  TRootLock lock(file);
  TRegHive hive = ReadForUpdate(root, file);
  change(hive);
  ReplaceFile(file, FormatRegistryText(hive, root), machine ? 0644 : 0600);
  return hive;
}

}  // namespace plat
