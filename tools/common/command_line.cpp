/*
 * Shared command-line handling for the tools. ParseCommandLine turns CLI11's parse outcome into an
 * exit code, or lets the program go on. ReportUsageError gives every usage error one wording on
 * the error stream.
 */
#include "tools/common/command_line.h"

#include <CLI/CLI.hpp>

namespace qltools {

int ReportUsageError(std::ostream& err, std::string_view program, std::string_view message) {
  err << program << ": " << message << "\n(" << program << " --help shows the usage)\n";
  return kExitUsage;
}

void AddVersionFlag(CLI::App& app) {
  app.set_version_flag("--version", app.get_name() + " " + std::string(kToolsVersion));
}

void DescribeTool(CLI::App& app, std::string_view notes, std::string_view done,
                  std::string_view refused) {
  AddVersionFlag(app);
  std::string footer(notes);
  // The blank line is added only when notes are given. With empty notes the footer is just "Exit
  // codes: 0 <done>; 1 <refused>; 2 wrong usage."
  if (!footer.empty()) footer += "\n\n";
  footer +=
      "Exit codes: 0 " + std::string(done) + "; 1 " + std::string(refused) + "; 2 wrong usage.";
  app.footer(footer);
}

std::optional<int> ParseCommandLine(CLI::App& app, int argc, const char* const* argv,
                                    std::ostream& out, std::ostream& err) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {
    // --help (of the program or of the command given) or --version.
    return app.exit(e, out, err) == 0 ? kExitDone : kExitUsage;
  } catch (const CLI::ExtrasError& e) {
    // ExtrasError is caught before the general ParseError it derives from, so an unknown option or
    // a word too many gets its own wording.
    return ReportUsageError(
        err, app.get_name(),
        std::string("unknown option or unexpected argument (") + e.what() + ")");
  } catch (const CLI::ParseError& e) {
    return ReportUsageError(err, app.get_name(), e.what());
  }
  // nullopt tells the caller that parsing succeeded and the tool should do its work.
  return std::nullopt;
}

}  // namespace qltools
