// The sorted copies of a language component's Strings list that look-ups by identifier and by
// resource text read; filled only outside the designer.
#pragma once

#include "platform/classes/object.h"

namespace ql {

class TqlStringsCollection;

struct TStringCollections {
  plat::Owned<TqlStringsCollection> by_id;
  // Sorted by the column of the resource language; null unless resource strings are handled.
  plat::Owned<TqlStringsCollection> by_resource_text;
};

}  // namespace ql
