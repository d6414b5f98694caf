// The process-wide registry of form resources: the binary component stream of each form class,
// found by the class name. Programs register their forms at start-up through the function that the
// build generates from their text forms (RegisterFormResources_<name>()); a form's reader later
// looks its class's stream up here, ancestors before descendants.
#pragma once

#include <string_view>

namespace plat {

// Stores a copy of `bytes` under `class_name`, replacing an earlier registration of that name
// (compared ignoring ASCII case), whose bytes are then released. Safe from any thread.
void RegisterFormResource(std::string_view class_name, std::string_view bytes);

// The bytes registered under `class_name`, ignoring ASCII case ("TFORM1" finds TForm1's); empty
// when none. The view stays valid until that name is registered again.
std::string_view FindFormResource(std::string_view class_name);

}  // namespace plat
