/*
 * Reads a component's form resources into one instance, one resource per class level, from the
 * oldest level below root_ancestor down to the instance's own class. All levels share one
 * TLoadedComponents, so reading flags are cleared and Loaded hooks run only after every level has
 * been read. A single level can also be read on its own, leaving its Loaded handling to the
 * reader.
 */
#include "platform/streaming/form_reading.h"

#include <vector>

#include "platform/classes/streams.h"
#include "platform/rtl/exception.h"
#include "platform/streaming/form_resource.h"
#include "platform/streaming/reader.h"

namespace plat {
namespace {

// A read-only stream over bytes it does not own (a registered form resource).
class TBytesStream : public TCustomMemoryStream {
 public:
  explicit TBytesStream(std::string_view bytes) {
    SetPointer(const_cast<char*>(bytes.data()), static_cast<int64_t>(bytes.size()));
  }
  // Write accepts no bytes, so the borrowed resource bytes are only ever read.
  int64_t Write(const void* buffer, int64_t count) override { return 0; }
};

// Reads one level; with shared set, its Loaded hooks are left to the holder of shared.
bool ReadLevel(std::string_view resource_name, TComponent* instance, TLoadedComponents* shared) {
  const std::string_view bytes = FindFormResource(resource_name);
  // A class level without a registered resource is skipped rather than raising.
  if (bytes.empty()) return false;
  TBytesStream stream(bytes);
  TReader reader(stream);
  reader.ShareLoadedList(shared);
  reader.ReadRootComponent(instance);
  return true;
}

}  // namespace

bool ReadComponentRes(std::string_view resource_name, TComponent* instance) {
  return ReadLevel(resource_name, instance, nullptr);
}

bool InitInheritedComponent(TComponent* instance, TClass root_ancestor) {
  std::vector<TClass> levels;
  // The walk stops before root_ancestor and TComponent, so neither is looked up as a resource.
  for (TClass cls = instance->ClassType();
       cls != nullptr && cls != root_ancestor && cls != TComponent::StaticClass();
       cls = cls->Parent()) {
    levels.push_back(cls);
  }
  TLoadedComponents loaded;
  bool found = false;
  try {
    // Iterating in reverse reads ancestor levels first, so each descendant level's values are
    // applied after them.
    for (auto it = levels.rbegin(); it != levels.rend(); ++it) {
      // ReadLevel is placed before || found, so every level is read even after an earlier one
      // succeeded.
      found = ReadLevel((*it)->Name(), instance, &loaded) || found;
    }
    const std::vector<TComponent*> components = loaded.Items();
    // All reading flags are cleared before any Loaded call, so each Loaded hook sees its peers
    // already out of the reading state.
    for (TComponent* component : components) component->SetReading(false);
    for (TComponent* component : components) component->Loaded();
  } catch (...) {
    // On failure the flags are cleared without calling Loaded, then the exception is rethrown.
    for (TComponent* component : loaded.Items()) {
      component->SetReading(false);
      component->SetLoading(false);
    }
    throw;
  }
  return found;
}

TComponent* CreateComponentFromResources(TClass cls, TComponent* owner) {
  Owned<TComponent> component(CastTo<TComponent>(cls->Create(owner)));
  // Raises when no class level between cls and TComponent had a resource; the instance is still
  // held by Owned at that point.
  if (!InitInheritedComponent(component.get(), TComponent::StaticClass())) {
    throw EResNotFound("Resource " + cls->Name() + " not found");
  }
  return component.release();
}

}  // namespace plat
