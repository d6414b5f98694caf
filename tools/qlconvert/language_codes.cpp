#include "tools/qlconvert/language_codes.h"

#include <cctype>
#include <utility>

#include "platform/rtl/text_compare.h"

namespace qlconvert {

namespace {

constexpr std::pair<std::string_view, std::string_view> kTags[] = {
    {"Arabic", "ar"},    {"Bulgarian", "bg"},  {"Chinese", "zh"},    {"Croatian", "hr"},
    {"Czech", "cs"},     {"Danish", "da"},     {"Dutch", "nl"},      {"English", "en"},
    {"Estonian", "et"},  {"Finnish", "fi"},    {"French", "fr"},     {"German", "de"},
    {"Greek", "el"},     {"Hebrew", "he"},     {"Hungarian", "hu"},  {"Italian", "it"},
    {"Japanese", "ja"},  {"Korean", "ko"},     {"Latvian", "lv"},    {"Lithuanian", "lt"},
    {"Norwegian", "no"}, {"Polish", "pl"},     {"Portuguese", "pt"}, {"Romanian", "ro"},
    {"Russian", "ru"},   {"Serbian", "sr"},    {"Slovak", "sk"},     {"Slovenian", "sl"},
    {"Spanish", "es"},   {"Swedish", "sv"},    {"Thai", "th"},       {"Turkish", "tr"},
    {"Ukrainian", "uk"}, {"Vietnamese", "vi"},
};

}  // namespace

std::string_view KnownLanguageTag(std::string_view name) {
  for (const auto& [known, tag] : kTags) {
    if (plat::SameText(known, name)) return tag;
  }
  return {};
}

std::string XliffLanguageTag(std::string_view name) {
  if (std::string_view tag = KnownLanguageTag(name); !tag.empty()) return std::string(tag);
  std::string tag = "x-";
  for (unsigned char c : name) {
    if (std::isalnum(c) != 0 && c < 0x80 && tag.size() < 10) tag += static_cast<char>(c);
  }
  if (tag.size() == 2) tag += "lang";
  return tag;
}

}  // namespace qlconvert
