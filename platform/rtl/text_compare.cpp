#include "platform/rtl/text_compare.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/uset.h>

#include <array>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/rtl/codepage.h"
#include "platform/rtl/format_settings.h"

namespace plat {
namespace {

int Sign(int v) {
  return (v > 0) - (v < 0);
}

// The two collators of one locale: secondary strength (case ignored, accents count) and tertiary
// strength (case counts). ucol_strcoll only reads a collator, which ICU4C allows from many threads
// at once; the collators are configured before they are published and never changed afterwards.
struct Collators {
  UCollator* ignore_case = nullptr;
  UCollator* with_case = nullptr;
  uint64_t generation = 0;
  // AnsiCompareTextFoldsPrintableAscii for one code page, worked out on first use.
  std::mutex ascii_mutex;
  int ascii_code_page = -1;
  bool ascii_folds = false;
};

std::atomic<uint64_t> g_collation_generation{1};

Collators* OpenCollators(const std::string& locale_name) {
  std::string name = locale_name.empty() ? UserLocaleName() : locale_name;
  if (name.empty()) name = "en_US";
  auto open = [&](UColAttributeValue strength) {
    UErrorCode err = U_ZERO_ERROR;
    UCollator* c = ucol_open(name.c_str(), &err);
    if (U_FAILURE(err)) {
      err = U_ZERO_ERROR;
      c = ucol_open("en_US", &err);
    }
    err = U_ZERO_ERROR;
    ucol_setStrength(c, strength);
    return c;
  };
  auto* cs = new Collators;
  cs->ignore_case = open(UCOL_SECONDARY);
  cs->with_case = open(UCOL_TERTIARY);
  cs->generation = g_collation_generation.load();
  return cs;
}

std::atomic<Collators*> g_collators{nullptr};
std::mutex g_collators_mutex;

// Replaced collators are kept: another thread may still be comparing with them.
std::vector<std::unique_ptr<Collators>>& Retired() {
  static auto* retired = new std::vector<std::unique_ptr<Collators>>();
  return *retired;
}

const Collators& CurrentCollators() {
  Collators* cs = g_collators.load(std::memory_order_acquire);
  if (cs != nullptr) return *cs;
  std::lock_guard lock(g_collators_mutex);
  cs = g_collators.load(std::memory_order_acquire);
  if (cs == nullptr) {
    cs = OpenCollators("");
    g_collators.store(cs, std::memory_order_release);
  }
  return *cs;
}

// UTF-16 text of an 8-bit argument in the system ANSI code page, on the stack for short texts of
// single-byte code pages.
class WideArg {
 public:
  explicit WideArg(std::string_view s) {
    const char16_t* table = SingleByteDecodeTable(CP_ACP);
    if (table == nullptr) {
      heap_ = AnsiToWide(s);
      data_ = heap_.data();
      size_ = heap_.size();
      return;
    }
    char16_t* out = local_.data();
    if (s.size() > local_.size()) {
      heap_.resize(s.size());
      out = heap_.data();
    }
    for (size_t i = 0; i < s.size(); ++i) out[i] = table[static_cast<unsigned char>(s[i])];
    data_ = out;
    size_ = s.size();
  }
  const UChar* data() const { return reinterpret_cast<const UChar*>(data_); }
  int32_t size() const { return static_cast<int32_t>(size_); }

