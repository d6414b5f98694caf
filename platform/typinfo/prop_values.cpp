/*
 * Reads and writes published property values, given either a property descriptor or a name. Each
 * public function first passes CheckedAccess with the kinds it accepts, then calls the accessor
 * entry for that kind's representation. The name overloads resolve through FindPropInfo, so an
 * unknown name raises before any check. Text functions convert between narrow strings, wide
 * strings and single-character ordinals using the codepage helpers. Enumeration and set functions
 * map names to ordinals and masks through the property's type info. The base TPropAccess entries
 * raise when an accessor lacks the called representation.
 */
#include "platform/typinfo/prop_values.h"

#include <string>

#include "platform/rtl/codepage.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/strutils.h"
#include "platform/typinfo/prop_list.h"
#include "platform/typinfo/type_info.h"

namespace plat {

namespace {

// Single characters count as text, so the string getters and setters also accept char and
// wide-char properties.
inline constexpr TTypeKinds kTextKinds = tkStrings + TTypeKinds{tkChar, tkWChar};

[[noreturn]] void RaiseInvalidType(PPropInfo prop) {
  throw EPropertyError("Invalid property type: " + prop->TypeName());
}

// The checks every access makes before it reaches the property's accessor.
const typinfo_internal::TPropAccess& CheckedAccess(TObject* instance, PPropInfo prop,
                                                   TTypeKinds kinds, bool write) {
  // The checks run in order: existence, instance class, kind, then write access. The class check
  // matters because the accessors static_cast the instance to the declaring class.
  if (instance == nullptr || prop == nullptr) throw EPropertyError("Property does not exist");
  if (!instance->InheritsFrom(prop->DeclaringClass())) RaiseInvalidCast();
  if (!kinds.Contains(prop->Kind())) RaiseInvalidType(prop);
  // Read-only is checked only on writes; every property can be read.
  if (write && !prop->CanWrite())
    throw EPropertyError("Property " + prop->Name() + " is read-only");
  return prop->Access();
}

const typinfo_internal::TPropAccess& Reader(TObject* instance, PPropInfo prop, TTypeKinds kinds) {
  return CheckedAccess(instance, prop, kinds, false);
}
const typinfo_internal::TPropAccess& Writer(TObject* instance, PPropInfo prop, TTypeKinds kinds) {
  return CheckedAccess(instance, prop, kinds, true);
}

// A one-character text as a char value; empty stores #0.
char16_t SingleChar(std::u16string_view text) {
  // More than one UTF-16 unit raises. For example, u"ab" raises, while u"" stores ordinal 0.
  if (text.size() > 1) typinfo_internal::RaiseInvalidPropertyValue();
  return text.empty() ? u'\0' : text.front();
}

}  // namespace

namespace typinfo_internal {

void RaiseInvalidPropertyValue() {
  throw EPropertyError("Invalid property value");
}

namespace {
[[noreturn]] void RaiseWrongKind() {
  throw EPropertyError("Invalid property type");
}
}  // namespace

// Reached only when a property's kind and its accessor disagree.
int64_t TPropAccess::GetOrd(TObject*) const {
  RaiseWrongKind();
}
void TPropAccess::SetOrd(TObject*, int64_t) const {
  RaiseWrongKind();
}
int64_t TPropAccess::GetInt64(TObject*) const {
  RaiseWrongKind();
}
void TPropAccess::SetInt64(TObject*, int64_t) const {
  RaiseWrongKind();
}
double TPropAccess::GetFloat(TObject*) const {
  RaiseWrongKind();
}
void TPropAccess::SetFloat(TObject*, double) const {
  RaiseWrongKind();
}
std::string TPropAccess::GetStr(TObject*) const {
  RaiseWrongKind();
}
void TPropAccess::SetStr(TObject*, const std::string&) const {
  RaiseWrongKind();
}
std::u16string TPropAccess::GetWStr(TObject*) const {
  RaiseWrongKind();
}
void TPropAccess::SetWStr(TObject*, const std::u16string&) const {
  RaiseWrongKind();
}
TObject* TPropAccess::GetObj(TObject*) const {
  RaiseWrongKind();
}
void TPropAccess::SetObj(TObject*, TObject*) const {
  RaiseWrongKind();
}
TMethod TPropAccess::GetMethod(TObject*) const {
  RaiseWrongKind();
}
void TPropAccess::SetMethod(TObject*, const TMethodInfo*, TObject*) const {
  RaiseWrongKind();
}

}  // namespace typinfo_internal

int64_t GetOrdProp(TObject* instance, PPropInfo prop) {
  // The value goes to the accessor unchanged. For an enumeration the accessor rejects ordinals
  // outside the type, for bool it rejects anything but 0 or 1, and narrower integers keep their
  // low bits.
  return Reader(instance, prop, tkOrdinal).GetOrd(instance);
}
int64_t GetOrdProp(TObject* instance, std::string_view name) {
  return GetOrdProp(instance, FindPropInfo(instance, name));
}
void SetOrdProp(TObject* instance, PPropInfo prop, int64_t value) {
  Writer(instance, prop, tkOrdinal).SetOrd(instance, value);
}
void SetOrdProp(TObject* instance, std::string_view name, int64_t value) {
  SetOrdProp(instance, FindPropInfo(instance, name), value);
}

std::string GetEnumProp(TObject* instance, PPropInfo prop) {
  const int64_t value = Reader(instance, prop, {tkEnumeration}).GetOrd(instance);
  return GetEnumName(prop->PropType(), value);
}
std::string GetEnumProp(TObject* instance, std::string_view name) {
  return GetEnumProp(instance, FindPropInfo(instance, name));
}
void SetEnumProp(TObject* instance, PPropInfo prop, std::string_view value) {
  const auto& access = Writer(instance, prop, {tkEnumeration});
  // Writer runs first, so a read-only property raises the read-only error even when the name is
  // bad. A negative ordinal means the type has no element with that name.
  const int ordinal = GetEnumValue(prop->PropType(), value);
  if (ordinal < 0) throw EPropertyError("Invalid property element: " + PrintableText(value));
  access.SetOrd(instance, ordinal);
}
void SetEnumProp(TObject* instance, std::string_view name, std::string_view value) {
  SetEnumProp(instance, FindPropInfo(instance, name), value);
}

std::string GetSetProp(TObject* instance, PPropInfo prop, bool brackets) {
  const int64_t value = Reader(instance, prop, {tkSet}).GetOrd(instance);
  return SetToString(prop->PropType(), value, brackets);
}
std::string GetSetProp(TObject* instance, std::string_view name, bool brackets) {
  return GetSetProp(instance, FindPropInfo(instance, name), brackets);
}
void SetSetProp(TObject* instance, PPropInfo prop, std::string_view value) {
  const auto& access = Writer(instance, prop, {tkSet});
  // StringToSet turns the text into a bit mask. The set accessor then raises if any bit lies
  // beyond the element count.
  access.SetOrd(instance, StringToSet(prop->PropType(), value));
}
void SetSetProp(TObject* instance, std::string_view name, std::string_view value) {
  SetSetProp(instance, FindPropInfo(instance, name), value);
}
std::string SetToString(PPropInfo prop, int64_t value, bool brackets) {
  return SetToString(prop->PropType(), value, brackets);
}
int64_t StringToSet(PPropInfo prop, std::string_view value) {
  return StringToSet(prop->PropType(), value);
}

std::string GetStrProp(TObject* instance, PPropInfo prop) {
  const auto& access = Reader(instance, prop, kTextKinds);
  // The property's kind picks the accessor entry. Wide strings are narrowed with WideToAnsi, and a
  // char or wide-char ordinal becomes a one-character string. Every other kind in kTextKinds reads
  // through GetStr.
  switch (prop->Kind()) {
    case tkWString:
      return WideToAnsi(access.GetWStr(instance));
    case tkChar:
      return std::string(1, static_cast<char>(access.GetOrd(instance)));
    case tkWChar:
      return WideToAnsi(std::u16string(1, static_cast<char16_t>(access.GetOrd(instance))));
    default:
      return access.GetStr(instance);
  }
}
std::string GetStrProp(TObject* instance, std::string_view name) {
  return GetStrProp(instance, FindPropInfo(instance, name));
}
void SetStrProp(TObject* instance, PPropInfo prop, const std::string& value) {
  const auto& access = Writer(instance, prop, kTextKinds);
  switch (prop->Kind()) {
    case tkWString:
      access.SetWStr(instance, AnsiToWide(value));
      break;
    case tkChar:
      // A narrow char takes at most one byte. The byte is widened through unsigned char, so a high
      // byte like 0xE9 is stored as 233, not as a negative ordinal.
      if (value.size() > 1) typinfo_internal::RaiseInvalidPropertyValue();
      access.SetOrd(instance, value.empty() ? 0 : static_cast<unsigned char>(value.front()));
      break;
    case tkWChar:
      // The text is converted to wide first, so it must become exactly one UTF-16 unit rather than
      // be exactly one byte.
      access.SetOrd(instance, SingleChar(AnsiToWide(value)));
      break;
    default:
      access.SetStr(instance, value);
  }
}
void SetStrProp(TObject* instance, std::string_view name, const std::string& value) {
  SetStrProp(instance, FindPropInfo(instance, name), value);
}

std::u16string GetWideStrProp(TObject* instance, PPropInfo prop) {
  const auto& access = Reader(instance, prop, kTextKinds);
  switch (prop->Kind()) {
    case tkWString:
      return access.GetWStr(instance);
    case tkWChar:
      return std::u16string(1, static_cast<char16_t>(access.GetOrd(instance)));
    default:
      // Narrow kinds reuse GetStrProp, which repeats the checks, and the result is widened, so a
      // narrow string makes a codepage round trip.
      return AnsiToWide(GetStrProp(instance, prop));
  }
}
std::u16string GetWideStrProp(TObject* instance, std::string_view name) {
  return GetWideStrProp(instance, FindPropInfo(instance, name));
}
void SetWideStrProp(TObject* instance, PPropInfo prop, const std::u16string& value) {
  const auto& access = Writer(instance, prop, kTextKinds);
  switch (prop->Kind()) {
    case tkWString:
      access.SetWStr(instance, value);
      break;
    case tkWChar:
      access.SetOrd(instance, SingleChar(value));
      break;
    default:
      // Narrow kinds take the text converted with WideToAnsi and go through SetStrProp, which
      // applies its own length rule for tkChar.
      SetStrProp(instance, prop, WideToAnsi(value));
  }
}
void SetWideStrProp(TObject* instance, std::string_view name, const std::u16string& value) {
  SetWideStrProp(instance, FindPropInfo(instance, name), value);
}

int64_t GetInt64Prop(TObject* instance, PPropInfo prop) {
  const auto& access = Reader(instance, prop, {tkInt64, tkInteger});
  // A tkInteger property is read through GetOrd, because accessors for integers of at most four
  // bytes implement only the ordinal entries.
  return prop->Kind() == tkInt64 ? access.GetInt64(instance) : access.GetOrd(instance);
}
int64_t GetInt64Prop(TObject* instance, std::string_view name) {
  return GetInt64Prop(instance, FindPropInfo(instance, name));
}
void SetInt64Prop(TObject* instance, PPropInfo prop, int64_t value) {
  const auto& access = Writer(instance, prop, {tkInt64, tkInteger});
  if (prop->Kind() == tkInt64) {
    access.SetInt64(instance, value);
  } else {
    // SetOrd keeps the low bits for a narrower integer. For example, 4294967301 (2^32 + 5) written
    // to a 32-bit property stores 5.
    access.SetOrd(instance, value);
  }
}
void SetInt64Prop(TObject* instance, std::string_view name, int64_t value) {
  SetInt64Prop(instance, FindPropInfo(instance, name), value);
}

double GetFloatProp(TObject* instance, PPropInfo prop) {
  return Reader(instance, prop, {tkFloat}).GetFloat(instance);
}
double GetFloatProp(TObject* instance, std::string_view name) {
  return GetFloatProp(instance, FindPropInfo(instance, name));
}
void SetFloatProp(TObject* instance, PPropInfo prop, double value) {
  Writer(instance, prop, {tkFloat}).SetFloat(instance, value);
}
void SetFloatProp(TObject* instance, std::string_view name, double value) {
  SetFloatProp(instance, FindPropInfo(instance, name), value);
}

TObject* GetObjectProp(TObject* instance, PPropInfo prop, TClass min_class) {
  TObject* value = Reader(instance, prop, {tkClass}).GetObj(instance);
  // A value that is not of min_class reads as null instead of raising; a null min_class accepts
  // any value.
  if (value != nullptr && min_class != nullptr && !value->InheritsFrom(min_class)) return nullptr;
  return value;
}
TObject* GetObjectProp(TObject* instance, std::string_view name, TClass min_class) {
  return GetObjectProp(instance, FindPropInfo(instance, name), min_class);
}
void SetObjectProp(TObject* instance, PPropInfo prop, TObject* value) {
  const auto& access = Writer(instance, prop, {tkClass});
  // Null is accepted, which clears the property. Any other object must inherit from the class the
  // property's type names.
  if (value != nullptr && !value->InheritsFrom(prop->PropType()->ClassType())) RaiseInvalidCast();
  access.SetObj(instance, value);
}
void SetObjectProp(TObject* instance, std::string_view name, TObject* value) {
  SetObjectProp(instance, FindPropInfo(instance, name), value);
}
TClass GetObjectPropClass(PPropInfo prop) {
  // Only the descriptor is needed here, so no instance or access checks apply.
  if (prop == nullptr) throw EPropertyError("Property does not exist");
  if (prop->Kind() != tkClass) RaiseInvalidType(prop);
  return prop->PropType()->ClassType();
}

TMethod GetMethodProp(TObject* instance, PPropInfo prop) {
  return Reader(instance, prop, {tkMethod}).GetMethod(instance);
}
TMethod GetMethodProp(TObject* instance, std::string_view name) {
  return GetMethodProp(instance, FindPropInfo(instance, name));
}
void SetMethodProp(TObject* instance, PPropInfo prop, const TMethod& value) {
  const auto& access = Writer(instance, prop, {tkMethod});
  // A null Code clears the event, whatever Data holds.
  if (value.Code == nullptr) {
    access.SetMethod(instance, nullptr, nullptr);
    return;
  }
  // Code is taken as a method descriptor. Its parameter list must match the event type, and
  // signatures are compared by identity pointer.
  auto method = static_cast<PMethodInfo>(value.Code);
  if (method->Signature() != prop->PropType()->MethodSignature()) {
    throw EPropertyError("Method " + method->Name() + " does not match property " + prop->Name());
  }
  // Data must be a non-null instance of the method's declaring class, because BindTo static_casts
  // it to that class.
  if (value.Data == nullptr || !value.Data->InheritsFrom(method->DeclaringClass())) {
    RaiseInvalidCast();
  }
  access.SetMethod(instance, method, value.Data);
}
void SetMethodProp(TObject* instance, std::string_view name, const TMethod& value) {
  SetMethodProp(instance, FindPropInfo(instance, name), value);
}

}  // namespace plat
