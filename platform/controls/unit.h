// Start-up of the controls layer: registers the control classes with the class registry (so that
// form streams can create them by name) and the cursor identifiers ("crHourGlass") with the
// component streams, and creates the global Application and Screen objects. The finalisation frees
// them again (for tests and orderly program ends).
#pragma once

#include <functional>

namespace plat {

void InitializeControlsUnit();

// Starts, once per process, every unit of the platform in link order: the core units
// (StartCoreUnits), graphics, controls, and then start_back_end when given: a program with windows
// on screen passes its back end's start-up (the Qt back end's InitializeQtUnit), which needs the
// controls and must run before any window is made. The first call decides; later calls do nothing.
void StartPlatformUnits(const std::function<void()>& start_back_end = {});
void FinalizeControlsUnit();

}  // namespace plat
