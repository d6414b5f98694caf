// Where the registry's roots are kept. Each root is one file named after it with ".reg" appended
// ("HKEY_CURRENT_USER.reg"), in a folder named after the program:
//   - the current user's root in $XDG_CONFIG_HOME/<program>/ (with ~/.config when XDG_CONFIG_HOME
//     is unset, empty or not an absolute path);
//   - the five machine-wide roots in $QL_REGISTRY_MACHINE_DIR/<program>/, or /etc/xdg/<program>/
//     when that variable is unset or empty.
// Beside each file live "<file>.lock" (the lock that serialises writers, there while one writes),
// "<file>.new" (the next version while it is written) and "<file>.damaged-<time>" (a file that
// could not be read, kept).
#pragma once

#include <string>

#include "platform/registry/root_keys.h"

namespace plat {

inline constexpr const char* kMachineRegistryDirVariable = "QL_REGISTRY_MACHINE_DIR";

// The program's name: the file name of the running executable unless set below.
std::string RegistryProgramName();
// Sets the folder name used for every root; empty restores the executable's name. Raises
// ERegistryException for a name that is ".", ".." or holds a "/" or a control character.
void SetRegistryProgramName(const std::string& name);

// The folder of root's file and the file itself, read from the environment on each call.
std::string RegistryFolder(HKEY root);
std::string RegistryFileName(HKEY root);

}  // namespace plat
