/*
 * Tests the date and time serial numbers, where whole days count from 1899-12-30 as day 0 and the
 * fraction is the time of day, together with their text forms. FormatSettings() hands out the
 * settings that formatting and parsing read. Tests that change them therefore affect every later
 * call in the same test.
 */
#include "platform/rtl/datetime.h"

#include <cmath>

#include "platform/rtl/exception.h"
#include "tests/platform/rtl/rtl_fixture.h"

namespace plat::test {
namespace {

using DateTimeTest = RtlTest;

TEST_F(DateTimeTest, EncodeAndDecodeDates) {
  struct Row {
    int y, m, d;
    double serial;
  };
  // Day 0 is 1899-12-30, so 1899-12-31 is 1 and 1900-01-01 is 2.
  const Row rows[] = {
      {1899, 12, 30, 0},   {1899, 12, 29, -1}, {1900, 1, 1, 2},         {2000, 2, 29, 36585},
      {2024, 3, 5, 45356}, {1, 1, 1, -693593}, {9999, 12, 31, 2958465},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.y) + "-" + std::to_string(r.m) + "-" + std::to_string(r.d));
    EXPECT_EQ(EncodeDate(r.y, r.m, r.d), r.serial);
    int y, m, d;
    // A time of day on a date before day 0 counts away from zero.
    DecodeDate(r.serial < 0 ? r.serial - 0.75 : r.serial + 0.75, y, m, d);
    // Decoding truncates toward zero: -1 - 0.75 = -1.75 still reads as day -1, 1899-12-29, where
    // flooring would give 12-28. Packing as yyyymmdd shows the whole date in one failure message.
    EXPECT_EQ(y * 10000 + m * 100 + d, r.y * 10000 + r.m * 100 + r.d);
  }
  // 2001 and 1900 are not leap years, since 1900 is a century not divisible by 400. Years 0 and
  // 10000 lie outside 1..9999, and April has 30 days.
  const int invalid[][3] = {{2001, 2, 29}, {1900, 2, 29}, {0, 1, 1},    {10000, 1, 1},
                            {2000, 13, 1}, {2000, 0, 1},  {2000, 1, 0}, {2000, 4, 31}};
  for (const auto& v : invalid) {
    SCOPED_TRACE(std::to_string(v[0]) + "-" + std::to_string(v[1]) + "-" + std::to_string(v[2]));
    TDateTime out = 123;
    EXPECT_FALSE(TryEncodeDate(v[0], v[1], v[2], out));
    // A failed TryEncodeDate leaves out at its prior value.
    EXPECT_EQ(out, 123);
    EXPECT_THROW(EncodeDate(v[0], v[1], v[2]), EConvertError);
  }
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_TRUE(IsLeapYear(2024));
}

TEST_F(DateTimeTest, EncodeAndDecodeTimes) {
  // The time is a fraction of a day: 12 of 24 hours is 0.5.
  EXPECT_EQ(EncodeTime(12, 0, 0, 0), 0.5);
  EXPECT_EQ(EncodeTime(6, 0, 0, 0), 0.25);
  int h, n, s, z;
  // The fraction for 23:59:59.999 must decode to exactly 999 ms, not one less.
  DecodeTime(EncodeTime(23, 59, 59, 999), h, n, s, z);
  EXPECT_EQ((std::vector<int>{h, n, s, z}), (std::vector<int>{23, 59, 59, 999}));
  // Each field is one past its largest value, plus a negative hour.
  for (auto [hh, mm, ss, ms] :
       {std::tuple{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {-1, 0, 0, 0}}) {
    TDateTime out;
    EXPECT_FALSE(TryEncodeTime(hh, mm, ss, ms, out));
  }
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
  // Before day 0 the fraction still counts forward from midnight.
  int y, m, d;
  DecodeDateTime(-1.25, y, m, d, h, n, s, z);
  // -1.25 splits into day -1, which is 1899-12-29, and a fraction of magnitude 0.25, which is
  // 6:00.
  EXPECT_EQ((std::vector<int>{y, m, d, h, n}), (std::vector<int>{1899, 12, 29, 6, 0}));
  // A time that rounds to midnight belongs to the next day.
  DecodeDateTime(EncodeDate(2024, 3, 5) + 0.9999999999, y, m, d, h, n, s, z);
  // The added 0.9999999999 day falls short of 24 hours by under a thousandth of a millisecond.
  // Rounding to milliseconds therefore reaches 24:00, which carries into 2024-03-06.
  EXPECT_EQ((std::vector<int>{y, m, d, h, n, s, z}), (std::vector<int>{2024, 3, 6, 0, 0, 0, 0}));
}

TEST_F(DateTimeTest, DayOfWeekStartsOnSunday) {
  // DayOfWeek numbers Sunday as 1 through Saturday as 7; day 0 is a Saturday.
  EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 30)), 7);  // a Saturday
  EXPECT_EQ(DayOfWeek(EncodeDate(2024, 1, 7)), 1);    // a Sunday
  // The time of day does not change the weekday.
  EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 5) + 0.9), 3);
  // Serial -6 must still land in 1..7, on Sunday, rather than on a negative remainder.
  EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 24)), 1);
  EXPECT_EQ(DayOfWeek(EncodeDate(1, 1, 1)), 2);  // a Monday in the proleptic calendar
}

