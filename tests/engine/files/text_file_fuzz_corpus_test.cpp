// Replays the text translation file fuzz corpus through the fuzz target's checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fuzz/text_file_fuzz_checks.h"
#include "platform/rtl/replace_file.h"
#include "tests/engine/engine_fixture.h"

namespace ql::engine_test {
namespace {

TEST_F(EngineTest, TextFileFuzzCorpusBehaves) {
  // The classes must be registered before any seed is parsed.
  ql_fuzz::RegisterTextFileFuzzClasses();
  int seeds = 0;
  for (const auto& seed :
       std::filesystem::directory_iterator(std::string(QL_FUZZ_CORPUS_DIR) + "/textfile")) {
    SCOPED_TRACE(seed.path().filename().string());
    const std::string bytes = plat::ReadFileContents(seed.path().string());
    // An empty string means the check found nothing wrong with that seed.
    EXPECT_EQ(ql_fuzz::CheckMemIniText(bytes), "");
    EXPECT_EQ(ql_fuzz::CheckTextTranslationFile(bytes), "");
    ++seeds;
  }
  // Requiring at least nine seeds makes a missing or misplaced corpus folder fail the test.
  EXPECT_GE(seeds, 9);
}

}  // namespace
}  // namespace ql::engine_test
