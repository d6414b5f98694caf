#include "platform/streaming/component_streams.h"

#include "platform/rtl/exception.h"
#include "platform/streaming/reader.h"
#include "platform/streaming/writer.h"

namespace plat {

TComponent* ReadComponent(TStream& stream, TComponent* instance) {
  TReader reader(stream);
  return reader.ReadRootComponent(instance);
}

void WriteComponent(TStream& stream, TComponent* instance) {
  TWriter writer(stream);
  writer.WriteRootComponent(instance);
}

void WriteDescendent(TStream& stream, TComponent* instance, TComponent* ancestor) {
  TWriter writer(stream);
  writer.WriteDescendent(instance, ancestor);
}

TComponent* CopyComponent(TComponent* source, TComponent* owner) {
  TMemoryStream stream;
  WriteComponent(stream, source);
  stream.SetPosition(0);
  Owned<TComponent> copy(CastTo<TComponent>(source->ClassType()->Create(owner)));
  ReadComponent(stream, copy.get());
  return copy.release();
}

}  // namespace plat
