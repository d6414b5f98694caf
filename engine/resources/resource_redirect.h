// The process-wide redirection of resource strings: once a language component with
// HandleResourceStrings has finished loading at run time, every resource-string load of the
// process (LoadResString, LoadStr, FmtLoadStr, the platform's own texts included) comes back in
// that component's active language, found by its text among the values of the component's Strings
// in the resource language. Texts without a translation come back as the resources hold them.
//
// Threads. Loads may come from any thread. The serving component publishes what a load needs (its
// active and resource languages and the published snapshots of its sorted string collections) as
// one shared record, replaced or withdrawn only on the user-interface thread; a load takes the
// record under a short lock and reads only it, so a load racing with a language switch, a rebuild
// or the component's destruction sees the state before or after, never a freed object.
#pragma once

#include <string>

namespace plat {
struct TResStringRec;
}

namespace ql {

class TqlCustomLang;

// Connects the language components' notices (loaded, languages changed, look-up changed,
// destroying) to the functions below; the engine's start-up calls it once.
void ConnectResourceRedirection();

// The component that serves the redirection; null when none. User-interface thread.
TqlCustomLang* ResourceLangComponent();

// Highest resource identifier that is looked up first by name ("IDS_RES_<id>" in Strings); 0 (the
// start value) looks up no identifier by name. Any thread.
int MaxNamedResourceId();
void SetMaxNamedResourceId(int value);

// The loaded hook's last step: component becomes the serving component when none serves and it
// is eligible (not being designed, HandleResourceStrings on, an owner), fills its
// StringsByResourceText and installs the redirection (once per process, never removed).
void ServeResourceStringsIfEligible(TqlCustomLang* component);
// Called when component's active language or resource language changed: loads from now on use
// the new values. Nothing when component does not serve.
void PublishResourceLanguages(TqlCustomLang* component);
// Called when what the look-up by name reads may have changed (options, the dispatcher or the
// components linked to it): loads from now on read the Strings the serving component's look-up by
// identifier would read. Nothing when no component serves.
void RefreshResourceService();
// Called first by component's destruction: when it serves, nothing serves any more and loads
// return the resource texts.
void StopServingResourceStrings(TqlCustomLang* component);

// What the three loaders return once the redirection is installed: the resource text (an
// identifier of 65536 or more is the text's address; otherwise the entry of the table of the
// record's resource module, at most 1023 characters), translated into the serving component's
// active language when one serves and that differs from its resource language; a translation
// that is empty or missing leaves the resource text. Never raises for a missing translation.
// An identifier up to MaxNamedResourceId is first asked for by its name "IDS_RES_<id>": on the
// user-interface thread through the serving component's own look-up by identifier at the moment
// of the load (delegation, test mode and other components' Strings as they are then); on other
// threads, which may not touch the component, in the copy of Strings that the look-up by name
// read when the record was last published.
std::string RedirectedLoad(const plat::TResStringRec* rec);

}  // namespace ql
