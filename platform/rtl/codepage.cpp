/*
 * Converts text between 8-bit code pages, UTF-16 and UTF-8 on top of ICU. Each code page is
 * resolved once into a CodePageInfo kept in a process-wide map under a mutex. Single-byte pages
 * get a 256-entry decode table and a 65536-entry encode table and convert without ICU; multi-byte
 * pages go through a per-thread ICU converter. The system code page is an atomic number with a
 * cached info pointer, so CP_ACP skips the map's lock. UTF-8 never enters the map and uses ICU's
 * string functions.
 */
#include "platform/rtl/codepage.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace plat {
namespace {

constexpr char kDefaultChar = '?';

// What the converters know of one code page. Entries are created once and never freed, so a pointer
// to one stays valid for the life of the process.
struct CodePageInfo {
  int code_page = 0;
  std::string icu_name;  // empty when ICU has no converter for it
  bool single_byte = false;
  std::array<char16_t, 256> decode{};
  // Byte of each UTF-16 code unit; 0 means "not in the code page" (except for U+0000).
  std::unique_ptr<uint8_t[]> encode;
};

// Every code page except 437 and 10000 is asked for as "windows-<n>", so 1252 gives
// "windows-1252".
std::string IcuNameOf(int code_page) {
  switch (code_page) {
    case 437:
      return "ibm-437";
    case 10000:
      return "macintosh";
    default:
      return "windows-" + std::to_string(code_page);
  }
}

// Fills the tables of a single-byte code page by decoding every byte on its own. Bytes the code
// page leaves undefined decode to the code point of the same value, so every byte survives a round
// trip.
void BuildSingleByteTables(CodePageInfo& info, UConverter* cnv) {
  UErrorCode cb_err = U_ZERO_ERROR;
  UConverterToUCallback old_action;
  const void* old_context;
  // STOP makes an undefined byte fail instead of decoding to ICU's substitute, so the check below
  // keeps the byte's own value. The old callback is not restored because CreateInfo closes the
  // converter right after.
  ucnv_setToUCallBack(cnv, UCNV_TO_U_CALLBACK_STOP, nullptr, &old_action, &old_context, &cb_err);
  // There is one entry per char16_t value, so any UTF-16 unit indexes in range. Entries start at 0
  // and byte 0 is never stored, so 0 always means absent and WideToAnsi handles U+0000 itself.
  info.encode = std::make_unique<uint8_t[]>(0x10000);
  for (int b = 0; b < 256; ++b) {
    char in = static_cast<char>(b);
    UChar out[4];
    UErrorCode err = U_ZERO_ERROR;
    ucnv_reset(cnv);
    int32_t n = ucnv_toUChars(cnv, out, 4, &in, 1, &err);
    // Only a result of exactly one unit counts. An error, or a result of several units, keeps the
    // byte's own value, so an undefined byte b decodes to the code point b.
    info.decode[b] = (U_SUCCESS(err) && n == 1) ? out[0] : static_cast<char16_t>(b);
  }
  // Lower bytes win when two bytes decode to one character.
  for (int b = 255; b > 0; --b) info.encode[info.decode[b]] = static_cast<uint8_t>(b);
}

CodePageInfo* CreateInfo(int code_page) {
  auto info = std::make_unique<CodePageInfo>();
  info->code_page = code_page;
  UErrorCode err = U_ZERO_ERROR;
  UConverter* cnv = ucnv_open(IcuNameOf(code_page).c_str(), &err);
  // Without a converter the partly built info is freed, and nullptr tells InfoOf to fall back to
  // 1252.
  if (U_FAILURE(err) || cnv == nullptr) return nullptr;
  info->icu_name = IcuNameOf(code_page);
  info->single_byte = ucnv_getMaxCharSize(cnv) == 1;
  if (info->single_byte) BuildSingleByteTables(*info, cnv);
  ucnv_close(cnv);
  return info.release();
}

std::mutex g_registry_mutex;
std::map<int, CodePageInfo*>& Registry() {
  // The map is allocated and never destroyed, so the pointers handed out stay valid even while
  // static objects are torn down at exit.
  static auto* registry = new std::map<int, CodePageInfo*>();
  return *registry;
}

// Returns the converter data of a code page; code pages without a converter use 1252.
const CodePageInfo* InfoOf(int code_page) {
  // Lookup and creation share one lock, so a code page is built at most once however many threads
  // ask for it.
  std::lock_guard lock(g_registry_mutex);
  auto& reg = Registry();
  auto it = reg.find(code_page);
  if (it != reg.end()) return it->second;
  CodePageInfo* info = CreateInfo(code_page);
  // An unknown code page shares 1252's entry and is cached under its own number too, so ICU is
  // asked only once. InfoOf(12345) returns 1252's info; emplace never replaces an existing 1252
  // entry.
  if (info == nullptr) {
    auto fallback = reg.find(1252);
    info = fallback != reg.end() ? fallback->second : CreateInfo(1252);
    reg.emplace(1252, info);
  }
  reg.emplace(code_page, info);
  return info;
}

std::atomic<int> g_system_code_page{1252};
std::atomic<const CodePageInfo*> g_system_info{nullptr};

const CodePageInfo* SystemInfo() {
  const CodePageInfo* info = g_system_info.load(std::memory_order_acquire);
  // Two threads may both find nullptr here. InfoOf hands each of them the same map entry, so both
  // store the same pointer.
  if (info == nullptr) {
    info = InfoOf(g_system_code_page.load());
    g_system_info.store(info, std::memory_order_release);
  }
  return info;
}

const CodePageInfo* Resolve(int code_page) {
  // CP_ACP and the current system number both use the cached pointer and skip the map's mutex.
  if (code_page == CP_ACP || code_page == g_system_code_page.load()) return SystemInfo();
  return InfoOf(code_page);
}

// One ICU converter per thread and multi-byte code page: converters are not shareable.
class ThreadConverters {
 public:
  ~ThreadConverters() {
    for (auto& [cp, cnv] : converters_) ucnv_close(cnv);
  }
  UConverter* Get(const CodePageInfo& info) {
    auto it = converters_.find(info.code_page);
    if (it != converters_.end()) {
      // A reused converter is reset so that shift state or a partial character from the previous
      // call does not carry over.
      ucnv_reset(it->second);
      return it->second;
    }
    UErrorCode err = U_ZERO_ERROR;
    UConverter* cnv = ucnv_open(info.icu_name.c_str(), &err);
    if (U_FAILURE(err)) return nullptr;
    err = U_ZERO_ERROR;
    // Characters the code page lacks encode to '?' instead of ICU's own substitute.
    ucnv_setSubstChars(cnv, &kDefaultChar, 1, &err);
    converters_.emplace(info.code_page, cnv);
    return cnv;
  }

