// Programs that save their windows into one translation file at the same moment: each save reads
// the file, puts its window's keys in and replaces the file, one after the other, so no program's
// keys are lost.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/component/lang_component.h"
#include "ini/mem_ini_file.h"
#include "platform/rtl/replace_file.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/child_processes.h"
#include "tests/support/scoped_temp_dir.h"

namespace ql::engine_test {
namespace {

TEST_F(EngineTest, ConcurrentSavesOfOneFileLoseNoWindowsKeys) {
  constexpr int kProcesses = 4;
  constexpr int kRounds = 50;
  plat::test::ScopedTempDir temp;
  const std::string file = temp.File("Shared.lng");

  plat::test::RunInChildProcesses(kProcesses, [&](int p) {
    plat::Owned<TTestWindow> window{new TTestWindow()};
    auto* lang = new TqlLang(window.get());
    lang->SetNumOfLanguages(2);
    // Each save holds only this round's key: a save that another one overwrote loses it for
    // good, so the file at the end shows every lost save.
    for (int round = 0; round < kRounds; ++round) {
      const std::string id = "P" + std::to_string(p) + "_R" + std::to_string(round);
      SetLines(lang->Strings(), {D(id + "|text|Text|")});
      lang->SaveAllToFile(file, "~!@#");
    }
  });

  TMemIniFile ini;
  ini.LoadFromText(plat::ReadFileContents(file));
  std::vector<std::string> missing;
  for (int p = 0; p < kProcesses; ++p) {
    for (int round = 0; round < kRounds; ++round) {
      const std::string key = "TTestWindow.P" + std::to_string(p) + "_R" + std::to_string(round);
      if (ini.GetString("Strings", key, "") != "text~!@#Text~!@#") missing.push_back(key);
    }
  }
  EXPECT_TRUE(missing.empty()) << missing.size() << " keys lost, the first " << missing.front();
}

}  // namespace
}  // namespace ql::engine_test
