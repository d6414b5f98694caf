// TTypeInfo: what reflection knows of the type of a published property (its kind, name, ordinal
// range, enumeration value names, a set's element type, a class type's class, an event's call
// signature), deduced from the C++ type by TypeInfo<T>().
//
//   bool -> tkEnumeration "Boolean" (False, True); char -> tkChar "Char"; char16_t -> tkWChar
//   "WideChar"; 8/16/32-bit integers -> tkInteger "ShortInt", "Byte", "Smallint", "Word",
//   "Integer", "Cardinal"; signed 64-bit -> tkInt64 "Int64"; float/double/long double -> tkFloat
//   "Single"/"Double"/"Extended"; std::string -> tkLString "string"; std::u16string -> tkWString
//   "WideString"; T* (T a TObject class) -> tkClass named by T's class name; an enumeration with
//   DescribeEnum -> tkEnumeration; TSet<E> -> tkSet over E; TEvent<Args...> -> tkMethod.
//
// Type infos live until the end of the program; a PTypeInfo is a plain handle.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/classes/event.h"
#include "platform/classes/object.h"
#include "platform/rtl/enum_names.h"
#include "platform/rtl/set.h"
#include "platform/typinfo/type_kind.h"

namespace plat {

class TTypeInfo;
using PTypeInfo = const TTypeInfo*;

class TTypeInfo {
 public:
  struct Data {
    TTypeKind kind = tkUnknown;
    std::string name;
    int64_t min_value = 0;  // ordinal kinds and tkInt64: the range of values
    int64_t max_value = 0;
    std::span<const std::string_view> enum_names;  // tkEnumeration: the name of each value
    PTypeInfo comp_type = nullptr;                 // tkSet: the element enumeration
    TClass class_type = nullptr;                   // tkClass: the class of the object held
    const void* method_signature = nullptr;        // tkMethod: identity of the call signature
  };

  // Data of the given kind and name with an optional range; other fields are left empty.
  static Data MakeData(TTypeKind kind, std::string name, int64_t min_value = 0,
                       int64_t max_value = 0) {
    Data data;
    data.kind = kind;
    data.name = std::move(name);
    data.min_value = min_value;
    data.max_value = max_value;
    return data;
  }

  explicit TTypeInfo(Data data) : data_(std::move(data)) {}
  TTypeInfo(const TTypeInfo&) = delete;
  TTypeInfo& operator=(const TTypeInfo&) = delete;

  TTypeKind Kind() const noexcept { return data_.kind; }
  const std::string& Name() const noexcept { return data_.name; }
  int64_t MinValue() const noexcept { return data_.min_value; }
  int64_t MaxValue() const noexcept { return data_.max_value; }
  std::span<const std::string_view> EnumNames() const noexcept { return data_.enum_names; }
  PTypeInfo CompType() const noexcept { return data_.comp_type; }
  TClass ClassType() const noexcept { return data_.class_type; }
  const void* MethodSignature() const noexcept { return data_.method_signature; }
  const Data& GetData() const noexcept { return data_; }

