// Test mode: while it is on, an empty translation of a language other than language 1 is replaced
// by a pseudo-translation made from the language-1 text, so that missing translations and layouts
// that do not survive longer or differently cased texts show at a glance. The settings belong to
// a dispatcher and reach every language component linked to it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/classes/persistent.h"
#include "platform/rtl/enum_names.h"

namespace ql {

class TqlCustomLang;

// Which pseudo-translation is made.
enum TTestModeKind : uint8_t { tmkExpandWidth, tmkFlipCase, tmkExpandChars };
inline constexpr std::string_view kTestModeKindNames[] = {"tmkExpandWidth", "tmkFlipCase",
                                                          "tmkExpandChars"};
constexpr plat::TEnumNames DescribeEnum(TTestModeKind) {
  return {"TTestModeKind", kTestModeKindNames};
}

// The test-mode settings a dispatcher owns and publishes as TestModeInfo. Plain fields: a change
// takes effect at the next look-up or the next application of a language.
class TTestModeInfo : public plat::TPersistent {
  QL_CLASS(TTestModeInfo, plat::TPersistent)

 public:
  TTestModeInfo() = default;

  bool Active() const { return active_; }
  void SetActive(bool value) { active_ = value; }
  TTestModeKind Kind() const { return kind_; }
  void SetKind(TTestModeKind value) { kind_ = value; }
  // tmkExpandWidth: how much wider than the language-1 text, in per cent of its width.
  int ExpandWidthPercent() const { return expand_width_percent_; }
  void SetExpandWidthPercent(int value) { expand_width_percent_ = value; }
  // tmkExpandChars: how many padding characters, in per cent of the number of characters.
  int ExpandCharsPercent() const { return expand_chars_percent_; }
  void SetExpandCharsPercent(int value) { expand_chars_percent_ = value; }
  // The character tmkExpandWidth and tmkExpandChars insert.
  char PaddingChar() const { return padding_char_; }
  void SetPaddingChar(char value) { padding_char_ = value; }

  // Copies the five settings of another TTestModeInfo; other sources raise the assignment error.
  void Assign(plat::TPersistent* source) override;

 private:
  bool active_ = false;
  TTestModeKind kind_ = tmkExpandWidth;
  int expand_width_percent_ = 100;
  int expand_chars_percent_ = 100;
  char padding_char_ = '*';
};

// The font pseudo-translations are measured in: "Tahoma" at 8 points, or the back end's nearest.
inline constexpr std::string_view kTestModeFontName = "Tahoma";
inline constexpr int kTestModeFontSize = 8;

// Each letter the ANSI code page classifies as upper case becomes lower case; every other
// character becomes its upper-case form.
std::string FlipCase(std::string_view text);
// Appends after each character its share of text's length * percent / 100 padding characters,
// as evenly as possible with the remainder towards the end. A negative percentage or an empty
// text gives text unchanged.
std::string ExpandChars(std::string_view text, int percent, char padding);
// text upper-cased, with padding inserted from the end towards the front (every second position,
// starting again before the last character when the front is reached) until the measured width
// reaches width(text) + width(text) * percent / 100. width measures one line in pixels. Stops
// early when an insertion leaves the width unchanged (a padding that adds no width would never
// reach the target) and after at most kMaxExpandWidthInsertions insertions.
std::string ExpandWidth(std::string_view text, int percent, char padding,
                        int (*width)(std::string_view, void*), void* context);
inline constexpr int kMaxExpandWidthInsertions = 4096;
// The width of text in pixels in the test-mode font, measured through the graphics back end.
int TestModeTextWidth(std::string_view text);
// The pseudo-translation of text as settings say.
std::string PseudoTranslate(const TTestModeInfo& settings, std::string_view text);

// The pseudo-translation of text by the settings of component's dispatcher; text unchanged when
// the component has no dispatcher.
std::string PseudoTranslate(const TqlCustomLang* component, std::string_view text);
// PseudoTranslate of the language-1 value of entry (the first value after the identifier, split
// at delim); "" when that value is empty.
std::string PseudoTranslateEntry(const TqlCustomLang* component, std::string_view entry,
                                 char delim);
// Whether look-ups of component replace empty values by pseudo-translations: it has a dispatcher
// whose test mode is active and its active language is above 1.
bool IsInTestMode(const TqlCustomLang* component);

}  // namespace ql
