// An exclusive lock between processes, held on a lock file for as long as the object lives: the
// way writers that read a file, change it and replace it follow one another instead of losing each
// other's changes.
#pragma once

#include <string>

namespace plat {

class TFileLock {
 public:
  // Takes the lock (flock) on lock_file_name, created with new_file_mode (less the umask) when
  // missing, waiting while another process holds it. EFCreateError "Cannot create file "<name>".
  // <reason>" when the lock file cannot be made or locked.
  explicit TFileLock(const std::string& lock_file_name, int new_file_mode = 0666);
  TFileLock(const TFileLock&) = delete;
  TFileLock& operator=(const TFileLock&) = delete;
  // Removes the lock file and releases the lock. A waiter that locked the removed file sees that
  // its name is gone and takes the lock anew, so no lock files pile up beside the files.
  ~TFileLock();

 private:
  std::string name_;
  int fd_ = -1;
};

// The lock file of updates of file_name: "<file>.lock" beside the file its symbolic links lead to,
// so that saves through a link and through the file's own name take the same lock.
std::string UpdateLockName(const std::string& file_name);

}  // namespace plat
