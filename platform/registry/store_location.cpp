/*
 * Works out where each registry root's file lives from the environment and the program name,
 * recomputing on every call so that a changed variable or name takes effect at once.
 * RegistryFileName appends the root's name to RegistryFolder. RegistryFolder picks a machine-wide
 * or per-user base and adds RegistryProgramName. The name given to SetRegistryProgramName is
 * shared between threads under a mutex.
 */
#include "platform/registry/store_location.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "platform/registry/registry_error.h"

namespace plat {

namespace {

std::mutex name_mutex;
std::string program_name;  // guarded by name_mutex; empty: the executable's name

std::string ExecutableName() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // When the link cannot be read, the short invocation name is used instead: the last path part of
  // argv[0].
  if (!ec && !exe.filename().empty()) return exe.filename().string();
  return program_invocation_short_name;
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

std::string HomeFolder() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  // With HOME unset or empty, the password entry of the real user id supplies the folder.
  if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) {
    return pw->pw_dir;
  }
  throw ERegistryException("Cannot find the user's home folder for the registry");
}

}  // namespace

std::string RegistryProgramName() {
  std::lock_guard lock(name_mutex);
  return program_name.empty() ? ExecutableName() : program_name;
}

void SetRegistryProgramName(const std::string& name) {
  bool bad = name == "." || name == ".." || name.find('/') != std::string::npos;
  // Reading through unsigned char keeps bytes 0x80 and up, as in UTF-8 names, from counting as
  // control characters.
  for (unsigned char c : name) bad = bad || c < 0x20;
  if (bad) throw ERegistryException("Invalid program name for the registry: \"" + name + "\"");
  std::lock_guard lock(name_mutex);
  program_name = name;
}

std::string RegistryFolder(HKEY root) {
  std::string base;
  if (IsMachineWideRoot(root)) {
    base = Env(kMachineRegistryDirVariable);
    if (base.empty()) base = "/etc/xdg";
  } else {
    base = Env("XDG_CONFIG_HOME");
    if (base.empty() || base.front() != '/') base = HomeFolder() + "/.config";
  }
  return base + "/" + RegistryProgramName();
}

std::string RegistryFileName(HKEY root) {
  return RegistryFolder(root) + "/" + std::string(RootKeyName(root)) + ".reg";
}

}  // namespace plat
