// Start-up of this layer, the equivalent of the platform's unit initialisation. Programs and test
// mains call the start-up functions of all layers in link order before anything else.
#pragma once

namespace plat {

void InitializeClassesUnit();

}  // namespace plat
