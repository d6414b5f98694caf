// The whole-file replacement's own rules, beyond what every writer shows (tests/engine/files/
// file_writers_test.cpp): chains of links, links to nothing and loops of links; which temporary
// files a save removes; and the lock of read-merge-replace saves.
#include "platform/rtl/replace_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/rtl/exception.h"
#include "platform/rtl/file_lock.h"
#include "tests/support/scoped_temp_dir.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

TEST(ReplaceFileTest, LinksAreFollowedToTheEnd) {
  test::ScopedTempDir temp;
  // A chain: first -> second -> ../real/file.
  fs::create_directories(temp.Path() / "real");
  fs::create_directories(temp.Path() / "links");
  ReplaceFileContents(temp.File("real/file"), "old");
  fs::create_symlink("../real/file", temp.Path() / "links/second");
  fs::create_symlink("second", temp.Path() / "links/first");
  ReplaceFileContents(temp.File("links/first"), "new");
  EXPECT_EQ(ReadFileContents(temp.File("real/file")), "new");
  EXPECT_TRUE(fs::is_symlink(temp.Path() / "links/first"));
  EXPECT_TRUE(fs::is_symlink(temp.Path() / "links/second"));
  EXPECT_EQ(ResolveFileLinks(temp.File("links/first")), temp.File("links/../real/file"));

  // A link to nothing: the file is made where it points.
  fs::create_symlink("made", temp.Path() / "dangling");
  ReplaceFileContents(temp.File("dangling"), "made");
  EXPECT_EQ(ReadFileContents(temp.File("made")), "made");
  EXPECT_TRUE(fs::is_symlink(temp.Path() / "dangling"));

  // A loop is refused.
  fs::create_symlink("loop_b", temp.Path() / "loop_a");
  fs::create_symlink("loop_a", temp.Path() / "loop_b");
  try {
    ReplaceFileContents(temp.File("loop_a"), "x");
    ADD_FAILURE() << "wrote through a loop of links";
  } catch (const EFCreateError& e) {
    EXPECT_EQ(e.Message().rfind("Cannot create file \"" + temp.File("loop_a") + "\". ", 0), 0u)
        << e.Message();
  }
}

// A save removes the temporary files of killed saves of its file, and only those: not one a
// running save holds, not another file's, not a file that only looks alike.
TEST(ReplaceFileTest, RemovesOnlyTheTemporaryFilesOfKilledSaves) {
  test::ScopedTempDir temp;
  const std::string file = temp.File("data.lng");
  ReplaceFileContents(file, "old");
  const char* killed = ".data.lng.tmp123-4";
  const char* running = ".data.lng.tmp123-5";
  const char* others[] = {".other.lng.tmp123-4", ".data.lng.tmpnotes", "data.lng.tmp123-6"};
  for (const char* name : {killed, running}) ReplaceFileContents(temp.File(name), "half");
  for (const char* name : others) ReplaceFileContents(temp.File(name), "keep");
  const int held = ::open(temp.File(running).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  ReplaceFileContents(file, "new");
  EXPECT_EQ(ReadFileContents(file), "new");
  EXPECT_FALSE(fs::exists(temp.File(killed)));
  EXPECT_TRUE(fs::exists(temp.File(running)));
  for (const char* name : others) EXPECT_TRUE(fs::exists(temp.File(name))) << name;
  ::close(held);
}

TEST(FileLockTest, LockFileIsThereOnlyWhileHeld) {
  test::ScopedTempDir temp;
  const std::string lock_name = UpdateLockName(temp.File("data.lng"));
  EXPECT_EQ(lock_name, temp.File("data.lng.lock"));
  {
    TFileLock lock(lock_name);
    EXPECT_TRUE(fs::exists(lock_name));
    // Held: another open file description of it cannot take it.
    const int fd = ::open(lock_name.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0);
    ::close(fd);
  }
  EXPECT_FALSE(fs::exists(lock_name));
  EXPECT_THROW(TFileLock(temp.File("missing/folder.lock")), EFCreateError);
}

}  // namespace
}  // namespace plat
