// A registry root as text, in the registry's export format:
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\Software\Vendor]
//   "Name"="text with \"quotes\" and \\ backslashes"
//   @="the key's default value"
//   "Count"=dword:0000002a
//   "Big"=hex(b):2a,00,00,00,00,00,00,00
//   "Blob"=hex:01,02,ff
//   "Lines"=hex(1):61,0d,0a,e4,00
//
// The file is bytes, written with CRLF line ends (LF alone is read too). A string value whose
// bytes are all printable ASCII is written in quotes, with " and \ escaped by a backslash; any
// other string (line breaks, tabs, bytes of 0x80 and above in the program's 8-bit code page, NUL)
// is written as hex(1): its bytes followed by one 00, so that every string reads back byte for
// byte. 32-bit integers are dword: with eight hex digits, 64-bit integers hex(b): with eight bytes
// little-endian, binary data hex:. Long hex lists continue on the next line after a trailing
// backslash. Key lines name the file's own root; every key is listed, parents first.
#pragma once

#include <string>
#include <string_view>

#include "platform/registry/reg_hive.h"
#include "platform/registry/root_keys.h"

namespace plat {

inline constexpr std::string_view kRegFileHeader = "Windows Registry Editor Version 5.00";

// Reads text as the content of root. Anything that is not such a file (no header, a line that
// ends the file without its line break, a key line without its "]" or of another root, a value
// line before any key or of an unknown type, a bad escape or hex digit) raises ERegistryFileError
// "<file_name>, line <n>: <reason>".
TRegHive ParseRegistryText(std::string_view text, HKEY root, std::string_view file_name);

// The text of hive as the file of root; ParseRegistryText reads it back equal.
std::string FormatRegistryText(const TRegHive& hive, HKEY root);

}  // namespace plat
