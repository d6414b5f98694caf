// Replays the binary translation file fuzz corpus through the fuzz target's checks with the
// ordinary build; seeds named bad_* must be refused, the others must load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz/qlb_fuzz_checks.h"
#include "tests/engine/engine_fixture.h"

namespace ql::engine_test {
namespace {

namespace fs = std::filesystem;

class QLBFuzzCorpusTest : public EngineTest {};

TEST_F(QLBFuzzCorpusTest, SeedsKeepTheReadersPromises) {
  ql_fuzz::StartQLBFuzzUnits();
  int files = 0;
  for (const fs::directory_entry& entry :
       fs::directory_iterator(fs::path(QL_FUZZ_CORPUS_DIR) / "qlb")) {
    if (!entry.is_regular_file()) continue;
    SCOPED_TRACE(entry.path().string());
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    EXPECT_EQ(ql_fuzz::CheckQLBFile(content.str()), "");
    const bool bad = entry.path().filename().string().starts_with("bad_");
    EXPECT_EQ(ql_fuzz::LoadsAsQLBFile(content.str()), !bad);
    ++files;
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace ql::engine_test