TEST_F(DateTimeTest, NowIsTodayPlusTime) {
  TDateTime now = Now(), date = Date(), time = Time();
  // Date() carries no time part.
  EXPECT_EQ(date, std::trunc(date));
  EXPECT_GE(time, 0);
  EXPECT_LT(time, 1);
  EXPECT_NEAR(now, date + time, 1.0 / 24);  // unless midnight passes between the calls
  // Guards against a clock read as serial 0.
  EXPECT_GT(now, EncodeDate(2020, 1, 1));
}

TEST_F(DateTimeTest, FormatDateTimeLetters) {
  // 14:07:09.045, so zzz prints 045 and z prints 45.
  const TDateTime t = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 45);  // a Tuesday
  struct Row {
    const char* rule;
    const char* format;
    const char* expected;
  };
  const Row rows[] = {
      {"numeric fields", "yyyy-mm-dd hh:nn:ss.zzz", "2024-03-05 14:07:09.045"},
      {"short fields", "d/m/yy h:n:s z", "5/3/24 14:7:9 45"},
      {"letters ignore case", "YYYY-MM-DD HH:NN", "2024-03-05 14:07"},
      {"names", "ddd dddd mmm mmmm", "Tue Tuesday Mar March"},
      {"m after h is minutes", "h:mm", "14:07"},
      {"m after hh through literals is minutes", "hh' h 'm", "14 h 7"},
      {"mmm after h stays the month", "h mmm", "14 Mar"},
      {"am/pm in the case written", "hh:nn am/pm|h AM/PM", "02:07 pm|2 PM"},
      {"a/p", "h a/p", "2 p"},
      {"ampm uses the PM string", "h ampm", "2 PM"},
      {"an hour without am/pm after it is 24-hour", "h ampm h", "2 PM 14"},
      {"short and long date formats", "ddddd|dddddd", "3/5/2024|Tuesday, March 5, 2024"},
      {"c", "c", "3/5/2024 2:07:09 PM"},
      {"short and long time formats", "t|tt", "2:07 PM|2:07:09 PM"},
      {"quoted literals", "\"yyyy\" 'dd'", "yyyy dd"},
      {"other characters are copied", "[x] #", "[x] #"},
      {"empty format is c", "", "3/5/2024 2:07:09 PM"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.rule);
    EXPECT_EQ(FormatDateTime(r.format, t), r.expected);
  }
  EXPECT_EQ(FormatDateTime("c", EncodeDate(2024, 3, 5)), "3/5/2024") << "no time at midnight";
  // The 12-hour clock writes both hour 0 and hour 12 as 12.
  EXPECT_EQ(FormatDateTime("h ampm", EncodeTime(0, 30, 0, 0)), "12 AM");
  EXPECT_EQ(FormatDateTime("h ampm", EncodeTime(12, 30, 0, 0)), "12 PM");
  // The returned reference is live: the separators and month name set below change what the
  // following FormatDateTime calls print.
  TFormatSettings& fs = FormatSettings();
  fs.DateSeparator = '-';
  fs.TimeSeparator = '.';
  fs.LongMonthNames[2] = "M\xE4rz";
  // '/' prints DateSeparator and ':' prints TimeSeparator, so yy/mm/dd gives 24-03-05.
  // LongMonthNames is zero-based, so index 2 is March.
  EXPECT_EQ(FormatDateTime("yy/mm/dd hh:nn mmmm", t), "24-03-05 14.07 M\xE4rz");
  fs.ShortDateFormat = "ddddd";  // names itself: expansion stops
  EXPECT_EQ(FormatDateTime("ddddd", t), "");
}

