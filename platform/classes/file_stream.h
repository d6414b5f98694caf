// Streams over operating-system files: THandleStream over a file descriptor that it does not own,
// TFileStream over a file that it opens by name and closes when destroyed.
//
// Open modes combine one access mode with one share mode. The share mode says what other streams
// (in this process or another) may do with the file while this one holds it: fmShareExclusive and
// fmShareCompat deny everything, fmShareDenyWrite denies writing, fmShareDenyRead denies reading,
// fmShareDenyNone denies nothing. An open fails when it would read or write a file whose holder
// denies that, or deny what a holder does. The rule is kept with advisory locks, so it binds the
// streams of this platform, not programs that ignore such locks.
#pragma once

#include <cstdint>
#include <string>

#include "platform/classes/streams.h"

namespace plat {

inline constexpr uint16_t fmOpenRead = 0x0000;
inline constexpr uint16_t fmOpenWrite = 0x0001;
inline constexpr uint16_t fmOpenReadWrite = 0x0002;
// Creates the file, or empties an existing one, and opens it for reading and writing. May be
// combined with a share mode; alone it denies everything (as fmShareCompat does).
inline constexpr uint16_t fmCreate = 0xFF00;

inline constexpr uint16_t fmShareCompat = 0x0000;
inline constexpr uint16_t fmShareExclusive = 0x0010;
inline constexpr uint16_t fmShareDenyWrite = 0x0020;
inline constexpr uint16_t fmShareDenyRead = 0x0030;
inline constexpr uint16_t fmShareDenyNone = 0x0040;

class THandleStream : public TStream {
  QL_CLASS(THandleStream, TStream)

 public:
  explicit THandleStream(int handle) noexcept : handle_(handle) {}

  int Handle() const noexcept { return handle_; }
  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  // Truncates or extends the file and leaves the position at the new end; raises EOSError when the
  // system refuses.
  void SetSize(int64_t new_size) override;

 protected:
  void SetHandle(int handle) noexcept { handle_ = handle; }

 private:
  int handle_;
};

class TFileStream : public THandleStream {
  QL_CLASS(TFileStream, THandleStream)

 public:
  // Opens file_name in mode (an access mode or fmCreate, or'ed with a share mode). Raises
  // EFCreateError "Cannot create file "<name>". <reason>" when fmCreate fails, EFOpenError
  // "Cannot open file "<name>". <reason>" when an open fails (also for a share conflict or a
  // directory).
  TFileStream(const std::string& file_name, uint16_t mode);
  ~TFileStream() override;

  const std::string& FileName() const noexcept { return file_name_; }
  int64_t Read(void* buffer, int64_t count) override;

 private:
  std::string file_name_;
  bool readable_ = true;  // false for fmOpenWrite: reading such a stream gives 0 bytes
};

}  // namespace plat
