// Whole components to and from streams: the stream helpers and the copy of a component.
#pragma once

#include <string>

#include "platform/classes/component.h"
#include "platform/classes/streams.h"

namespace plat {

// Reads one component tree at the stream's position into instance, or into a new root of the
// stored class when instance is null (see TReader::ReadRootComponent); the stream is left just past
// it. Returns the root.
TComponent* ReadComponent(TStream& stream, TComponent* instance);
// Reads one component tree into root as ReadComponent does, for design: root and every component
// read carry csDesigning before any of their properties is read, so that their setters and Loaded
// hooks take their design-time paths. The root keeps the name it has (the stored name is not
// given to it), and an event naming a method that root's class does not publish stays unassigned
// instead of failing the read: a window read for design has no code behind its events.
TComponent* ReadComponentForDesign(TStream& stream, TComponent* root);
// The class name and the name of the root object of a component stream (at the stream's position,
// which is left unchanged). Raises EReadError for a stream that does not start with a component.
void PeekRootComponent(TStream& stream, std::string& class_name, std::string& name);
// Writes instance with its children at the stream's position (TWriter::WriteRootComponent).
void WriteComponent(TStream& stream, TComponent* instance);
// Writes instance storing only what differs from ancestor (TWriter::WriteDescendent).
void WriteDescendent(TStream& stream, TComponent* instance, TComponent* ancestor);

// A new component of source's class owned by owner, holding what source stores (written to a
// memory stream and read back). The copy keeps source's name unless owner already has a
// component of that name; then "_1", "_2", ... is appended. On an error nothing is left behind.
TComponent* CopyComponent(TComponent* source, TComponent* owner);

}  // namespace plat
