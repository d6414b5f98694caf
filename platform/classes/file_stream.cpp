#include "platform/classes/file_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/rtl/exception.h"

namespace plat {

namespace {

// Share modes are kept with open-file-description locks on four bytes far past any real data, one
// byte per role: every open holds a shared lock on the byte of each role it plays (reading,
// writing, denying reads, denying writes), then looks for a lock of another open on the opposite
// role's byte. Two opens that race both see each other and both fail; none wrongly succeeds.
enum ShareRole { kReads, kWrites, kDeniesReads, kDeniesWrites };
constexpr off_t kRoleBase = 0x7FFF'FFFF'0000'0000;

struct flock RoleLock(short type, ShareRole role) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = kRoleBase + role;
  lock.l_len = 1;
  return lock;
}

bool HoldRole(int fd, ShareRole role) {
  struct flock lock = RoleLock(F_RDLCK, role);
  return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// Whether another open file description holds the role.
bool OtherHolds(int fd, ShareRole role) {
  struct flock lock = RoleLock(F_WRLCK, role);
  if (fcntl(fd, F_OFD_GETLK, &lock) != 0) return false;
  return lock.l_type != F_UNLCK;
}

// Takes the roles of an open; false when the share modes of other opens forbid it.
bool AcquireShare(int fd, bool reads, bool writes, bool denies_reads, bool denies_writes) {
  const struct {
    bool plays;
    ShareRole role;
    ShareRole opposite;
  } roles[] = {{reads, kReads, kDeniesReads},
               {writes, kWrites, kDeniesWrites},
               {denies_reads, kDeniesReads, kReads},
               {denies_writes, kDeniesWrites, kWrites}};
  for (const auto& r : roles) {
    if (r.plays && !HoldRole(fd, r.role)) return false;
  }
  for (const auto& r : roles) {
    if (r.plays && OtherHolds(fd, r.opposite)) return false;
  }
  return true;
}

constexpr const char* kSharingViolation = "The file is being used by another stream or process.";

}  // namespace

// ---- THandleStream ----

TClass THandleStream::StaticClass() {
  return DefineClass<THandleStream>("THandleStream");
}

int64_t THandleStream::Read(void* buffer, int64_t count) {
  int64_t done = 0;
  while (done < count) {
    const ssize_t n =
        ::read(handle_, static_cast<char*>(buffer) + done, static_cast<std::size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  return done;
}

int64_t THandleStream::Write(const void* buffer, int64_t count) {
  int64_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(handle_, static_cast<const char*>(buffer) + done,
                              static_cast<std::size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  return done;
}

int64_t THandleStream::Seek(int64_t offset, TSeekOrigin origin) {
  const int whence = origin == soBeginning ? SEEK_SET : origin == soCurrent ? SEEK_CUR : SEEK_END;
  const off_t result = ::lseek(handle_, static_cast<off_t>(offset), whence);
  return result < 0 ? -1 : static_cast<int64_t>(result);
}

void THandleStream::SetSize(int64_t new_size) {
  if (::ftruncate(handle_, static_cast<off_t>(new_size)) != 0) RaiseLastOSError(errno);
  Seek(new_size, soBeginning);
}

// ---- TFileStream ----

TClass TFileStream::StaticClass() {
  return DefineClass<TFileStream>("TFileStream");
}

TFileStream::TFileStream(const std::string& file_name, uint16_t mode)
    : THandleStream(-1), file_name_(file_name) {
  const bool create = (mode & fmCreate) == fmCreate;
  const uint16_t access = create ? fmOpenReadWrite : mode & 0x0003;
  const uint16_t share = mode & 0x00F0;
  const bool reads = access != fmOpenWrite;
  const bool writes = access != fmOpenRead;
  const bool denies_reads =
      share == fmShareCompat || share == fmShareExclusive || share == fmShareDenyRead;
  const bool denies_writes =
      share == fmShareCompat || share == fmShareExclusive || share == fmShareDenyWrite;

  auto fail = [&](const char* reason) {
    const std::string message =
        std::string(create ? "Cannot create file \"" : "Cannot open file \"") + file_name + "\". " +
        reason;
    if (create) throw EFCreateError(message);
    throw EFOpenError(message);
  };

  // Share locks need a descriptor open for reading, so a write-only stream opens the file for
  // reading as well where it may and refuses reads itself.
  int fd = -1;
  if (create) {
    fd = ::open(file_name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  } else if (access == fmOpenWrite) {
    fd = ::open(file_name.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) fd = ::open(file_name.c_str(), O_WRONLY | O_CLOEXEC);
    readable_ = false;
  } else {
    fd = ::open(file_name.c_str(), (access == fmOpenRead ? O_RDONLY : O_RDWR) | O_CLOEXEC);
  }
  if (fd < 0) fail(std::strerror(errno));

  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    fail(std::strerror(EISDIR));
  }
  const int fd_access = ::fcntl(fd, F_GETFL) & O_ACCMODE;
  // A file that may be written but not read cannot carry share locks; it is opened unguarded.
  if (fd_access != O_WRONLY && !AcquireShare(fd, reads, writes, denies_reads, denies_writes)) {
    ::close(fd);  // releases the roles taken so far
    fail(kSharingViolation);
  }
  // Only now that no other stream holds the file against it is an existing file emptied.
  if (create && ::ftruncate(fd, 0) != 0) {
    const int error = errno;
    ::close(fd);
    fail(std::strerror(error));
  }
  SetHandle(fd);
}

TFileStream::~TFileStream() {
  if (Handle() >= 0) ::close(Handle());
}

int64_t TFileStream::Read(void* buffer, int64_t count) {
  return readable_ ? THandleStream::Read(buffer, count) : 0;
}

}  // namespace plat