TEST_F(DateTimeTest, DatesAndTimesReadBackUnderTwoSettings) {
  const TDateTime values[] = {
      EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0),
      EncodeDate(1999, 12, 31),
      EncodeDate(2000, 1, 1) + EncodeTime(0, 0, 1, 0),
      EncodeDate(1850, 7, 4) + EncodeTime(12, 0, 0, 0),
      EncodeDate(2024, 11, 12) + EncodeTime(23, 59, 59, 0),
  };
  for (int german = 0; german < 2; ++german) {
    // Restore() runs before each pass, and only the second pass switches to German settings.
    Restore();
    if (german != 0) UseGermanSettings();
    for (TDateTime v : values) {
      const std::string text = DateTimeToStr(v);
      SCOPED_TRACE(text);
      EXPECT_EQ(StrToDateTime(text), v);
      EXPECT_EQ(StrToDate(DateToStr(v)), std::trunc(v));
      // Before day 0 the fraction is negative, so its magnitude is the time of day.
      const double time = std::fabs(v - std::trunc(v));
      // TimeToStr keeps whole seconds and these values carry no milliseconds, so the tolerance
      // only allows for floating error.
      EXPECT_NEAR(StrToTime(TimeToStr(v)), time, 1e-9);
    }
  }
  // The German settings of the last pass are still in force here, so the date is day-first with
  // dots.
  EXPECT_EQ(DateTimeToStr(values[0]), "05.03.2024 14:07:09");
}

TEST_F(DateTimeTest, ReadingDates) {
  struct Row {
    const char* rule;
    const char* text;
    bool valid;
    int y, m, d;
  };
  const Row rows[] = {
      {"month first", "3/5/2024", true, 2024, 3, 5},
      {"blanks around the parts", " 3 / 5 / 2024 ", true, 2024, 3, 5},
      {"month by short name", "Mar/5/2024", true, 2024, 3, 5},
      {"month by long name in any case", "MARCH/5/2024", true, 2024, 3, 5},
      {"a name in the day position", "5/Mar/2024", false, 0, 0, 0},
      {"month 13", "13/5/2024", false, 0, 0, 0},
      {"30 February", "2/30/2024", false, 0, 0, 0},
      {"year 0", "1/1/0000", false, 0, 0, 0},
      {"other separator", "3-5-2024", false, 0, 0, 0},
      {"one number", "2024", false, 0, 0, 0},
      {"trailing text", "3/5/2024x", false, 0, 0, 0},
      {"empty", "", false, 0, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.rule);
    // -5 is a sentinel: a failed parse must not write v.
    TDateTime v = -5;
    EXPECT_EQ(TryStrToDate(r.text, v), r.valid);
    if (r.valid) {
      EXPECT_EQ(v, EncodeDate(r.y, r.m, r.d));
    } else {
      EXPECT_EQ(v, -5);
    }
  }
  int this_year, m, d;
  DecodeDate(Date(), this_year, m, d);
  // The expected year comes from Date(), so the check holds in any year.
  EXPECT_EQ(StrToDate("3/5"), EncodeDate(this_year, 3, 5)) << "a missing year is this year";

  // Day-first settings with a literal separator in the short date format and month names.
  FormatSettings().ShortDateFormat = "dd-mmm-yyyy";
  const TDateTime date = EncodeDate(2024, 3, 5);
  EXPECT_EQ(DateToStr(date), "05-Mar-2024");
  EXPECT_EQ(StrToDate("05-Mar-2024"), date);
  // The slash still reads as a date separator although the format now uses '-'.
  EXPECT_EQ(StrToDate("5/3/2024"), date);
  // A long month name matches regardless of case.
  EXPECT_EQ(StrToDate("5-march-2024"), date);
}

