// PO files (gettext's portable object format) read and written with gettext's own library,
// libgettextpo: one file per language, one message per unit (msgctxt the unit's context, msgid
// the source, msgstr the target, the fuzzy flag for review, "#| msgid" the previous source, an
// extracted comment "type <kind>" for extended translations, "empty source" for a unit whose
// language-1 value is empty). The header names the languages and
// the code page in its fields "X-Qltranslate-Source-Language", "X-Qltranslate-Language" and
// "X-Qltranslate-Code-Page". A plural unit is a message with msgid_plural and one msgstr[k] per
// form, and the header then states the file's plural_forms in "Plural-Forms".
#pragma once

#include <string>

#include <vector>

#include "tools/qlconvert/exchange_units.h"
#include "tools/qlconvert/review_marks.h"

namespace qlconvert {

// Reads file_name. Raises plat::Exception naming the file and the line for what gettext's reader
// refuses, for a charset other than UTF-8, and for a message without a context. Obsolete
// messages are ignored.
TExchangeFile ReadPoFile(const std::string& file_name);

// The bytes of the PO file of file (as libgettextpo writes it). Line breaks are LF (CR LF becomes
// LF); the header has the fields Language (the target language's code), POT-Creation-Date and
// PO-Revision-Date (now), X-Generator and the charset UTF-8.
std::string PoFileBytes(const TExchangeFile& file);

// The bytes of the PO file file_name with the units of marks marked for review (see
// review_marks.h): fuzzy, the old msgid kept as "#| msgid", the new source as msgid. Everything
// else (the header, comments, flags, the order) stays as the file has it. Raises plat::Exception
// naming the file when it cannot be read.
std::string MarkPoFileForReview(const std::string& file_name,
                                const std::vector<TReviewMark>& marks);

}  // namespace qlconvert
