// The demo programs run as built, from start to end: without a display, with a tour folder that
// does not exist yet, and with a store folder that cannot be written, they end by themselves and
// say why.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/scoped_temp_dir.h"
#include "tests/support/tool_run.h"

namespace {

namespace fs = std::filesystem;
using plat::test::RunCommand;

// A command that ends within a minute whatever the program does (status 124 when it did not).
std::string Bounded(const std::string& environment, const std::string& program,
                    const std::string& arguments) {
  return "env " + environment + " timeout 60 '" + program + "' " + arguments + " 2>&1";
}

TEST(DemoProgramsTest, WithoutADisplayTheDemoSaysSoAndEnds) {
  for (const char* program : {PROJECT1, PROJECT2}) {
    SCOPED_TRACE(program);
    const auto run =
        RunCommand(Bounded("-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM", program, ""));
    EXPECT_EQ(run.exit_code, 1) << run.out;
    EXPECT_NE(run.out.find("no display"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("--tour"), std::string::npos) << run.out;
  }
}

// A display that cannot be reached: Qt cannot start its platform; the program says so and ends
// with status 1 instead of Qt's abort.
TEST(DemoProgramsTest, UnreachableDisplayEndsWithStatusOne) {
  const auto run =
      RunCommand(Bounded("-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:12345", PROJECT1, ""));
  EXPECT_EQ(run.exit_code, 1) << run.out;
  EXPECT_NE(run.out.find("cannot start the window system"), std::string::npos) << run.out;
}

TEST(DemoProgramsTest, TourMakesItsFolder) {
  plat::test::ScopedTempDir temp;
  const fs::path dir = temp.Path() / "not" / "yet";
  // No display either: a tour draws on Qt's offscreen platform by itself.
  const auto run =
      RunCommand(Bounded("-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "
                         "XDG_CONFIG_HOME=" +
                             (temp.Path() / "config").string(),
                         PROJECT1, "--tour '" + dir.string() + "'"));
  EXPECT_EQ(run.exit_code, 0) << run.out;
  EXPECT_TRUE(fs::exists(dir / "demo_window_1.png")) << run.out;
  EXPECT_EQ(run.out.find("could not write"), std::string::npos) << run.out;
}

// The windows' placements cannot be stored (a file stands where the store's folder would be):
// the program still ends once its windows are gone, and says why on standard error.
TEST(DemoProgramsTest, UnwritableStoreEndsTheSecondDemoWithItsReason) {
  plat::test::ScopedTempDir temp;
  const fs::path blocked = temp.Path() / "config";
  plat::test::WriteFile(blocked, "a file where a folder should be");
  const auto run =
      RunCommand(Bounded("QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=" + blocked.string(), PROJECT2,
                         "--tour '" + (temp.Path() / "tour").string() + "'"));
  EXPECT_NE(run.exit_code, 124) << "still running after a minute";
  EXPECT_NE(run.out.find("Cannot write registry file"), std::string::npos) << run.out;
}

}  // namespace
