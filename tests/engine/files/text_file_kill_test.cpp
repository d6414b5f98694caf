// A process killed while it saves a translation file leaves the old file or the new one, never a
// part of either.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>

#include "engine/component/lang_component.h"
#include "platform/rtl/replace_file.h"
#include "tests/engine/engine_fixture.h"

namespace ql::engine_test {
namespace {

TEST_F(EngineTest, KilledSaveLeavesACompleteFile) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("ql_kill_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string file = (dir / "Translations.lng").string();

  plat::Owned<TTestWindow> window{new TTestWindow()};
  auto* lang = new TqlLang(window.get());
  lang->SetNumOfLanguages(2);
  // Enough entries that one save takes a while, so kills land inside it.
  for (int i = 0; i < 5000; ++i) {
    lang->Strings()->Add("IDS_" + std::to_string(i) + "\x01text " + std::to_string(i) +
                         "\x01Text " + std::to_string(i) + "\x01");
  }
  // The file alternates between two complete states: the same keys with two delimiters.
  const auto start = std::chrono::steady_clock::now();
  lang->SaveAllToFile(file, "~!@#");
  const auto save_time = std::chrono::steady_clock::now() - start;
  const std::string first = plat::ReadFileContents(file);
  lang->SaveAllToFile(file, "##");
  const std::string second = plat::ReadFileContents(file);
  lang->SaveAllToFile(file, "~!@#");
  ASSERT_EQ(plat::ReadFileContents(file), first);
  ASSERT_NE(first, second);

  std::mt19937 rng(2024);
  const auto max_wait = std::chrono::duration_cast<std::chrono::microseconds>(save_time * 3);
  int killed_while_running = 0;
  for (int round = 0; round < 40; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int n = 0;; ++n) lang->SaveAllToFile(file, n % 2 == 0 ? "##" : "~!@#");
    }
    ::usleep(static_cast<useconds_t>(rng() % (max_wait.count() + 1)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) ++killed_while_running;
    const std::string now = plat::ReadFileContents(file);
    ASSERT_TRUE(now == first || now == second)
        << "round " << round << ": " << now.size() << " bytes, neither state";
  }
  EXPECT_EQ(killed_while_running, 40);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace ql::engine_test
