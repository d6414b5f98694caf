// Resource strings: texts kept in the string tables of modules and loaded by identifier.
//
// A module is the program or a resource module that stands in for it (a language resource module).
// The platform is linked into the program, so its own texts (the message-dialog captions and
// titles below) are entries of the program's string table: MainInstance() holds them from the
// start, PlatformInstance() is that same module, and the program adds its own entries to it at
// start-up with RegisterResStrings. Tables are read safely from any thread; registrations are meant
// for start-up and are published atomically.
//
// The three loaders LoadResString, LoadStr and FmtLoadStr consult one process-wide hook; without
// it they return the text as the module's table holds it (ReadResString).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "platform/rtl/format.h"

namespace plat {

// An opaque module handle; modules live until the process ends.
struct TModuleData;
using HMODULE = const TModuleData*;

// The program's module, holding the program's and the platform's string tables.
HMODULE MainInstance();
// The module that holds the platform's own texts: MainInstance(), as the platform is linked in.
HMODULE PlatformInstance();
// Creates a further module with an empty string table (for instance a language resource module).
HMODULE CreateResourceModule(std::string_view name);
const std::string& ModuleName(HMODULE module);

struct TResStringEntry {
  uint16_t Identifier;
  std::string_view Text;
};
// Adds entries to the module's string table; an identifier already there gets the new text.
void RegisterResStrings(HMODULE module, std::span<const TResStringEntry> entries);
void RegisterResStrings(HMODULE module, std::initializer_list<TResStringEntry> entries);

// Makes resource_module the module whose table is read for module's resource strings; null goes
// back to module's own table.
void SetLanguageResourceModule(HMODULE module, HMODULE resource_module);
// The module whose table is read for module's resource strings: its language resource module when
// one is set, else module itself. Null stands for MainInstance().
HMODULE FindResourceHInstance(HMODULE module);

// A resource string: a module and an identifier. An identifier below 65536 names an entry of the
// module's string table; one of 65536 or more is the address of the text itself (a NUL-terminated
// string that must outlive the record). A null module stands for MainInstance().
struct TResStringRec {
  HMODULE Module = nullptr;
  std::uintptr_t Identifier = 0;

  TResStringRec() = default;
  // A string-table entry of module.
  TResStringRec(HMODULE module, uint16_t identifier) : Module(module), Identifier(identifier) {}
  // A record that carries its text.
  TResStringRec(HMODULE module, const char* text)
      : Module(module), Identifier(reinterpret_cast<std::uintptr_t>(text)) {}

  bool IsTextPointer() const noexcept { return Identifier >= 65536; }
  const char* TextPointer() const noexcept { return reinterpret_cast<const char*>(Identifier); }
};

// The identifiers of the platform's message-dialog texts in the program's string table.
enum TMsgDlgResId : uint16_t {
  SMsgDlgYes = 65344,          // "&Yes"
  SMsgDlgNo = 65345,           // "&No"
  SMsgDlgOK = 65346,           // "OK"
  SMsgDlgCancel = 65347,       // "Cancel"
  SMsgDlgHelp = 65348,         // "&Help"
  SMsgDlgAbort = 65349,        // "&Abort"
  SMsgDlgRetry = 65350,        // "&Retry"
  SMsgDlgIgnore = 65351,       // "&Ignore"
  SMsgDlgAll = 65352,          // "&All"
  SMsgDlgNoToAll = 65353,      // "N&o to All"
  SMsgDlgYesToAll = 65354,     // "Yes to &All"
  SMsgDlgWarning = 65372,      // "Warning"
  SMsgDlgError = 65373,        // "Error"
  SMsgDlgInformation = 65374,  // "Information"
  SMsgDlgConfirm = 65375,      // "Confirm"
};

// The text as the resources hold it, without the hook: "" for a null record; the text itself for a
// record that carries it; otherwise the entry of the table of FindResourceHInstance(record's
// module), cut to 1023 characters, or "" when the table has no such entry.
std::string ReadResString(const TResStringRec* rec);

// Replaces how the three loaders get a text. Installed once by the component that translates
// resource strings and never removed by it; null restores ReadResString.
using TResStringHook = std::string (*)(const TResStringRec* rec);
void SetResStringHook(TResStringHook hook);
TResStringHook GetResStringHook();

// The hook's text for rec when a hook is installed, else ReadResString(rec).
std::string LoadResString(const TResStringRec* rec);
// LoadResString of the program module's entry identifier. An identifier outside 0..65535 names no
// entry and gives "".
std::string LoadStr(int identifier);
// Format of LoadStr(identifier) with args; Format's errors pass to the caller.
std::string FmtLoadStr(int identifier, std::span<const TVarRec> args);
std::string FmtLoadStr(int identifier, std::initializer_list<TVarRec> args);

}  // namespace plat
