// The engine's own texts, kept as resource strings of the program so that they are translated like
// any other resource string.
#pragma once

#include <cstdint>

namespace ql {

enum TEngineResId : uint16_t {
  SStringIdentNotFound = 65100,  // "String identifier \"%s\" not found!"
};

// Adds the engine's texts to the program's string table (called by the engine's start-up).
void RegisterEngineStrings();

}  // namespace ql
