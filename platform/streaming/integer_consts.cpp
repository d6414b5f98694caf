/*
 * Maps a type name, compared with CompareText, to a pair of converter functions between
 * identifiers and integers. The map lives in a function-local static behind a mutex. Registering a
 * name again replaces both converters. Lookups copy the pair out under the lock and call the
 * converter after the lock is released. They return nullopt when the type is missing or lacks a
 * converter for that direction.
 */
#include "platform/streaming/integer_consts.h"

#include <map>
#include <mutex>

#include "platform/rtl/text_compare.h"

namespace plat {
namespace {

struct LessText {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return CompareText(a, b) < 0; }
};

struct Converters {
  TIdentToInt ident_to_int = nullptr;
  TIntToIdent int_to_ident = nullptr;
};

struct Registry {
  std::mutex mutex;
  std::map<std::string, Converters, LessText> types;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

Converters Find(std::string_view type_name) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  auto found = registry.types.find(type_name);
  // Returns a copy, so callers use the function pointers without holding the lock.
  return found == registry.types.end() ? Converters{} : found->second;
}

}  // namespace

void RegisterIntegerConsts(std::string_view type_name, TIdentToInt ident_to_int,
                           TIntToIdent int_to_ident) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  auto found = registry.types.find(type_name);
  if (found == registry.types.end()) {
    registry.types.emplace(std::string(type_name), Converters{ident_to_int, int_to_ident});
  } else {
    found->second = Converters{ident_to_int, int_to_ident};
  }
}

std::optional<int64_t> IdentToInt(std::string_view type_name, std::string_view ident) {
  const Converters converters = Find(type_name);
  // A type registered with a null converter behaves as unregistered in that direction.
  if (converters.ident_to_int == nullptr) return std::nullopt;
  return converters.ident_to_int(ident);
}

std::optional<std::string> IntToIdent(std::string_view type_name, int64_t value) {
  const Converters converters = Find(type_name);
  if (converters.int_to_ident == nullptr) return std::nullopt;
  return converters.int_to_ident(value);
}

}  // namespace plat
