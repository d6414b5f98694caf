// What the command-line tools share about their command lines: the exit codes, the one wording of
// a usage error, --version, and parsing with CLI11.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace CLI {
class App;
}

namespace qltools {

inline constexpr int kExitDone = 0;
inline constexpr int kExitRefused = 1;  // an input refused or an output that could not be written
inline constexpr int kExitUsage = 2;    // a wrong command line

// The version every tool answers to --version.
inline constexpr std::string_view kToolsVersion = "1.0";

// A wrong command line found after parsing (a file of the wrong kind, options that do not go
// together); main reports it with ReportUsageError.
struct TUsageError {
  std::string message;
};

// Writes "<program>: <message>" and "(<program> --help shows the usage)" to err, each on a line
// of its own; returns kExitUsage.
int ReportUsageError(std::ostream& err, std::string_view program, std::string_view message);

// Gives app (named after the program) the flag --version, which prints "<program> <version>".
void AddVersionFlag(CLI::App& app);

// Sets app up as every tool is: --version, and a help that ends with notes (what the tool reads
// and writes) and the exit codes, worded alike: "Exit codes: 0 <done>; 1 <refused>; 2 wrong
// usage."
void DescribeTool(CLI::App& app, std::string_view notes, std::string_view done,
                  std::string_view refused);

// Parses argv with app. --help and --version print to out and give kExitDone; a parse error is
// reported by ReportUsageError on err (an unknown option or a word too many as "unknown option or
// unexpected argument (...)") and gives kExitUsage; nullopt when the program goes on.
std::optional<int> ParseCommandLine(CLI::App& app, int argc, const char* const* argv,
                                    std::ostream& out, std::ostream& err);

}  // namespace qltools
