/*
 * Gives every graphic its file I/O and its length-prefixed embedded form by routing both through
 * the class's own LoadFromStream and SaveToStream. ReadData and WriteData are a matched pair: a
 * 32-bit byte count, then exactly that many bytes of the file format.
 */
#include "platform/graphics/graphic.h"

#include <cstdint>
#include <vector>

#include "platform/classes/file_stream.h"
#include "platform/classes/streams.h"
#include "platform/graphics/graphics_error.h"

namespace plat {

TClass TGraphic::StaticClass() {
  return DefineClass<TGraphic>("TGraphic");
}

void TGraphic::LoadFromFile(const std::string& file_name) {
  TFileStream stream(file_name, fmOpenRead);
  LoadFromStream(stream);
}

void TGraphic::SaveToFile(const std::string& file_name) const {
  TFileStream stream(file_name, fmCreate);
  SaveToStream(stream);
}

void TGraphic::ReadData(TStream& stream) {
  int32_t size = 0;
  if (stream.Read(&size, 4) != 4) RaiseInvalidGraphic("Graphic data is truncated");
  // The count is checked against the bytes actually left, so CopyFrom never reads past the stream.
  int64_t left = stream.Size() - stream.Position();
  if (size < 0 || size > left) RaiseInvalidGraphic("Graphic data is truncated");
  // LoadFromStream reads to the end of its stream, so the graphic's bytes are first copied into a
  // block of their own; data after them is never taken as part of the graphic.
  TMemoryStream block;
  block.CopyFrom(&stream, size);
  block.SetPosition(0);
  LoadFromStream(block);
}

void TGraphic::WriteData(TStream& stream) const {
  // The graphic is saved to memory first because its size must be written before its bytes.
  TMemoryStream block;
  SaveToStream(block);
  int32_t size = static_cast<int32_t>(block.Size());
  stream.WriteBuffer(&size, 4);
  stream.WriteBuffer(block.Memory(), size);
}

}  // namespace plat

namespace plat {
void RaiseInvalidGraphic(const std::string& message) {
  throw EInvalidGraphic(message);
}
}  // namespace plat
