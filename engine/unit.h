// Start-up of the translation engine's unit. Programs and test mains call it after the platform's
// start-up functions.
#pragma once

#include <functional>

namespace ql {

// Reads the platform's dialog caption texts before any redirection of resource strings exists and
// registers TqlLang and TqlFormStorage with the class registry, so that form streaming creates
// them by name. Calling it again is harmless.
void InitializeEngineUnit();

// The start-up of every program and test that uses the engine: starts, once per process, the
// platform's units (plat::StartPlatformUnits, with start_back_end, which a program with windows on
// screen gives: [&] { plat::InitializeQtUnit(&argc, argv); }) and then the engine's. Units above
// the engine (the language combo box) start after it, in the programs that use them.
void StartEngineUnits(const std::function<void()>& start_back_end = {});

}  // namespace ql
