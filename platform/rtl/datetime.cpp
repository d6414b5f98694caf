/*
 * Keeps dates and times as TDateTime, a double whose integer part counts days from 1899-12-30 and
 * whose fraction is the time of day. Dates convert to day numbers with 400-year-era arithmetic,
 * shifted by kEpochOffset, and every decoding goes through Split, which rounds to whole
 * milliseconds. DateTimeWriter expands a format string token by token against the current
 * FormatSettings. DateTimeReader scans text in the day, month and year order the short date format
 * implies. The Format and ToStr functions wrap the writer; the StrTo and TryStrTo functions wrap
 * the reader.
 */
#include "platform/rtl/datetime.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/rtl/exception.h"
#include "platform/rtl/format_settings.h"
#include "platform/rtl/strutils.h"
#include "platform/rtl/text_compare.h"

namespace plat {
namespace {

constexpr int64_t kMSecsPerDay = 86'400'000;

// Days from 1970-01-01 to the given civil date of the proleptic Gregorian calendar.
constexpr int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so leap day is the last day of its year; January and February
  // belong to the year before.
  y -= m <= 2;
  // An era is 400 years, or 146097 days; the negative branch makes the division round down.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // This is the day of the March-based year. March 1 gives 2/5 + 0 = 0, and January 1 gives
  // (153*10+2)/5 + 0 = 306.
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 moves day 0 from 0000-03-01 to 1970-01-01.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2));
}

// This is day 0 of TDateTime counted in days from 1970, which is -25569. So 1970-01-01 encodes as
// 0 - (-25569) = 25569.
constexpr int64_t kEpochOffset = DaysFromCivil(1899, 12, 30);

// The day number and the milliseconds of the day, rounded to the millisecond.
void Split(TDateTime value, int64_t& day, int64_t& msec) {
  // The whole part is taken toward zero and the fraction's absolute value is the time. So -1.25
  // splits into day -1 and 21,600,000 ms, which is 06:00.
  double ip = std::trunc(value);
  day = static_cast<int64_t>(ip);
  msec = std::llround(std::fabs(value - ip) * kMSecsPerDay);
  // Rounding can reach a whole day: 1.9999999999 rounds to 86,400,000 ms and becomes day 2 at 0
  // ms.
  if (msec >= kMSecsPerDay) {
    msec -= kMSecsPerDay;
    day += 1;
  }
}

// A date plus a time of day; for dates before day 0 the time counts away from zero.
TDateTime Combine(TDateTime date, TDateTime time) {
  // Combine(-1, 0.25) gives -1.25, which Split reads back as day -1 at 06:00.
  return date < 0 ? date - time : date + time;
}

std::string Number(int value, int min_digits) {
  std::string s = std::to_string(value);
  // Zeros pad only up to the minimum: Number(7, 2) is "07", while Number(2024, 2) stays "2024".
  if (static_cast<int>(s.size()) < min_digits) s.insert(0, min_digits - s.size(), '0');
  return s;
}

bool StartsWithNoCase(std::string_view s, size_t pos, std::string_view what) {
  return !what.empty() && s.size() - pos >= what.size() &&
         SameText(s.substr(pos, what.size()), what);
}

class DateTimeWriter {
 public:
  explicit DateTimeWriter(TDateTime value) : value_(value) {
    DecodeDateTime(value, year_, month_, day_, hour_, min_, sec_, msec_);
  }

