// Nothing is lost: writers killed at random moments leave a store that reads, with each value old
// or new; writers in several processes at once keep every value.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/registry/registry.h"
#include "platform/registry/registry_error.h"
#include "tests/platform/registry/registry_fixture.h"

namespace plat {
namespace {

using CrashTest = RegistryFixture;

// The text stored for generation n: quotes, a line break and an 8-bit byte make it go through
// every escape of the file.
std::string StateText(int n) {
  return "Gen " + std::to_string(n) + " \"q\" \\ \r\n\xE4";
}

constexpr const char* kNames[] = {"State", "Top", "Left", "Height", "Width"};

// Writes value i of a placement of generation n, in the order a form's placement is written.
void WriteValue(TRegistry& reg, size_t i, int n) {
  if (i == 0) {
    reg.WriteString(kNames[0], StateText(n));
  } else {
    reg.WriteInteger(kNames[i], n);
  }
}

// The generation of each value, in write order; raises ERegistryException for a missing value or
// a "State" that is not a placement's.
std::vector<int> Generations(const TRegistry& reg) {
  const std::string state = reg.ReadString("State");
  int n = -1;
  if (std::sscanf(state.c_str(), "Gen %d", &n) != 1 || state != StateText(n)) {
    throw ERegistryException("garbled State: " + state);
  }
  std::vector<int> gens{n};
  for (size_t i = 1; i < std::size(kNames); ++i) gens.push_back(reg.ReadInteger(kNames[i]));
  return gens;
}

// Goes on from where the store stands: finishes a placement left half-written, then writes whole
// ones, forever.
void WritePlacementsForever() {
  TRegistry reg;
  reg.OpenKey("Software\\Crash", false);
  std::vector<int> gens = Generations(reg);
  int n = gens[0];
  size_t i = 1;
  while (i < gens.size() && gens[i] == n) ++i;
  if (i == gens.size()) {
    ++n;
    i = 0;
  }
  for (;; ++n, i = 0) {
    for (; i < std::size(kNames); ++i) WriteValue(reg, i, n);
  }
}

// Runs body in a child process that ends with _exit; the parent gets its id.
template <class Body>
pid_t Spawn(Body body) {
  pid_t pid = fork();
  if (pid == 0) {
    int code = 0;
    try {
      body();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "child %d: %s\n", static_cast<int>(getpid()), e.what());
      code = 3;
    }
    _exit(code);
  }
  return pid;
}

TEST_F(CrashTest, KilledWritersLeaveOldOrNewValues) {
  constexpr int kKills = 300;
  {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("Software\\Crash", true));
    for (size_t i = 0; i < std::size(kNames); ++i) WriteValue(reg, i, 0);
  }
  std::mt19937 random(12345);
  // About one write (each is flushed to disk); each child resumes where the last one stopped.
  std::uniform_int_distribution<int> delay_us(0, 15000);
  int oldest = 0;           // every value is at least this generation
  int kills_mid_write = 0;  // a new version was being written when the kill came
  for (int round = 0; round < kKills; ++round) {
    pid_t child = Spawn(WritePlacementsForever);
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself, status " << status;
    kills_mid_write += std::filesystem::exists(UserFile().string() + ".new");

    SCOPED_TRACE("kill " + std::to_string(round));
    std::vector<int> gens;
    try {
      TRegistry reg;
      ASSERT_TRUE(reg.OpenKey("Software\\Crash", false));
      gens = Generations(reg);
    } catch (const ERegistryException& e) {
      FAIL() << e.Message();
    }
    // Written in order: a prefix of the values is one generation newer than the rest.
    for (size_t i = 1; i < gens.size(); ++i) {
      ASSERT_TRUE(gens[i] == gens[0] || gens[i] == gens[0] - 1)
          << "State " << gens[0] << ", value " << i << ": " << gens[i];
      ASSERT_LE(gens[i], gens[i - 1]);
    }
    ASSERT_GE(gens.back(), oldest) << "a value went back to an older generation";
    oldest = gens.back();
  }
  std::printf("%d kills, %d of them while a new version was being written, %d generations\n",
              kKills, kills_mid_write, oldest);
  EXPECT_GT(kills_mid_write, 0) << "no kill fell inside a write: the trial shows nothing";
}

TEST_F(CrashTest, ConcurrentWritersLoseNothing) {
  constexpr int kWriters = 4;
  constexpr int kValues = 20;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    children.push_back(Spawn([w] {
      TRegistry reg;
      reg.OpenKey("Software\\Writer" + std::to_string(w), true);
      for (int v = 0; v < kValues; ++v) reg.WriteInteger("V" + std::to_string(v), w * 1000 + v);
    }));
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  for (int w = 0; w < kWriters; ++w) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("Software\\Writer" + std::to_string(w), false));
    ASSERT_EQ(reg.GetValueNames().size(), size_t{kValues});
    for (int v = 0; v < kValues; ++v) {
      EXPECT_EQ(reg.ReadInteger("V" + std::to_string(v)), w * 1000 + v);
    }
  }
}

}  // namespace
}  // namespace plat
