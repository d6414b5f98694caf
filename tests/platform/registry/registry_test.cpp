// TRegistry over the store files: where roots are kept, keys, typed values, damaged files and
// failed writes.
#include "platform/registry/registry.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/registry/registry_error.h"
#include "platform/registry/store_location.h"
#include "tests/platform/registry/registry_fixture.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

using RegistryTest = RegistryFixture;

// Each row sets the variables and asks again, so RegistryFileName reads the environment on every
// call. The machine-wide roots share one folder: the redirect variable if set, otherwise /etc/xdg.
// Only the current user's root follows XDG_CONFIG_HOME and HOME.
TEST_F(RegistryTest, RootsLiveInTheirFolders) {
  struct Row {
    const char* rule;
    HKEY root;
    const char* xdg;  // nullptr: unset
    const char* home;
    const char* machine;  // nullptr: unset
    std::string file;
  };
  const Row rows[] = {
      {"current user under XDG_CONFIG_HOME", HKEY_CURRENT_USER, "/x/cfg", "/h", nullptr,
       "/x/cfg/qltest/HKEY_CURRENT_USER.reg"},
      {"no XDG_CONFIG_HOME: ~/.config", HKEY_CURRENT_USER, nullptr, "/h", nullptr,
       "/h/.config/qltest/HKEY_CURRENT_USER.reg"},
      {"empty XDG_CONFIG_HOME: ~/.config", HKEY_CURRENT_USER, "", "/h", nullptr,
       "/h/.config/qltest/HKEY_CURRENT_USER.reg"},
      {"relative XDG_CONFIG_HOME is ignored", HKEY_CURRENT_USER, "rel", "/h", nullptr,
       "/h/.config/qltest/HKEY_CURRENT_USER.reg"},
      {"machine root by default under /etc/xdg", HKEY_LOCAL_MACHINE, "/x/cfg", "/h", nullptr,
       "/etc/xdg/qltest/HKEY_LOCAL_MACHINE.reg"},
      {"machine roots redirected", HKEY_CLASSES_ROOT, "/x/cfg", "/h", "/m",
       "/m/qltest/HKEY_CLASSES_ROOT.reg"},
      {"users", HKEY_USERS, nullptr, "/h", "/m", "/m/qltest/HKEY_USERS.reg"},
      {"current config", HKEY_CURRENT_CONFIG, nullptr, "/h", "/m",
       "/m/qltest/HKEY_CURRENT_CONFIG.reg"},
      {"dyn data", HKEY_DYN_DATA, nullptr, "/h", "/m", "/m/qltest/HKEY_DYN_DATA.reg"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    row.xdg ? setenv("XDG_CONFIG_HOME", row.xdg, 1) : unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", row.home, 1);
    row.machine ? setenv(kMachineRegistryDirVariable, row.machine, 1)
                : unsetenv(kMachineRegistryDirVariable);
    EXPECT_EQ(RegistryFileName(row.root), row.file);
  }
}

// With an empty name, the program name falls back to the executable's file name, registry_tests
// for this binary. The name becomes a folder in the store path, so a slash or ".." is refused.
TEST_F(RegistryTest, ProgramNameDefaultsToTheExecutable) {
  SetRegistryProgramName("");
  EXPECT_EQ(RegistryProgramName(), "registry_tests");
  EXPECT_THROW(SetRegistryProgramName("a/b"), ERegistryException);
  EXPECT_THROW(SetRegistryProgramName(".."), ERegistryException);
}

// Opening with create false writes nothing. With create true the file is written at once, with
// every key up the path as its own section and a blank line between sections.
TEST_F(RegistryTest, OpenKeyCreatesOnlyWhenAsked) {
  TRegistry reg;
  EXPECT_FALSE(reg.OpenKey("Software\\Demo", false));
  EXPECT_FALSE(fs::exists(UserFile())) << "opening without creating writes nothing";
  EXPECT_FALSE(reg.HasCurrentKey());

  ASSERT_TRUE(reg.OpenKey("Software\\Demo", true));
  EXPECT_EQ(reg.CurrentPath(), "Software\\Demo");
  EXPECT_EQ(ReadFile(UserFile()),
            "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER]\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software]\r\n\r\n[HKEY_CURRENT_USER\\Software\\Demo]\r\n");

  // Relative to the open key, absolute with a leading backslash, case ignored.
  ASSERT_TRUE(reg.OpenKey("Sub", true));
  EXPECT_EQ(reg.CurrentPath(), "Software\\Demo\\Sub");
  // A leading backslash starts the path at the root instead of at the open key.
  ASSERT_TRUE(reg.OpenKey("\\SOFTWARE\\demo", false));
  EXPECT_EQ(reg.CurrentPath(), "Software\\Demo") << "keeps the stored spelling";
  EXPECT_FALSE(reg.OpenKey("Missing", false));
  EXPECT_EQ(reg.CurrentPath(), "Software\\Demo") << "a failed open keeps the open key";
  // GetKeyNames lists only the direct subkeys of the open key.
  EXPECT_EQ(reg.GetKeyNames(), std::vector<std::string>{"Sub"});

  TRegistry root;
  // An empty path names the root itself, and CurrentPath is then empty.
  ASSERT_TRUE(root.OpenKey("", false)) << "the root key always exists";
  EXPECT_EQ(root.CurrentPath(), "");
  // An empty path part or a control character raises, rather than making OpenKey return false.
  EXPECT_THROW(root.OpenKey("A\\\\B", true), ERegistryException);
  EXPECT_THROW(root.OpenKey("A\nB", true), ERegistryException);
}

TEST_F(RegistryTest, ReadsAreTyped) {
  TRegistry w;
  ASSERT_TRUE(w.OpenKey("K", true));
  w.WriteString("S", "text");
  w.WriteInteger("I", -7);
  w.WriteInt64("Q", int64_t{1} << 40);
  w.WriteBinaryData("B", std::string("\0\1", 2));

  // Reading through a second TRegistry shows that each write has reached the file by the time it
  // returns.
  TRegistry r;  // another instance reads what the first stored
  ASSERT_TRUE(r.OpenKey("k", false));
  EXPECT_EQ(r.ReadString("s"), "text");
  EXPECT_EQ(r.ReadInteger("I"), -7);
  EXPECT_EQ(r.ReadInt64("Q"), int64_t{1} << 40);
  EXPECT_EQ(r.ReadBinaryData("B"), std::string("\0\1", 2));
  // GetValueNames keeps the order of writing, not sorted order.
  EXPECT_EQ(r.GetValueNames(), (std::vector<std::string>{"S", "I", "Q", "B"}));

  struct Row {
    const char* name;
    TRegDataType stored;
  };
  const Row rows[] = {{"S", rdString}, {"I", rdInteger}, {"Q", rdInt64}, {"B", rdBinary}};
  // Each typed read raises unless the stored type matches exactly. ReadInteger refuses an rdInt64
  // value, and no read converts between types.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(r.GetDataType(row.name), row.stored);
    EXPECT_EQ(row.stored != rdString, [&] {
      try {
        r.ReadString(row.name);
        return false;
      } catch (const ERegistryException& e) {
        EXPECT_NE(e.Message().find("is of type"), std::string::npos) << e.Message();
        return true;
      }
    }());
    bool int_raises = false;
    try {
      r.ReadInteger(row.name);
    } catch (const ERegistryException&) {
      int_raises = true;
    }
    EXPECT_EQ(int_raises, row.stored != rdInteger);
    bool int64_raises = false;
    try {
      r.ReadInt64(row.name);
    } catch (const ERegistryException&) {
      int64_raises = true;
    }
    EXPECT_EQ(int64_raises, row.stored != rdInt64);
    bool binary_raises = false;
    try {
      r.ReadBinaryData(row.name);
    } catch (const ERegistryException&) {
      binary_raises = true;
    }
    EXPECT_EQ(binary_raises, row.stored != rdBinary);
  }
  try {
    r.ReadString("Missing");
    ADD_FAILURE() << "a missing value read";
  } catch (const ERegistryException& e) {
    // The message gives the name as asked and the open key's path, qualified by its root.
    EXPECT_EQ(e.Message(), "Registry value \"Missing\" in \"HKEY_CURRENT_USER\\K\" does not exist");
  }
  // GetDataType and ValueExists report a missing value without raising.
  EXPECT_EQ(r.GetDataType("Missing"), rdUnknown);
  EXPECT_FALSE(r.ValueExists("Missing"));

  // A string stored over an integer changes its type.
  w.WriteString("I", "now text");
  // r sees the change made through w without being opened again.
  EXPECT_THROW(r.ReadInteger("I"), ERegistryException);
  EXPECT_TRUE(r.DeleteValue("I"));
  EXPECT_FALSE(r.ValueExists("I"));

  // A TRegistry with no open key raises on reads and writes alike. A value name holding a line
  // break is refused as well.
  TRegistry closed;
  EXPECT_THROW(closed.ReadString("S"), ERegistryException);
  EXPECT_THROW(closed.WriteString("S", "x"), ERegistryException);
  EXPECT_THROW(w.WriteString("a\nb", "x"), ERegistryException);
}

