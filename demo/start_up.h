// What both demo programs check before they start their windows.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

// Whether the program can go on to start the window system. Without a display, a run that shows
// no window to a user (shows_windows false: a tour, a run that only saves) draws on Qt's offscreen
// platform; any other run says that there is no display, and how to tour instead, on err and gets
// false.
bool PrepareWindowSystem(bool shows_windows, std::string_view program, std::ostream& err);

// Creates the tour's picture folder (with its missing parents); false, with the reason on err,
// when it cannot be made.
bool MakeTourFolder(const std::string& dir, std::string_view program, std::ostream& err);
