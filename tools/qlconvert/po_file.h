// PO files (gettext's portable object format) read and written with gettext's own library,
// libgettextpo: one file per language, one message per unit (msgctxt the unit's context, msgid
// the source, msgstr the target, the fuzzy flag for review, "#| msgid" the previous source, an
// extracted comment "type <kind>" for extended translations). The header names the languages and
// the code page in its fields "X-Qltranslate-Source-Language", "X-Qltranslate-Language" and
// "X-Qltranslate-Code-Page". A plural unit is a message with msgid_plural and one msgstr[k] per
// form, and the header then states the file's plural_forms in "Plural-Forms".
#pragma once

#include <string>

#include "tools/qlconvert/exchange_units.h"

namespace qlconvert {

// Reads file_name. Raises plat::Exception naming the file and the line for what gettext's reader
// refuses, for a charset other than UTF-8, and for a message without a context. Obsolete
// messages are ignored.
TExchangeFile ReadPoFile(const std::string& file_name);

// The bytes of the PO file of file (as libgettextpo writes it).
std::string PoFileBytes(const TExchangeFile& file);

}  // namespace qlconvert
