// What a language component and its dispatcher tell the process's resource-string service: that
// a component finished loading (it may start serving), that its languages changed, that what its
// look-up by identifier reads may have changed, and that it is going away. The service lives in a
// module above the component; the engine's start-up connects it. Until then (or in a program that
// never redirects resource strings) the notices go nowhere.
#pragma once

namespace ql {

class TqlCustomLang;

struct TResourceServiceEvents {
  void (*component_loaded)(TqlCustomLang* component) = nullptr;
  void (*languages_changed)(TqlCustomLang* component) = nullptr;
  void (*lookup_changed)() = nullptr;
  void (*component_destroying)(TqlCustomLang* component) = nullptr;
};

// Connects the service (user-interface thread, at start-up).
void SetResourceServiceEvents(const TResourceServiceEvents& events);

void TellResourceServiceLoaded(TqlCustomLang* component);
void TellResourceServiceLanguagesChanged(TqlCustomLang* component);
void TellResourceServiceLookupChanged();
void TellResourceServiceDestroying(TqlCustomLang* component);

}  // namespace ql
