// The process-wide class registry: the classes that a component stream may name, found by class
// name with ASCII case ignored. Registration happens in the units' start-up functions; look-ups
// are safe from any thread.
#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/classes/object.h"

namespace plat {

// Registers cls and its ancestors below TObject (stopping at the first one already registered).
// Registering a class again is harmless; raises EFilerError "A class named <name> already exists"
// when another class of the same name is registered, and then registers nothing. Null is ignored.
void RegisterClass(TClass cls);
void RegisterClasses(std::initializer_list<TClass> classes);
// Removes cls (only that class, not its ancestors); nothing happens when it is not registered.
void UnRegisterClass(TClass cls);

// The registered class of that name, or null.
TClass GetClass(std::string_view name);
// The registered class of that name; raises EClassNotFound "Class <name> not found".
TClass FindClass(std::string_view name);

}  // namespace plat
