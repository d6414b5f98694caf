/*
 * Checks for a display before the window system starts, and creates the tour's picture folder.
 * Each function reports a failure as one line on err, prefixed with the program's name, and
 * returns false.
 */
#include "demo/start_up.h"

#include <stdlib.h>

#include <filesystem>

#include "platform/qt/unit.h"

bool PrepareWindowSystem(bool shows_windows, std::string_view program, std::ostream& err) {
  const std::string missing = plat::MissingDisplayReason();
  // An empty reason means a display is available.
  if (missing.empty()) return true;
  if (!shows_windows) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return true;
  }
  err << program << ": cannot open the window: " << missing
      << ". Run it with --tour DIR to draw the windows as pictures in DIR instead." << std::endl;
  return false;
}

bool MakeTourFolder(const std::string& dir, std::string_view program, std::ostream& err) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  // An existing folder counts as success; no error with no folder means a file holds the name.
  if (!error && std::filesystem::is_directory(dir, error)) return true;
  err << program << ": cannot make the tour's folder \"" << dir
      << "\": " << (error ? error.message() : "a file of that name is in the way") << std::endl;
  return false;
}
