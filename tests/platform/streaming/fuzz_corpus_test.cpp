// Replays the fuzz corpus through the fuzz targets' checks with the ordinary build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz/component_fuzz_checks.h"
#include "fuzz/form_fuzz_checks.h"

namespace {

namespace fs = std::filesystem;

void Replay(const char* folder, std::string (*check)(std::string_view)) {
  int files = 0;
  for (const fs::directory_entry& entry :
       fs::directory_iterator(fs::path(QL_FUZZ_CORPUS_DIR) / folder)) {
    if (!entry.is_regular_file()) continue;
    SCOPED_TRACE(entry.path().string());
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    EXPECT_EQ(check(content.str()), "");
    ++files;
  }
  EXPECT_GT(files, 0) << "empty corpus folder " << folder;
}

TEST(FuzzCorpusTest, BinaryCorpusConvertsConsistently) {
  Replay("binary", ql_fuzz::CheckBinaryForm);
}

TEST(FuzzCorpusTest, TextCorpusConvertsConsistently) {
  Replay("text", ql_fuzz::CheckTextForm);
}

TEST(FuzzCorpusTest, ComponentCorpusReadsConsistently) {
  ql_fuzz::RegisterComponentFuzzClasses();
  Replay("component", ql_fuzz::CheckComponentStream);
  // The component seeds are valid trees, so the replay above exercised the write-back path.
  Replay("component", [](std::string_view bytes) -> std::string {
    return ql_fuzz::ReadsAsComponent(bytes) ? "" : "seed does not read as a component";
  });
  // The text and binary seeds name classes of other programs: the reader must refuse them cleanly.
  Replay("binary", ql_fuzz::CheckComponentStream);
}

}  // namespace
