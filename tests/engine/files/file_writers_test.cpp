// Every writer of whole files, tried as users and their machines try them: a save through a
// symbolic link, a file of another owner, a read-only file, a full disk and a save killed in the
// middle. Each writer replaces the file through the one whole-file replacement; this table shows
// that each of them really does.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/component/lang_component.h"
#include "engine/extended/extended_items.h"
#include "engine/files/qlb_file_manager.h"
#include "ini/mem_ini_file.h"
#include "platform/registry/registry.h"
#include "platform/registry/store_location.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/replace_file.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/scoped_temp_dir.h"

namespace ql::engine_test {
namespace {

namespace fs = std::filesystem;

// One writer: where it writes under a base folder, and how it writes generation g of its file
// (each generation's bytes differ from the others').
struct Writer {
  const char* name;
  std::function<std::string(const fs::path& base)> file;
  std::function<void(TqlLang* lang, const std::string& file, int g)> write;
};

// The window's lists and extended translations of generation g.
void Fill(TqlLang* lang, int g) {
  const std::string n = std::to_string(g);
  SetLines(lang->Captions(), {D("Button1|Caption " + n + "|Beschriftung " + n + "|")});
  SetLines(lang->Strings(), {D("IDS_1|Text " + n + "|Text " + n + " de|")});
  TqlExtendedItems* items = lang->ExtendedTranslations();
  TqlExtendedItem* item = items->Count() > 0 ? items->Items(0) : items->Add();
  item->SetIdentifier("Button1.Tag");
  item->SetValues(D(n + "|" + n + "|"));
}

std::string InFiles(const fs::path& base, const char* name) {
  return (base / "files" / name).string();
}

const std::vector<Writer>& Writers() {
  static const std::vector<Writer> writers = {
      {"text kind", [](const fs::path& b) { return InFiles(b, "kind.lng"); },
       [](TqlLang* lang, const std::string& file, int g) {
         Fill(lang, g);
         lang->SaveKindToFile(stCaptions, file, "~!@#");
       }},
      {"all kinds", [](const fs::path& b) { return InFiles(b, "all.lng"); },
       [](TqlLang* lang, const std::string& file, int g) {
         Fill(lang, g);
         lang->SaveAllToFile(file, "~!@#");
       }},
      {"strings", [](const fs::path& b) { return InFiles(b, "strings.lng"); },
       [](TqlLang* lang, const std::string& file, int g) {
         Fill(lang, g);
         lang->SaveStringsToFile(file, "~!@#");
       }},
      {"extended", [](const fs::path& b) { return InFiles(b, "extended.lng"); },
       [](TqlLang* lang, const std::string& file, int g) {
         Fill(lang, g);
         lang->SaveExtendedToFile(file, "~!@#");
       }},
      {"binary", [](const fs::path& b) { return InFiles(b, "window.qlb"); },
       [](TqlLang* lang, const std::string& file, int g) {
         Fill(lang, g);
         TQLBFileManager writer;
         writer.AddStoredComponent("TTestWindow", lang);
         writer.SaveToFile(file);
       }},
      {"memory INI file", [](const fs::path& b) { return InFiles(b, "settings.ini"); },
       [](TqlLang*, const std::string& file, int g) {
         TMemIniFile ini(file);
         ini.PutString("Section", "Generation", std::to_string(g));
         ini.FlushToFile();
       }},
      {"registry store",
       [](const fs::path& b) { return (b / "config/qltest/HKEY_CURRENT_USER.reg").string(); },
       [](TqlLang*, const std::string&, int g) {
         plat::TRegistry().WriteValues("Software\\qltest",
                                       {{"Generation", plat::rdInteger, {}, g}});
       }},
  };
  return writers;
}

// Files beside file that none of the writers should leave: anything but the file itself, lock
// files and folders.
std::vector<std::string> Leftovers(const fs::path& file) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(file.parent_path())) {
    const std::string name = entry.path().filename().string();
    if (entry.path() == file || name.ends_with(".lock") || entry.is_directory()) continue;
    found.push_back(name);
  }
  return found;
}

class FileWritersTest : public EngineTest {
 protected:
  void SetUp() override {
    lang->SetNumOfLanguages(2);
    const char* old = std::getenv("XDG_CONFIG_HOME");
    if (old != nullptr) old_config_ = old;
    plat::SetRegistryProgramName("qltest");
  }
  void TearDown() override {
    plat::SetRegistryProgramName("");
    if (old_config_) {
      ::setenv("XDG_CONFIG_HOME", old_config_->c_str(), 1);
    } else {
      ::unsetenv("XDG_CONFIG_HOME");
    }
  }

  // Makes base the writers' folder (the registry's store under base/config) and returns the file
  // of writer, written once (generation 1).
  std::string Start(const Writer& writer, const fs::path& base) {
    ::setenv("XDG_CONFIG_HOME", (base / "config").c_str(), 1);
    const std::string file = writer.file(base);
    fs::create_directories(fs::path(file).parent_path());
    writer.write(lang, file, 1);
    return file;
  }

  plat::Owned<TTestWindow> window{new TTestWindow()};
  TqlLang* lang = new TqlLang(window.get());
  plat::test::ScopedTempDir temp;

 private:
  std::optional<std::string> old_config_;
};