  void Append(std::string_view format, int level) {
    const TFormatSettings& fs = FormatSettings();
    if (format.empty()) format = "c";
    char last_token = ' ';
    size_t i = 0;
    while (i < format.size()) {
      char ch = format[i];
      // Lower-case letters become upper-case tokens, so specifiers ignore case, while ch keeps the
      // original for copying literals.
      char token = (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : ch;
      size_t count = 1;
      // For letters the run takes either case, so "yYyY" counts 4; other characters count only
      // exact repeats.
      auto count_run = [&] {
        while (i + count < format.size() &&
               (format[i + count] == ch ||
                (token >= 'A' && token <= 'Z' && (format[i + count] & ~0x20) == token)))
          ++count;
      };
      switch (token) {
        case 'Y':
          count_run();
          // One or two letters give two digits: 2024 with "y" or "yy" writes "24".
          out_ += count <= 2 ? Number(year_ % 100, 2) : Number(year_, 4);
          break;
        case 'M':
          count_run();
          // An M right after an hour means minutes. In "hh:mm" the ':' is not a letter and leaves
          // last_token at 'H', while "mm" on its own is the month.
          if (last_token == 'H' && count <= 2) {
            out_ += Number(min_, static_cast<int>(count));
          } else if (count <= 2) {
            out_ += Number(month_, static_cast<int>(count));
          } else {
            out_ += count == 3 ? fs.ShortMonthNames[month_ - 1] : fs.LongMonthNames[month_ - 1];
          }
          break;
        case 'D':
          count_run();
          switch (count) {
            case 1:
            case 2:
              out_ += Number(day_, static_cast<int>(count));
              break;
            case 3:
              out_ += fs.ShortDayNames[DayOfWeek(value_) - 1];
              break;
            case 4:
              out_ += fs.LongDayNames[DayOfWeek(value_) - 1];
              break;
            case 5:
              Nested(fs.ShortDateFormat, level);
              break;
            default:
              Nested(fs.LongDateFormat, level);
          }
          break;
        case 'H': {
          count_run();
          int h = hour_;
          // An am/pm specifier later in the format switches to a 12-hour clock: hour 13 writes 1
          // and hour 0 writes 12.
          if (TwelveHourFollows(format, i + count)) {
            h %= 12;
            if (h == 0) h = 12;
          }
          out_ += Number(h, count >= 2 ? 2 : 1);
          break;
        }
        case 'N':
          count_run();
          out_ += Number(min_, count >= 2 ? 2 : 1);
          break;
        case 'S':
          count_run();
          out_ += Number(sec_, count >= 2 ? 2 : 1);
          break;
        case 'Z':
          count_run();
          // Milliseconds pad to the run's length, at most 3: 5 ms writes "5" for "z" and "005" for
          // "zzz".
          out_ += Number(msec_, count >= 3 ? 3 : static_cast<int>(count));
          break;
        case 'T':
          count_run();
          Nested(count == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, level);
          break;
        case 'C':
          count_run();
          Nested(fs.ShortDateFormat, level);
          // The time is left out at midnight; milliseconds are not checked.
          if (hour_ != 0 || min_ != 0 || sec_ != 0) {
            out_ += ' ';
            Nested(fs.LongTimeFormat, level);
          }
          break;
        case 'A':
          if (StartsWithNoCase(format, i, "AM/PM")) {
            // The text comes from the format itself, so its case is kept: "am/pm" at 14:00 writes
            // "pm", the two characters starting three past i.
            out_ += format.substr(i + (hour_ >= 12 ? 3 : 0), 2);
            count = 5;
          } else if (StartsWithNoCase(format, i, "A/P")) {
            out_ += format[i + (hour_ >= 12 ? 2 : 0)];
            count = 3;
          } else if (StartsWithNoCase(format, i, "AMPM")) {
            out_ += hour_ >= 12 ? fs.TimePMString : fs.TimeAMString;
            count = 4;
          } else {
            out_ += ch;
          }
          break;
        case '/':
          out_ += fs.DateSeparator;
          break;
        case ':':
          out_ += fs.TimeSeparator;
          break;
        case '"':
        case '\'': {
          // Quoted text is copied without its quotes. An unmatched quote runs to the end, and
          // count then steps i past the end, so the loop stops.
          size_t end = format.find(ch, i + 1);
          if (end == std::string_view::npos) end = format.size();
          out_ += format.substr(i + 1, end - i - 1);
          count = end - i + 1;
          break;
        }
        default:
          out_ += ch;
      }
      // Only letters update last_token, so separators between an hour and its minutes keep the
      // hour context.
      if (token >= 'A' && token <= 'Z') last_token = token;
      i += count;
    }
  }

  std::string Take() { return std::move(out_); }

 private:
  // Nested formats (ddddd, dddddd, c, t, tt) expand two levels deep at most, so a format that names
  // itself cannot recurse forever.
  void Nested(const std::string& format, int level) {
    if (level < 2) Append(format, level + 1);
  }

  // Whether an am/pm specifier applies to the hour just read: the first unquoted "a" after it
  // decides, and another hour specifier before it ends the search.
  static bool TwelveHourFollows(std::string_view f, size_t from) {
    bool quoted = false;
    for (size_t p = from; p < f.size(); ++p) {
      char c = f[p];
      if (c == '"' || c == '\'') {
        quoted = !quoted;
      } else if (!quoted && (c == 'a' || c == 'A')) {
        return StartsWithNoCase(f, p, "AM/PM") || StartsWithNoCase(f, p, "A/P") ||
               StartsWithNoCase(f, p, "AMPM");
      } else if (!quoted && (c == 'h' || c == 'H')) {
        return false;
      }
    }
    return false;
  }

  TDateTime value_;
  int year_, month_, day_, hour_, min_, sec_, msec_;
  std::string out_;
};

// Reads dates and times written under the current format settings.
class DateTimeReader {
 public:
  explicit DateTimeReader(std::string_view s) : s_(s) {}

