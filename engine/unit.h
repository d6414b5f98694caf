// Start-up of the translation engine's unit. Programs and test mains call it after the platform's
// start-up functions.
#pragma once

namespace ql {

// Reads the platform's dialog caption texts before any redirection of resource strings exists and
// registers TqlLang and TqlFormStorage with the class registry, so that form streaming creates
// them by name. Calling it again is harmless.
void InitializeEngineUnit();

// Starts, once per process, the platform's units in link order (run-time library, classes, type
// information, graphics, controls) and then the engine's: the start-up of a program that shows no
// window on screen (the tools, the benchmarks, the fuzz targets). A program with windows starts
// the Qt back end between the controls and the engine itself.
void StartEngineUnits();

}  // namespace ql
