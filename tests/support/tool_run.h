// Whole files and the run of a command through the shell, for the tests of the command-line tools.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace plat::test {

// The bytes of the file at path; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Replaces the file at path by content.
inline void WriteFile(const std::filesystem::path& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

struct CommandRun {
  int exit_code = -1;  // -1 when the command could not start or did not exit normally
  std::string out;     // what it wrote to its standard output
};

// Runs command through the shell (redirections in it apply) and collects its standard output.
inline CommandRun RunCommand(const std::string& command) {
  CommandRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

struct ToolRun {
  int exit_code = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs program with args (through the shell), its standard error caught in a file "stderr.txt" of
// folder dir.
inline ToolRun RunProgram(const std::string& program, const std::string& args,
                          const std::filesystem::path& dir) {
  const std::filesystem::path err = dir / "stderr.txt";
  const CommandRun run = RunCommand(program + " " + args + " 2>" + err.string());
  return ToolRun{run.exit_code, run.out, ReadFile(err)};
}

}  // namespace plat::test
