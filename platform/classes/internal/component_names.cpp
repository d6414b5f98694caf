/*
 * Finds, adds and removes owned components by name, ignoring ASCII case, in a power-of-two slot
 * array probed linearly. Grow doubles the array before it passes half full, so every probe run
 * ends at a free slot.
 */
#include "platform/classes/internal/component_names.h"

#include <cstring>

#include "platform/classes/component.h"
#include "platform/rtl/byte_hash_table.h"
#include "platform/rtl/text_compare.h"

namespace plat::internal {

namespace {

constexpr size_t kMinSlots = 8;

}  // namespace

// Must give equal values for names that SameText finds equal, or Find misses them.
uint64_t ComponentNames::Hash(std::string_view name) noexcept {
  return HashBytesAsciiFolded(name);
}

TComponent* ComponentNames::Find(std::string_view name) const noexcept {
  if (name.empty() || count_ == 0) return nullptr;
  const uint64_t h = Hash(name);
  // The loop always ends: the table is at most half full, so a free slot follows every run.
  for (size_t i = h & Mask();; i = (i + 1) & Mask()) {
    const Slot& slot = slots_[i];
    if (slot.component == nullptr) return nullptr;
    if (slot.hash == h && SameText(slot.component->Name(), name)) return slot.component;
  }
}

void ComponentNames::Add(TComponent* component) {
  const std::string_view name = component->Name();
  if (name.empty()) return;
  // With 8 slots, the fifth Add sees (4 + 1) * 2 = 10 > 8 and doubles to 16. The first Add grows
  // the empty array to 8.
  if ((count_ + 1) * 2 > slots_.size()) Grow();
  const uint64_t h = Hash(name);
  size_t i = h & Mask();
  for (; slots_[i].component != nullptr; i = (i + 1) & Mask()) {
    if (slots_[i].hash == h && SameText(slots_[i].component->Name(), name)) return;
  }
  slots_[i] = {component, h};
  ++count_;
}

void ComponentNames::Remove(std::string_view name, const TComponent* component) noexcept {
  if (name.empty() || count_ == 0) return;
  const uint64_t h = Hash(name);
  size_t i = h & Mask();
  // Matches by pointer, not by name, so a different component under the same name stays.
  for (; slots_[i].component != component; i = (i + 1) & Mask()) {
    if (slots_[i].component == nullptr) return;
  }
  // Backward-shift deletion: pull later members of the probe run into the hole when their home
  // slot does not lie between the hole and where they sit, so no look-up stops early.
  --count_;
  for (size_t j = (i + 1) & Mask();; j = (j + 1) & Mask()) {
    const Slot& next = slots_[j];
    if (next.component == nullptr) break;
    const size_t home = next.hash & Mask();
    // Distances are taken modulo the size. With a hole at 3, an item at 5 with home 2 moves (3 >=
    // 2), and one with home 4 stays (1 < 2).
    if (((j - home) & Mask()) >= ((j - i) & Mask())) {
      slots_[i] = next;
      i = j;
    }
  }
  slots_[i] = {};
}

void ComponentNames::Grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? kMinSlots : old.size() * 2, Slot{});
  for (const Slot& slot : old) {
    if (slot.component == nullptr) continue;
    size_t i = slot.hash & Mask();
    while (slots_[i].component != nullptr) i = (i + 1) & Mask();
    slots_[i] = slot;
  }
}

}  // namespace plat::internal
