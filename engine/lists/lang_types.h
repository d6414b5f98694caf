// The enumerations and the exception of the language component.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/rtl/enum_names.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/set.h"

namespace ql {

// The kinds of translation lists, in the order every walk over the lists takes. Kind 11 has no
// list.
enum TStringsType : uint8_t {
  stCaptions,
  stHints,
  stDisplayLabels,
  stFonts,
  stMultiLines,
  stDlgsCaptions,
  stStrings,
  stOtherStrings,
  stLocales,
  stCollections,
  stCharSets,
  stListView_TreeView_Items,
};
inline constexpr int kStringsTypeCount = 12;
inline constexpr std::string_view kStringsTypeNames[] = {
    "stCaptions",   "stHints",        "stDisplayLabels", "stFonts",
    "stMultiLines", "stDlgsCaptions", "stStrings",       "stOtherStrings",
    "stLocales",    "stCollections",  "stCharSets",      "stListView_TreeView_Items"};
constexpr plat::TEnumNames DescribeEnum(TStringsType) {
  return {"TStringsType", kStringsTypeNames};
}

// The property the entries of Captions, Hints, DisplayLabels and Fonts stand for (their entries
// name only the component); empty for the kinds whose entries name their property themselves.
constexpr std::string_view KindPropertyName(TStringsType kind) {
  switch (kind) {
    case stCaptions:
      return "Caption";
    case stHints:
      return "Hint";
    case stDisplayLabels:
      return "DisplayLabel";
    case stFonts:
      return "Font";
    default:
      return {};
  }
}

// What an empty value of the active language means: keep the shown text, or fall back to
// language 1.
enum TTranslateType : uint8_t { ttNoChange, ttGetDefault };
inline constexpr std::string_view kTranslateTypeNames[] = {"ttNoChange", "ttGetDefault"};
constexpr plat::TEnumNames DescribeEnum(TTranslateType) {
  return {"TTranslateType", kTranslateTypeNames};
}

// Look-ups in other language components' lists.
enum TqlLangOption : uint8_t { loUseExtUDStrings, loUseExtCommonStrings };
inline constexpr std::string_view kLangOptionNames[] = {"loUseExtUDStrings",
                                                        "loUseExtCommonStrings"};
constexpr plat::TEnumNames DescribeEnum(TqlLangOption) {
  return {"TqlLangOption", kLangOptionNames, "TqlLangOptions"};
}
using TqlLangOptions = plat::TSet<TqlLangOption>;

// Raised for invalid language settings; carries the message only.
class ELanguageError : public plat::Exception {
 public:
  using Exception::Exception;
};

}  // namespace ql
