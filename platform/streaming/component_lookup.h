// Finding components by the names that component streams store for references: "Button1" (a
// component of the root), "Owner" (the root itself), "Form2.Button1" (a component of another root,
// found among the program's global components) and "Form2.Owner" (that root).
#pragma once

#include <string_view>

#include "platform/classes/component.h"

namespace plat {

// Answers the global component (a form, a data module) of that name, or null.
using TFindGlobalComponent = TComponent* (*)(std::string_view name);

// Adds a finder; adding one twice keeps one entry. Safe from any thread.
void RegisterFindGlobalComponentProc(TFindGlobalComponent proc);
// Removes a finder; nothing happens when it is not registered.
void UnregisterFindGlobalComponentProc(TFindGlobalComponent proc);
// The first non-null answer of the registered finders, in registration order; null when none has
// one or name is empty.
TComponent* FindGlobalComponent(std::string_view name);

// Walks the dot-separated name path from root: each name is looked up among the owned components
// of the one before (ASCII case ignored); "Owner" names the one before itself. Null when a name is
// not found or the path is empty.
TComponent* FindNestedComponent(TComponent* root, std::string_view name_path);

// The component a stored reference names, seen from root: first inside root (FindNestedComponent),
// else through its first name as root's own name or a global component. Null when not found.
TComponent* ResolveComponentReference(TComponent* root, std::string_view name_path);

}  // namespace plat
