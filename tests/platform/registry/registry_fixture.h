// A registry in a temporary folder: the current user's root under <tmp>/config, the machine-wide
// roots under <tmp>/machine, both for the program name "qltest".
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/registry/store_location.h"

namespace plat {

// Each test gets its own temporary folder. SetUp points the registry's environment variables and
// program name at it, and TearDown restores them, so the stores the tests write land inside that
// folder.
class RegistryFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "qlreg-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern then holds the name of the folder it
    // created.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    SaveEnv("XDG_CONFIG_HOME", (root_ / "config").string());
    SaveEnv(kMachineRegistryDirVariable, (root_ / "machine").string());
    SetRegistryProgramName("qltest");
  }
  void TearDown() override {
    // An empty name goes back to the name of the executable.
    SetRegistryProgramName("");
    // Each variable set through SaveEnv gets back its value from before, or is removed if it was
    // unset.
    for (auto& [name, value, had] : saved_) {
      if (had) {
        setenv(name.c_str(), value.c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    std::filesystem::remove_all(root_, ec);
  }

  // Sets an environment variable for this test only.
  void SaveEnv(const std::string& name, const std::string& value) {
    const char* old = getenv(name.c_str());
    // had keeps an empty variable apart from an unset one, since both store "" as the value.
    saved_.push_back({name, old == nullptr ? "" : old, old != nullptr});
    setenv(name.c_str(), value.c_str(), 1);
  }

  static std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }

  std::filesystem::path UserFile() const { return root_ / "config/qltest/HKEY_CURRENT_USER.reg"; }

  std::filesystem::path root_;

 private:
  struct Saved {
    std::string name, value;
    bool had;
  };
  std::vector<Saved> saved_;
};

}  // namespace plat
