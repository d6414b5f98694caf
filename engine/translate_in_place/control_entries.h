// The translation entries that belong to one control of a window with a language component: its
// caption and hint, the items of its lists and the lines of its memos, its collection items and
// other string properties, and its extended translations of a text kind. The owner window itself
// counts as a control (its entries are named by its class name).
#pragma once

#include <string>
#include <vector>

#include "engine/lists/lang_types.h"

namespace plat {
class TComponent;
}

namespace ql {

class TqlCustomLang;

struct TControlEntry {
  TStringsType kind = stCaptions;  // the list; unused for an extended translation
  bool extended = false;           // an extended translation (ExtendedTranslations) instead
  std::string identifier;          // as the list (or the extended translation) names it
  std::string property;            // what it translates: "Caption", "Items", "Columns[0].Title"
  bool exists = true;              // false: the list has no entry yet; one is added on apply
  std::string source;              // language 1's value, as the entry holds it
  std::string value;               // the active language's value, as the entry holds it
};

// The entries of control (a component of lang's owner, or the owner) in the order of the lists
// (captions, hints, display labels, multi-line texts, other strings, collection items), then its
// extended translations whose property is of a string kind. A caption (hint) without an entry is
// listed with exists false when the control shows one, its source (and, while language 1 is
// active, its value) the text shown now. Fonts, charsets, locales, dialog captions and Strings are
// no control's. Nothing for a null control or a component lang's owner does not own.
std::vector<TControlEntry> FindControlEntries(TqlCustomLang& lang, plat::TComponent* control);

// The entry's identifier in lang's lists for control: the owner's class name for the owner, else
// the control's name.
std::string EntryNameOf(const TqlCustomLang& lang, const plat::TComponent* control);

}  // namespace ql
