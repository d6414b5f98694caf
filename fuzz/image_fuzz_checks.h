// The properties the image readers must keep for any input, checked by the fuzz_image target and
// by the replay of its corpus in the graphics tests. Each check returns an empty string when the
// input behaved (read and written back consistently, or rejected with EInvalidGraphic leaving the
// graphic as it was), otherwise a description of the broken property. Exceptions that are not the
// platform's escape, as the faults they are.
#pragma once

#include <string>
#include <string_view>

namespace ql_fuzz {

// The bytes as a BMP file. A bitmap that reads must write and read back at the same size; at
// 32 bits the pixels come back unchanged, at 24 bits (every other depth) the colours do and the
// pixels become opaque.
std::string CheckBitmapFile(std::string_view bytes);

// The bytes as an icon file. An icon that reads must write and read back with the same pixels.
std::string CheckIconFile(std::string_view bytes);

// The bytes as the streamed "Data" of a picture (class name, byte count, file). A picture that
// reads must write its data and read it back as the same kind of graphic with the same pixels.
std::string CheckPictureData(std::string_view bytes);

// All three of the above; the first problem found.
std::string CheckImage(std::string_view bytes);

}  // namespace ql_fuzz
