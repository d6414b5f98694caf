#include "platform/rtl/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/rtl/exception.h"
#include "platform/rtl/filenames.h"

namespace plat {
namespace {

std::string Reason(int code) {
  return std::strerror(code);
}

[[noreturn]] void CreateFailed(const std::string& name, int code) {
  throw EFCreateError("Cannot create file \"" + name + "\". " + Reason(code));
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

// Removes the temporary file unless the rename took it.
class TempFile {
 public:
  TempFile(std::string name, int fd) : name_(std::move(name)), fd_(fd) {}
  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!name_.empty()) ::unlink(name_.c_str());
  }
  int fd() const { return fd_; }
  const std::string& name() const { return name_; }
  int Close() {
    int r = ::close(fd_);
    fd_ = -1;
    return r;
  }
  void Release() { name_.clear(); }

 private:
  std::string name_;
  int fd_;
};

}  // namespace

void ReplaceFileContents(const std::string& file_name, std::string_view bytes) {
  std::string dir = ExtractFileDir(file_name);
  if (dir.empty()) dir = ".";
  static std::atomic<unsigned> counter{0};
  // A name of our own beside the file: the process id and a counter keep two writers apart.
  const std::string temp_name = ExtractFilePath(file_name) + "." + ExtractFileName(file_name) +
                                ".tmp" + std::to_string(::getpid()) + "-" +
                                std::to_string(counter.fetch_add(1));

  struct stat old_stat {};
  const bool had_file = ::stat(file_name.c_str(), &old_stat) == 0;
  if (had_file && S_ISDIR(old_stat.st_mode)) CreateFailed(file_name, EISDIR);

  int fd = ::open(temp_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) CreateFailed(file_name, errno);
  TempFile temp(temp_name, fd);

  const mode_t mode = had_file ? (old_stat.st_mode & 07777) : CreationMode();
  if (::fchmod(fd, mode) != 0) CreateFailed(file_name, errno);

  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      WriteFailed(file_name, errno);
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) WriteFailed(file_name, errno);
  if (temp.Close() != 0) WriteFailed(file_name, errno);
  if (::rename(temp.name().c_str(), file_name.c_str()) != 0) WriteFailed(file_name, errno);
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
