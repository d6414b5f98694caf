// The Strings entries of a window's texts with plural forms (<identifier>#<category>) seen as the
// plural units of exchange files: their sources and the categories of a language's forms.
#pragma once

#include <string>
#include <string_view>

#include "tools/qlconvert/gettext_plurals.h"
#include "tools/qlconvert/translation_set.h"

namespace qlconvert {

// Language 1's two sources of the plural text base of window, as the window holds them: msgid is
// the "one" form (the "other" form when "one" is empty), msgid_plural the "other" form (msgid when
// that is empty).
struct TPluralSources {
  std::string msgid;
  std::string msgid_plural;
};
TPluralSources PluralSources(const TWindow& window, std::string_view base);

// The gettext plurals of the language called name (UTF-8; its locale by
// plat::PluralLocaleOfLanguage).
TGettextPlurals PluralsOfLanguage(std::string_view name);

}  // namespace qlconvert
