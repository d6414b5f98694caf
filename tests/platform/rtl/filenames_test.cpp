/*
 * Tests file-name splitting and joining, and path normalisation against the current directory.
 * Also tests file system calls in a fresh temporary directory, which the test removes at the end.
 */
#include "platform/rtl/filenames.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "tests/platform/rtl/rtl_fixture.h"

namespace plat::test {
namespace {

using FileNamesTest = RtlTest;

TEST_F(FileNamesTest, Parts) {
  struct Row {
    const char* name;
    const char *path, *dir, *file, *ext;
  };
  // ExtractFilePath keeps the trailing '/', and ExtractFileDir drops it except for the root. The
  // extension starts at the last '.' of the name part only, so "/a.d/file" has none and ".hidden"
  // is all extension.
  const Row rows[] = {
      {"/a/b/c.txt", "/a/b/", "/a/b", "c.txt", ".txt"},
      {"c.tar.gz", "", "", "c.tar.gz", ".gz"},
      {"/a.d/file", "/a.d/", "/a.d", "file", ""},
      {"/a/b/", "/a/b/", "/a/b", "", ""},
      {"/x", "/", "/", "x", ""},
      {"noext", "", "", "noext", ""},
      {"dir/.hidden", "dir/", "dir", ".hidden", ".hidden"},
      {"trailing.", "", "", "trailing.", "."},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(ExtractFilePath(r.name), r.path);
    EXPECT_EQ(ExtractFileDir(r.name), r.dir);
    EXPECT_EQ(ExtractFileName(r.name), r.file);
    EXPECT_EQ(ExtractFileExt(r.name), r.ext);
  }
  EXPECT_EQ(ChangeFileExt("/a.d/f.txt", ".qlb"), "/a.d/f.qlb");
  EXPECT_EQ(ChangeFileExt("/a.d/f", ".qlb"), "/a.d/f.qlb");
  // An empty extension removes the old one.
  EXPECT_EQ(ChangeFileExt("f.txt", ""), "f");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/a"), "/a/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/a/"), "/a/");
  EXPECT_EQ(ExcludeTrailingPathDelimiter("/a/"), "/a");
  EXPECT_EQ(ExcludeTrailingPathDelimiter("/"), "/");
}

TEST_F(FileNamesTest, ExpandFileName) {
  const std::string cwd = GetCurrentDir();
  ASSERT_FALSE(cwd.empty());
  struct Row {
    const char* name;
    std::string expected;
  };
  // ".." at the root stays at the root. Relative names resolve against the current directory, and
  // an empty name gives that directory without a trailing '/'.
  const Row rows[] = {
      {"/a/./b/../c", "/a/c"},
      {"/a//b", "/a/b"},
      {"/../x", "/x"},
      {"/a/b/", "/a/b/"},
      {"/", "/"},
      {"f.txt", IncludeTrailingPathDelimiter(cwd) + "f.txt"},
      {"./sub/../f.txt", IncludeTrailingPathDelimiter(cwd) + "f.txt"},
      {"", cwd},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(ExpandFileName(r.name), r.expected);
  }
}

TEST_F(FileNamesTest, FileSystem) {
  char dir_template[] = "/tmp/rtl_files_XXXXXX";
  // mkdtemp replaces the X's in place, so dir_template then holds the created path.
  ASSERT_NE(mkdtemp(dir_template), nullptr);
  const std::string dir = dir_template;
  const std::string a = dir + "/a.txt", b = dir + "/b.txt";
  EXPECT_TRUE(DirectoryExists(dir));
  EXPECT_FALSE(FileExists(dir)) << "a directory is not a file";
  EXPECT_FALSE(FileExists(a));
  std::ofstream(a) << "x";
  EXPECT_TRUE(FileExists(a));
  EXPECT_FALSE(DirectoryExists(a));
  TDateTime age = 0;
  ASSERT_TRUE(FileAge(a, age));
  // FileAge is in days, so 1.0 / 24 / 60 is one minute.
  EXPECT_NEAR(age, Now(), 1.0 / 24 / 60) << "written within the last minute";
  EXPECT_TRUE(RenameFile(a, b));
  EXPECT_FALSE(FileExists(a));
  std::ofstream(a) << "y";
  EXPECT_FALSE(RenameFile(a, b)) << "an existing target is not replaced";
  EXPECT_TRUE(DeleteFile(a));
  EXPECT_TRUE(DeleteFile(b));
  EXPECT_FALSE(DeleteFile(b));
  EXPECT_FALSE(FileAge(b, age));
  EXPECT_TRUE(CreateDir(dir + "/sub"));
  EXPECT_TRUE(RemoveDir(dir + "/sub"));
  // Succeeds only because both files and sub are gone by now.
  EXPECT_TRUE(RemoveDir(dir));
  EXPECT_FALSE(DirectoryExists(dir));
}

}  // namespace
}  // namespace plat::test
