// Dates and times as the platform keeps them: a TDateTime counts days since 1899-12-30, its
// fraction is the time of day. For dates before that day the integer part is negative and the
// fraction still counts forward from midnight (-1.25 is 1899-12-29 06:00).
// Texts follow the process-wide format settings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

using TDateTime = double;

bool IsLeapYear(int year) noexcept;
int DaysInMonth(int year, int month) noexcept;

// Valid for years 1..9999, months 1..12, days of the month; hours 0..23, minutes and seconds
// 0..59, milliseconds 0..999. EncodeDate and EncodeTime raise EConvertError "Invalid argument to
// date encode" / "Invalid argument to time encode" otherwise.
bool TryEncodeDate(int year, int month, int day, TDateTime& value) noexcept;
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& value) noexcept;
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int min, int sec, int msec);
// The time is rounded to the nearest millisecond; a value that rounds to midnight belongs to the
// next day.
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& min, int& sec, int& msec);
void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& min, int& sec,
                    int& msec);

// Local date and time of the system clock.
TDateTime Now();
TDateTime Date();
TDateTime Time();

// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime value) noexcept;

// Formats with the platform's letters (case-insensitive): c (short date, then long time unless
// midnight), d dd ddd dddd (day, short/long day name), ddddd dddddd (short/long date format),
// m mm mmm mmmm (month, short/long month name; m and mm right after an h or hh are minutes),
// yy yyyy, h hh (12-hour when an am/pm specifier follows), n nn, s ss, z zzz, t tt (short/long
// time format), am/pm a/p (in the case written), ampm (TimeAMString/TimePMString), "/" (date
// separator), ":" (time separator), "..." and '...' literals; other characters are copied. An empty
// format means "c".
std::string FormatDateTime(std::string_view format, TDateTime value);

std::string DateToStr(TDateTime value);      // short date format
std::string TimeToStr(TDateTime value);      // long time format
std::string DateTimeToStr(TDateTime value);  // "c": the time part is left out at midnight

// Read what the conversions above write. A date is two or three numbers separated by the date
// separator (or the separator characters of the short date format) in the day/month/year order of
// the short date format; a missing year is the current one; a year of one or two digits is placed
// by the century window; a month may be given by its short or long name. A time is hours, minutes,
// optional seconds and milliseconds separated by the time separator (and decimal separator before
// milliseconds), with an optional AM/PM string (TimeAMString/TimePMString or "AM"/"PM") before
// or after it. Blanks around the parts are allowed. A date and time is a date, optionally followed
// by a time; a text that is only a time reads as that time of day 0.
// Errors: EConvertError "'<text>' is not a valid date" / "... time" / "... date and time".
bool TryStrToDate(std::string_view text, TDateTime& value);
bool TryStrToTime(std::string_view text, TDateTime& value);
bool TryStrToDateTime(std::string_view text, TDateTime& value);
TDateTime StrToDate(std::string_view text);
TDateTime StrToTime(std::string_view text);
TDateTime StrToDateTime(std::string_view text);
TDateTime StrToDateDef(std::string_view text, TDateTime default_value);
TDateTime StrToTimeDef(std::string_view text, TDateTime default_value);
TDateTime StrToDateTimeDef(std::string_view text, TDateTime default_value);

}  // namespace plat