 private:
  std::array<char16_t, 128> local_;
  std::u16string heap_;
  const char16_t* data_ = nullptr;
  size_t size_ = 0;
};

int Collate(const UCollator* c, const UChar* a, int32_t na, const UChar* b, int32_t nb) {
  switch (ucol_strcoll(c, a, na, b, nb)) {
    case UCOL_LESS:
      return -1;
    case UCOL_GREATER:
      return 1;
    default:
      return 0;
  }
}

// Upper- and lower-case tables of the ANSI code page: each byte whose character has a one-character
// case partner inside the code page maps to that partner's byte.
struct CaseTables {
  int code_page = 0;
  std::array<unsigned char, 256> upper{};
  std::array<unsigned char, 256> lower{};
};

CaseTables* BuildCaseTables(int code_page) {
  auto* t = new CaseTables;
  t->code_page = code_page;
  const char16_t* table = SingleByteDecodeTable(code_page);
  for (int b = 0; b < 256; ++b) {
    t->upper[b] = t->lower[b] = static_cast<unsigned char>(b);
    if (table == nullptr) {
      // Multi-byte code pages: only ASCII letters map, trail bytes must stay as they are.
      t->upper[b] = AsciiUpper(static_cast<unsigned char>(b));
      t->lower[b] = AsciiLower(static_cast<unsigned char>(b));
      continue;
    }
    char16_t c = table[b];
    for (int pass = 0; pass < 2; ++pass) {
      UChar32 mapped = pass == 0 ? u_toupper(c) : u_tolower(c);
      if (mapped == c || mapped > 0xFFFF) continue;
      std::string back = WideToAnsi(std::u16string(1, static_cast<char16_t>(mapped)), code_page);
      if (back.size() == 1 && table[static_cast<unsigned char>(back[0])] == mapped)
        (pass == 0 ? t->upper : t->lower)[b] = static_cast<unsigned char>(back[0]);
    }
  }
  return t;
}

std::atomic<CaseTables*> g_case_tables{nullptr};
std::mutex g_case_mutex;

const CaseTables& CurrentCaseTables() {
  CaseTables* t = g_case_tables.load(std::memory_order_acquire);
  int cp = GetACP();
  if (t != nullptr && t->code_page == cp) return *t;
  std::lock_guard lock(g_case_mutex);
  static auto* all = new std::vector<std::unique_ptr<CaseTables>>();
  for (auto& existing : *all) {
    if (existing->code_page == cp) {
      g_case_tables.store(existing.get(), std::memory_order_release);
      return *existing;
    }
  }
  all->emplace_back(BuildCaseTables(cp));
  g_case_tables.store(all->back().get(), std::memory_order_release);
  return *all->back();
}

}  // namespace

int CompareText(std::string_view a, std::string_view b) noexcept {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    int d =
        AsciiUpper(static_cast<unsigned char>(a[i])) - AsciiUpper(static_cast<unsigned char>(b[i]));
    if (d != 0) return d;
  }
  return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

bool SameText(std::string_view a, std::string_view b) noexcept {
  // Equal bytes are the same text; only texts that differ need folding.
  return a.size() == b.size() && (a == b || CompareText(a, b) == 0);
}

int CompareStr(std::string_view a, std::string_view b) noexcept {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    int d = static_cast<unsigned char>(a[i]) - static_cast<unsigned char>(b[i]);
    if (d != 0) return d;
  }
  return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

bool SameStr(std::string_view a, std::string_view b) noexcept {
  return a == b;
}

int AnsiCompareText(std::string_view a, std::string_view b) {
  WideArg wa(a), wb(b);
  return Collate(CurrentCollators().ignore_case, wa.data(), wa.size(), wb.data(), wb.size());
}

bool AnsiSameText(std::string_view a, std::string_view b) {
  return AnsiCompareText(a, b) == 0;
}

int AnsiCompareStr(std::string_view a, std::string_view b) {
  WideArg wa(a), wb(b);
  int r = Collate(CurrentCollators().with_case, wa.data(), wa.size(), wb.data(), wb.size());
  // Texts the collator finds equal but that differ (ignorable characters) are still not the same.
  return r != 0 ? r : Sign(CompareStr(a, b));
}

bool AnsiSameStr(std::string_view a, std::string_view b) {
  return AnsiCompareStr(a, b) == 0;
}

int WideCompareText(std::u16string_view a, std::u16string_view b) {
  return Collate(CurrentCollators().ignore_case, reinterpret_cast<const UChar*>(a.data()),
                 static_cast<int32_t>(a.size()), reinterpret_cast<const UChar*>(b.data()),
                 static_cast<int32_t>(b.size()));
}

int WideCompareStr(std::u16string_view a, std::u16string_view b) {
  int r = Collate(CurrentCollators().with_case, reinterpret_cast<const UChar*>(a.data()),
                  static_cast<int32_t>(a.size()), reinterpret_cast<const UChar*>(b.data()),
                  static_cast<int32_t>(b.size()));
  return r != 0 ? r : Sign(a.compare(b));
}

std::string UpperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(AsciiUpper(static_cast<unsigned char>(c)));
  return out;
}

std::string LowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(AsciiLower(static_cast<unsigned char>(c)));
  return out;
}

