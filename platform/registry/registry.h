// TRegistry: access to the registry's keys and values, one root at a time.
//
// Open a key (OpenKey), then read and write its values by name. Each write is stored at once, as
// one change of the root's file (see store_file.h): another process, or another TRegistry, sees it
// on its next read. Reads are typed: reading a missing value, or a value of another type than the
// one asked for, raises ERegistryException naming the value and the key.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/reg_hive.h"
#include "platform/registry/root_keys.h"

namespace plat {

class TRegistry {
 public:
  // Root HKEY_CURRENT_USER, no key open.
  TRegistry() = default;
  explicit TRegistry(HKEY root) { SetRootKey(root); }

  HKEY RootKey() const noexcept { return root_; }
  // Closes the open key; raises ERegistryException for a value that is no root key.
  void SetRootKey(HKEY root);

  // The open key's path below the root ("" for the root key itself); empty too when no key is
  // open.
  const std::string& CurrentPath() const noexcept { return path_; }
  bool HasCurrentKey() const noexcept { return open_; }

  // Opens key: a path from the root when it starts with "\" or no key is open, else from the open
  // key; "" opens the root key or keeps the open one. A missing key is created (with its missing
  // parents) when can_create is true; otherwise the result is false and the open key stays.
  // Raises ERegistryException for an invalid path or a store that cannot be read or written.
  bool OpenKey(std::string_view key, bool can_create);
  void CloseKey() noexcept;
  // Whether key (a path as for OpenKey) exists.
  bool KeyExists(std::string_view key) const;
  // Deletes key with its sub-keys; false when it did not exist.
  bool DeleteKey(std::string_view key);

  // The open key's sub-key names and value names (raises ERegistryException without an open key,
  // as every operation below does).
  std::vector<std::string> GetKeyNames() const;
  std::vector<std::string> GetValueNames() const;

  bool ValueExists(std::string_view name) const;
  // rdUnknown for a missing value.
  TRegDataType GetDataType(std::string_view name) const;
  bool DeleteValue(std::string_view name);

  std::string ReadString(std::string_view name) const;
  int32_t ReadInteger(std::string_view name) const;
  int64_t ReadInt64(std::string_view name) const;
  std::string ReadBinaryData(std::string_view name) const;

  // Stores the value under name in the open key (recreating the key if another process removed
  // it). Raises ERegistryException for a name with a control character or a store that cannot be
  // written; the store then holds what it held before.
  void WriteString(std::string_view name, std::string_view value);
  void WriteInteger(std::string_view name, int32_t value);
  void WriteInt64(std::string_view name, int64_t value);
  void WriteBinaryData(std::string_view name, std::string_view data);
  // Stores every value of values (their names checked as above) under key, a path as for OpenKey
  // (created with its missing parents), as one change of the root's file: another process, a kill
  // or an error finds all of them stored or none. Needs no open key and leaves it as it is.
  void WriteValues(std::string_view key, const std::vector<TRegValue>& values);

 private:
  // The full path of key below the root, as OpenKey reads it.
  std::string Resolve(std::string_view key) const;
  void RequireOpenKey() const;
  TRegValue ReadTyped(std::string_view name, TRegDataType type) const;
  void Write(TRegValue value);

  HKEY root_ = HKEY_CURRENT_USER;
  std::string path_;
  bool open_ = false;
};

}  // namespace plat
