#include "engine/resources/resource_redirect.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/component/lang_component.h"
#include "engine/component/lang_dispatcher.h"
#include "engine/component/resource_service.h"
#include "engine/component/string_lookup.h"
#include "engine/strings/string_collection.h"
#include "platform/classes/resstrings.h"
#include "platform/rtl/numconv.h"

namespace ql {

namespace {

// What a load needs of the serving component, copied when something changes; never edited.
struct TResourceService {
  TqlCustomLang* component = nullptr;  // identity only; other threads never dereference it
  // The user-interface thread, which publishes every record and alone may use the component.
  std::thread::id owner_thread;
  // For loads on other threads: the look-up by name's Strings as last published (the component's
  // own or a dispatcher's other component's); null when that look-up finds nothing.
  std::shared_ptr<const TqlStringsSnapshotSlot> by_ident;
  std::shared_ptr<const TqlStringsSnapshotSlot> by_text;
  int active_language = 1;
  int resource_language = 1;
};

std::mutex g_service_mutex;  // guards g_service; held only to copy or replace the pointer
std::shared_ptr<const TResourceService> g_service;
// Read by ResourceLangComponent on the user-interface thread, which alone writes it.
TqlCustomLang* g_component = nullptr;
std::atomic<int> g_max_named_resource_id{0};

std::shared_ptr<const TResourceService> CurrentService() {
  std::lock_guard<std::mutex> lock(g_service_mutex);
  return g_service;
}

void ReplaceService(std::shared_ptr<const TResourceService> service) {
  std::shared_ptr<const TResourceService> old;
  {
    std::lock_guard<std::mutex> lock(g_service_mutex);
    old = std::move(g_service);
    g_service = std::move(service);
  }
  // old is released here, outside the lock.
}

// The component whose Strings the look-up by identifier reads: with loUseExtUDStrings and a
// dispatcher, the first other linked component whose Strings has lines, else the component itself;
// null with the option and no dispatcher (the look-up finds nothing).
TqlCustomLang* NamedStringsSource(TqlCustomLang* component) {
  if (!component->Options().Contains(loUseExtUDStrings)) return component;
  const TqlLangDispatcher* dispatcher = component->LangDispatcher();
  if (dispatcher == nullptr) return nullptr;
  for (int i = 0; i < dispatcher->LinkedLangCount(); ++i) {
    TqlCustomLang* other = dispatcher->LinkedLang(i);
    if (other != component && other->Strings()->Count() > 0) return other;
  }
  return component;
}

std::shared_ptr<const TResourceService> MakeService(TqlCustomLang* component) {
  auto service = std::make_shared<TResourceService>();
  service->component = component;
  service->owner_thread = std::this_thread::get_id();
  if (TqlCustomLang* source = NamedStringsSource(component)) {
    service->by_ident = source->StringsById()->Slot();
  }
  service->by_text = component->StringsByResourceText()->Slot();
  service->active_language = component->ActiveLanguage();
  service->resource_language = component->ResourceLanguageIndex();
  return service;
}

}  // namespace

TqlCustomLang* ResourceLangComponent() {
  return g_component;
}

int MaxNamedResourceId() {
  return g_max_named_resource_id.load(std::memory_order_relaxed);
}

void SetMaxNamedResourceId(int value) {
  g_max_named_resource_id.store(value, std::memory_order_relaxed);
}

void ServeResourceStringsIfEligible(TqlCustomLang* component) {
  if (component == nullptr || component->IsDesigning() || !component->HandleResourceStrings() ||
      g_component != nullptr || component->Owner() == nullptr) {
    return;
  }
  g_component = component;
  FillStringCollection(component, component->StringsByResourceText(),
                       component->ResourceLanguageIndex());
  ReplaceService(MakeService(component));
  // The three loaders consult this one hook; it stays for the rest of the process.
  plat::SetResStringHook(&RedirectedLoad);
}

void PublishResourceLanguages(TqlCustomLang* component) {
  if (component == nullptr || component != g_component) return;
  ReplaceService(MakeService(component));
}

void RefreshResourceService() {
  if (g_component != nullptr) ReplaceService(MakeService(g_component));
}

void StopServingResourceStrings(TqlCustomLang* component) {
  if (component == nullptr || component != g_component) return;
  g_component = nullptr;
  ReplaceService(nullptr);
}

std::string RedirectedLoad(const plat::TResStringRec* rec) {
  if (rec == nullptr) return {};
  std::string text = plat::ReadResString(rec);
  const std::shared_ptr<const TResourceService> service = CurrentService();
  if (service == nullptr || service->resource_language == service->active_language) return text;

  std::string translation;
  const int max_named = MaxNamedResourceId();
  if (max_named != 0 && !rec->IsTextPointer() &&
      rec->Identifier <= static_cast<std::uintptr_t>(max_named)) {
    const std::string name = "IDS_RES_" + plat::IntToStr(static_cast<int>(rec->Identifier));
    if (std::this_thread::get_id() == service->owner_thread && g_component == service->component) {
      // The component's own look-up, at the moment of the load: the delegation to a dispatcher's
      // other components and their Strings as they are now, and test mode, exactly as a look-up
      // by identifier sees them. A missing name is no error here.
      translation = FindTranslationQuietly(*g_component, g_component->Strings(), name, false);
    } else if (service->by_ident != nullptr) {
      // Another thread may not touch the component: it reads the copy last published.
      translation = service->by_ident->ValueOfIdent(name, service->active_language);
    }
  }
  if (translation.empty()) {
    translation = service->by_text->TranslateText(text, service->active_language);
  }
  return translation.empty() ? text : translation;
}

void ConnectResourceRedirection() {
  TResourceServiceEvents events;
  events.component_loaded = &ServeResourceStringsIfEligible;
  events.languages_changed = &PublishResourceLanguages;
  events.lookup_changed = &RefreshResourceService;
  events.component_destroying = &StopServingResourceStrings;
  SetResourceServiceEvents(events);
}

}  // namespace ql