  bool AtEnd() {
    SkipBlanks();
    return pos_ >= s_.size();
  }

  bool ScanDate(TDateTime& value) {
    const TFormatSettings& fs = FormatSettings();
    // The order is decided by the first Y, M or D outside quotes in ShortDateFormat; a format with
    // none of them reads month first.
    enum Order { kMDY, kDMY, kYMD } order = kMDY;
    std::string separators(1, fs.DateSeparator);
    bool trailing_separator = false;
    {
      bool order_found = false;
      char quote = 0;
      for (char c : fs.ShortDateFormat) {
        if (quote != 0) {
          if (c == quote) quote = 0;
          continue;
        }
        char u = static_cast<char>(c & ~0x20);
        if (c == '"' || c == '\'') {
          quote = c;
        } else if (u == 'Y' || u == 'M' || u == 'D') {
          if (!order_found) order = u == 'Y' ? kYMD : u == 'M' ? kMDY : kDMY;
          order_found = true;
        } else if (c != '/' && c != ' ' && !(u >= 'A' && u <= 'Z') && !(c >= '0' && c <= '9')) {
          separators += c;
        }
      }
      const std::string& f = fs.ShortDateFormat;
      // Formats such as "yyyy/MM/dd/" end with a separator, which reading then allows.
      trailing_separator =
          !f.empty() && (f.back() == '/' || separators.find(f.back(), 1) != std::string::npos);
    }
    int n[3];
    int digits[3] = {0, 0, 0};
    int parts = 0;
    int month_name_at = -1;
    for (; parts < 3; ++parts) {
      // Every part after the first needs a separator; without one, the scan stops with the parts
      // it has.
      if (parts > 0 && !ScanOneOf(separators)) break;
      SkipBlanks();
      int month;
      if (ScanMonthName(month)) {
        n[parts] = month;
        month_name_at = parts;
        digits[parts] = 0;
      } else if (!ScanNumber(n[parts], digits[parts])) {
        return false;
      }
    }
    if (parts == 3 && trailing_separator) ScanOneOf(separators);
    if (parts < 2) return false;
    int y, m, d;
    int year_digits = 4;
    // Two parts are month and day, or day and month in DMY order, and the year is the current one;
    // a YMD format reads them as month then day.
    if (parts == 2) {
      int year, unused;
      DecodeDate(Date(), year, unused, unused);
      y = year;
      if (order == kDMY) {
        d = n[0];
        m = n[1];
      } else {
        m = n[0];
        d = n[1];
      }
      if (month_name_at >= 0 && month_name_at != (order == kDMY ? 1 : 0)) return false;
    } else {
      int year_at = order == kYMD ? 0 : 2;
      int month_at = order == kMDY ? 0 : 1;
      int day_at = order == kMDY ? 1 : order == kDMY ? 0 : 2;
      if (month_name_at >= 0 && month_name_at != month_at) return false;
      y = n[year_at];
      year_digits = digits[year_at];
      m = n[month_at];
      d = n[day_at];
    }
    // Only a three-part date can reach here. A one- or two-digit year lands in the hundred years
    // that start TwoDigitYearCenturyWindow years back. In 2024 with window 50, current becomes
    // 1974: "30" gives 1930, which is below 1974, so it becomes 2030, while "80" gives 1980. With
    // window 0, "30" gives 2030.
    if (year_digits <= 2) {
      int current, unused;
      DecodeDate(Date(), current, unused, unused);
      current -= fs.TwoDigitYearCenturyWindow;
      y += current / 100 * 100;
      if (fs.TwoDigitYearCenturyWindow > 0 && y < current) y += 100;
    }
    // Range and month length are checked here, so 31 February fails.
    return TryEncodeDate(y, m, d, value);
  }

