// The base entries of the dialog captions list: the titles and button captions of message
// dialogs. Each entry's identifier is the engine's English text without its ampersands; its value
// for language 1 is the platform's resource string of the same meaning, read once at the engine's
// start-up, before any redirection of resource strings can exist.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ql {

struct TBaseDialogCaption {
  std::string_view engine_text;  // "&Yes"
  uint16_t resource_id;          // the platform's string of the same meaning
};

inline constexpr int kBaseDialogCaptionCount = 15;

// In list order: the four dialog titles, then the eleven button captions.
inline constexpr std::array<TBaseDialogCaption, kBaseDialogCaptionCount> kBaseDialogCaptions = {{
    {"Warning", 65372},
    {"Error", 65373},
    {"Information", 65374},
    {"Confirm", 65375},
    {"&Yes", 65344},
    {"&No", 65345},
    {"OK", 65346},
    {"Cancel", 65347},
    {"&Abort", 65349},
    {"&Retry", 65350},
    {"&Ignore", 65351},
    {"&All", 65352},
    {"N&o To All", 65353},
    {"Y&es To All", 65354},
    {"&Help", 65348},
}};

// The texts of the standard dialogs' entries (open and save, colour, font, printer set-up, print,
// find and replace, picture preview, folder choice), added after the base entries when all dialogs
// are wanted. Each entry's identifier is the text without its ampersands, its value the text.
inline constexpr int kStandardDialogCaptionCount = 67;
// clang-format off
inline constexpr std::array<std::string_view, kStandardDialogCaptionCount> kStandardDialogCaptions = {{
    "&Open",
    "Look &in:",
    "File &name:",
    "Files of &type:",
    "&Read-only",
    "&Save",
    "&Drives:",
    "Save &in:",
    "Save as &type:",
    "&Basic colors:",
    "&Custom colors:",
    "&Define Custom Colors >>",
    "Color",
    "|S&olid",
    "Hu&e:",
    "&Sat:",
    "&Lum:",
    "&Red:",
    "&Green:",
    "Bl&ue:",
    "&Add to Custom Colors",
    "&Font:",
    "Font st&yle:",
    "Si&ze:",
    "&Color:",
    "&Apply",
    "Effects",
    "Stri&keout",
    "&Underline",
    "Sample",
    "Sc&ript:",
    "Printer",
    "&Name:",
    "&Properties",
    "Status:",
    "Type:",
    "Where:",
    "Comment:",
    "Paper",
    "&Source:",
    "Orientation",
    "P&ortrait",
    "L&andscape",
    "Print to f&ile",
    "Print",
    "Pa&ges",
    "&Selection",
    "&from:",
    "&to:",
    "Copies",
    "Number of &copies:",
    "C&ollate",
    "Fi&nd what:",
    "Match &whole words only",
    "Match &case",
    "Direction",
    "&Up",
    "&Down",
    "&Find Next",
    "&Replace",
    "Replace &All",
    "Re&place with:",
    "Picture:",
    "Preview",
    "New Folder",
    "Folder:",
    "(None)",
}};
// clang-format on

// The identifier of a dialog caption entry: the engine text with every ampersand removed.
std::string DialogCaptionIdent(std::string_view engine_text);

// Reads the platform's resource texts of the base entries from the resources as they are (no
// resource-string hook is consulted). Called by the engine's start-up.
void LoadBaseDialogCaptionValues();

// The texts read by LoadBaseDialogCaptionValues, in kBaseDialogCaptions order; empty strings
// before it has run.
const std::array<std::string, kBaseDialogCaptionCount>& BaseDialogCaptionValues();

// The dialog captions a new language component starts with: one entry per base caption, its
// identifier and the text read by LoadBaseDialogCaptionValues, each followed by delim.
std::vector<std::string> BaseDialogCaptionEntries(char delim);

}  // namespace ql
