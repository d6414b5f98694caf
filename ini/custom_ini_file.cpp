/*
 * Builds the typed readers and writers of the INI file on the two abstract string operations. Each
 * Put turns the value into text with a platform conversion and stores it through PutString. Each
 * Get fetches the text through GetString with an empty default and converts it back through
 * ReadConverted, falling back to the caller's default. Storage and lookup are left to the derived
 * class, which this code only converts for. HasSection likewise rests on the derived
 * GetSectionKeys.
 */
#include "ini/custom_ini_file.h"

#include "platform/classes/strings.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/numconv.h"

namespace ql {

plat::TClass TCustomIniFile::StaticClass() {
  return plat::DefineClass<TCustomIniFile>("TCustomIniFile");
}

namespace {

// Reads a text through one of the platform's conversions; a conversion error gives the default,
// any other error passes on.
template <typename T, typename Convert>
T ReadConverted(const std::string& text, T default_value, Convert convert) {
  // Empty text, which is also what a missing key gives because GetString is called with an empty
  // default, returns default_value without calling the conversion.
  if (text.empty()) return default_value;
  try {
    T value{};
    return convert(text, value) ? value : default_value;
  } catch (const plat::EConvertError&) {
    return default_value;
  }
}

}  // namespace

int32_t TCustomIniFile::GetInteger(std::string_view section, std::string_view key,
                                   int32_t default_value) {
  std::string text = GetString(section, key, "");
  // For example "0x1F" becomes "$1F" and reads as 31, while "0x" alone is too short and is passed
  // on unchanged.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'X' || text[1] == 'x')) {
    text.replace(0, 2, "$");
  }
  return ReadConverted<int32_t>(text, default_value, [](const std::string& t, int32_t& v) {
    return plat::TryStrToInt(t, v);
  });
}

void TCustomIniFile::PutInteger(std::string_view section, std::string_view key, int32_t value) {
  // IntToStr writes plain decimal with no "$" or "0x", so GetInteger reads the value back as
  // written.
  PutString(section, key, plat::IntToStr(value));
}

bool TCustomIniFile::GetBool(std::string_view section, std::string_view key, bool default_value) {
  // A missing key yields the default as 1 or 0. Text such as "2" or "-1" reads as true, and text
  // that does not convert, such as "true", gives the default.
  return GetInteger(section, key, default_value ? 1 : 0) != 0;
}

void TCustomIniFile::PutBool(std::string_view section, std::string_view key, bool value) {
  PutString(section, key, value ? "1" : "0");
}

plat::TDateTime TCustomIniFile::GetDate(std::string_view section, std::string_view key,
                                        plat::TDateTime default_value) {
  return ReadConverted<plat::TDateTime>(
      GetString(section, key, ""), default_value,
      [](const std::string& t, plat::TDateTime& v) { return plat::TryStrToDate(t, v); });
}

plat::TDateTime TCustomIniFile::GetDateTime(std::string_view section, std::string_view key,
                                            plat::TDateTime default_value) {
  return ReadConverted<plat::TDateTime>(
      GetString(section, key, ""), default_value,
      [](const std::string& t, plat::TDateTime& v) { return plat::TryStrToDateTime(t, v); });
}

double TCustomIniFile::GetFloat(std::string_view section, std::string_view key,
                                double default_value) {
  return ReadConverted<double>(
      GetString(section, key, ""), default_value,
      [](const std::string& t, double& v) { return plat::TryStrToFloat(t, v); });
}

plat::TDateTime TCustomIniFile::GetTime(std::string_view section, std::string_view key,
                                        plat::TDateTime default_value) {
  return ReadConverted<plat::TDateTime>(
      GetString(section, key, ""), default_value,
      [](const std::string& t, plat::TDateTime& v) { return plat::TryStrToTime(t, v); });
}

void TCustomIniFile::PutDate(std::string_view section, std::string_view key,
                             plat::TDateTime value) {
  PutString(section, key, plat::DateToStr(value));
}

void TCustomIniFile::PutDateTime(std::string_view section, std::string_view key,
                                 plat::TDateTime value) {
  PutString(section, key, plat::DateTimeToStr(value));
}

void TCustomIniFile::PutFloat(std::string_view section, std::string_view key, double value) {
  PutString(section, key, plat::FloatToStr(value));
}

void TCustomIniFile::PutTime(std::string_view section, std::string_view key,
                             plat::TDateTime value) {
  PutString(section, key, plat::TimeToStr(value));
}

bool TCustomIniFile::HasSection(std::string_view section) {
  plat::TStringList keys;
  // The count goes through the derived class's GetSectionKeys, so that class's rules for matching
  // section names apply here too.
  GetSectionKeys(section, &keys);
  return keys.Count() > 0;
}

}  // namespace ql
