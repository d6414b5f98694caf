// qlpack: packs the translations of windows into one binary translation file (".qlb").
//
// Exit codes: 0 the file was written; 1 an input was refused or the file could not be written
// (the message goes to stderr and no output file is written or changed); 2 a usage error.
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>
#include <vector>

#include "engine/unit.h"
#include "platform/classes/streams.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/replace_file.h"
#include "tools/common/command_line.h"
#include "tools/common/file_windows.h"
#include "tools/common/staged_output.h"
#include "tools/qlpack/pack_inputs.h"

namespace {

// The tool's help description.
constexpr const char* kDescription =
    R"(Packs the translations of windows into one binary translation file, which a language
component loads with LoadFromQLBFile: one block per window, found by the window's class.)";

// Printed with the help after the options. It sets out how each input is read.
constexpr const char* kNotes = R"(Inputs:
  FORM.form                a window's text form: its language component, with all its
                           translation lists, language names and extended translations, is
                           packed under the class of the form's window (e.g. TForm1)
  FILE (any other name)    a text translation file: every window whose class names keys
                           in it (TForm1.Button1=... in [Captions], ...) is packed under
                           that class, with its lists, the file's language names and its
                           extended translations; the languages the file marks as fixed
                           (Language_FixedN=1 in [OPTIONS]) become fixed languages

The output is written beside it and renamed over it, so that it is never left
half-written. Each window class may come from one input only. An input that holds no
window is refused.)";

}  // namespace

int main(int argc, char** argv) {
  std::string output;
  std::vector<std::string> fixed;
  std::vector<std::string> inputs;
  CLI::App app{kDescription, "qlpack"};
  // Registers the notes and the wording of the exit codes for "written" and "refused".
  qltools::DescribeTool(app, kNotes, "written",
                        "an input was refused or the file could not be written (nothing is "
                        "written then)");
  app.add_option("-o,--output", output, "the binary translation file to write")->required();
  app.add_option("--fixed", fixed, "marks LANGUAGE as a fixed language of the file (repeatable)")
      ->type_name("LANGUAGE")
      ->allow_extra_args(false);
  app.add_option("inputs", inputs, "text forms (.form) and text translation files")->required();
  // When parsing ends the run, as it does for help or a usage error, the code it yields is
  // returned. Otherwise the tool goes on.
  if (const auto done = qltools::ParseCommandLine(app, argc, argv, std::cout, std::cerr)) {
    return *done;
  }

  // The engine units are started before any component is read or written.
  ql::StartEngineUnits();

  try {
    qlpack::TPackSet pack;
    // Languages from --fixed are added before any input, and each input may add more.
    for (const std::string& name : fixed) pack.AddFixedLanguage(name);
    for (const std::string& input : inputs) {
      // The kind of reader is chosen from the input's name. Inputs are read in command-line order,
      // and that order is the order of the blocks.
      if (qltools::InputKindOf(input) == qltools::TInputKind::kForm) {
        pack.AddForm(input, plat::ReadFileContents(input));
      } else {
        pack.AddTextFile(input, plat::ReadFileContents(input));
      }
    }
    // The bytes are built before staging, so a refused input or a class that was added twice
    // raises before any output is written.
    plat::TStringStream bytes;
    pack.SaveToStream(bytes);
    qltools::TStagedOutput staged;
    // The output is staged beside the target and only replaces it on Commit.
    staged.Stage(output, bytes.DataString());
    staged.Commit();
    // The count picks the singular form: 1 gives "1 window:" and 3 gives "3 windows:". The class
    // names follow in the order they were added.
    std::cout << "qlpack: wrote " << output << " with " << pack.Count() << " window"
              << (pack.Count() == 1 ? "" : "s") << ":";
    for (const std::string& name : pack.WindowClasses()) std::cout << " " << name;
    std::cout << "\n";
  } catch (const plat::Exception& e) {
    // Every plat::Exception, whether from reading, packing or writing, ends the run with its
    // message and exit code 1.
    std::cerr << "qlpack: " << e.Message() << "\n";
    return qltools::kExitRefused;
  }
  return qltools::kExitDone;
}