std::string AnsiUpperCase(std::string_view s) {
  const CaseTables& t = CurrentCaseTables();
  std::string out(s);
  for (char& c : out) c = static_cast<char>(t.upper[static_cast<unsigned char>(c)]);
  return out;
}

std::string AnsiLowerCase(std::string_view s) {
  const CaseTables& t = CurrentCaseTables();
  std::string out(s);
  for (char& c : out) c = static_cast<char>(t.lower[static_cast<unsigned char>(c)]);
  return out;
}

std::string AnsiCompareTextKey(std::string_view s) {
  WideArg w(s);
  const UCollator* c = CurrentCollators().ignore_case;
  std::string key(64, '\0');
  for (;;) {
    int32_t n = ucol_getSortKey(c, w.data(), w.size(), reinterpret_cast<uint8_t*>(key.data()),
                                static_cast<int32_t>(key.size()));
    if (n <= static_cast<int32_t>(key.size())) {
      // The key ends with a zero byte that carries nothing.
      key.resize(n > 0 ? static_cast<size_t>(n - 1) : 0);
      return key;
    }
    key.assign(static_cast<size_t>(n), '\0');
  }
}

uint64_t CollationGeneration() noexcept {
  return CurrentCollators().generation;
}

namespace {

bool CheckPrintableAsciiFolding(const UCollator* c) {
  // A contraction or expansion made only of printable ASCII would make a character's weight
  // depend on its neighbours or span several weights. (Ones that need other characters, such as
  // "l" followed by a middle dot, never apply to printable ASCII text.)
  UErrorCode err = U_ZERO_ERROR;
  USet* contractions = uset_openEmpty();
  USet* expansions = uset_openEmpty();
  ucol_getContractionsAndExpansions(c, contractions, expansions, true, &err);
  bool ok = U_SUCCESS(err);
  for (USet* set : {contractions, expansions}) {
    const int32_t n = ok ? uset_getItemCount(set) : 0;
    for (int32_t i = 0; ok && i < n; ++i) {
      UChar32 start = 0, end = 0;
      UChar buf[64];
      UErrorCode item_err = U_ZERO_ERROR;
      int32_t len = uset_getItem(set, i, &start, &end, buf, 64, &item_err);
      if (len == 0) {  // a range of single code points
        if (start <= 0x7E && end >= 0x20) ok = false;
      } else if (U_FAILURE(item_err)) {
        ok = false;
      } else {
        bool all_ascii = true;
        for (int32_t k = 0; k < len; ++k) all_ascii = all_ascii && buf[k] >= 0x20 && buf[k] <= 0x7E;
        if (all_ascii) ok = false;
      }
    }
  }
  uset_close(contractions);
  uset_close(expansions);
  if (!ok) return false;
  // Single characters, through the same 8-bit decoding that AnsiCompareText uses.
  for (int a = 0x20; a <= 0x7E; ++a) {
    const char ca = static_cast<char>(a);
    if (AnsiCompareText(std::string_view(&ca, 1), std::string_view()) == 0) return false;
    for (int b = a + 1; b <= 0x7E; ++b) {
      const char cb = static_cast<char>(b);
      const bool same = AnsiCompareText(std::string_view(&ca, 1), std::string_view(&cb, 1)) == 0;
      if (same !=
          (AsciiUpper(static_cast<unsigned char>(a)) == AsciiUpper(static_cast<unsigned char>(b))))
        return false;
    }
  }
  return true;
}

}  // namespace

bool AnsiCompareTextFoldsPrintableAscii() {
  Collators& cs = const_cast<Collators&>(CurrentCollators());
  const int cp = GetACP();
  std::lock_guard lock(cs.ascii_mutex);
  if (cs.ascii_code_page != cp) {
    cs.ascii_folds = CheckPrintableAsciiFolding(cs.ignore_case);
    cs.ascii_code_page = cp;
  }
  return cs.ascii_folds;
}

void SetCollationLocale(const std::string& locale_name) {
  g_collation_generation.fetch_add(1);
  Collators* fresh = OpenCollators(locale_name);
  std::lock_guard lock(g_collators_mutex);
  Collators* old = g_collators.exchange(fresh, std::memory_order_acq_rel);
  if (old != nullptr) Retired().emplace_back(old);
}

}  // namespace plat
