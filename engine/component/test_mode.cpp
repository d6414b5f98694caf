/*
 * Produces the pseudo-translations that test mode shows for missing texts. A text can have its
 * case flipped, be padded by a percentage of its character count, or be padded until its width in
 * the test-mode font grows by a percentage. PseudoTranslate picks the method by the settings'
 * kind. The component overloads read those settings from the dispatcher.
 */
#include "engine/component/test_mode.h"

#include <algorithm>
#include <cmath>

#include "engine/component/lang_component.h"
#include "engine/component/lang_dispatcher.h"
#include "ini/memini_text.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/text_compare.h"

namespace ql {

// Works one byte at a time through the Ansi case functions; a byte that neither changes, such as a
// digit, passes through unchanged.
std::string FlipCase(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    const std::string_view one(&c, 1);
    const std::string lower = plat::AnsiLowerCase(one);
    // A character that lower-casing changes is an upper-case letter.
    result += lower != one ? lower : plat::AnsiUpperCase(one);
  }
  return result;
}

// Spreads trunc(length*percent/100) padding characters, each character taking
// remaining/characters-left, so they gather toward the end: "abcd" at 50% gets shares 0, 0, 1, 1,
// giving "abc_d_". A negative count adds nothing.
std::string ExpandChars(std::string_view text, int percent, char padding) {
  const auto length = static_cast<int64_t>(text.size());
  auto remaining = static_cast<int64_t>(std::trunc(static_cast<double>(length) * percent / 100.0));
  std::string result;
  result.reserve(text.size() + static_cast<size_t>(std::max<int64_t>(remaining, 0)));
  for (int64_t i = 1; i <= length; ++i) {
    const int64_t rest = length - i + 1;
    const int64_t share = remaining / rest;
    result += text[static_cast<size_t>(i - 1)];
    if (share > 0) result.append(static_cast<size_t>(share), padding);
    remaining -= share;
  }
  return result;
}

// The target is measured on the text as given, but padding goes into its upper-cased copy, which
// may already reach it. Insertions start before the last character and move back two places,
// wrapping to there again: "ABC" gives "AB_C", then "AB__C".
std::string ExpandWidth(std::string_view text, int percent, char padding,
                        int (*width)(std::string_view, void*), void* context) {
  std::string result = plat::AnsiUpperCase(text);
  const int64_t base = width(text, context);
  const int64_t target = base + base * percent / 100;
  // 1-based insertion position: the padding goes in front of the character at position.
  int64_t position = static_cast<int64_t>(result.size());
  int64_t current = width(result, context);
  for (int inserted = 0; current < target && inserted < kMaxExpandWidthInsertions; ++inserted) {
    const size_t at = static_cast<size_t>(
        std::clamp<int64_t>(position - 1, 0, static_cast<int64_t>(result.size())));
    result.insert(at, 1, padding);
    position -= 2;
    if (position <= 1) position = static_cast<int64_t>(result.size()) - 1;
    const int64_t widened = width(result, context);
    if (widened <= current) break;  // the padding adds no width: the target is out of reach
    current = widened;
  }
  return result;
}

// A canvas per call, set to the same font and size that width expansion measures with.
int TestModeTextWidth(std::string_view text) {
  plat::TCanvas canvas;
  canvas.Font()->SetName(std::string(kTestModeFontName));
  canvas.Font()->SetSize(kTestModeFontSize);
  return canvas.TextWidth(text);
}

std::string PseudoTranslate(const TTestModeInfo& settings, std::string_view text) {
  switch (settings.Kind()) {
    case tmkFlipCase:
      return FlipCase(text);
    case tmkExpandChars:
      return ExpandChars(text, settings.ExpandCharsPercent(), settings.PaddingChar());
    case tmkExpandWidth:
    // Any kind other than the two above is handled as width expansion.
    default: {
      // One canvas for the whole operation, released at its end.
      plat::TCanvas canvas;
      canvas.Font()->SetName(std::string(kTestModeFontName));
      canvas.Font()->SetSize(kTestModeFontSize);
      return ExpandWidth(
          text, settings.ExpandWidthPercent(), settings.PaddingChar(),
          [](std::string_view t, void* c) { return static_cast<plat::TCanvas*>(c)->TextWidth(t); },
          &canvas);
    }
  }
}

// Without a dispatcher there are no settings, so the text comes back unchanged.
std::string PseudoTranslate(const TqlCustomLang* component, std::string_view text) {
  const TqlLangDispatcher* dispatcher = component->LangDispatcher();
  if (dispatcher == nullptr) return std::string(text);
  return PseudoTranslate(*dispatcher->TestModeInfo(), text);
}

std::string PseudoTranslateEntry(const TqlCustomLang* component, std::string_view entry,
                                 char delim) {
  // Language 1's column is what gets pseudo-translated; an empty one returns "" at once, without
  // creating a canvas.
  const std::string_view first = DelimitedValueView(entry, delim, 1);
  if (first.empty()) return {};
  return PseudoTranslate(component, first);
}

// Language 1 never counts as test mode, so its own texts are shown as they are.
bool IsInTestMode(const TqlCustomLang* component) {
  const TqlLangDispatcher* dispatcher = component->LangDispatcher();
  return dispatcher != nullptr && dispatcher->TestModeInfo()->Active() &&
         component->ActiveLanguage() > 1;
}

}  // namespace ql
