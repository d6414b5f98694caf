// Start-up of the controls layer: registers the control classes with the class registry (so that
// form streams can create them by name) and the cursor identifiers ("crHourGlass") with the
// component streams, and creates the global Application and Screen objects. The finalisation frees
// them again (for tests and orderly program ends).
#pragma once

namespace plat {

void InitializeControlsUnit();
void FinalizeControlsUnit();

}  // namespace plat
