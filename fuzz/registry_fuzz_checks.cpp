/*
 * Checks the registry text reader on arbitrary bytes. A rejection must be an ERegistryFileError
 * whose message begins with the file name and ", line ". Accepted input must survive a write and a
 * second read unchanged, both as a hive and as text. Other exceptions are not caught and reach the
 * caller.
 */
#include "fuzz/registry_fuzz_checks.h"

#include "platform/registry/reg_text.h"
#include "platform/registry/registry_error.h"

namespace ql_fuzz {

namespace {
constexpr std::string_view kFileName = "fuzz.reg";
}

std::string CheckRegistryFile(std::string_view bytes, bool* accepted) {
  if (accepted != nullptr) *accepted = false;
  plat::TRegHive hive;
  try {
    hive = plat::ParseRegistryText(bytes, plat::HKEY_CURRENT_USER, kFileName);
  } catch (const plat::ERegistryFileError& e) {
    if (!e.Message().starts_with(std::string(kFileName) + ", line ")) {
      return "the error does not name the file and line: " + e.Message();
    }
    return {};
  }
  // Set before the round trip, so accepted stays true even when the round trip then reports a
  // difference.
  if (accepted != nullptr) *accepted = true;
  const std::string text = plat::FormatRegistryText(hive, plat::HKEY_CURRENT_USER);
  plat::TRegHive again;
  try {
    again = plat::ParseRegistryText(text, plat::HKEY_CURRENT_USER, kFileName);
  } catch (const plat::ERegistryFileError& e) {
    return "what was read does not read again once written: " + e.Message();
  }
  if (!(again == hive)) return "what was read comes back different once written and read again";
  if (plat::FormatRegistryText(again, plat::HKEY_CURRENT_USER) != text) {
    return "writing what was read back gives another text";
  }
  return {};
}

}  // namespace ql_fuzz
