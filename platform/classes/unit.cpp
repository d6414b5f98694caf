#include "platform/classes/unit.h"

#include "platform/classes/class_registry.h"
#include "platform/classes/component.h"

namespace plat {

void InitializeClassesUnit() {
  // Streams name component classes only; of those this layer has just the base. Registering it
  // also registers TPersistent, its ancestor.
  RegisterClass(TComponent::StaticClass());
}

}  // namespace plat
