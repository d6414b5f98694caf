/*
 * Implements the byte streams. TStream's exact-count helpers, copying and size measurement are
 * built only on the virtual Read, Write and Seek, so every descendant gets them.
 * TCustomMemoryStream reads from the block that SetPointer records in memory_ and size_.
 * TMemoryStream owns that block through malloc-family calls: it grows it with Reserve and records
 * it again with SetPointer after each change. All three memory classes share position_, and
 * TStringStream adds string conversions on top of TMemoryStream.
 */
#include "platform/classes/streams.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "platform/classes/file_stream.h"
#include "platform/rtl/exception.h"

namespace plat {

namespace {
// The largest piece that CopyFrom moves at once.
constexpr int64_t kCopyBufferSize = 0xF000;
}  // namespace

// ---- TStream ----

TClass TStream::StaticClass() {
  return DefineClass<TStream>("TStream");
}

void TStream::ReadBuffer(void* buffer, int64_t count) {
  // A count of 0 never calls Read, so an empty request succeeds even at the end of the stream.
  if (count != 0 && Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, int64_t count) {
  if (count != 0 && Write(buffer, count) != count) throw EWriteError("Stream write error");
}

int64_t TStream::CopyFrom(TStream* source, int64_t count) {
  // Count 0 means the whole source, so the source is rewound first and its full size becomes the
  // count.
  if (count == 0) {
    source->SetPosition(0);
    count = source->Size();
  }
  const int64_t result = count;
  std::vector<char> buffer(static_cast<std::size_t>(std::min(count, kCopyBufferSize)));
  // The copy moves at most 0xF000 bytes per step: a count of 100000 moves 61440 bytes, then 38560,
  // and returns 100000.
  while (count > 0) {
    const int64_t n = std::min(count, kCopyBufferSize);
    source->ReadBuffer(buffer.data(), n);
    WriteBuffer(buffer.data(), n);
    count -= n;
  }
  return result;
}

int64_t TStream::Size() {
  // The current position is saved first and restored after measuring, so asking for the size does
  // not move the stream.
  const int64_t position = Seek(0, soCurrent);
  const int64_t size = Seek(0, soEnd);
  Seek(position, soBeginning);
  return size;
}

// ---- TCustomMemoryStream ----

TClass TCustomMemoryStream::StaticClass() {
  return DefineClass<TCustomMemoryStream>("TCustomMemoryStream");
}

int64_t TCustomMemoryStream::Read(void* buffer, int64_t count) {
  // Reading before the start, at or past the end, or with count 0 or less gives 0. Otherwise the
  // count is clipped to the bytes left: with size 10, position 8 and count 5, two bytes are read
  // and the position becomes 10.
  if (position_ < 0 || count <= 0 || position_ >= size_) return 0;
  const int64_t n = std::min(count, size_ - position_);
  std::memcpy(buffer, static_cast<const char*>(memory_) + position_, static_cast<std::size_t>(n));
  position_ += n;
  return n;
}

int64_t TCustomMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
  switch (origin) {
    case soBeginning:
      position_ = offset;
      break;
    case soCurrent:
      position_ += offset;
      break;
    case soEnd:
      position_ = size_ + offset;
      break;
  }
  return position_;
}

void TCustomMemoryStream::SaveToStream(TStream* stream) {
  // The whole block is written from its start, and this stream's position is left unchanged; an
  // empty stream writes nothing, so its memory is never touched.
  if (size_ != 0) stream->WriteBuffer(memory_, size_);
}

void TCustomMemoryStream::SaveToFile(const std::string& file_name) {
  TFileStream stream(file_name, fmCreate);
  SaveToStream(&stream);
}

// ---- TMemoryStream ----

TClass TMemoryStream::StaticClass() {
  return DefineClass<TMemoryStream>("TMemoryStream");
}

TMemoryStream::~TMemoryStream() {
  std::free(Memory());
}

void TMemoryStream::Reserve(int64_t new_capacity) {
  if (new_capacity <= capacity_) return;
  // Capacity grows to the largest of the request, one and a half times the old capacity, and 256:
  // capacity 0 asked for 10 gives 256, and capacity 1000 asked for 1001 gives 1500.
  const int64_t grown = std::max<int64_t>({new_capacity, capacity_ + capacity_ / 2, 256});
  void* memory = std::realloc(Memory(), static_cast<std::size_t>(grown));
  // On failure realloc keeps the old block, and capacity_ and the pointer are left unchanged.
  if (memory == nullptr) throw std::bad_alloc();
  capacity_ = grown;
  SetPointer(memory, Size());
}

void TMemoryStream::SetSize(int64_t new_size) {
  if (new_size < 0) new_size = 0;
  const int64_t old_size = Size();
  // Reserve never shrinks the buffer, so making the stream smaller keeps the capacity.
  Reserve(new_size);
  if (new_size > old_size) {
    std::memset(static_cast<char*>(Memory()) + old_size, 0,
                static_cast<std::size_t>(new_size - old_size));
  }
  SetPointer(Memory(), new_size);
  if (position_ > new_size) position_ = new_size;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count) {
  if (position_ < 0 || count <= 0) return 0;
  const int64_t end = position_ + count;
  // A position past the end makes SetSize zero-fill the gap: with size 4, writing 3 bytes at
  // position 10 gives size 13, with bytes 4 to 9 set to zero.
  if (end > Size()) SetSize(end);
  std::memcpy(static_cast<char*>(Memory()) + position_, buffer, static_cast<std::size_t>(count));
  position_ = end;
  return count;
}

void TMemoryStream::Clear() {
  std::free(Memory());
  SetPointer(nullptr, 0);
  capacity_ = 0;
  position_ = 0;
}

void TMemoryStream::LoadFromStream(TStream* stream) {
  stream->SetPosition(0);
  const int64_t count = stream->Size();
  // The buffer is sized first and then filled straight from the source; a short source raises
  // EReadError from ReadBuffer.
  SetSize(count);
  if (count != 0) stream->ReadBuffer(Memory(), count);
  position_ = 0;
}

void TMemoryStream::LoadFromFile(const std::string& file_name) {
  TFileStream stream(file_name, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(&stream);
}

// ---- TStringStream ----

TClass TStringStream::StaticClass() {
  return DefineClass<TStringStream>("TStringStream");
}

TStringStream::TStringStream(std::string_view data) {
  // The bytes are written at position 0 and the stream is then rewound, so reading starts at the
  // data's first byte.
  WriteString(data);
  position_ = 0;
}

std::string TStringStream::DataString() const {
  // MemorySize is the logical size, not the capacity, so spare buffer bytes never appear in the
  // string.
  return std::string(static_cast<const char*>(Memory()), static_cast<std::size_t>(MemorySize()));
}

std::string TStringStream::ReadString(int64_t count) {
  if (count <= 0 || position_ < 0 || position_ >= Size()) return {};
  // The result is sized to what is left after the position, so Read fills it completely.
  std::string result(static_cast<std::size_t>(std::min(count, Size() - position_)), '\0');
  Read(result.data(), static_cast<int64_t>(result.size()));
  return result;
}

void TStringStream::WriteString(std::string_view s) {
  Write(s.data(), static_cast<int64_t>(s.size()));
}

}  // namespace plat
