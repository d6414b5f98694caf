/*
 * Tests for streams. TMemoryStream and TStringStream keep their bytes in memory, with a position
 * that may sit before the start or past the end. A TCustomMemoryStream subclass wraps a caller's
 * buffer. TFileStream opens a file with an access mode and a share mode, and the share mode
 * decides whether a second open of the same file succeeds. Read and Write return how many bytes
 * moved, while ReadBuffer and WriteBuffer raise EReadError or EWriteError on a short transfer. The
 * file tests run in a temp directory named after the process id, holding data.bin with "keep".
 */
#include "platform/classes/streams.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/classes/file_stream.h"
#include "platform/rtl/exception.h"

namespace plat {
namespace {

// Rewinds and reads Size() bytes; ReadBuffer raises if fewer arrive. The position is left at the
// end.
std::string ReadAll(TStream& stream) {
  std::string bytes(static_cast<std::size_t>(stream.Size()), '\0');
  stream.SetPosition(0);
  stream.ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  return bytes;
}

// A stream over a fixed buffer that takes only as many bytes as fit.
class TFixedStream : public TCustomMemoryStream {
 public:
  explicit TFixedStream(int64_t capacity) : buffer_(new char[capacity]) {
    // The buffer becomes the stream's memory, and its Size is fixed at capacity.
    SetPointer(buffer_.get(), capacity);
  }
  int64_t Write(const void* buffer, int64_t count) override {
    // The count is clamped to the room left, and to 0 when the position is at or past the end. At
    // capacity 4, position 2 and count 3, n is 2, which makes WriteBuffer raise below.
    const int64_t n = std::max<int64_t>(0, std::min(count, Size() - position_));
    std::memcpy(buffer_.get() + position_, buffer, static_cast<std::size_t>(n));
    position_ += n;
    return n;
  }

 private:
  std::unique_ptr<char[]> buffer_;
};

TEST(MemoryStreamTest, ReadWriteSeek) {
  TMemoryStream stream;
  stream.WriteBuffer("hello world", 11);
  EXPECT_EQ(stream.Position(), 11);
  EXPECT_EQ(stream.Size(), 11);

  const struct {
    int64_t offset;
    TSeekOrigin origin;
    int64_t position;
  } seeks[] = {{2, soBeginning, 2}, {3, soCurrent, 5}, {-5, soEnd, 6}, {0, soEnd, 11}};
  stream.SetPosition(0);
  for (const auto& s : seeks) {
    SCOPED_TRACE(s.position);
    EXPECT_EQ(stream.Seek(s.offset, s.origin), s.position);
  }

  char buffer[16] = {};
  stream.SetPosition(6);
  EXPECT_EQ(stream.Read(buffer, 16), 5) << "a read at the end is short";
  EXPECT_EQ(std::string(buffer, 5), "world");
  EXPECT_EQ(stream.Read(buffer, 16), 0);
  // A negative position is accepted; a read from there returns 0 instead of raising.
  stream.SetPosition(-3);
  EXPECT_EQ(stream.Read(buffer, 4), 0) << "before the start nothing is read";

  stream.SetPosition(13);  // writing past the end leaves a gap of zeros
  stream.WriteBuffer("!", 1);
  EXPECT_EQ(ReadAll(stream), std::string("hello world\0\0!", 14));

  stream.SetPosition(20);
  // Shrinking below the position pulls the position back to the new size.
  stream.SetSize(4);
  EXPECT_EQ(stream.Position(), 4) << "a position past the new end moves to it";
  EXPECT_EQ(ReadAll(stream), "hell");
  stream.Clear();
  EXPECT_EQ(stream.Size(), 0);
  // Clear also releases the memory.
  EXPECT_EQ(stream.Memory(), nullptr);
}

TEST(MemoryStreamTest, ShortTransfersRaise) {
  TMemoryStream stream;
  stream.WriteBuffer("abc", 3);
  stream.SetPosition(1);
  char buffer[4];
  try {
    // At position 1 only 2 of the 3 bytes asked for remain.
    stream.ReadBuffer(buffer, 3);
    ADD_FAILURE() << "no error";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), "Stream read error");
  }
  stream.ReadBuffer(buffer, 0);  // nothing asked, nothing to fail

  TFixedStream fixed(4);
  fixed.WriteBuffer("abcd", 4);
  fixed.SetPosition(2);
  try {
    fixed.WriteBuffer("xyz", 3);
    ADD_FAILURE() << "no error";
  } catch (const EWriteError& e) {
    EXPECT_EQ(e.Message(), "Stream write error");
  }
}

