// A unit of an exchange file to mark for review: its source changed since it was translated. The
// file that was read is edited in place (po_file.h, xliff_file.h): only the marks change.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tools/qlconvert/exchange_units.h"

namespace qlconvert {

struct TReviewMark {
  std::string context;  // the unit's context (PO msgctxt, XLIFF id of the trans-unit or group)
  bool plural = false;  // a plural unit (PO msgid_plural, XLIFF plural group)
  // The current sources (UTF-8): source, and for a plural unit source_plural. When empty_source,
  // source is the identifier that stands for an empty language-1 value.
  std::string source;
  std::string source_plural;
  bool empty_source = false;
};

// The marks of the stale units of report, whose units are those of file.
std::vector<TReviewMark> ReviewMarks(const TExchangeFile& file, const TImportReport& report);

// The marks by unit (context, plural or not), for the editors that walk a file's units once.
class TReviewMarkIndex {
 public:
  explicit TReviewMarkIndex(const std::vector<TReviewMark>& marks);
  // The mark of the unit, or null.
  const TReviewMark* Find(std::string_view context, bool plural) const;

 private:
  std::unordered_map<std::string, const TReviewMark*> marks_;
};

}  // namespace qlconvert
