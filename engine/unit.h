// Start-up of the translation engine's unit. Programs and test mains call it after the platform's
// start-up functions.
#pragma once

namespace ql {

// Reads the platform's dialog caption texts before any redirection of resource strings exists and
// registers TqlLang and TqlFormStorage with the class registry, so that form streaming creates
// them by name. Calling it again is harmless.
void InitializeEngineUnit();

}  // namespace ql
