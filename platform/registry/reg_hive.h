// The content of one registry root in memory: its keys, each with its named, typed values. Key
// paths are relative to the root ("" is the root key itself, "Software\Vendor" a sub-key); key
// and value names compare with ASCII letters folded, as the registry does.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

enum TRegDataType : uint8_t { rdUnknown, rdString, rdInteger, rdInt64, rdBinary };

struct TRegValue {
  std::string name;  // "" is the key's default value
  TRegDataType type = rdUnknown;
  std::string bytes;   // rdString: the text's bytes; rdBinary: the data
  int64_t number = 0;  // rdInteger (within int32_t) and rdInt64
  bool operator==(const TRegValue&) const = default;
};

struct TRegKey {
  std::string path;               // as first created: "" or "A\B"
  std::vector<TRegValue> values;  // in the order they were first written
  bool operator==(const TRegKey&) const = default;

  const TRegValue* FindValue(std::string_view name) const noexcept;
  // Replaces the value of the same name in place, or appends it.
  void SetValue(TRegValue value);
  bool DeleteValue(std::string_view name);
};

// Raises ERegistryException unless path is a valid key path: names separated by single
// backslashes, none empty, no control characters. "" (the root key) is valid.
void CheckKeyPath(std::string_view path);
// Raises ERegistryException when a value name holds a control character (a line break could not
// be stored in a key's line).
void CheckValueName(std::string_view name);

class TRegHive {
 public:
  TRegHive();  // holds the root key only

  TRegKey* FindKey(std::string_view path);
  const TRegKey* FindKey(std::string_view path) const;
  // The key at path, created with its missing parents; path must pass CheckKeyPath.
  TRegKey& CreateKey(std::string_view path);
  // Deletes the key with all its sub-keys; the root key itself only loses its values and
  // sub-keys. False when there was no such key.
  bool DeleteKey(std::string_view path);
  // Names of the direct sub-keys of path, in folded order.
  std::vector<std::string> SubKeyNames(std::string_view path) const;

  // Every key, root first, parents before their sub-keys.
  const std::map<std::string, TRegKey>& Keys() const noexcept { return keys_; }
  bool operator==(const TRegHive&) const = default;

 private:
  std::map<std::string, TRegKey> keys_;  // by folded path
};

// The path with ASCII letters in lower case: the key under which paths compare equal.
std::string FoldRegName(std::string_view name);

}  // namespace plat
