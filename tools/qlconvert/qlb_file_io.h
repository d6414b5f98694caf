// Binary translation files: read into the set through the file's own model (a window's block is
// read by the engine's component reader only when the model cannot read it exactly), and written
// from the set by the engine's block and file writers, without a component.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tools/qlconvert/translation_set.h"

namespace ql {
class TQLBFileModel;
class TQLBWindow;
}  // namespace ql

namespace qlconvert {

// Every window of the binary file file_name, in directory order, with the file's fixed language
// names. Errors of the file (missing, not a binary translation file, damaged) raise
// plat::Exception naming it.
void ReadQlbFile(const std::string& file_name, TTranslationSet& set, std::string* warning);

// The units of a window's block that the file's model reads exactly (ql::TQLBWindow::Plain),
// under class_name, taken straight from the block: what reading it into a language component on
// a window of that class and taking the units back (WindowThroughComponent) gives. *names
// receives the block's language names.
TWindow WindowFromPlainBlock(const ql::TQLBWindow& block, const std::string& class_name,
                             std::vector<std::string>* names);
// The units of the block of directory entry index, read by the engine's binary reader into a
// language component on a stand-in window of class class_name. Errors of the block raise
// plat::Exception.
TWindow WindowThroughComponent(const ql::TQLBFileModel& file, size_t index,
                               const std::string& class_name, std::vector<std::string>* names);

// The bytes of a binary translation file holding every window of set (one stored language
// component per window, with its lists, language names, extended translations and IsUTF8) and
// the set's fixed language names.
std::string QlbFileBytes(const TTranslationSet& set);

}  // namespace qlconvert