 private:
  std::unordered_map<int, UConverter*> converters_;
};

UConverter* ConverterFor(const CodePageInfo& info) {
  thread_local ThreadConverters converters;
  return converters.Get(info);
}

std::u16string Utf8Decode(std::string_view text, bool strict) {
  if (text.empty()) return {};
  // One UTF-16 unit per byte is enough, because every unit needs at least one UTF-8 byte; "€"
  // takes 3 bytes and 1 unit.
  std::u16string out(text.size(), u'\0');
  int32_t len = 0;
  UErrorCode err = U_ZERO_ERROR;
  // Strict decoding fails on ill-formed input, and the failure check then returns an empty string.
  // Lenient decoding puts U+FFFD in place of each bad sequence.
  if (strict) {
    u_strFromUTF8(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &len,
                  text.data(), static_cast<int32_t>(text.size()), &err);
  } else {
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                         &len, text.data(), static_cast<int32_t>(text.size()), 0xFFFD, nullptr,
                         &err);
  }
  if (U_FAILURE(err)) return {};
  out.resize(len);
  return out;
}

}  // namespace

int GetACP() noexcept {
  return g_system_code_page.load();
}

void SetSystemCodePage(int code_page) {
  // The info is looked up before either store, so the cached pointer always names a resolved
  // entry.
  const CodePageInfo* info = InfoOf(code_page);
  g_system_code_page.store(code_page);
  g_system_info.store(info, std::memory_order_release);
}

int CharsetToCodePage(int charset) noexcept {
  switch (charset) {
    case ANSI_CHARSET:
      return 1252;
    case MAC_CHARSET:
      return 10000;
    case SHIFTJIS_CHARSET:
      return 932;
    case HANGEUL_CHARSET:
      return 949;
    case JOHAB_CHARSET:
      return 1361;
    case GB2312_CHARSET:
      return 936;
    case CHINESEBIG5_CHARSET:
      return 950;
    case GREEK_CHARSET:
      return 1253;
    case TURKISH_CHARSET:
      return 1254;
    case VIETNAMESE_CHARSET:
      return 1258;
    case HEBREW_CHARSET:
      return 1255;
    case ARABIC_CHARSET:
      return 1256;
    case BALTIC_CHARSET:
      return 1257;
    case RUSSIAN_CHARSET:
      return 1251;
    case THAI_CHARSET:
      return 874;
    case EASTEUROPE_CHARSET:
      return 1250;
    case OEM_CHARSET:
      return 437;
    default:  // DEFAULT_CHARSET, SYMBOL_CHARSET and unknown values
      return GetACP();
  }
}

