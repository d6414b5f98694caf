#include "platform/classes/resstrings.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace plat {

namespace {

// A string table: entries sorted by identifier. Published tables are never changed; a registration
// publishes a new table and keeps the old one alive, so a reader on another thread never sees a
// table change or go away under it.
using StringTable = std::vector<std::pair<uint16_t, std::string>>;

// Texts read "as the resources hold them" come through a buffer of this many characters, the last
// one taken by the terminating NUL.
constexpr std::size_t kResStringBufferSize = 1024;

// The platform's own texts, part of the program's string table.
constexpr TResStringEntry kPlatformStrings[] = {
    {SMsgDlgYes, "&Yes"},
    {SMsgDlgNo, "&No"},
    {SMsgDlgOK, "OK"},
    {SMsgDlgCancel, "Cancel"},
    {SMsgDlgHelp, "&Help"},
    {SMsgDlgAbort, "&Abort"},
    {SMsgDlgRetry, "&Retry"},
    {SMsgDlgIgnore, "&Ignore"},
    {SMsgDlgAll, "&All"},
    {SMsgDlgNoToAll, "N&o to All"},
    {SMsgDlgYesToAll, "Yes to &All"},
    {SMsgDlgWarning, "Warning"},
    {SMsgDlgError, "Error"},
    {SMsgDlgInformation, "Information"},
    {SMsgDlgConfirm, "Confirm"},
};

std::atomic<TResStringHook> g_hook{nullptr};

}  // namespace

struct TModuleData {
  explicit TModuleData(std::string module_name) : name(std::move(module_name)) {}
  const std::string name;
  std::atomic<const StringTable*> table{nullptr};
  std::atomic<HMODULE> resource_module{nullptr};
};

namespace {

// All modules and every table ever published; created on first use and intentionally never
// destroyed, so that loads during the end of the process still find them.
struct ModuleRegistry {
  std::mutex mutex;  // serialises registrations; readers do not take it
  std::vector<std::unique_ptr<TModuleData>> modules;
  std::vector<std::unique_ptr<const StringTable>> tables;

  TModuleData* NewModule(std::string name) {
    std::lock_guard lock(mutex);
    modules.push_back(std::make_unique<TModuleData>(std::move(name)));
    return modules.back().get();
  }

  void Register(TModuleData* module, std::span<const TResStringEntry> entries) {
    std::lock_guard lock(mutex);
    const StringTable* current = module->table.load(std::memory_order_acquire);
    auto next = std::make_unique<StringTable>(current != nullptr ? *current : StringTable{});
    for (const TResStringEntry& entry : entries) {
      auto it = std::lower_bound(next->begin(), next->end(), entry.Identifier,
                                 [](const auto& e, uint16_t id) { return e.first < id; });
      if (it != next->end() && it->first == entry.Identifier) {
        it->second.assign(entry.Text);
      } else {
        next->emplace(it, entry.Identifier, std::string(entry.Text));
      }
    }
    module->table.store(next.get(), std::memory_order_release);
    tables.push_back(std::move(next));
  }
};

ModuleRegistry& Registry() {
  static ModuleRegistry* registry = new ModuleRegistry();
  return *registry;
}

TModuleData* MainModule() {
  static TModuleData* main_module = [] {
    TModuleData* module = Registry().NewModule("main");
    Registry().Register(module, kPlatformStrings);
    return module;
  }();
  return main_module;
}

}  // namespace

HMODULE MainInstance() {
  return MainModule();
}

HMODULE PlatformInstance() {
  return MainModule();
}

HMODULE CreateResourceModule(std::string_view name) {
  return Registry().NewModule(std::string(name));
}

const std::string& ModuleName(HMODULE module) {
  return module->name;
}

void RegisterResStrings(HMODULE module, std::span<const TResStringEntry> entries) {
  // Handles are given out as pointers to const; the registry owns the modules and may change them.
  Registry().Register(const_cast<TModuleData*>(module), entries);
}

void RegisterResStrings(HMODULE module, std::initializer_list<TResStringEntry> entries) {
  RegisterResStrings(module, std::span<const TResStringEntry>(entries.begin(), entries.size()));
}

void SetLanguageResourceModule(HMODULE module, HMODULE resource_module) {
  const_cast<TModuleData*>(module)->resource_module.store(resource_module,
                                                          std::memory_order_release);
}

HMODULE FindResourceHInstance(HMODULE module) {
  if (module == nullptr) module = MainInstance();
  HMODULE resource_module = module->resource_module.load(std::memory_order_acquire);
  return resource_module != nullptr ? resource_module : module;
}

std::string ReadResString(const TResStringRec* rec) {
  if (rec == nullptr) return {};
  if (rec->IsTextPointer()) return std::string(rec->TextPointer());
  const StringTable* table =
      FindResourceHInstance(rec->Module)->table.load(std::memory_order_acquire);
  if (table == nullptr) return {};
  const auto id = static_cast<uint16_t>(rec->Identifier);
  auto it = std::lower_bound(table->begin(), table->end(), id,
                             [](const auto& e, uint16_t key) { return e.first < key; });
  if (it == table->end() || it->first != id) return {};
  return it->second.substr(0, kResStringBufferSize - 1);
}

void SetResStringHook(TResStringHook hook) {
  g_hook.store(hook, std::memory_order_release);
}

TResStringHook GetResStringHook() {
  return g_hook.load(std::memory_order_acquire);
}

std::string LoadResString(const TResStringRec* rec) {
  const TResStringHook hook = GetResStringHook();
  return hook != nullptr ? hook(rec) : ReadResString(rec);
}

std::string LoadStr(int identifier) {
  if (identifier < 0 || identifier > 0xFFFF) return {};
  const TResStringRec rec(MainInstance(), static_cast<uint16_t>(identifier));
  return LoadResString(&rec);
}

std::string FmtLoadStr(int identifier, std::span<const TVarRec> args) {
  return Format(LoadStr(identifier), args);
}

std::string FmtLoadStr(int identifier, std::initializer_list<TVarRec> args) {
  return FmtLoadStr(identifier, std::span<const TVarRec>(args.begin(), args.size()));
}

}  // namespace plat
