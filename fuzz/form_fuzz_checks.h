// The properties the form converters must keep for any input, checked by the fuzz targets and by
// the replay of their corpus in the unit tests. Each check returns an empty string when the input
// behaved (converted consistently, or was rejected with the platform's exception), otherwise a
// description of the broken property. Other exceptions escape, as the faults they are.
#pragma once

#include <string>
#include <string_view>

namespace ql_fuzz {

// Binary stream -> text; when that succeeds, the text must parse, and converting the parsed stream
// back must give the same text.
std::string CheckBinaryForm(std::string_view bytes);

// Text -> binary; when that succeeds, the stream must convert to text, and that text must parse to
// the same stream.
std::string CheckTextForm(std::string_view text);

}  // namespace ql_fuzz
