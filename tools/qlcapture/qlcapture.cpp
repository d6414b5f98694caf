// qlcapture: captures the texts of a text form (.form) into the translation data of its language
// component, as switching languages in a designer would, and writes the form back (the work is
// form_capture's; this is its command line).
//
// Exit codes: 0 done (also when nothing changed), 1 the form could not be read, captured or
// written, 2 bad command line.
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>
#include <vector>

#include "combo/unit.h"
#include "engine/unit.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/filenames.h"
#include "platform/rtl/replace_file.h"
#include "tools/common/command_line.h"
#include "tools/common/staged_output.h"
#include "tools/qlcapture/form_capture.h"

namespace {

constexpr const char* kDescription =
    "Captures the current texts of the text form FORM (.form) into the translation data of its\n"
    "language component, the way switching languages in the designer does, and writes FORM back.\n"
    "New components get new entries (their text in language 1's column), the chosen language's\n"
    "column follows what the form shows (an empty column of another language than 1 is never\n"
    "filled), and the entries of vanished components and properties are removed. Everything in\n"
    "FORM outside the language component stays as the form text converter writes it, and its\n"
    "line ends stay as they are (CR LF or LF).";

constexpr const char* kNotes =
    "What changes is printed one entry per line: \"+\" added, \"~\" updated, \"-\" removed, with\n"
    "the list's name; language columns are separated by \"|\". When nothing changes, FORM is\n"
    "not written and \"no changes\" is printed.";

}  // namespace

// Usage checks run first and end with their own exit code. The engine starts only after they pass,
// and the form is read, captured, then either reported or written.
int main(int argc, char** argv) {
  CLI::App app{kDescription, "qlcapture"};
  // Adds the notes and the wording of the exit codes to the help text.
  qltools::DescribeTool(app, kNotes, "done (also when nothing changed)",
                        "the form could not be read, captured or written (FORM is then left as "
                        "it was)");
  std::string form_path;
  std::string language;
  // These are kept as raw "OLD=NEW" strings until the loop below splits and checks them.
  std::vector<std::string> renames;
  bool dry_run = false;
  app.add_option("-l,--language", language,
                 "the language column to capture into: its number (1 = the first) or its name as "
                 "listed in the component's LangNames (case ignored); default: the component's "
                 "active language");
  app.add_option("-r,--rename", renames,
                 "the component now named NEW (or the form itself) was called OLD: its entries, "
                 "DoNotTranslate and SmartExcludeProps lines and extended translations move to "
                 "NEW before capturing (repeatable)")
      ->type_name("OLD=NEW")
      ->allow_extra_args(false);
  app.add_flag("-n,--dry-run", dry_run, "print what would change and write nothing");
  app.add_option("form", form_path, "the text form (.form)")->type_name("FORM");
  // When this returns a value, the run is already over (help shown or the command line refused),
  // and that value is the exit code.
  if (const auto done = qltools::ParseCommandLine(app, argc, argv, std::cout, std::cerr)) {
    return *done;
  }

  qlcapture::TCaptureOptions options;
  try {
    if (form_path.empty()) throw qltools::TUsageError{"no form given"};
    // The count separates "not given" from "given empty". Not given leaves options.language unset,
    // so the active language applies. Given empty is refused.
    if (app.count("--language") > 0) {
      if (language.empty()) throw qltools::TUsageError{"--language needs a number or a name"};
      options.language = language;
    }
    for (const std::string& rename : renames) {
      // The split is at the first '='. For example, "A=B=C" gives OLD "A" and NEW "B=C". "=X",
      // "X=" and "X" are each refused.
      const size_t eq = rename.find('=');
      if (eq == std::string::npos || eq == 0 || eq + 1 == rename.size()) {
        throw qltools::TUsageError{"--rename needs OLD=NEW, got '" + rename + "'"};
      }
      options.renames.emplace_back(rename.substr(0, eq), rename.substr(eq + 1));
    }
  } catch (const qltools::TUsageError& e) {
    return qltools::ReportUsageError(std::cerr, "qlcapture", e.message);
  }

  try {
    // The engine and language units are started before any form is read, and only after the
    // command line is accepted.
    ql::StartEngineUnits();
    ql::InitializeLangComboUnit();
    // An explicit existence check gives a short message that names the path.
    if (!plat::FileExists(form_path))
      throw plat::Exception(form_path + ": cannot open: no such file");
    const std::string original = plat::ReadFileContents(form_path);
    const qlcapture::TCaptureResult result = qlcapture::CaptureForm(form_path, original, options);
    // Changes are printed before any summary, so a dry run shows the same lines that a write
    // would.
    for (const std::string& line : result.changes) std::cout << line << "\n";
    if (!result.changed) {
      std::cout << form_path << ": no changes\n";
      return qltools::kExitDone;
    }
    if (dry_run) {
      std::cout << form_path << ": " << result.changes.size()
                << " change(s) would be written (dry run)\n";
      return qltools::kExitDone;
    }
    // The new text is staged and written only by Commit. Nothing touches FORM when nothing changed
    // or on a dry run.
    qltools::TStagedOutput staged;
    staged.Stage(form_path, result.text);
    staged.Commit();
    std::cout << form_path << ": " << result.changes.size() << " change(s) written\n";
  } catch (const plat::Exception& e) {
    std::cerr << "qlcapture: " << e.Message() << "\n";
    return qltools::kExitRefused;
  } catch (const std::exception& e) {
    std::cerr << "qlcapture: " << form_path << ": " << e.what() << "\n";
    return qltools::kExitRefused;
  }
  return qltools::kExitDone;
}