TEST_F(DateTimeTest, TwoDigitYearsFollowTheCenturyWindow) {
  int this_year, m, d;
  DecodeDate(Date(), this_year, m, d);
  // Window 0 puts two-digit years in the current century.
  FormatSettings().TwoDigitYearCenturyWindow = 0;
  int y;
  DecodeDate(StrToDate("1/1/05"), y, m, d);
  EXPECT_EQ(y, this_year / 100 * 100 + 5) << "window 0: the current century";
  FormatSettings().TwoDigitYearCenturyWindow = 50;
  for (int yy = 0; yy < 100; yy += 7) {
    SCOPED_TRACE(yy);
    // 100 + yy cut after its first digit gives two digits with a leading zero: yy = 7 gives "107",
    // then "07".
    DecodeDate(StrToDate("1/1/" + std::to_string(100 + yy).substr(1)), y, m, d);
    EXPECT_EQ(y % 100, yy);
    // Window 50 places each year within 50 years either side of the current year.
    EXPECT_GE(y, this_year - 50);
    EXPECT_LT(y, this_year + 50);
  }
  DecodeDate(StrToDate("1/1/0005"), y, m, d);
  EXPECT_EQ(y, 5) << "four digits are taken as written";
}

TEST_F(DateTimeTest, ReadingTimes) {
  struct Row {
    const char* text;
    bool valid;
    int h, n, s, z;
  };
  // "17:07:09.45" gives 45 ms, not 450. With AM or PM the hour 13 and the hour 0 are rejected,
  // while "12:00 AM" is midnight.
  const Row rows[] = {
      {"5:07 PM", true, 17, 7, 0, 0},
      {"5:07pm", true, 17, 7, 0, 0},
      {"PM 5:07", true, 17, 7, 0, 0},
      {"12:00 AM", true, 0, 0, 0, 0},
      {"12:30 PM", true, 12, 30, 0, 0},
      {"17:07:09", true, 17, 7, 9, 0},
      {"17:07:09.45", true, 17, 7, 9, 45},
      {" 9 : 05 ", true, 9, 5, 0, 0},
      {"5", true, 5, 0, 0, 0},
      {"13:00 PM", false, 0, 0, 0, 0},
      {"0:30 AM", false, 0, 0, 0, 0},
      {"25:00", false, 0, 0, 0, 0},
      {"10:60", false, 0, 0, 0, 0},
      {"10:", false, 0, 0, 0, 0},
      {"abc", false, 0, 0, 0, 0},
      {"", false, 0, 0, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    TDateTime v = -5;
    EXPECT_EQ(TryStrToTime(r.text, v), r.valid);
    if (r.valid) {
      EXPECT_EQ(v, EncodeTime(r.h, r.n, r.s, r.z));
    } else {
      EXPECT_EQ(v, -5);
    }
  }
  // The custom AM/PM strings are read, and the English ones keep working alongside them.
  FormatSettings().TimeAMString = "vorm.";
  FormatSettings().TimePMString = "nachm.";
  EXPECT_EQ(StrToTime("3:00 nachm."), EncodeTime(15, 0, 0, 0));
  EXPECT_EQ(StrToTime("3:00 PM"), EncodeTime(15, 0, 0, 0)) << "AM/PM are always understood";
  EXPECT_EQ(StrToDateTime("3:00 vorm."), EncodeTime(3, 0, 0, 0)) << "a time alone";
  // Date -1 plus 6:00 counts away from zero: -1 - 0.25 = -1.25.
  EXPECT_EQ(StrToDateTime("12/29/1899 6:00"), -1.25) << "before day 0 the time counts away";
}

TEST_F(DateTimeTest, ConversionErrors) {
  struct Row {
    // Each row pairs a throwing converter with its Def variant, which takes a fallback value.
    TDateTime (*convert)(std::string_view);
    TDateTime (*convert_def)(std::string_view, TDateTime);
    const char* message;
  };
  const Row rows[] = {
      {StrToDate, StrToDateDef, "'x1' is not a valid date"},
      {StrToTime, StrToTimeDef, "'x1' is not a valid time"},
      {StrToDateTime, StrToDateTimeDef, "'x1' is not a valid date and time"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.message);
    EXPECT_EQ(r.convert_def("x1", 7.5), 7.5);
    try {
      r.convert("x1");
      ADD_FAILURE() << "no exception";
    } catch (const EConvertError& e) {
      // The message quotes the text and names the kind of value expected.
      EXPECT_EQ(e.Message(), r.message);
    }
  }
  // A valid date does not rescue an invalid time; the whole text is rejected.
  EXPECT_THROW(StrToDateTime("1/2/2024 25:00"), EConvertError);
}

}  // namespace
}  // namespace plat::test
