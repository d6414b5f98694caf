#include "platform/rtl/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/rtl/exception.h"
#include "platform/rtl/replace_file.h"

namespace plat {

namespace {

[[noreturn]] void LockFailed(const std::string& name, int code) {
  throw EFCreateError("Cannot create file \"" + name + "\". " + std::strerror(code));
}

}  // namespace

TFileLock::TFileLock(const std::string& lock_file_name, int new_file_mode) : name_(lock_file_name) {
  for (;;) {
    const int fd =
        ::open(name_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, static_cast<mode_t>(new_file_mode));
    if (fd < 0) LockFailed(name_, errno);
    while (::flock(fd, LOCK_EX) != 0) {
      if (errno == EINTR) continue;
      const int code = errno;
      ::close(fd);
      LockFailed(name_, code);
    }
    // The holder before us may have removed the file while we waited: then the lock is on a file
    // that no one else will look at, and the name's current file has to be locked instead.
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) == 0 && ::stat(name_.c_str(), &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
      fd_ = fd;
      return;
    }
    ::close(fd);
  }
}

TFileLock::~TFileLock() {
  ::unlink(name_.c_str());  // while still held: see the constructor
  ::close(fd_);             // closing releases the lock
}

std::string UpdateLockName(const std::string& file_name) {
  return ResolveFileLinks(file_name) + ".lock";
}

}  // namespace plat