 private:
  Data data_;
};

// The type info of `base` under another name (a Byte known as "TFontCharset", an Integer known as
// "TColor", a Double known as "TDateTime"). The same name on the same base gives the same handle;
// an empty name or the base's own name gives `base`.
PTypeInfo NamedTypeInfo(PTypeInfo base, std::string_view name);

namespace internal {

// One distinct address per call signature; two events or methods agree when their tags are equal.
template <class... Args>
inline constexpr char kSignatureTag = 0;
template <class... Args>
constexpr const void* SignatureOf() {
  return &kSignatureTag<Args...>;
}

template <class T>
struct IsTSet : std::false_type {};
template <class E>
struct IsTSet<TSet<E>> : std::true_type {
  using Element = E;
};

template <class T>
struct IsTEvent : std::false_type {};
template <class... Args>
struct IsTEvent<TEvent<Args...>> : std::true_type {};

template <class T>
inline constexpr bool kIsCharType =
    std::is_same_v<T, bool> || std::is_same_v<T, char> || std::is_same_v<T, char16_t> ||
    std::is_same_v<T, wchar_t> || std::is_same_v<T, char8_t> || std::is_same_v<T, char32_t>;

template <class T>
concept PlainInteger = std::is_integral_v<T> && !kIsCharType<T>;

template <class T>
concept ObjectPointer =
    std::is_pointer_v<T> && std::is_base_of_v<TObject, std::remove_pointer_t<T>>;

// Describes T; specialised below for every publishable type. An unsupported type does not compile.
template <class T>
struct TypeOf;

template <>
struct TypeOf<bool> {
  static constexpr std::string_view kNames[] = {"False", "True"};
  static TTypeInfo::Data Describe() {
    TTypeInfo::Data data = TTypeInfo::MakeData(tkEnumeration, "Boolean", 0, 1);
    data.enum_names = kNames;
    return data;
  }
};
template <>
struct TypeOf<char> {
  static TTypeInfo::Data Describe() { return TTypeInfo::MakeData(tkChar, "Char", 0, 255); }
};
template <>
struct TypeOf<char16_t> {
  static TTypeInfo::Data Describe() { return TTypeInfo::MakeData(tkWChar, "WideChar", 0, 65535); }
};

template <PlainInteger T>
requires(sizeof(T) <= 4) struct TypeOf<T> {
  static TTypeInfo::Data Describe() {
    const char* name = std::is_signed_v<T> ? (sizeof(T) == 1   ? "ShortInt"
                                              : sizeof(T) == 2 ? "Smallint"
                                                               : "Integer")
                                           : (sizeof(T) == 1   ? "Byte"
                                              : sizeof(T) == 2 ? "Word"
                                                               : "Cardinal");
    return TTypeInfo::MakeData(tkInteger, name, std::numeric_limits<T>::min(),
                               std::numeric_limits<T>::max());
  }
};
template <PlainInteger T>
requires(sizeof(T) == 8 && std::is_signed_v<T>) struct TypeOf<T> {
  static TTypeInfo::Data Describe() {
    return TTypeInfo::MakeData(tkInt64, "Int64", std::numeric_limits<int64_t>::min(),
                               std::numeric_limits<int64_t>::max());
  }
};

template <>
struct TypeOf<float> {
  static TTypeInfo::Data Describe() { return TTypeInfo::MakeData(tkFloat, "Single"); }
};
template <>
struct TypeOf<double> {
  static TTypeInfo::Data Describe() { return TTypeInfo::MakeData(tkFloat, "Double"); }
};
template <>
struct TypeOf<long double> {
  static TTypeInfo::Data Describe() { return TTypeInfo::MakeData(tkFloat, "Extended"); }
};
template <>
struct TypeOf<std::string> {
  static TTypeInfo::Data Describe() { return TTypeInfo::MakeData(tkLString, "string"); }
};
template <>
struct TypeOf<std::u16string> {
  static TTypeInfo::Data Describe() { return TTypeInfo::MakeData(tkWString, "WideString"); }
};

template <DescribedEnum E>
struct TypeOf<E> {
  static TTypeInfo::Data Describe() {
    constexpr TEnumNames names = DescribeEnum(E{});
    TTypeInfo::Data data = TTypeInfo::MakeData(tkEnumeration, std::string(names.type_name), 0,
                                               std::ssize(names.value_names) - 1);
    data.enum_names = names.value_names;
    return data;
  }
};

template <class T>
PTypeInfo TypeInfoOf();

template <DescribedEnum E>
struct TypeOf<TSet<E>> {
  static_assert(DescribeEnum(E{}).value_names.size() <= 32,
                "a published set holds at most 32 elements");
  static TTypeInfo::Data Describe() {
    constexpr TEnumNames names = DescribeEnum(E{});
    std::string name = names.set_type_name.empty() ? "set of " + std::string(names.type_name)
                                                   : std::string(names.set_type_name);
    TTypeInfo::Data data = TTypeInfo::MakeData(tkSet, std::move(name));
    data.comp_type = TypeInfoOf<E>();
    return data;
  }
};

template <ObjectPointer P>
struct TypeOf<P> {
  static TTypeInfo::Data Describe() {
    TClass cls = std::remove_pointer_t<P>::StaticClass();
    TTypeInfo::Data data = TTypeInfo::MakeData(tkClass, cls->Name());
    data.class_type = cls;
    return data;
  }
};

template <class... Args>
struct TypeOf<TEvent<Args...>> {
  static TTypeInfo::Data Describe() {
    TTypeInfo::Data data = TTypeInfo::MakeData(
        tkMethod, std::is_same_v<TEvent<Args...>, TNotifyEvent> ? "TNotifyEvent" : "TEvent");
    data.method_signature = SignatureOf<Args...>();
    return data;
  }
};

template <class T>
PTypeInfo TypeInfoOf() {
  static const TTypeInfo info(TypeOf<T>::Describe());
  return &info;
}

}  // namespace internal

// The type info of T, created on first use (thread-safe); the same handle on every call.
template <class T>
PTypeInfo TypeInfo() {
  return internal::TypeInfoOf<std::remove_cv_t<T>>();
}

// The name of value `value` of an enumeration type; for an integer type its decimal text. Empty
// when the value is outside an enumeration's range or the type is of another kind.
std::string GetEnumName(PTypeInfo type, int64_t value);
// The value of an enumeration type whose name equals `name` ignoring ASCII case; -1 when none
// (or when the type is not an enumeration).
int GetEnumValue(PTypeInfo type, std::string_view name);

// The text of a set value (the bit mask of its elements) of set type `type`: element names in the
// enumeration's order separated by commas, in brackets when asked ("[fsBold,fsItalic]").
std::string SetToString(PTypeInfo type, int64_t value, bool brackets = false);
// The bit mask of a set written as by SetToString, with or without brackets, blanks around the
// names allowed, names ignoring ASCII case; "" and "[]" give the empty set. Raises EPropertyError
// "Invalid property element: <name>" for a name that is not an element.
int64_t StringToSet(PTypeInfo type, std::string_view text);

}  // namespace plat
