/*
 * Holds a registry hive in memory. Keys live in a map indexed by the full path with ASCII letters
 * lowered, and the root has the index "". Each key keeps the path spelling it was first created
 * with, plus a list of values matched case-insensitively by SameText. CreateKey also creates every
 * missing ancestor. DeleteKey removes a key with all its descendants, and SubKeyNames returns only
 * direct children. The check functions report bad names by throwing ERegistryException.
 */
#include "platform/registry/reg_hive.h"

#include "platform/registry/registry_error.h"
#include "platform/rtl/text_compare.h"

namespace plat {

namespace {

// Bytes below 0x20 and DEL (0x7F) count as control bytes.
bool HasControlByte(std::string_view s) {
  for (unsigned char c : s) {
    if (c < 0x20 || c == 0x7F) return true;
  }
  return false;
}

}  // namespace

// Only ASCII A–Z are lowered, byte by byte, so "Soft\Key" gives "soft\key" and the length never
// changes.
std::string FoldRegName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

// The empty path names the root and is valid. Otherwise every name between backslashes must be
// non-empty, so "\a", "a\\b" and "a\" all throw.
void CheckKeyPath(std::string_view path) {
  if (path.empty()) return;
  if (HasControlByte(path)) {
    throw ERegistryException("Invalid registry key \"" + std::string(path) +
                             "\": control character in the name");
  }
  size_t start = 0;
  while (true) {
    size_t end = path.find('\\', start);
    // For "a\", the second pass has start 2 equal to the size and no further backslash, so the
    // trailing empty name is caught here.
    if (end == start || (end == std::string_view::npos && start == path.size())) {
      throw ERegistryException("Invalid registry key \"" + std::string(path) +
                               "\": empty key name");
    }
    if (end == std::string_view::npos) return;
    start = end + 1;
  }
}

void CheckValueName(std::string_view name) {
  if (HasControlByte(name)) {
    throw ERegistryException("Invalid registry value name \"" + std::string(name) +
                             "\": control character in the name");
  }
}

const TRegValue* TRegKey::FindValue(std::string_view name) const noexcept {
  for (const TRegValue& v : values) {
    if (SameText(v.name, name)) return &v;
  }
  return nullptr;
}

// Replacing keeps the stored name's spelling: setting "COLOR" over "Color" leaves the name
// "Color". New values are appended.
void TRegKey::SetValue(TRegValue value) {
  for (TRegValue& v : values) {
    if (SameText(v.name, value.name)) {
      value.name = v.name;
      v = std::move(value);
      return;
    }
  }
  values.push_back(std::move(value));
}

// Removes only the first match and returns false when there is none.
bool TRegKey::DeleteValue(std::string_view name) {
  for (auto it = values.begin(); it != values.end(); ++it) {
    if (SameText(it->name, name)) {
      values.erase(it);
      return true;
    }
  }
  return false;
}

TRegHive::TRegHive() {
  // The root key exists from construction on.
  keys_.emplace("", TRegKey{});
}

TRegKey* TRegHive::FindKey(std::string_view path) {
  auto it = keys_.find(FoldRegName(path));
  return it == keys_.end() ? nullptr : &it->second;
}

const TRegKey* TRegHive::FindKey(std::string_view path) const {
  auto it = keys_.find(FoldRegName(path));
  return it == keys_.end() ? nullptr : &it->second;
}

// Walks each prefix in turn: "A\B" ensures "a" with path "A", then "a\b" with path "A\B". Keys
// that already exist keep their spelling, and an empty path returns the root.
TRegKey& TRegHive::CreateKey(std::string_view path) {
  CheckKeyPath(path);
  TRegKey* key = &keys_[""];
  size_t pos = 0;
  while (pos < path.size()) {
    size_t end = path.find('\\', pos);
    if (end == std::string_view::npos) end = path.size();
    std::string_view prefix = path.substr(0, end);
    auto [it, inserted] = keys_.try_emplace(FoldRegName(prefix));
    if (inserted) it->second.path = std::string(prefix);
    key = &it->second;
    pos = end + 1;
  }
  return *key;
}

bool TRegHive::DeleteKey(std::string_view path) {
  std::string folded = FoldRegName(path);
  auto it = keys_.find(folded);
  if (it == keys_.end()) return false;
  // Deleting the root empties the hive but re-creates an empty root, so the root is never missing.
  if (folded.empty()) {
    keys_.clear();
    keys_.emplace("", TRegKey{});
    return true;
  }
  // The trailing backslash keeps sibling keys such as "ab" when deleting "a".
  std::string prefix = folded + '\\';
  keys_.erase(it);
  std::erase_if(keys_, [&](const auto& entry) { return entry.first.starts_with(prefix); });
  return true;
}

std::vector<std::string> TRegHive::SubKeyNames(std::string_view path) const {
  std::string prefix = FoldRegName(path);
  if (!prefix.empty()) prefix += '\\';
  std::vector<std::string> names;
  for (const auto& [folded, key] : keys_) {
    // This skips the key itself and unrelated keys. For the root the prefix is "", so only the
    // root entry "" is skipped.
    if (folded.size() <= prefix.size() || folded.compare(0, prefix.size(), prefix) != 0) continue;
    // Grandchildren are skipped. For path "A", "a\b" yields "B" cut from its stored path "A\B",
    // and the cut is valid because folding keeps lengths.
    if (folded.find('\\', prefix.size()) != std::string::npos) continue;
    names.push_back(key.path.substr(prefix.size()));
  }
  return names;
}

}  // namespace plat
