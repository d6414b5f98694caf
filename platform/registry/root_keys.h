// The registry's root keys. Each root is kept in a file of its own (see store_location.h); the
// current user's root belongs to the user, the other five are machine-wide.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace plat {

// A root key handle, with the registry's own values.
enum HKEY : uint32_t {
  HKEY_CLASSES_ROOT = 0x80000000u,
  HKEY_CURRENT_USER = 0x80000001u,
  HKEY_LOCAL_MACHINE = 0x80000002u,
  HKEY_USERS = 0x80000003u,
  HKEY_CURRENT_CONFIG = 0x80000005u,
  HKEY_DYN_DATA = 0x80000006u,
};

inline constexpr std::array<HKEY, 6> kRootKeys = {HKEY_CURRENT_USER,   HKEY_CLASSES_ROOT,
                                                  HKEY_LOCAL_MACHINE,  HKEY_USERS,
                                                  HKEY_CURRENT_CONFIG, HKEY_DYN_DATA};

// "HKEY_CURRENT_USER" and so on; empty for a value that is no root key.
std::string_view RootKeyName(HKEY root) noexcept;
// The root named exactly name (as written in key lines), or nothing.
std::optional<HKEY> RootKeyFromName(std::string_view name) noexcept;
// True for every root except the current user's.
bool IsMachineWideRoot(HKEY root) noexcept;

}  // namespace plat