TEST_F(FileWritersTest, SaveThroughALinkReplacesItsTarget) {
  for (const Writer& writer : Writers()) {
    SCOPED_TRACE(writer.name);
    const fs::path base = temp.Path() / writer.name;
    const fs::path file = Start(writer, base);
    // The file moves to another folder; a relative link takes its place.
    const fs::path real = base / "elsewhere" / file.filename();
    fs::create_directories(real.parent_path());
    fs::rename(file, real);
    fs::create_symlink(fs::relative(real, file.parent_path()), file);
    const std::string first = plat::ReadFileContents(real.string());

    writer.write(lang, file.string(), 2);
    EXPECT_TRUE(fs::is_symlink(file)) << "the link was replaced by a file";
    const std::string second = plat::ReadFileContents(real.string());
    EXPECT_NE(second, first) << "the link's target was not written";
    EXPECT_EQ(plat::ReadFileContents(file.string()), second);
    EXPECT_TRUE(Leftovers(real).empty());
    EXPECT_EQ(Leftovers(file), std::vector<std::string>{});
  }
}

TEST_F(FileWritersTest, FileOfAnotherOwnerKeepsItsOwnerGroupAndMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  for (const Writer& writer : Writers()) {
    SCOPED_TRACE(writer.name);
    const std::string file = Start(writer, temp.Path() / writer.name);
    ASSERT_EQ(::chown(file.c_str(), 4242, 4343), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    const std::string first = plat::ReadFileContents(file);

    writer.write(lang, file, 2);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_NE(plat::ReadFileContents(file), first);
    EXPECT_EQ(st.st_uid, 4242u);
    EXPECT_EQ(st.st_gid, 4343u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
  }
}

TEST_F(FileWritersTest, ReadOnlyFileIsRefusedAndLeftAlone) {
  for (const Writer& writer : Writers()) {
    SCOPED_TRACE(writer.name);
    const std::string file = Start(writer, temp.Path() / writer.name);
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    const std::string first = plat::ReadFileContents(file);
    try {
      writer.write(lang, file, 2);
      ADD_FAILURE() << "a read-only file was replaced";
    } catch (const plat::Exception& e) {
      EXPECT_NE(e.Message().find("read-only"), std::string::npos) << e.Message();
    }
    EXPECT_EQ(plat::ReadFileContents(file), first);
    EXPECT_TRUE(Leftovers(file).empty());
  }
}

// A small file system of its own, filled up: every save fails, the old file stays whole and no
// temporary file is left; once there is room again the next save works.
TEST_F(FileWritersTest, FullDiskLeavesTheOldFileAndNoTemporaryFile) {
  const fs::path disk = temp.Path() / "disk";
  fs::create_directories(disk);
  if (::geteuid() != 0 || ::mount("qltest", disk.c_str(), "tmpfs", 0, "size=4m") != 0) {
    GTEST_SKIP() << "mounting a small file system needs root";
  }
  struct Unmount {
    std::string at;
    ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
  } unmount{disk.string()};

  for (const Writer& writer : Writers()) {
    SCOPED_TRACE(writer.name);
    const std::string file = Start(writer, disk / writer.name);
    const std::string first = plat::ReadFileContents(file);
    // Take every free block.
    const std::string filler = (disk / "filler").string();
    {
      FILE* out = std::fopen(filler.c_str(), "wb");
      ASSERT_NE(out, nullptr);
      const std::string block(65536, 'x');
      while (std::fwrite(block.data(), 1, block.size(), out) == block.size()) {
      }
      std::fclose(out);
    }
    try {
      writer.write(lang, file, 2);
      ADD_FAILURE() << "a save on a full disk reported success";
    } catch (const plat::Exception& e) {
      EXPECT_NE(e.Message().find("No space left on device"), std::string::npos) << e.Message();
    }
    EXPECT_EQ(plat::ReadFileContents(file), first);
    EXPECT_TRUE(Leftovers(file).empty());

    fs::remove(filler);
    writer.write(lang, file, 3);
    EXPECT_NE(plat::ReadFileContents(file), first);
  }
}

// A save killed while it writes (by the file size limit: the kill comes inside the write of the
// temporary file, every time) leaves the old file and its temporary file; the next save removes
// that.
TEST_F(FileWritersTest, KilledSaveLeavesTheOldFileAndTheNextSaveCleansUp) {
  for (const Writer& writer : Writers()) {
    SCOPED_TRACE(writer.name);
    const std::string file = Start(writer, temp.Path() / writer.name);
    const std::string first = plat::ReadFileContents(file);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const rlimit no_core{0, 0};
      ::setrlimit(RLIMIT_CORE, &no_core);
      const rlimit one_byte{1, 1};
      ::setrlimit(RLIMIT_FSIZE, &one_byte);
      try {
        writer.write(lang, file, 2);
      } catch (...) {
        ::_exit(3);
      }
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
    EXPECT_EQ(plat::ReadFileContents(file), first);
    EXPECT_EQ(Leftovers(file).size(), 1u) << "the killed save left no temporary file";

    writer.write(lang, file, 3);
    EXPECT_NE(plat::ReadFileContents(file), first);
    EXPECT_EQ(Leftovers(file), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace ql::engine_test
