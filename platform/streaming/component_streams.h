// Whole components to and from streams: the stream helpers and the copy of a component.
#pragma once

#include "platform/classes/component.h"
#include "platform/classes/streams.h"

namespace plat {

// Reads one component tree at the stream's position into instance, or into a new root of the
// stored class when instance is null (see TReader::ReadRootComponent); the stream is left just past
// it. Returns the root.
TComponent* ReadComponent(TStream& stream, TComponent* instance);
// Writes instance with its children at the stream's position (TWriter::WriteRootComponent).
void WriteComponent(TStream& stream, TComponent* instance);
// Writes instance storing only what differs from ancestor (TWriter::WriteDescendent).
void WriteDescendent(TStream& stream, TComponent* instance, TComponent* ancestor);

// A new component of source's class owned by owner, holding what source stores (written to a
// memory stream and read back). The copy keeps source's name unless owner already has a
// component of that name; then "_1", "_2", ... is appended. On an error nothing is left behind.
TComponent* CopyComponent(TComponent* source, TComponent* owner);

}  // namespace plat
