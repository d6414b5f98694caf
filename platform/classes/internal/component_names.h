// The index behind TComponent::FindComponent: the owned components by name, ASCII case ignored,
// in one flat open-addressing table (linear probing, at most half full), so that a look-up is one
// hash of the name and, mostly, one name comparison in a slot array that stays in cache.
// Internal to TComponent; callers use FindComponent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace plat {
class TComponent;
}

namespace plat::internal {

class ComponentNames {
 public:
  // The component whose Name equals name ignoring ASCII case; null when none or name is empty.
  TComponent* Find(std::string_view name) const noexcept;
  // Adds component under its current Name, unless the name is empty or another component already
  // holds it (the first holder stays, as with a map's emplace).
  void Add(TComponent* component);
  // Removes component when it is the holder of name (its Name while it was indexed); otherwise
  // nothing changes.
  void Remove(std::string_view name, const TComponent* component) noexcept;

 private:
  struct Slot {
    TComponent* component = nullptr;  // null: the slot is free
    uint64_t hash = 0;
  };

  // Equal for names that are equal ignoring ASCII case.
  static uint64_t Hash(std::string_view name) noexcept;
  size_t Mask() const noexcept { return slots_.size() - 1; }
  void Grow();

  std::vector<Slot> slots_;  // empty or a power of two in size
  size_t count_ = 0;
};

}  // namespace plat::internal
