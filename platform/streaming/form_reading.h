// Filling components from the program's form resources (form_resource.h). An inherited form is
// streamed level by level: the resource of its oldest stored ancestor class first, its own class's
// last, so that each level adds to or overrides what the levels before it created. Components
// that a later level marks inherited are found by name, not created again.
#pragma once

#include <string_view>

#include "platform/classes/component.h"

namespace plat {

// Reads the resource registered under resource_name into instance (its Loaded hooks run when the
// read ends). False, and nothing read, when there is no such resource.
bool ReadComponentRes(std::string_view resource_name, TComponent* instance);

// Reads into instance the resources of its class and of each ancestor class below root_ancestor
// (and below TComponent), ancestors first. The components of all levels stay loading until the
// last level is read; then Loaded runs once for each, the root first. True when some level had a
// resource. A read error passes to the caller; the components the failing level created are freed.
bool InitInheritedComponent(TComponent* instance, TClass root_ancestor);

// Creates a component of cls owned by owner and fills it from its class's resources
// (InitInheritedComponent up to TComponent). Raises EResNotFound "Resource <class name> not found"
// when no level has one; on any error the new component is freed.
TComponent* CreateComponentFromResources(TClass cls, TComponent* owner);

}  // namespace plat
