// A window's part of a text translation file read into its model: the entries of a list kind as
// a language component on that window reads them, and the whole block such a component would be
// stored as in a binary translation file.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/files/qlb_file_writer.h"
#include "engine/lists/lang_types.h"
#include "platform/typinfo/type_kind.h"

namespace plat {
class TStrings;
}

namespace ql {

class TTextFileModel;

// Where a window's entries come from and go to: the window's class and component name, the
// reading component's delimiter and the components it does not translate (null: none).
struct TTextWindowReader {
  std::string_view class_name;
  std::string_view component_name;
  char lang_delim = '\x01';
  const plat::TStrings* do_not_translate = nullptr;
};

// Each entry of kind that the window's keys give, in file order (the first of equal keys only): the
// identifier without the window's prefix (item indexes decoded), then every language value
// followed by the delimiter. own is true for the window's own entry, which a list puts first.
// emit may take the entry's text.
void ForEachWindowEntry(const TTextFileModel& file, TStringsType kind,
                        const TTextWindowReader& window,
                        const std::function<void(std::string& entry, bool own)>& emit);

// Each extended translation key of the window of class class_name (beginning with the class name
// and ".", exact case), in file order: the identifier after that prefix, its language values
// decoded with lang_delim behind each, and its property type. A later key may repeat an earlier
// identifier: the reader updates what it already holds.
void ForEachWindowExtended(
    const TTextFileModel& file, std::string_view class_name, char lang_delim,
    const std::function<void(const std::string& identifier, std::string values,
                             plat::TTypeKind property_type)>& emit);

// The block of the window of class class_name (its component named as WindowComponentName gives)
// as a new TqlLang on that window holds it after reading every kind (each list emptied first) and
// the extended translations from the file, nothing pruned: the file's language names (when it has
// any), its entries and its extended translations.
TQLBBlockData TextWindowBlockData(const TTextFileModel& file, const std::string& class_name);

}  // namespace ql
