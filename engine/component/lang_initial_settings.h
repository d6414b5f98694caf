// The lists a new language component starts with, beside its empty translation lists: what the
// component itself fills in, and what a writer of a component's stored form without a component
// must store for it.
#pragma once

#include <string_view>

namespace ql {

// Property names whose values are never captured by default ("HelpKeyword" is listed twice).
inline constexpr std::string_view kInitialExcludedProperties[] = {"Category",
                                                                  "SecondaryShortCuts",
                                                                  "HelpKeyword",
                                                                  "InitialDir",
                                                                  "HelpKeyword",
                                                                  "ActivePage",
                                                                  "ImeName",
                                                                  "DefaultExt",
                                                                  "FileName",
                                                                  "FieldName",
                                                                  "PickList",
                                                                  "DisplayFormat",
                                                                  "EditMask",
                                                                  "KeyList",
                                                                  "LookupDisplayFields",
                                                                  "DropDownSpecRow",
                                                                  "TableName",
                                                                  "DatabaseName",
                                                                  "IndexName",
                                                                  "MasterFields"};

// The string list classes whose items are captured.
inline constexpr std::string_view kInitialStringsTypes[] = {"TIB_STRINGLIST", "TSTRINGLIST"};

// The name of a new component's only language.
inline constexpr std::string_view kInitialLanguageName = "Language N1";

}  // namespace ql
