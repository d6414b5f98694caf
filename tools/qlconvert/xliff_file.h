// XLIFF 1.2 files read and written with pugixml: one file per target language, one trans-unit per
// unit (id and resname the unit's context, source and target the texts; target state
// "translated", "needs-translation" for an empty target, "needs-review-translation" for review).
// The languages' names, the code page, an extended translation's type kind and a reviewed unit's
// previous source travel in attributes of the namespace "urn:qltranslate:xliff" (prefix "ql").
// A plural unit is a group with restype "x-gettext-plurals" (id and resname the unit's context)
// holding one trans-unit per form (id "<context>[k]"; source msgid for form 0, msgid_plural for
// the others), and the file element states the plural forms in "ql:plural-forms".
#pragma once

#include <string>
#include <string_view>

#include "tools/qlconvert/exchange_units.h"

namespace qlconvert {

// Reads the XLIFF text of file_name. Raises plat::Exception naming the file and the line when the
// text is not well-formed XML, not XLIFF 1.2, or a trans-unit lacks its id or source or holds
// inline markup. Line breaks inside texts are kept as written (CR LF stays CR LF).
TExchangeFile ReadXliff(const std::string& file_name, std::string_view text);

// The XLIFF text of file; original names the file the units come from. Raises plat::Exception
// for a text that XML cannot hold (control characters other than tab, CR and LF).
std::string XliffText(const TExchangeFile& file, const std::string& original);

}  // namespace qlconvert