// Each root in kRootKeys keeps its own file, so the same path K is separate in each. A TRegistry
// built without a root works on HKEY_CURRENT_USER.
TEST_F(RegistryTest, RootsAreSeparateFiles) {
  for (HKEY root : kRootKeys) {
    TRegistry reg(root);
    ASSERT_TRUE(reg.OpenKey("K", true));
    reg.WriteString("Root", std::string(RootKeyName(root)));
  }
  for (HKEY root : kRootKeys) {
    SCOPED_TRACE(RootKeyName(root));
    TRegistry reg(root);
    ASSERT_TRUE(reg.OpenKey("K", false));
    EXPECT_EQ(reg.ReadString("Root"), RootKeyName(root));
    EXPECT_TRUE(fs::exists(RegistryFileName(root)));
    EXPECT_EQ(fs::path(RegistryFileName(root)).parent_path(),
              root == HKEY_CURRENT_USER ? root_ / "config/qltest" : root_ / "machine/qltest");
  }
  // Deleting K from the current user's root leaves K in the machine root.
  EXPECT_TRUE(TRegistry().DeleteKey("K"));
  EXPECT_FALSE(TRegistry().KeyExists("K"));
  EXPECT_TRUE(TRegistry(HKEY_LOCAL_MACHINE).KeyExists("K"));
}

