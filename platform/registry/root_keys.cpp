/*
 * Maps the six root handles to their names and back, and tells the current user's root apart from
 * the machine-wide ones.
 */
#include "platform/registry/root_keys.h"

namespace plat {

std::string_view RootKeyName(HKEY root) noexcept {
  switch (root) {
    case HKEY_CLASSES_ROOT:
      return "HKEY_CLASSES_ROOT";
    case HKEY_CURRENT_USER:
      return "HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE:
      return "HKEY_LOCAL_MACHINE";
    case HKEY_USERS:
      return "HKEY_USERS";
    case HKEY_CURRENT_CONFIG:
      return "HKEY_CURRENT_CONFIG";
    case HKEY_DYN_DATA:
      return "HKEY_DYN_DATA";
  }
  return {};
}

std::optional<HKEY> RootKeyFromName(std::string_view name) noexcept {
  for (HKEY root : kRootKeys) {
    if (RootKeyName(root) == name) return root;
  }
  return std::nullopt;
}

// Any value other than HKEY_CURRENT_USER, even one that is no root key, counts as machine-wide.
bool IsMachineWideRoot(HKEY root) noexcept {
  return root != HKEY_CURRENT_USER;
}

}  // namespace plat
