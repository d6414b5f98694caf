// The properties the component reader must keep for any input, checked by the component fuzz
// target and by the replay of its corpus in the unit tests. Streams name the small published test
// classes of the streaming tests (a root form, components with every property kind, a collection).
#pragma once

#include <string>
#include <string_view>

namespace ql_fuzz {

// Registers the classes that fuzzed streams may name. Call once after the platform's start-up.
void RegisterComponentFuzzClasses();

// Reads bytes as a component tree. Bad input must raise the platform's exception (and leave
// nothing behind, which the sanitizers check); a tree that was read must write a stream that reads
// back and writes again to the same bytes. Returns an empty string when that holds, otherwise a
// description of what broke.
std::string CheckComponentStream(std::string_view bytes);

// Whether bytes read as a component tree without an error (for checking that seeds are valid).
bool ReadsAsComponent(std::string_view bytes);

}  // namespace ql_fuzz
