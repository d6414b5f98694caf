// Start-up of this layer, the equivalent of the platform's unit initialisation. Programs and test
// mains call the start-up functions of all layers in link order before anything else.
#pragma once

namespace plat {

void InitializeTypInfoUnit();

// Starts, once per process, the platform's core units in link order: run-time library, classes,
// type information. The start-up of a program (or test) that needs nothing above them; the
// start-ups of the higher layers begin with it.
void StartCoreUnits();

}  // namespace plat
