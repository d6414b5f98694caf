/*
 * Wraps TReader and TWriter for reading and writing whole components, and adds a header peek that
 * reads only the start of a stream. It also copies a component by writing it to a memory stream,
 * rewinding, and reading it back into a new instance of the same class.
 */
#include "platform/streaming/component_streams.h"

#include <algorithm>

#include "platform/rtl/exception.h"
#include "platform/streaming/binary_cursor.h"
#include "platform/streaming/reader.h"
#include "platform/streaming/writer.h"

namespace plat {

TComponent* ReadComponent(TStream& stream, TComponent* instance) {
  TReader reader(stream);
  return reader.ReadRootComponent(instance);
}

TComponent* ReadComponentForDesign(TStream& stream, TComponent* root) {
  // Components created while reading are inserted into a designing owner and take the state from
  // it (TComponent::InsertComponent).
  root->SetDesigning(true);
  return ReadComponent(stream, root);
}

void PeekRootComponent(TStream& stream, std::string& class_name, std::string& name) {
  const int64_t start = stream.Position();
  // At most 4 + 10 + 512 bytes are needed: the signature, a prefix byte with an Int64 child
  // position (1 + 1 + 8), and two short strings of up to 1 + 255 bytes each. Fewer are taken near
  // the end of the stream.
  std::string head(static_cast<size_t>(std::min<int64_t>(stream.Size() - start, 4 + 10 + 512)),
                   '\0');
  const int64_t got = stream.Read(head.data(), static_cast<int64_t>(head.size()));
  // The position is restored before parsing, so the stream is left unchanged even when parsing
  // raises.
  stream.SetPosition(start);
  // A negative result from Read is treated as nothing read; a short header then raises through the
  // cursor's checks.
  head.resize(static_cast<size_t>(std::max<int64_t>(got, 0)));
  BinaryCursor cursor(head);
  try {
    cursor.ReadSignature();
    cursor.ReadPrefix();
    class_name = std::string(cursor.ReadShortString());
    name = std::string(cursor.ReadShortString());
  } catch (const EReadError&) {
    throw;
  } catch (const Exception&) {
    throw EReadError("Invalid stream format");
  }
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
  // The rewind is required because writing left the position at the end of the data.
  stream.SetPosition(0);
  // Owned holds the new instance while reading; release hands it to the caller only after
  // ReadComponent returns.
  Owned<TComponent> copy(CastTo<TComponent>(source->ClassType()->Create(owner)));
  ReadComponent(stream, copy.get());
  return copy.release();
}

}  // namespace plat
