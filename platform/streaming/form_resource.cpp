/*
 * Keeps one process-wide map from class name to a private copy of that class's stream bytes. The
 * map is guarded by a mutex and ordered by CompareText, so lookups ignore the case of the name.
 * Registering the same name again overwrites the stored string in place. Lookups return views into
 * the stored strings, so no bytes are copied out.
 */
#include "platform/streaming/form_resource.h"

#include <map>
#include <mutex>
#include <string>

#include "platform/rtl/text_compare.h"

namespace plat {
namespace {

// Transparent so that find can take a string_view directly, without building a std::string key
// first.
struct LessText {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return CompareText(a, b) < 0; }
};

struct Registry {
  std::mutex mutex;
  // Nodes of a map never move, so views into the stored strings stay valid until replaced.
  std::map<std::string, std::string, LessText> streams;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

void RegisterFormResource(std::string_view class_name, std::string_view bytes) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  auto found = registry.streams.find(class_name);
  if (found != registry.streams.end()) {
    // Overwriting keeps the key spelling of the first registration. Views returned earlier for
    // this name no longer point at valid bytes.
    found->second.assign(bytes);
  } else {
    registry.streams.emplace(std::string(class_name), std::string(bytes));
  }
}

std::string_view FindFormResource(std::string_view class_name) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  auto found = registry.streams.find(class_name);
  return found == registry.streams.end() ? std::string_view() : std::string_view(found->second);
}

}  // namespace plat
