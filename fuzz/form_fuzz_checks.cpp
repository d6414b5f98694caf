/*
 * Round-trips fuzz input through the binary-to-text and text-to-binary form converters. Each check
 * lets the first conversion reject raw input with the platform's exception. Every later conversion
 * works on converter output, so it must succeed, and Reconvert turns such a failure into a problem
 * message. Each check then compares the two outputs of the same kind, never the input.
 */
#include "fuzz/form_fuzz_checks.h"

#include "platform/rtl/exception.h"
#include "platform/streaming/form_text.h"

namespace ql_fuzz {
namespace {

// Runs a conversion of output that an earlier conversion produced, which must not fail.
template <class F>
bool Reconvert(F&& convert, std::string& result, std::string& problem, const char* what) {
  // Only the platform's exception is caught. On failure the step's name and message go into
  // problem, and result is left unchanged.
  try {
    result = convert();
    return true;
  } catch (const plat::Exception& e) {
    problem = std::string(what) + " failed: " + e.Message();
    return false;
  }
}

}  // namespace

std::string CheckBinaryForm(std::string_view bytes) {
  std::string text;
  try {
    text = plat::ObjectBinaryToText(bytes);
  } catch (const plat::Exception&) {
    return {};
  }
  std::string binary, text_again, problem;
  // The || short-circuits, so the second conversion runs only after the first succeeded, and
  // problem names the step that failed.
  if (!Reconvert([&] { return plat::ObjectTextToBinary(text); }, binary, problem,
                 "parsing the written text") ||
      !Reconvert([&] { return plat::ObjectBinaryToText(binary); }, text_again, problem,
                 "writing the parsed stream")) {
    return problem;
  }
  // With input bytes giving text T, then binary B, then text T2, T2 must equal T. B itself need
  // not equal the input bytes.
  if (text_again != text) return "text changed on a round trip:\n" + text + "\n---\n" + text_again;
  return {};
}

std::string CheckTextForm(std::string_view text) {
  std::string binary;
  try {
    binary = plat::ObjectTextToBinary(text);
  } catch (const plat::Exception&) {
    return {};
  }
  std::string written, binary_again, problem;
  if (!Reconvert([&] { return plat::ObjectBinaryToText(binary); }, written, problem,
                 "writing the parsed stream") ||
      !Reconvert([&] { return plat::ObjectTextToBinary(written); }, binary_again, problem,
                 "parsing the written text")) {
    return problem;
  }
  // On a mismatch the intermediate text is reported, since it is the readable form of what was
  // parsed differently.
  if (binary_again != binary) return "stream changed on a round trip through:\n" + written;
  return {};
}

}  // namespace ql_fuzz