// A damaged file reads with an error naming it and is kept aside, never overwritten; the root
// then starts afresh.
TEST_F(RegistryTest, DamagedFileIsKeptAsideAndReported) {
  const std::string damaged = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\K";
  // Two rounds show that each damaged file is kept under a name of its own.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    WriteFile(UserFile(), damaged);
    TRegistry reg;
    try {
      // The error comes out of OpenKey even with create set, and afterwards the damaged file is
      // gone from its place.
      reg.OpenKey("K", true);
      ADD_FAILURE() << "a damaged file read";
    } catch (const ERegistryFileError& e) {
      EXPECT_NE(e.Message().find("Damaged registry file: " + UserFile().string() + ", line 3:"),
                std::string::npos)
          << e.Message();
      EXPECT_NE(e.Message().find("moved to"), std::string::npos) << e.Message();
    }
    EXPECT_FALSE(fs::exists(UserFile()));
  }
  int kept = 0;
  for (const auto& entry : fs::directory_iterator(UserFile().parent_path())) {
    if (entry.path().filename().string().starts_with("HKEY_CURRENT_USER.reg.damaged-")) {
      ++kept;
      EXPECT_EQ(ReadFile(entry.path()), damaged);
    }
  }
  EXPECT_EQ(kept, 2) << "the second damaged file does not replace the first";

  // Once the damaged file has been moved away, the root is empty and the key can be created anew.
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("K", true));
  reg.WriteInteger("V", 1);
  EXPECT_EQ(reg.ReadInteger("V"), 1);

  // Found by a write: the file is kept aside all the same, and the write starts a new one.
  WriteFile(UserFile(), "garbage\n");
  reg.WriteInteger("W", 2);
  EXPECT_EQ(reg.GetValueNames(), std::vector<std::string>{"W"});
  EXPECT_EQ(reg.ReadInteger("W"), 2);
  kept = 0;
  for (const auto& entry : fs::directory_iterator(UserFile().parent_path())) {
    const std::string name = entry.path().filename().string();
    kept +=
        name.starts_with("HKEY_CURRENT_USER.reg.damaged-") && ReadFile(entry.path()) == "garbage\n";
  }
  EXPECT_EQ(kept, 1);
}

TEST_F(RegistryTest, FailedWriteRaisesAndChangesNothing) {
  // The machine-wide folder cannot be created: a file stands where it would go.
  WriteFile(root_ / "machine", "not a folder");
  TRegistry reg(HKEY_LOCAL_MACHINE);
  try {
    reg.OpenKey("Software\\Demo", true);
    ADD_FAILURE() << "created a key where no folder can be made";
  } catch (const ERegistryException& e) {
    EXPECT_NE(e.Message().find("Cannot write registry file \"" + (root_ / "machine").string() +
                               "/qltest/HKEY_LOCAL_MACHINE.reg\""),
              std::string::npos)
        << e.Message();
  }
  // The failed create leaves no key behind that a later open could find.
  EXPECT_FALSE(reg.OpenKey("Software\\Demo", false));

  // A folder where the new version would be written: the old file stays as it was.
  TRegistry user;
  ASSERT_TRUE(user.OpenKey("K", true));
  user.WriteInteger("V", 1);
  const std::string before = ReadFile(UserFile());
  fs::create_directory(UserFile().string() + ".new");
  // A folder that is not empty cannot be removed by a single remove call or replaced by a rename,
  // so the new version has nowhere to go.
  fs::create_directory(UserFile().string() + ".new/x");
  EXPECT_THROW(user.WriteInteger("V", 2), ERegistryException);
  EXPECT_EQ(ReadFile(UserFile()), before);
  // The value read back is still 1, so the failed write changed neither the file nor what reads
  // return.
  EXPECT_EQ(user.ReadInteger("V"), 1);
}

}  // namespace
}  // namespace plat