  bool ScanTime(TDateTime& value) {
    const TFormatSettings& fs = FormatSettings();
    int base_hour = ScanAmPm();
    int hour, min = 0, sec = 0, msec = 0, digits;
    SkipBlanks();
    if (!ScanNumber(hour, digits)) return false;
    if (ScanChar(fs.TimeSeparator)) {
      if (!ScanNumber(min, digits)) return false;
      if (ScanChar(fs.TimeSeparator)) {
        if (!ScanNumber(sec, digits)) return false;
        // Milliseconds are read only after seconds, and are taken as the digits written:
        // "10:00:00.5" gives 5 ms.
        if (ScanChar(fs.DecimalSeparator) && !ScanNumber(msec, digits)) return false;
      }
    }
    if (base_hour < 0) base_hour = ScanAmPm();
    if (base_hour >= 0) {
      // A 12-hour value must be 1 to 12: "12 AM" gives 0, "12 PM" gives 12, and "1:30 PM" gives
      // 13:30.
      if (hour == 0 || hour > 12) return false;
      if (hour == 12) hour = 0;
      hour += base_hour;
    }
    return TryEncodeTime(hour, min, sec, msec, value);
  }

 private:
  void SkipBlanks() {
    while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
  }

  bool ScanChar(char c) {
    SkipBlanks();
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  bool ScanOneOf(const std::string& chars) {
    SkipBlanks();
    if (pos_ < s_.size() && chars.find(s_[pos_]) != std::string::npos) {
      ++pos_;
      return true;
    }
    return false;
  }

  bool ScanNumber(int& value, int& digits) {
    SkipBlanks();
    size_t start = pos_;
    int64_t v = 0;
    // A number takes at most 9 digits, so v fits an int; a tenth digit is left for the next scan.
    while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9' && pos_ - start < 9)
      v = v * 10 + (s_[pos_++] - '0');
    digits = static_cast<int>(pos_ - start);
    value = static_cast<int>(v);
    return digits > 0;
  }

  // The longest month name (long or short, case ignored) at the current position.
  bool ScanMonthName(int& month) {
    const TFormatSettings& fs = FormatSettings();
    size_t best = 0;
    for (int i = 0; i < 12; ++i) {
      for (const std::string* name : {&fs.LongMonthNames[i], &fs.ShortMonthNames[i]}) {
        if (name->size() > best && s_.size() - pos_ >= name->size() &&
            AnsiUpperCase(s_.substr(pos_, name->size())) == AnsiUpperCase(*name)) {
          best = name->size();
          month = i + 1;
        }
      }
    }
    pos_ += best;
    return best > 0;
  }

  // 0 for an AM string, 12 for a PM string, -1 when neither is at the current position.
  int ScanAmPm() {
    const TFormatSettings& fs = FormatSettings();
    SkipBlanks();
    // The settings' strings are tried first, then "AM" and "PM".
    for (auto [text, base] : {std::pair<std::string_view, int>{fs.TimeAMString, 0},
                              {"AM", 0},
                              {fs.TimePMString, 12},
                              {"PM", 12}}) {
      if (!text.empty() && s_.size() - pos_ >= text.size() &&
          AnsiUpperCase(s_.substr(pos_, text.size())) == AnsiUpperCase(text)) {
        pos_ += text.size();
        return base;
      }
    }
    return -1;
  }

  std::string_view s_;
  size_t pos_ = 0;
};

[[noreturn]] void RaiseInvalid(std::string_view text, const char* what) {
  throw EConvertError(QuotedText(text) + " is not a valid " + what);
}

}  // namespace

bool IsLeapYear(int year) noexcept {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month) noexcept {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

bool TryEncodeDate(int year, int month, int day, TDateTime& value) noexcept {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month))
    return false;
  value = static_cast<double>(
      DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kEpochOffset);
  return true;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& value) noexcept {
  if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999)
    return false;
  // The milliseconds of the day are divided by 86,400,000, so 12:00 gives 0.5.
  value = static_cast<double>(((hour * 60 + min) * 60 + sec) * 1000 + msec) / kMSecsPerDay;
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime v;
  if (!TryEncodeDate(year, month, day, v)) throw EConvertError("Invalid argument to date encode");
  return v;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
  TDateTime v;
  if (!TryEncodeTime(hour, min, sec, msec, v))
    throw EConvertError("Invalid argument to time encode");
  return v;
}

