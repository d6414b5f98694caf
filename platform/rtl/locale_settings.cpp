// Format settings of a user locale, read from ICU's locale data and turned into the platform's
// format letters and 8-bit texts.
#include <unicode/datefmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>

#include <memory>

#include "platform/rtl/codepage.h"
#include "platform/rtl/format_settings.h"

namespace plat {
namespace {

std::string Ansi(const icu::UnicodeString& s) {
  std::u16string w(s.getBuffer(), static_cast<size_t>(s.length()));
  for (char16_t& c : w)
    if (c == u'\u202F')
      c = u'\u00A0';  // narrow no-break space: the code pages only have the wide one
  return WideToAnsi(w);
}

char FirstChar(const icu::UnicodeString& s, char fallback) {
  std::string a = Ansi(s);
  return a.empty() ? fallback : a[0];
}

bool IsPatternLetter(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Appends literal text in the platform's quoting.
void AppendLiteral(std::u16string& out, const std::u16string& lit) {
  if (lit.empty()) return;
  char16_t q = lit.find(u'"') == std::u16string::npos ? u'"' : u'\'';
  out += q;
  out += lit;
  out += q;
}

// Converts an ICU date/time pattern to the platform's format letters. Era and time-zone fields are
// dropped; two-digit years become four-digit ones when `widen_year`, as the platform's short date
// formats carry the full year.
std::u16string ConvertPattern(const icu::UnicodeString& pattern, bool widen_year) {
  std::u16string p(pattern.getBuffer(), static_cast<size_t>(pattern.length()));
  std::u16string out;
  bool after_hour = false;
  size_t i = 0;
  while (i < p.size()) {
    char16_t c = p[i];
    if (c == u'\'') {
      std::u16string lit;
      if (i + 1 < p.size() && p[i + 1] == u'\'') {
        lit = u"'";
        i += 2;
      } else {
        ++i;
        while (i < p.size()) {
          if (p[i] == u'\'') {
            if (i + 1 < p.size() && p[i + 1] == u'\'') {
              lit += u'\'';
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          lit += p[i++];
        }
      }
      AppendLiteral(out, lit);
      continue;
    }
    if (!IsPatternLetter(c)) {
      out += (c == u'\u202F' || c == u'\u00A0') ? u' ' : c;
      ++i;
      continue;
    }
    size_t n = 1;
    while (i + n < p.size() && p[i + n] == c) ++n;
    i += n;
    std::u16string f;
    bool hour = false;
    switch (c) {
      case u'y':
      case u'Y':
      case u'u':
        f = (n == 2 && !widen_year) ? u"yy" : u"yyyy";
        break;
      case u'M':
      case u'L':
        f = std::u16string(n >= 5 ? 3 : n,
                           u'M');  // upper case: months, as the platform writes them
        break;
      case u'd':
        f = n >= 2 ? u"dd" : u"d";
        break;
      case u'E':
      case u'c':
      case u'e':
        f = n >= 4 ? u"dddd" : u"ddd";
        break;
      case u'h':
      case u'H':
      case u'k':
      case u'K':
        f = n >= 2 ? u"hh" : u"h";
        hour = true;
        break;
      case u'm':
        f = after_hour ? (n >= 2 ? u"mm" : u"m") : (n >= 2 ? u"nn" : u"n");
        break;
      case u's':
        f = n >= 2 ? u"ss" : u"s";
        break;
      case u'S':
        f = n >= 2 ? u"zzz" : u"z";
        break;
      case u'a':
      case u'b':
      case u'B':
        f = u"AMPM";
        break;
      default:  // era, time zone, week and other fields the platform has no letters for
        break;
    }
    out += f;
    after_hour = hour;
  }
  // Dropped fields leave blanks and punctuation behind: collapse doubled blanks and trim.
  std::u16string clean;
  for (char16_t c : out)
    if (!(c == u' ' && (clean.empty() || clean.back() == u' '))) clean += c;
  while (!clean.empty() && (clean.back() == u' ' || clean.back() == u',')) clean.pop_back();
  return clean;
}

// Finds the separator between numeric fields of a converted short pattern (the first character
// that is neither a letter, a blank nor quoted), replaces it by `placeholder` and returns it.
char16_t TakeSeparator(std::u16string& pattern, char16_t placeholder, char16_t fallback) {
  char16_t sep = 0;
  char16_t quote = 0;
  for (char16_t& c : pattern) {
    if (quote != 0) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == u'"' || c == u'\'') {
      quote = c;
      continue;
    }
    if (IsPatternLetter(c) || c == u' ') continue;
    if (sep == 0) sep = c;
    if (c == sep) c = placeholder;
  }
  return sep != 0 ? sep : fallback;
}

std::string Narrow(const std::u16string& s) {
  return WideToAnsi(s);
}

icu::UnicodeString PatternOf(icu::DateFormat* f) {
  icu::UnicodeString p;
  if (auto* s = dynamic_cast<icu::SimpleDateFormat*>(f)) s->toPattern(p);
  return p;
}

void ReadCurrencyFormats(const icu::Locale& loc, TFormatSettings& fs) {
  UErrorCode err = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> nf(icu::NumberFormat::createCurrencyInstance(loc, err));
  auto* df = dynamic_cast<icu::DecimalFormat*>(nf.get());
  if (U_FAILURE(err) || df == nullptr) return;
  fs.CurrencyDecimals = static_cast<uint8_t>(df->getMaximumFractionDigits());
  icu::UnicodeString pat;
  df->toPattern(pat);
  std::u16string p(pat.getBuffer(), static_cast<size_t>(pat.length()));
  p = p.substr(0, p.find(u';'));
  size_t sym = p.find(u'\u00A4');
  size_t num = p.find_first_of(u"#0");
  if (sym == std::u16string::npos || num == std::u16string::npos) return;
  auto is_space = [](char16_t c) { return c == u' ' || c == u'\u00A0' || c == u'\u202F'; };
  bool before = sym < num;
  bool spaced =
      before ? (sym + 1 < p.size() && is_space(p[sym + 1])) : (sym > 0 && is_space(p[sym - 1]));
  fs.CurrencyFormat = before ? (spaced ? 2 : 0) : (spaced ? 3 : 1);
  fs.NegCurrFormat = before ? (spaced ? 9 : 1) : (spaced ? 8 : 5);
}

// Whether ICU has locale data for the language of `loc`.
bool HasLanguageData(const icu::Locale& loc) {
  int32_t count = 0;
  const icu::Locale* all = icu::Locale::getAvailableLocales(count);
  for (int32_t i = 0; i < count; ++i)
    if (std::string(all[i].getLanguage()) == loc.getLanguage()) return true;
  return false;
}

}  // namespace

TFormatSettings LocaleFormatSettings(const std::string& locale_name) {
  TFormatSettings fs = EnglishUSFormatSettings();
  if (locale_name.empty() || locale_name == "C" || locale_name == "POSIX") return fs;
  icu::Locale loc(locale_name.c_str());
  if (loc.isBogus() || !HasLanguageData(loc) ||
      (std::string(loc.getLanguage()) == "en" &&
       (std::string(loc.getCountry()) == "US" || loc.getCountry()[0] == 0)))
    return fs;

  UErrorCode err = U_ZERO_ERROR;
  icu::DateFormatSymbols syms(loc, err);
  // A language ICU has no data for falls back to the root locale: keep English (United States).
  if (U_FAILURE(err) || err == U_USING_DEFAULT_WARNING) return fs;

  int32_t count = 0;
  const icu::UnicodeString* names =
      syms.getMonths(count, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::WIDE);
  for (int32_t i = 0; i < 12 && i < count; ++i) fs.LongMonthNames[i] = Ansi(names[i]);
  names =
      syms.getMonths(count, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::ABBREVIATED);
  for (int32_t i = 0; i < 12 && i < count; ++i) fs.ShortMonthNames[i] = Ansi(names[i]);
  // Weekday arrays start at index 1 with Sunday.
  names = syms.getWeekdays(count, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::WIDE);
  for (int32_t i = 1; i <= 7 && i < count; ++i) fs.LongDayNames[i - 1] = Ansi(names[i]);
  names =
      syms.getWeekdays(count, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::ABBREVIATED);
  for (int32_t i = 1; i <= 7 && i < count; ++i) fs.ShortDayNames[i - 1] = Ansi(names[i]);
  names = syms.getAmPmStrings(count);
  if (count >= 2) {
    fs.TimeAMString = Ansi(names[0]);
    fs.TimePMString = Ansi(names[1]);
  }

  err = U_ZERO_ERROR;
  icu::DecimalFormatSymbols dfs(loc, err);
  if (U_SUCCESS(err)) {
    fs.DecimalSeparator =
        FirstChar(dfs.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol), '.');
    fs.ThousandSeparator =
        FirstChar(dfs.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol), ',');
    fs.CurrencyString = Ansi(dfs.getSymbol(icu::DecimalFormatSymbols::kCurrencySymbol));
    fs.ListSeparator = fs.DecimalSeparator == ',' ? ';' : ',';
  }
  ReadCurrencyFormats(loc, fs);

