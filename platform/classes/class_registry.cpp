/*
 * Keeps one process-wide map from upper-cased class name to class, guarded by a shared mutex.
 * RegisterClass and UnRegisterClass take the lock exclusively, while GetClass takes it shared, so
 * look-ups can run side by side. FindClass wraps GetClass and turns a null result into
 * EClassNotFound.
 */
#include "platform/classes/class_registry.h"

#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/rtl/exception.h"
#include "platform/rtl/strutils.h"
#include "platform/rtl/text_compare.h"

namespace plat {

namespace {

// Classes by ASCII-upper-cased name.
struct Registry {
  std::shared_mutex mutex;
  std::unordered_map<std::string, TClass> classes;
};

Registry& GetRegistry() {
  // A function-local static is built on first use, so a unit's start-up function can register
  // classes whatever order static objects are initialised in.
  static Registry registry;
  return registry;
}

}  // namespace

void RegisterClass(TClass cls) {
  if (cls == nullptr) return;
  Registry& registry = GetRegistry();
  std::unique_lock lock(registry.mutex);
  // Collect what is missing first, so that a clash anywhere in the chain registers nothing.
  std::vector<std::pair<std::string, TClass>> missing;
  // The walk stops at the first ancestor already present under its own name, or at TObject, which
  // is never added.
  for (TClass c = cls; c != nullptr && c != TObject::StaticClass(); c = c->Parent()) {
    std::string key = UpperCase(c->Name());
    auto it = registry.classes.find(key);
    if (it != registry.classes.end()) {
      // Throwing here leaves the map untouched, because entries in missing are only added after
      // the walk completes.
      if (it->second != c) throw EFilerError("A class named " + c->Name() + " already exists");
      break;
    }
    missing.emplace_back(std::move(key), c);
  }
  for (auto& [key, c] : missing) registry.classes.emplace(std::move(key), c);
}

void RegisterClasses(std::initializer_list<TClass> classes) {
  for (TClass cls : classes) RegisterClass(cls);
}

void UnRegisterClass(TClass cls) {
  if (cls == nullptr) return;
  Registry& registry = GetRegistry();
  std::unique_lock lock(registry.mutex);
  auto it = registry.classes.find(UpperCase(cls->Name()));
  // The entry is erased only when it maps to this very class, so unregistering a class whose name
  // another class holds leaves that other class in place.
  if (it != registry.classes.end() && it->second == cls) registry.classes.erase(it);
}

TClass GetClass(std::string_view name) {
  const std::string key = UpperCase(name);
  Registry& registry = GetRegistry();
  // The key is built before the lock is taken, so the shared lock covers only the lookup.
  std::shared_lock lock(registry.mutex);
  auto it = registry.classes.find(key);
  return it == registry.classes.end() ? nullptr : it->second;
}

TClass FindClass(std::string_view name) {
  TClass cls = GetClass(name);
  if (cls == nullptr) throw EClassNotFound("Class " + PrintableText(name) + " not found");
  return cls;
}

}  // namespace plat
