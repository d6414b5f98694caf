// Streams: sequences of bytes with a position. TStream is the abstract base with the buffer
// helpers; TCustomMemoryStream and TMemoryStream keep the bytes in memory, TStringStream is a
// memory stream over a string's bytes. File streams are in file_stream.h. Positions, sizes and
// counts are 64-bit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/classes/object.h"
#include "platform/rtl/enum_names.h"

namespace plat {

enum TSeekOrigin : uint8_t { soBeginning, soCurrent, soEnd };
inline constexpr std::string_view kSeekOriginNames[] = {"soBeginning", "soCurrent", "soEnd"};
constexpr TEnumNames DescribeEnum(TSeekOrigin) {
  return {"TSeekOrigin", kSeekOriginNames};
}

class TStream : public TObject {
  QL_CLASS(TStream, TObject)

 public:
  // Reads up to count bytes at the position into buffer and moves the position past them; returns
  // the number read (less than count at the end of the stream, 0 on failure).
  virtual int64_t Read(void* buffer, int64_t count) = 0;
  // Writes count bytes at the position and moves past them; returns the number written.
  virtual int64_t Write(const void* buffer, int64_t count) = 0;
  // Moves the position to offset from the origin; returns the new position, or -1 when the stream
  // cannot move there.
  virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;

  // Reads exactly count bytes; raises EReadError "Stream read error" when fewer are there.
  void ReadBuffer(void* buffer, int64_t count);
  // Writes exactly count bytes; raises EWriteError "Stream write error" when fewer are written.
  void WriteBuffer(const void* buffer, int64_t count);
  // Copies count bytes from source's position into this stream; count 0 copies the whole source
  // from its start. Returns the number copied; a short source raises EReadError.
  int64_t CopyFrom(TStream* source, int64_t count);

  int64_t Position() { return Seek(0, soCurrent); }
  void SetPosition(int64_t position) { Seek(position, soBeginning); }
  // The size in bytes; the base measures it by seeking to the end and back.
  virtual int64_t Size();
  // Changes the size; the base does nothing.
  virtual void SetSize(int64_t new_size) {}
};

// A stream over a block of memory that it does not allocate itself. Seeking may move the position
// anywhere, also past the end or before the start; reading there gives 0 bytes.
class TCustomMemoryStream : public TStream {
  QL_CLASS(TCustomMemoryStream, TStream)

 public:
  void* Memory() const noexcept { return memory_; }
  int64_t MemorySize() const noexcept { return size_; }
  int64_t Read(void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t Size() override { return size_; }
  // Writes the whole content (from the start, whatever the position) to stream.
  void SaveToStream(TStream* stream);
  void SaveToFile(const std::string& file_name);

 protected:
  void SetPointer(void* memory, int64_t size) noexcept {
    memory_ = memory;
    size_ = size;
  }
  int64_t position_ = 0;

 private:
  void* memory_ = nullptr;
  int64_t size_ = 0;
};

// A memory stream that owns and grows its buffer. Writing past the end enlarges the stream (a gap
// left by seeking past the end reads as zeros); the buffer grows geometrically, so a stream built
// by many small writes is copied O(log n) times.
class TMemoryStream : public TCustomMemoryStream {
  QL_CLASS(TMemoryStream, TCustomMemoryStream)

 public:
  TMemoryStream() = default;
  ~TMemoryStream() override;

  int64_t Write(const void* buffer, int64_t count) override;
  // New bytes are zero; a position beyond the new size moves to the new end.
  void SetSize(int64_t new_size) override;
  // Empties the stream and releases its buffer.
  void Clear();
  // Replaces the content with the whole of stream (from its start); the position becomes 0.
  void LoadFromStream(TStream* stream);
  void LoadFromFile(const std::string& file_name);

 protected:
  int64_t Capacity() const noexcept { return capacity_; }
  // Makes room for at least new_capacity bytes, growing geometrically.
  void Reserve(int64_t new_capacity);

 private:
  int64_t capacity_ = 0;
};

// A memory stream holding the bytes of a string.
class TStringStream : public TMemoryStream {
  QL_CLASS(TStringStream, TMemoryStream)

 public:
  // The stream holds data, with the position at its start.
  explicit TStringStream(std::string_view data = {});

  // The whole content as a string.
  std::string DataString() const;
  // Reads up to count bytes at the position.
  std::string ReadString(int64_t count);
  // Writes the bytes of s at the position.
  void WriteString(std::string_view s);
};

}  // namespace plat
