// qlpack: packs the translations of windows into one binary translation file (".qlb").
//
// Exit codes: 0 the file was written; 1 an input was refused or the file could not be written
// (the message goes to stderr and no output file is written or changed); 2 a usage error.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/unit.h"
#include "platform/rtl/exception.h"
#include "tools/qlpack/pack_inputs.h"

namespace {

constexpr const char* kHelp =
    "usage: qlpack -o OUTPUT.qlb [--fixed LANGUAGE]... INPUT...\n"
    "       qlpack --help\n"
    "\n"
    "Packs the translations of windows into one binary translation file, which a language\n"
    "component loads with LoadFromQLBFile: one block per window, found by the window's class.\n"
    "\n"
    "Inputs:\n"
    "  FORM.form                a window's text form: its language component, with all its\n"
    "                           translation lists, language names and extended translations, is\n"
    "                           packed under the class of the form's window (e.g. TForm1)\n"
    "  FILE (any other name)    a text translation file: every window whose class names keys\n"
    "                           in it (TForm1.Button1=... in [Captions], ...) is packed under\n"
    "                           that class, with its lists, the file's language names and its\n"
    "                           extended translations; the languages the file marks as fixed\n"
    "                           (Language_FixedN=1 in [OPTIONS]) become fixed languages\n"
    "\n"
    "Options:\n"
    "  -o, --output FILE        the file to write; it is written beside FILE and renamed over\n"
    "                           it, so that FILE is never left half-written\n"
    "  --fixed LANGUAGE         marks LANGUAGE as a fixed language of the file (repeatable)\n"
    "  -h, --help               shows this text\n"
    "\n"
    "Each window class may come from one input only.\n"
    "\n"
    "Exit codes: 0 written; 1 an input was refused or the file could not be written (nothing\n"
    "is written then); 2 wrong usage.\n";

struct UsageError {
  std::string message;
};

struct Input {
  bool text = false;
  std::string file;
};

std::string ReadInput(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw plat::Exception(path + ": cannot open");
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) throw plat::Exception(path + ": cannot read");
  return content.str();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string output;
  std::vector<std::string> fixed;
  std::vector<Input> inputs;
  try {
    for (size_t i = 0; i < args.size(); ++i) {
      const std::string& arg = args[i];
      auto value = [&](const char* what) -> std::string {
        if (i + 1 >= args.size()) throw UsageError{arg + " needs " + what};
        return args[++i];
      };
      if (arg == "-h" || arg == "--help") {
        std::cout << kHelp;
        return 0;
      } else if (arg == "-o" || arg == "--output") {
        if (!output.empty()) throw UsageError{"only one output file may be given"};
        output = value("a file name");
      } else if (arg == "--fixed") {
        fixed.push_back(value("a language name"));
      } else if (arg.starts_with("-") && arg != "-") {
        throw UsageError{"unknown option " + arg};
      } else {
        inputs.push_back(Input{!arg.ends_with(".form"), arg});
      }
    }
    if (output.empty()) throw UsageError{"no output file (-o)"};
    if (inputs.empty()) throw UsageError{"no input"};
  } catch (const UsageError& e) {
    std::cerr << "qlpack: " << e.message << "\n(qlpack --help shows the usage)\n";
    return 2;
  }

  ql::StartEngineUnits();

  try {
    qlpack::TPackSet pack;
    for (const std::string& name : fixed) pack.AddFixedLanguage(name);
    for (const Input& input : inputs) {
      if (input.text) {
        pack.AddTextFile(input.file, ReadInput(input.file));
      } else {
        pack.AddForm(input.file, ReadInput(input.file));
      }
    }
    pack.SaveToFile(output);
    std::cout << "qlpack: wrote " << output << " with " << pack.Count() << " window"
              << (pack.Count() == 1 ? "" : "s") << ":";
    for (const std::string& name : pack.WindowClasses()) std::cout << " " << name;
    std::cout << "\n";
  } catch (const plat::Exception& e) {
    std::cerr << "qlpack: " << e.Message() << "\n";
    return 1;
  }
  return 0;
}