const char16_t* SingleByteDecodeTable(int code_page) {
  if (code_page == CP_UTF8) return nullptr;
  const CodePageInfo* info = Resolve(code_page);
  return info->single_byte ? info->decode.data() : nullptr;
}

std::u16string AnsiToWide(std::string_view text, int code_page) {
  if (text.empty()) return {};
  // Decoding here is lenient: ill-formed UTF-8 becomes U+FFFD, whereas Utf8ToWide returns empty.
  if (code_page == CP_UTF8) return Utf8Decode(text, false);
  const CodePageInfo* info = Resolve(code_page);
  if (info->single_byte) {
    std::u16string out(text.size(), u'\0');
    for (size_t i = 0; i < text.size(); ++i)
      out[i] = info->decode[static_cast<unsigned char>(text[i])];
    return out;
  }
  UConverter* cnv = ConverterFor(*info);
  if (cnv == nullptr) return {};
  // The buffer gives one unit per byte plus room for the terminator that ucnv_toUChars writes when
  // it fits. A result that does not fit sets an error and gives an empty string.
  std::u16string out(text.size() + 1, u'\0');
  UErrorCode err = U_ZERO_ERROR;
  int32_t n =
      ucnv_toUChars(cnv, reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                    text.data(), static_cast<int32_t>(text.size()), &err);
  if (U_FAILURE(err)) return {};
  out.resize(n);
  return out;
}

std::string WideToAnsi(std::u16string_view text, int code_page) {
  if (text.empty()) return {};
  if (code_page == CP_UTF8) return WideToUtf8(text);
  const CodePageInfo* info = Resolve(code_page);
  if (info->single_byte) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
      char16_t c = text[i];
      // U+0000 is kept here because its encode entry of 0 would read as absent.
      if (c == 0) {
        out.push_back('\0');
        continue;
      }
      uint8_t b = info->encode[c];
      // A surrogate pair is one character and becomes one default character.
      if (U16_IS_LEAD(c) && i + 1 < text.size() && U16_IS_TRAIL(text[i + 1])) ++i;
      out.push_back(b != 0 ? static_cast<char>(b) : kDefaultChar);
    }
    return out;
  }
  UConverter* cnv = ConverterFor(*info);
  if (cnv == nullptr) return {};
  // The buffer has room for the longest byte sequence of each unit plus a terminator. With a
  // maximum of 2 bytes, 10 units get 21 bytes.
  std::string out(text.size() * ucnv_getMaxCharSize(cnv) + 1, '\0');
  UErrorCode err = U_ZERO_ERROR;
  int32_t n = ucnv_fromUChars(cnv, out.data(), static_cast<int32_t>(out.size()),
                              reinterpret_cast<const UChar*>(text.data()),
                              static_cast<int32_t>(text.size()), &err);
  if (U_FAILURE(err)) return {};
  out.resize(n);
  return out;
}

std::string AnsiToUtf8(std::string_view text) {
  // Both conversions go through the system code page, the default of the two converters.
  return WideToUtf8(AnsiToWide(text));
}

std::string Utf8ToAnsi(std::string_view text) {
  return WideToAnsi(Utf8ToWide(text));
}

std::u16string Utf8ToWide(std::string_view text) {
  return Utf8Decode(text, true);
}

std::string WideToUtf8(std::u16string_view text) {
  if (text.empty()) return {};
  // Three bytes per unit covers every case. A BMP character needs at most 3, a surrogate pair
  // needs 4 for its 2 units, and a lone surrogate becomes U+FFFD, which is 3 bytes.
  std::string out(text.size() * 3, '\0');
  int32_t len = 0;
  UErrorCode err = U_ZERO_ERROR;
  u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &len,
                     reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()),
                     0xFFFD, nullptr, &err);
  if (U_FAILURE(err)) return {};
  out.resize(len);
  return out;
}

std::string ConvertCodePage(std::string_view text, int from_code_page, int to_code_page) {
  return WideToAnsi(AnsiToWide(text, from_code_page), to_code_page);
}

}  // namespace plat
