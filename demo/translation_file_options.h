// The demo's command-line options for text translation files: save the window's translations to a
// file (to edit them in a text editor), or load a file at start and apply it.
#pragma once

#include <iosfwd>
#include <string>

class TForm1;

struct TranslationFileOptions {
  std::string save_file;  // --save-translations <file>
  std::string load_file;  // --load-translations <file>
  std::string error;      // set when an option lacks its file name
};

// Picks the two options out of argv; other arguments are left to the caller.
TranslationFileOptions ParseTranslationFileOptions(int argc, char** argv);

// Writes every list of form's language component, its language names and extended translations
// to file (replaced as a whole), with "~!@#" between the language columns. False, with the reason
// on err, when the file cannot be written.
bool SaveWindowTranslations(TForm1* form, const std::string& file, std::ostream& err);
// Replaces the lists of form's language component by those of file and applies the active
// language. False, with the reason on err, when the file does not exist or cannot be read.
bool LoadWindowTranslations(TForm1* form, const std::string& file, std::ostream& err);
