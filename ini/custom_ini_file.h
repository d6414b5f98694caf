// The abstract INI file: sections of key=value lines. Derived classes supply the string and
// section operations; the typed readers and writers are built on GetString and PutString.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/classes/object.h"
#include "platform/rtl/datetime.h"

namespace plat {
class TStrings;
}

namespace ql {

class TCustomIniFile : public plat::TObject {
  QL_CLASS(TCustomIniFile, plat::TObject)

 public:
  // file_name may be empty (an INI file held in memory only).
  explicit TCustomIniFile(std::string file_name) : FFileName(std::move(file_name)) {}

  const std::string& FileName() const noexcept { return FFileName; }

  // The stored value of key in section (which may be empty), or default_value when there is none.
  virtual std::string GetString(std::string_view section, std::string_view key,
                                std::string_view default_value) = 0;
  virtual void PutString(std::string_view section, std::string_view key,
                         std::string_view value) = 0;
  // The text, with a leading "0x"/"0X" (of a text longer than two characters) read as "$", as a
  // 32-bit integer: optional sign and decimal digits, or "$" and hexadecimal digits. Empty text or
  // text that does not convert gives default_value.
  virtual int32_t GetInteger(std::string_view section, std::string_view key, int32_t default_value);
  // Decimal text.
  virtual void PutInteger(std::string_view section, std::string_view key, int32_t value);
  // GetInteger with the default 1 or 0; true when not 0.
  virtual bool GetBool(std::string_view section, std::string_view key, bool default_value);
  // "1" or "0".
  virtual void PutBool(std::string_view section, std::string_view key, bool value);
  // Dates, times and numbers in the locale's formats (short date, long time, date and time
  // separated by a blank, the decimal separator). Empty text or text that does not convert gives
  // default_value.
  virtual plat::TDateTime GetDate(std::string_view section, std::string_view key,
                                  plat::TDateTime default_value);
  virtual plat::TDateTime GetDateTime(std::string_view section, std::string_view key,
                                      plat::TDateTime default_value);
  virtual double GetFloat(std::string_view section, std::string_view key, double default_value);
  virtual plat::TDateTime GetTime(std::string_view section, std::string_view key,
                                  plat::TDateTime default_value);
  virtual void PutDate(std::string_view section, std::string_view key, plat::TDateTime value);
  virtual void PutDateTime(std::string_view section, std::string_view key, plat::TDateTime value);
  // General format, as FloatToStr writes it.
  virtual void PutFloat(std::string_view section, std::string_view key, double value);
  virtual void PutTime(std::string_view section, std::string_view key, plat::TDateTime value);
  // Strings receives the key names of section in stored order (cleared first; empty when the
  // section does not exist).
  virtual void GetSectionKeys(std::string_view section, plat::TStrings* strings) = 0;
  // Strings is replaced by the section names in stored order.
  virtual void GetSectionNames(plat::TStrings* strings) = 0;
  // Strings receives the values alone of section in stored key order (cleared first).
  virtual void GetSectionValues(std::string_view section, plat::TStrings* strings) = 0;
  virtual void DropSection(std::string_view section) = 0;
  // Removes the first key found of that name; further equal keys stay.
  virtual void DropKey(std::string_view section, std::string_view key) = 0;
  // Writes the content to the file name.
  virtual void FlushToFile() = 0;

  // Whether section holds at least one key: a section without keys counts as absent.
  bool HasSection(std::string_view section);

 protected:
  std::string FFileName;
};

}  // namespace ql