void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& min, int& sec,
                    int& msec) {
  int64_t d, ms;
  Split(value, d, ms);
  CivilFromDays(d + kEpochOffset, year, month, day);
  hour = static_cast<int>(ms / 3'600'000);
  min = static_cast<int>(ms / 60'000 % 60);
  sec = static_cast<int>(ms / 1000 % 60);
  msec = static_cast<int>(ms % 1000);
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
  int h, n, s, z;
  DecodeDateTime(value, year, month, day, h, n, s, z);
}

void DecodeTime(TDateTime value, int& hour, int& min, int& sec, int& msec) {
  int y, m, d;
  DecodeDateTime(value, y, m, d, hour, min, sec, msec);
}

TDateTime Now() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  // The millisecond comes from the clock's count, whose remainder is negative before 1970; such a
  // value becomes 0.
  int ms = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  // A leap second of 60 is clamped to 59, which EncodeTime accepts.
  return EncodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday) +
         EncodeTime(tm.tm_hour, tm.tm_min, std::min(tm.tm_sec, 59), ms < 0 ? 0 : ms);
}

TDateTime Date() {
  return std::trunc(Now());
}

TDateTime Time() {
  TDateTime now = Now();
  return now - std::trunc(now);
}

int DayOfWeek(TDateTime value) noexcept {
  int64_t d, ms;
  // Day 0 gives (0 + 6) % 7 + 1 = 7, Saturday. The second % 7 keeps negative days in range, so day
  // -7 gives 7 too.
  Split(value, d, ms);
  // Day 0, 1899-12-30, was a Saturday.
  return static_cast<int>(((d + 6) % 7 + 7) % 7) + 1;
}

std::string FormatDateTime(std::string_view format, TDateTime value) {
  DateTimeWriter w(value);
  w.Append(format, 0);
  return w.Take();
}

std::string DateToStr(TDateTime value) {
  return FormatDateTime("ddddd", value);
}
std::string TimeToStr(TDateTime value) {
  return FormatDateTime("tt", value);
}
std::string DateTimeToStr(TDateTime value) {
  return FormatDateTime("c", value);
}

bool TryStrToDate(std::string_view text, TDateTime& value) {
  DateTimeReader r(text);
  TDateTime v;
  if (!r.ScanDate(v) || !r.AtEnd()) return false;
  value = v;
  return true;
}

bool TryStrToTime(std::string_view text, TDateTime& value) {
  DateTimeReader r(text);
  TDateTime v;
  if (!r.ScanTime(v) || !r.AtEnd()) return false;
  value = v;
  return true;
}

bool TryStrToDateTime(std::string_view text, TDateTime& value) {
  DateTimeReader r(text);
  TDateTime date, time = 0;
  // The text is read as a date, optionally followed by a time. Otherwise a fresh reader reads the
  // whole text again as a time alone, so text with no date part can still succeed.
  if (r.ScanDate(date) && (r.AtEnd() || (r.ScanTime(time) && r.AtEnd()))) {
    value = Combine(date, time);
    return true;
  }
  return TryStrToTime(text, value);
}

TDateTime StrToDate(std::string_view text) {
  TDateTime v;
  if (!TryStrToDate(text, v)) RaiseInvalid(text, "date");
  return v;
}

TDateTime StrToTime(std::string_view text) {
  TDateTime v;
  if (!TryStrToTime(text, v)) RaiseInvalid(text, "time");
  return v;
}

TDateTime StrToDateTime(std::string_view text) {
  TDateTime v;
  if (!TryStrToDateTime(text, v)) RaiseInvalid(text, "date and time");
  return v;
}

TDateTime StrToDateDef(std::string_view text, TDateTime default_value) {
  TDateTime v;
  return TryStrToDate(text, v) ? v : default_value;
}

TDateTime StrToTimeDef(std::string_view text, TDateTime default_value) {
  TDateTime v;
  return TryStrToTime(text, v) ? v : default_value;
}

TDateTime StrToDateTimeDef(std::string_view text, TDateTime default_value) {
  TDateTime v;
  return TryStrToDateTime(text, v) ? v : default_value;
}

}  // namespace plat
