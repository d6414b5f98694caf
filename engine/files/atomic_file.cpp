/*
 * Replaces a file in one step: the bytes go to a mkstemp file next to the target, which is given
 * the usual permissions, written in full, synced, closed and then renamed over the target. Every
 * failure after the temporary file is made removes it before throwing.
 */
#include "engine/files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/rtl/exception.h"

namespace ql {

namespace {

std::string Reason(int code) {
  return std::strerror(code);
}

}  // namespace

void WriteFileAtomically(const std::string& file_name, std::string_view bytes) {
  std::string pattern = file_name + ".XXXXXX";
  std::vector<char> temp_name(pattern.begin(), pattern.end());
  temp_name.push_back('\0');
  // mkstemp rewrites the XXXXXX in place, so it needs this mutable, null-terminated copy.
  const int fd = ::mkstemp(temp_name.data());
  if (fd < 0) {
    throw plat::EFCreateError("Cannot create file \"" + file_name + "\". " + Reason(errno));
  }
  const std::string temp(temp_name.data());
  // This is used only while fd is still open, since it closes fd itself.
  auto fail = [&](const char* step, int code) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw plat::EWriteError("Cannot write file \"" + file_name + "\" (" + step + "). " +
                            Reason(code));
  };
  // New files get the usual permissions (mkstemp makes them private to the user).
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // umask can only be read by setting it, hence the set-and-restore above. With mask 022 the file
  // gets 0644.
  if (::fchmod(fd, 0666 & ~mask) != 0) fail("permissions", errno);
  size_t written = 0;
  while (written < bytes.size()) {
    // Short writes advance the offset, and an EINTR interruption simply retries.
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("write", errno);
    }
    written += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) fail("flush", errno);
  // A close failure is handled here because fail would close fd a second time.
  if (::close(fd) != 0) {
    const int code = errno;
    ::unlink(temp.c_str());
    throw plat::EWriteError("Cannot write file \"" + file_name + "\" (close). " + Reason(code));
  }
  // The temporary file sits in the target's folder, so the rename replaces file_name without a
  // copy.
  if (std::rename(temp.c_str(), file_name.c_str()) != 0) {
    const int code = errno;
    ::unlink(temp.c_str());
    throw plat::EWriteError("Cannot write file \"" + file_name + "\" (rename). " + Reason(code));
  }
}

}  // namespace ql
