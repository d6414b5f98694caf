// XLIFF 1.2 files read and written with pugixml: one file per target language, one trans-unit per
// unit (id and resname the unit's context, source and target the texts; target state
// "translated", "needs-translation" for an empty target, "needs-review-translation" for review).
// The languages' names, the code page, an extended translation's type kind, the mark of an empty
// source (ql:empty-source="yes", see TExchangeUnit::empty_source) and a reviewed unit's
// previous source travel in attributes of the namespace "urn:qltranslate:xliff" (prefix "ql").
// A plural unit is a group with restype "x-gettext-plurals" (id and resname the unit's context)
// holding one trans-unit per form (id "<context>[k]"; source msgid for form 0, msgid_plural for
// the others), and the file element states the plural forms in "ql:plural-forms".
#pragma once

#include <string>
#include <string_view>

#include <vector>

#include "tools/qlconvert/exchange_units.h"
#include "tools/qlconvert/review_marks.h"

namespace qlconvert {

// Reads the XLIFF text of file_name. A target that is not approved (approved="yes" on its
// trans-unit) or whose state is "needs-review-*" is read as marked for review. Raises
// plat::Exception naming the file and the line when the text is not well-formed XML, not XLIFF 1.2,
// or a trans-unit lacks its id or source or holds inline markup. Line breaks inside texts are kept
// as written (CR LF stays CR LF).
TExchangeFile ReadXliff(const std::string& file_name, std::string_view text);

// The XLIFF text of file; original names the file the units come from. A translated unit is
// approved="yes"; a CR is written as the character reference &#13; (in attributes tab, LF and CR
// too), so that every reader gets it back. Raises plat::Exception for a text that XML 1.0 cannot
// hold (control characters other than tab, CR and LF). Every file validates against the strict
// XLIFF 1.2 schema plus schemas/qltranslate-xliff.xsd (see schemas/xliff-validation.xsd).
std::string XliffText(const TExchangeFile& file, const std::string& original);

// The XLIFF text of file_name (whose text is text) with the units of marks marked for review:
// the target's state "needs-review-translation", approved removed, the old source kept in
// ql:previous-source and the new one as the source. Everything else (notes, attributes, other
// tools' markup, comments, the layout) stays as the file has it. Raises plat::Exception naming
// the file when it is not well-formed XML.
std::string MarkXliffForReview(const std::string& file_name, std::string_view text,
                               const std::vector<TReviewMark>& marks);

}  // namespace qlconvert
