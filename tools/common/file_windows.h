// The windows a translation input holds, found in one way for every tool, and the one refusal of
// an input that holds none.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qltools {

enum class TInputKind { kForm, kTextFile, kBinaryFile };

// ".form" a text form, ".qlb" (any case) a binary translation file, any other name a text
// translation file.
TInputKind InputKindOf(const std::string& file_name);

// The window classes of the input file_name, whose bytes are bytes: a form's window (the class of
// its root object; the form must hold one language component), a binary file's directory in
// order, a text file's windows as the file model finds them (ql::TTextFileModel::Windows). An
// input that holds no window is refused (RefuseWindowlessInput); other errors raise
// plat::Exception naming the file.
std::vector<std::string> ListFileWindows(const std::string& file_name, std::string_view bytes);

// For a file whose name ends in ".dfm" or ".lfm" (any case), the hint to add to a refusal of it:
// "; forms are read from .form text forms: save this form as the text form <name>.form"; ""
// for any other name.
std::string FormFileHint(const std::string& file_name);

// Raises plat::Exception "<file>: the text translation file holds no window's translations"
// (or "the binary translation file"), with detail in brackets when given, and FormFileHint.
[[noreturn]] void RefuseWindowlessInput(const std::string& file_name, TInputKind kind,
                                        std::string_view detail = {});

}  // namespace qltools
