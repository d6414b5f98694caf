// Work run by several processes at the same moment, for tests of what processes sharing a file
// may do to each other.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

namespace plat::test {

// Forks count processes; process p runs work(p) and ends with status 0, or 3 when work raised.
// Returns when all have ended, with a test failure for each that did not end with status 0.
inline void RunInChildProcesses(int count, const std::function<void(int)>& work) {
  std::vector<pid_t> children;
  for (int p = 0; p < count; ++p) {
    const pid_t child = ::fork();
    if (child < 0) {
      ADD_FAILURE() << "fork failed";
      break;
    }
    if (child == 0) {
      int code = 0;
      try {
        work(p);
      } catch (...) {
        code = 3;
      }
      ::_exit(code);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
}

}  // namespace plat::test
