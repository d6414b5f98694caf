/*
 * Implements TRegistry over the root files. Every read parses the current file through
 * ReadRootFile, and every change runs as a closure inside UpdateRootFile, so nothing is cached
 * between calls. The object holds only the root, the open key's path and whether a key is open.
 * Resolve turns a caller's key into a full path against that state, the typed readers share
 * ReadTyped, and the single-value writers share Write.
 */
#include "platform/registry/registry.h"

#include "platform/registry/registry_error.h"
#include "platform/registry/store_file.h"

namespace plat {

namespace {

// Names used in type-mismatch messages.
std::string_view TypeName(TRegDataType type) {
  switch (type) {
    case rdString:
      return "string";
    case rdInteger:
      return "32-bit integer";
    case rdInt64:
      return "64-bit integer";
    case rdBinary:
      return "binary";
    case rdUnknown:
      break;
  }
  return "unknown";
}

}  // namespace

void TRegistry::SetRootKey(HKEY root) {
  // RootKeyName is empty for any value outside the six roots, which is how an invalid root is
  // detected.
  if (RootKeyName(root).empty()) {
    throw ERegistryException("Invalid registry root key " + std::to_string(root));
  }
  // Closed first, because the open path belonged to the previous root.
  CloseKey();
  root_ = root;
}

std::string TRegistry::Resolve(std::string_view key) const {
  std::string path;
  // With "Software" open: "Vendor" gives "Software\Vendor", "\Vendor" gives "Vendor", and "" gives
  // "Software".
  if (key.starts_with('\\')) {
    key.remove_prefix(1);
  } else if (open_) {
    path = path_;
  }
  if (!key.empty()) {
    if (!path.empty()) path += '\\';
    path += key;
  }
  // Checking the joined path also catches keys such as "A\\B" or one ending in a backslash.
  CheckKeyPath(path);
  return path;
}

bool TRegistry::OpenKey(std::string_view key, bool can_create) {
  std::string path = Resolve(key);
  // The lookup reads without the lock; FindKey folds case.
  TRegHive hive = ReadRootFile(root_);
  const TRegKey* found = hive.FindKey(path);
  if (found == nullptr) {
    if (!can_create) return false;
    // The file is written only when the key is missing; the hive returned after the change is
    // searched, so found is the key just created.
    TRegHive stored = UpdateRootFile(root_, [&](TRegHive& h) { h.CreateKey(path); });
    found = stored.FindKey(path);
    // The stored path is kept rather than the caller's spelling: opening "software" where
    // "Software" exists makes CurrentPath "Software".
    path = found->path;
  } else {
    path = found->path;
  }
  path_ = path;
  open_ = true;
  return true;
}

void TRegistry::CloseKey() noexcept {
  path_.clear();
  open_ = false;
}

bool TRegistry::KeyExists(std::string_view key) const {
  std::string path = Resolve(key);
  return ReadRootFile(root_).FindKey(path) != nullptr;
}

bool TRegistry::DeleteKey(std::string_view key) {
  std::string path = Resolve(key);
  bool deleted = false;
  UpdateRootFile(root_, [&](TRegHive& h) { deleted = h.DeleteKey(path); });
  return deleted;
}

void TRegistry::RequireOpenKey() const {
  if (!open_) throw ERegistryException("No registry key is open");
}

std::vector<std::string> TRegistry::GetKeyNames() const {
  RequireOpenKey();
  return ReadRootFile(root_).SubKeyNames(path_);
}

std::vector<std::string> TRegistry::GetValueNames() const {
  RequireOpenKey();
  std::vector<std::string> names;
  TRegHive hive = ReadRootFile(root_);
  // Another process may have deleted the open key; the result is then empty rather than an error.
  if (const TRegKey* key = hive.FindKey(path_)) {
    for (const TRegValue& v : key->values) names.push_back(v.name);
  }
  return names;
}

TRegDataType TRegistry::GetDataType(std::string_view name) const {
  RequireOpenKey();
  TRegHive hive = ReadRootFile(root_);
  const TRegKey* key = hive.FindKey(path_);
  const TRegValue* value = key == nullptr ? nullptr : key->FindValue(name);
  return value == nullptr ? rdUnknown : value->type;
}

bool TRegistry::ValueExists(std::string_view name) const {
  return GetDataType(name) != rdUnknown;
}

bool TRegistry::DeleteValue(std::string_view name) {
  RequireOpenKey();
  bool deleted = false;
  UpdateRootFile(root_, [&](TRegHive& h) {
    if (TRegKey* key = h.FindKey(path_)) deleted = key->DeleteValue(name);
  });
  return deleted;
}

TRegValue TRegistry::ReadTyped(std::string_view name, TRegDataType type) const {
  RequireOpenKey();
  TRegHive hive = ReadRootFile(root_);
  const TRegKey* key = hive.FindKey(path_);
  const TRegValue* value = key == nullptr ? nullptr : key->FindValue(name);
  // Reads, for example, "Count" in "HKEY_CURRENT_USER\Software".
  std::string where = "\"" + std::string(name) + "\" in \"" + std::string(RootKeyName(root_)) +
                      (path_.empty() ? "" : "\\") + path_ + "\"";
  if (value == nullptr) throw ERegistryException("Registry value " + where + " does not exist");
  if (value->type != type) {
    throw ERegistryException("Registry value " + where + " is of type " +
                             std::string(TypeName(value->type)) + ", not " +
                             std::string(TypeName(type)));
  }
  return *value;
}

std::string TRegistry::ReadString(std::string_view name) const {
  return ReadTyped(name, rdString).bytes;
}

int32_t TRegistry::ReadInteger(std::string_view name) const {
  // The narrowing keeps the value, since rdInteger numbers stay within int32_t.
  return static_cast<int32_t>(ReadTyped(name, rdInteger).number);
}

int64_t TRegistry::ReadInt64(std::string_view name) const {
  return ReadTyped(name, rdInt64).number;
}

std::string TRegistry::ReadBinaryData(std::string_view name) const {
  return ReadTyped(name, rdBinary).bytes;
}

void TRegistry::Write(TRegValue value) {
  RequireOpenKey();
  // The name is checked before the update starts, so a bad name leaves the file untouched.
  CheckValueName(value.name);
  // CreateKey reinstates the open key if another process removed it since OpenKey.
  UpdateRootFile(root_, [&](TRegHive& h) { h.CreateKey(path_).SetValue(value); });
}

void TRegistry::WriteValues(std::string_view key, const std::vector<TRegValue>& values) {
  const std::string path = Resolve(key);
  // All names are checked before the update, so one bad name stores none of the values.
  for (const TRegValue& value : values) CheckValueName(value.name);
  UpdateRootFile(root_, [&](TRegHive& h) {
    TRegKey& stored = h.CreateKey(path);
    for (const TRegValue& value : values) stored.SetValue(value);
  });
}

void TRegistry::WriteString(std::string_view name, std::string_view value) {
  // The number field is unused for strings and binary data and is set to 0.
  Write({std::string(name), rdString, std::string(value), 0});
}

void TRegistry::WriteInteger(std::string_view name, int32_t value) {
  Write({std::string(name), rdInteger, {}, value});
}

void TRegistry::WriteInt64(std::string_view name, int64_t value) {
  Write({std::string(name), rdInt64, {}, value});
}

void TRegistry::WriteBinaryData(std::string_view name, std::string_view data) {
  Write({std::string(name), rdBinary, std::string(data), 0});
}

}  // namespace plat
