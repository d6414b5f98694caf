/*
 * Turns the stale units of an import report into review marks, and indexes marks by context and
 * plural flag so that an editor walking a file's units can find each unit's mark. The index holds
 * pointers into the marks vector, which must outlive it and stay unchanged.
 */
#include "tools/qlconvert/review_marks.h"

namespace qlconvert {

std::vector<TReviewMark> ReviewMarks(const TExchangeFile& file, const TImportReport& report) {
  std::vector<TReviewMark> marks;
  for (const TImportReport::TStale& stale : report.stale) {
    const TExchangeUnit& unit = file.units[stale.index];
    TReviewMark mark;
    mark.context = unit.context;
    mark.plural = unit.plural;
    mark.source = stale.current_source;
    mark.source_plural = stale.current_source_plural;
    if (!unit.plural && mark.source.empty()) {
      // An empty source is written as the identifier, as export writes it.
      mark.empty_source = true;
      const std::optional<TContext> context = ParseContext(unit.context);
      mark.source = context && !context->identifier.empty() ? context->identifier
                                                            : std::string("(no identifier)");
    }
    marks.push_back(std::move(mark));
  }
  return marks;
}

namespace {

std::string MarkKey(std::string_view context, bool plural) {
  // The "p|" or "s|" prefix keeps a plural unit and a singular unit with the same context apart.
  return (plural ? "p|" : "s|") + std::string(context);
}

}  // namespace

TReviewMarkIndex::TReviewMarkIndex(const std::vector<TReviewMark>& marks) {
  for (const TReviewMark& mark : marks)
    marks_.try_emplace(MarkKey(mark.context, mark.plural), &mark);
}

const TReviewMark* TReviewMarkIndex::Find(std::string_view context, bool plural) const {
  auto found = marks_.find(MarkKey(context, plural));
  return found == marks_.end() ? nullptr : found->second;
}

}  // namespace qlconvert