  std::unique_ptr<icu::DateFormat> short_date(
      icu::DateFormat::createDateInstance(icu::DateFormat::kShort, loc));
  std::unique_ptr<icu::DateFormat> long_date(
      icu::DateFormat::createDateInstance(icu::DateFormat::kFull, loc));
  std::unique_ptr<icu::DateFormat> short_time(
      icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, loc));
  std::unique_ptr<icu::DateFormat> long_time(
      icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, loc));
  if (short_date) {
    std::u16string p = ConvertPattern(PatternOf(short_date.get()), true);
    char16_t sep = TakeSeparator(p, u'/', u'/');
    fs.DateSeparator = Narrow(std::u16string(1, sep))[0];
    fs.ShortDateFormat = Narrow(p);
  }
  if (long_date) fs.LongDateFormat = Narrow(ConvertPattern(PatternOf(long_date.get()), false));
  if (long_time) {
    std::u16string p = ConvertPattern(PatternOf(long_time.get()), false);
    char16_t sep = TakeSeparator(p, u':', u':');
    fs.TimeSeparator = Narrow(std::u16string(1, sep))[0];
    fs.LongTimeFormat = Narrow(p);
  }
  if (short_time) {
    std::u16string p = ConvertPattern(PatternOf(short_time.get()), false);
    TakeSeparator(p, u':', u':');
    fs.ShortTimeFormat = Narrow(p);
  }
  return fs;
}

}  // namespace plat
