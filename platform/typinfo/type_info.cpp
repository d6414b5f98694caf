/*
 * Implements two runtime parts of type infos: renamed copies of a base type, and conversions
 * between enumeration values or set bit masks and their names. NamedTypeInfo keeps each renamed
 * copy in a process-wide registry behind a mutex, so describers running on different threads get
 * one handle per (base, name). The set conversions read element names from the set's element type,
 * bit i standing for value i.
 */
#include "platform/typinfo/type_info.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/rtl/exception.h"
#include "platform/rtl/strutils.h"
#include "platform/rtl/text_compare.h"

namespace plat {

namespace {

// Type infos made by NamedTypeInfo, one per (base, name); never freed, as handles to them are kept
// in class tables until the end of the program.
struct NamedTypeRegistry {
  std::mutex mutex;
  std::map<std::pair<PTypeInfo, std::string>, std::unique_ptr<TTypeInfo>, std::less<>> infos;
};

NamedTypeRegistry& Registry() {
  // The registry is never deleted, so its handles stay valid even while static objects are
  // destroyed at exit.
  static auto* registry = new NamedTypeRegistry();
  return *registry;
}

[[noreturn]] void RaiseNotASet(PTypeInfo type) {
  throw EPropertyError("Invalid property type: " + (type != nullptr ? type->Name() : "nil"));
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view TrimView(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

PTypeInfo NamedTypeInfo(PTypeInfo base, std::string_view name) {
  if (name.empty() || name == base->Name()) return base;
  NamedTypeRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  auto key = std::make_pair(base, std::string(name));
  auto it = registry.infos.find(key);
  if (it == registry.infos.end()) {
    // The copy keeps every field of base except the name, so a Byte renamed TFontCharset still has
    // the range 0..255.
    TTypeInfo::Data data = base->GetData();
    data.name = key.second;
    it = registry.infos.emplace(std::move(key), std::make_unique<TTypeInfo>(std::move(data))).first;
  }
  return it->second.get();
}

std::string GetEnumName(PTypeInfo type, int64_t value) {
  if (type == nullptr) return {};
  switch (type->Kind()) {
    case tkEnumeration: {
      auto names = type->EnumNames();
      // For Boolean, -1 and 2 both give an empty string.
      if (value < 0 || static_cast<uint64_t>(value) >= names.size()) return {};
      return std::string(names[static_cast<size_t>(value)]);
    }
    case tkInteger:
    case tkInt64:
      return std::to_string(value);
    default:
      return {};
  }
}

int GetEnumValue(PTypeInfo type, std::string_view name) {
  if (type == nullptr || type->Kind() != tkEnumeration) return -1;
  auto names = type->EnumNames();
  for (size_t i = 0; i < names.size(); ++i) {
    if (SameText(names[i], name)) return static_cast<int>(i);
  }
  return -1;
}

std::string SetToString(PTypeInfo type, int64_t value, bool brackets) {
  if (type == nullptr || type->Kind() != tkSet) RaiseNotASet(type);
  auto names = type->CompType()->EnumNames();
  std::string result;
  for (size_t i = 0; i < names.size(); ++i) {
    // Bits above the name count are ignored: mask 0b101 over (fsBold,fsItalic,fsUnderline) gives
    // "fsBold,fsUnderline".
    if ((static_cast<uint64_t>(value) >> i & 1u) == 0) continue;
    if (!result.empty()) result += ',';
    result += names[i];
  }
  return brackets ? "[" + result + "]" : result;
}

int64_t StringToSet(PTypeInfo type, std::string_view text) {
  if (type == nullptr || type->Kind() != tkSet) RaiseNotASet(type);
  PTypeInfo element = type->CompType();
  text = TrimView(text);
  // Blanks are trimmed first, then at most one bracket is removed at each end, so " [a, b] "
  // parses.
  if (!text.empty() && text.front() == '[') text.remove_prefix(1);
  if (!text.empty() && text.back() == ']') text.remove_suffix(1);
  uint64_t bits = 0;
  while (!text.empty()) {
    const size_t comma = text.find(',');
    std::string_view name = TrimView(text.substr(0, comma));
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    // Empty items from doubled or trailing commas are skipped, so "a,,b," equals "a,b".
    if (name.empty()) continue;
    const int value = GetEnumValue(element, name);
    if (value < 0) throw EPropertyError("Invalid property element: " + PrintableText(name));
    // Element value v sets bit v, the inverse of SetToString. A repeated name leaves the mask
    // unchanged.
    bits |= uint64_t{1} << value;
  }
  return static_cast<int64_t>(bits);
}

}  // namespace plat