TEST(MemoryStreamTest, CopyFrom) {
  TStringStream source("0123456789");
  TMemoryStream dest;
  source.SetPosition(7);
  // A count of 0 copies the whole source from its start, whatever its position (7 here).
  EXPECT_EQ(dest.CopyFrom(&source, 0), 10) << "count 0 copies all from the start";
  EXPECT_EQ(ReadAll(dest), "0123456789");

  source.SetPosition(2);
  dest.Clear();
  // A non-zero count copies from the source's current position and moves it on: from 2, three
  // bytes give "234" and leave it at 5.
  EXPECT_EQ(dest.CopyFrom(&source, 3), 3);
  EXPECT_EQ(ReadAll(dest), "234");
  EXPECT_EQ(source.Position(), 5);

  source.SetPosition(8);
  // From position 8 only 2 bytes are left for a count of 3.
  EXPECT_THROW(dest.CopyFrom(&source, 3), EReadError) << "the source is short";

  // Copies larger than one piece go through in pieces.
  std::string big(200000, 'x');
  // A repeating a to z pattern, so a piece copied to the wrong place would show in the comparison.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i % 26);
  TStringStream big_source(big);
  TMemoryStream big_dest;
  EXPECT_EQ(big_dest.CopyFrom(&big_source, 0), 200000);
  EXPECT_EQ(ReadAll(big_dest), big);
}

TEST(MemoryStreamTest, StringStreamAndLoading) {
  TStringStream stream("abc");
  EXPECT_EQ(stream.Position(), 0);
  EXPECT_EQ(stream.ReadString(2), "ab");
  // Writes at position 2, over "c" and beyond the old end.
  stream.WriteString("XYZ");
  EXPECT_EQ(stream.DataString(), "abXYZ");
  // At the end nothing is left to read, so the result is empty rather than an error.
  EXPECT_EQ(stream.ReadString(5), "");

  TMemoryStream copy;
  copy.WriteBuffer("old content", 11);
  // Loading drops the old content, reads the source from its start although its position is at the
  // end, and rewinds the copy.
  copy.LoadFromStream(&stream);
  EXPECT_EQ(copy.Position(), 0);
  EXPECT_EQ(ReadAll(copy), "abXYZ");

  // Many small writes build the same bytes as one big one.
  TMemoryStream grown;
  std::string expected;
  for (int i = 0; i < 100000; ++i) {
    // i * 7 runs through all byte values, zero included.
    const char byte = static_cast<char>(i * 7);
    grown.WriteBuffer(&byte, 1);
    expected += byte;
  }
  EXPECT_EQ(ReadAll(grown), expected);
}

class FileStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        std::filesystem::temp_directory_path() / ("file_stream_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / "data.bin").string();
    // Each test starts from a file that holds "keep".
    std::ofstream(path_, std::ios::binary) << "keep";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string FileContent() const {
    std::ifstream in(path_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path dir_;
  std::string path_;
};

TEST_F(FileStreamTest, ReadWriteAndSize) {
  {
    // fmCreate truncates the existing file.
    TFileStream stream(path_, fmCreate);
    EXPECT_EQ(stream.Size(), 0) << "create empties the file";
    stream.WriteBuffer("0123456789", 10);
    // 10 bytes minus 4 from the end gives position 6.
    EXPECT_EQ(stream.Seek(-4, soEnd), 6);
    char buffer[8] = {};
    EXPECT_EQ(stream.Read(buffer, 8), 4);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    stream.SetSize(5);
    EXPECT_EQ(stream.Size(), 5);
    // The position was 10, past the new size, so it is pulled back to 5.
    EXPECT_EQ(stream.Position(), 5);
  }
  // The stream is closed at the end of its block, so the file holds the truncated bytes.
  EXPECT_EQ(FileContent(), "01234");
  {
    TFileStream stream(path_, fmOpenWrite | fmShareDenyNone);
    // fmOpenWrite keeps the content; seeking to the end appends "56".
    stream.Seek(0, soEnd);
    stream.WriteBuffer("56", 2);
    stream.SetPosition(0);
    char buffer[2];
    // Reading a write-only stream gives 0 instead of raising.
    EXPECT_EQ(stream.Read(buffer, 2), 0) << "a write-only stream reads nothing";
  }
  TFileStream stream(path_, fmOpenRead);
  EXPECT_EQ(ReadAll(stream), "0123456");
  EXPECT_EQ(stream.Write("x", 1), 0) << "a read-only stream writes nothing";
  // The short write becomes EWriteError through WriteBuffer.
  EXPECT_THROW(stream.WriteBuffer("x", 1), EWriteError);
  EXPECT_EQ(stream.FileName(), path_);
}

TEST_F(FileStreamTest, ShareModesDecideWhoMayOpen) {
  const struct {
    const char* rule;
    uint16_t first, second;
    bool second_opens;
  } rows[] = {
      {"readers denying writers share the file", fmOpenRead | fmShareDenyWrite,
       fmOpenRead | fmShareDenyWrite, true},
      {"a writer is refused while a reader denies writers", fmOpenRead | fmShareDenyWrite,
       fmOpenReadWrite | fmShareDenyNone, false},
      {"denying writers is refused while a writer holds the file", fmOpenWrite | fmShareDenyNone,
       fmOpenRead | fmShareDenyWrite, false},
      {"readers and writers that deny nothing share the file", fmOpenRead | fmShareDenyNone,
       fmOpenReadWrite | fmShareDenyNone, true},
      {"an exclusive open is refused while another holds the file", fmOpenRead | fmShareDenyNone,
       fmOpenRead | fmShareExclusive, false},
      {"nothing opens a file held exclusively", fmOpenRead | fmShareExclusive,
       fmOpenRead | fmShareDenyNone, false},
      {"compatibility mode denies everything", fmOpenRead, fmOpenRead, false},
      {"a reader is refused while a writer denies readers", fmOpenWrite | fmShareDenyRead,
       fmOpenRead | fmShareDenyNone, false},
      {"a writer may join a writer that denies only readers", fmOpenWrite | fmShareDenyRead,
       fmOpenWrite | fmShareDenyNone, true},
      {"create alone holds the file exclusively", fmCreate, fmOpenRead | fmShareDenyNone, false},
      {"create may share", fmCreate | fmShareDenyNone, fmOpenRead | fmShareDenyNone, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.rule);
    // The first stream stays open while the second open is tried.
    auto first = std::make_unique<TFileStream>(path_, row.first);
    // The second stream is closed as soon as the lambda returns, so it never blocks the next open.
    auto open_second = [&] { TFileStream second(path_, row.second); };
    if (row.second_opens) {
      EXPECT_NO_THROW(open_second());
    } else {
      EXPECT_THROW(open_second(), EStreamError);
      first.reset();
      // A refused second open must succeed once the first stream is closed.
      EXPECT_NO_THROW(open_second()) << "the file is free again";
    }
  }
}

TEST_F(FileStreamTest, RefusedOpensReportTheFileAndKeepItsContent) {
  {
    TFileStream reader(path_, fmOpenRead | fmShareDenyWrite);
    try {
      // The reader denies writers, so this create is refused before it can truncate the file.
      TFileStream writer(path_, fmCreate);
      ADD_FAILURE() << "no error";
    } catch (const EFCreateError& e) {
      // Only the start of the message is fixed; the system's reason follows the file name.
      EXPECT_EQ(e.Message().rfind("Cannot create file \"" + path_ + "\". ", 0), 0u) << e.Message();
    }
  }
  EXPECT_EQ(FileContent(), "keep") << "a refused create does not empty the file";

  const std::string missing = (dir_ / "missing.txt").string();
  const struct {
    const char* rule;
    std::string name;
    uint16_t mode;
    std::string message;
  } rows[] = {
      {"missing file", missing, fmOpenRead,
       "Cannot open file \"" + missing + "\". No such file or directory"},
      {"missing folder", (dir_ / "no" / "x").string(), fmCreate,
       "Cannot create file \"" + (dir_ / "no" / "x").string() + "\". No such file or directory"},
      {"a folder is no file", dir_.string(), fmOpenRead,
       "Cannot open file \"" + dir_.string() + "\". Is a directory"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.rule);
    try {
      TFileStream stream(row.name, row.mode);
      ADD_FAILURE() << "no error";
    } catch (const EFOpenError& e) {
      EXPECT_EQ(row.mode, fmOpenRead);
      EXPECT_EQ(e.Message(), row.message);
    } catch (const EFCreateError& e) {
      EXPECT_EQ(row.mode, fmCreate);
      EXPECT_EQ(e.Message(), row.message);
    }
  }
}

TEST_F(FileStreamTest, MemoryStreamsLoadAndSaveFiles) {
  TMemoryStream stream;
  stream.LoadFromFile(path_);
  EXPECT_EQ(ReadAll(stream), "keep");
  stream.Seek(0, soEnd);
  // The explicit count of 3 writes the embedded zero byte as well.
  stream.WriteBuffer("\0er", 3);
  stream.SaveToFile(path_);
  EXPECT_EQ(FileContent(), std::string("keep\0er", 7));
}

}  // namespace
}  // namespace plat
