/*
 * Keeps one table of the service's callbacks, which SetResourceServiceEvents replaces whole; each
 * notice is dropped while its callback is unset.
 */
#include "engine/component/resource_service.h"

namespace ql {

namespace {

// Built on first use, so a notice sent during static initialization still finds the table.
TResourceServiceEvents& Events() {
  static TResourceServiceEvents events;
  return events;
}

}  // namespace

void SetResourceServiceEvents(const TResourceServiceEvents& events) {
  Events() = events;
}

void TellResourceServiceLoaded(TqlCustomLang* component) {
  if (Events().component_loaded != nullptr) Events().component_loaded(component);
}

void TellResourceServiceLanguagesChanged(TqlCustomLang* component) {
  if (Events().languages_changed != nullptr) Events().languages_changed(component);
}

void TellResourceServiceLookupChanged() {
  if (Events().lookup_changed != nullptr) Events().lookup_changed();
}

void TellResourceServiceDestroying(TqlCustomLang* component) {
  if (Events().component_destroying != nullptr) Events().component_destroying(component);
}

}  // namespace ql
