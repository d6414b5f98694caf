// The properties the registry file reader must keep for any input, checked by the
// fuzz_registry_file target and by the replay of its corpus in the registry tests. The check
// returns an empty string when the input behaved (read, written back and read again to the same
// content, or rejected with ERegistryFileError naming the file), otherwise a description of the
// broken property. Exceptions that are not the registry's escape, as the faults they are.
#pragma once

#include <string>
#include <string_view>

namespace ql_fuzz {

// The bytes as the file of the current user's root. accepted (when given) tells whether they read.
std::string CheckRegistryFile(std::string_view bytes, bool* accepted = nullptr);

}  // namespace ql_fuzz
