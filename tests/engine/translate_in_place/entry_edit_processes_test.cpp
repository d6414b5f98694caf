// Edits saved by processes at the same moment, and a save killed in the middle: the file is always
// whole, and no process's edit is lost.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "engine/files/text_file_model.h"
#include "engine/translate_in_place/entry_edit_file.h"
#include "platform/rtl/replace_file.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/child_processes.h"
#include "tests/support/scoped_temp_dir.h"

namespace ql::engine_test {
namespace {

TEntryFileEdit Edit(const std::string& key, int column, const std::string& value) {
  TEntryFileEdit edit;
  edit.section = "Captions";
  edit.key = key;
  edit.column = column;
  edit.value = value;
  return edit;
}

TEST_F(EngineTest, EditsSavedByManyProcessesAtOnceAreAllKept) {
  constexpr int kProcesses = 4;
  constexpr int kRounds = 40;
  plat::test::ScopedTempDir temp;
  const std::string file = temp.File("Shared.lng");
  plat::ReplaceFileContents(file, "[Captions]\r\nTForm3.Shared=a~!@#b~!@#c~!@#d~!@#\r\n");

  plat::test::RunInChildProcesses(kProcesses, [&](int p) {
    // Each round adds a key of its own and sets this process's column of the shared key: a
    // save that wrote over another one's would lose that one's key or column for good.
    for (int round = 0; round < kRounds; ++round) {
      const std::string tag = "P" + std::to_string(p) + "R" + std::to_string(round);
      SaveEntryEditsToFile(file,
                           {Edit("TForm3." + tag, 1, tag), Edit("TForm3.Shared", p + 1, tag)});
    }
  });

  const TTextFileModel model(plat::ReadFileContents(file));
  std::vector<std::string> missing;
  for (int p = 0; p < kProcesses; ++p) {
    for (int round = 0; round < kRounds; ++round) {
      const std::string tag = "P" + std::to_string(p) + "R" + std::to_string(round);
      if (model.GetString("Captions", "TForm3." + tag, "") != tag + "~!@#") missing.push_back(tag);
    }
  }
  EXPECT_TRUE(missing.empty()) << missing.size() << " keys lost, the first " << missing.front();
  EXPECT_EQ(model.GetString("Captions", "TForm3.Shared", ""),
            "P0R39~!@#P1R39~!@#P2R39~!@#P3R39~!@#");
}

TEST_F(EngineTest, KilledEditSaveLeavesTheOldOrTheNewFileWhole) {
  plat::test::ScopedTempDir temp;
  const std::string file = temp.File("Big.lng");
  // Enough keys that one save takes a while, so kills land inside it.
  std::string text = "[Captions]\r\n";
  for (int i = 0; i < 20000; ++i) {
    text += "TForm3.Label" + std::to_string(i) + "=text " + std::to_string(i) + "~!@#~!@#\r\n";
  }
  plat::ReplaceFileContents(file, text);
  const auto start = std::chrono::steady_clock::now();
  SaveEntryEditsToFile(file, {Edit("TForm3.Label5000", 2, "alt")});
  const auto save_time = std::chrono::steady_clock::now() - start;
  const std::string edited = plat::ReadFileContents(file);
  SaveEntryEditsToFile(file, {Edit("TForm3.Label5000", 2, "")});
  ASSERT_EQ(plat::ReadFileContents(file), text);
  ASSERT_NE(edited, text);

  std::mt19937 rng(27);
  const auto max_wait = std::chrono::duration_cast<std::chrono::microseconds>(save_time * 3);
  int killed = 0;
  for (int round = 0; round < 30; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int n = 0;; ++n)
        SaveEntryEditsToFile(file, {Edit("TForm3.Label5000", 2, n % 2 ? "" : "alt")});
    }
    ::usleep(static_cast<useconds_t>(rng() % (max_wait.count() + 1)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) ++killed;
    const std::string now = plat::ReadFileContents(file);
    ASSERT_TRUE(now == text || now == edited)
        << "round " << round << ": " << now.size() << " bytes";
    // The next save finds the lock free and the killed save's leftovers removed.
    SaveEntryEditsToFile(file, {Edit("TForm3.Label5000", 2, "")});
    ASSERT_EQ(plat::ReadFileContents(file), text);
  }
  EXPECT_GT(killed, 20);
}

}  // namespace
}  // namespace ql::engine_test
