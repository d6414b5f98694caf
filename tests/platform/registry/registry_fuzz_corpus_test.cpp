// Replays the registry file fuzz corpus through the fuzz target's check with the ordinary build:
// every seed behaves, and seeds named bad_* are refused while the others read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz/registry_fuzz_checks.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

TEST(RegistryFuzzCorpusTest, EverySeedBehaves) {
  int seeds = 0;
  for (const fs::directory_entry& entry :
       fs::directory_iterator(fs::path(QL_FUZZ_CORPUS_DIR) / "registry")) {
    if (!entry.is_regular_file()) continue;
    ++seeds;
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    bool accepted = false;
    EXPECT_EQ(ql_fuzz::CheckRegistryFile(content.str(), &accepted), "");
    EXPECT_EQ(accepted, !name.starts_with("bad_"));
  }
  EXPECT_GT(seeds, 0) << "empty corpus folder registry";
}

}  // namespace
}  // namespace plat
