/*
 * Holds one process-wide cache of the base dialog caption texts, filled from the main instance's
 * string resources by LoadBaseDialogCaptionValues; before that, every value is empty.
 */
#include "engine/dialog_captions.h"

#include "platform/classes/resstrings.h"

namespace ql {

namespace {

std::array<std::string, kBaseDialogCaptionCount>& Values() {
  static std::array<std::string, kBaseDialogCaptionCount> values;
  return values;
}

}  // namespace

std::string DialogCaptionIdent(std::string_view engine_text) {
  std::string ident;
  ident.reserve(engine_text.size());
  for (char c : engine_text) {
    // Drops every '&', so "&Yes" gives "Yes".
    if (c != '&') ident.push_back(c);
  }
  return ident;
}

void LoadBaseDialogCaptionValues() {
  auto& values = Values();
  for (int i = 0; i < kBaseDialogCaptionCount; ++i) {
    plat::TResStringRec rec(plat::MainInstance(), kBaseDialogCaptions[i].resource_id);
    // values[i] pairs with kBaseDialogCaptions[i].
    values[i] = plat::ReadResString(&rec);
  }
}

const std::array<std::string, kBaseDialogCaptionCount>& BaseDialogCaptionValues() {
  return Values();
}

}  // namespace ql
