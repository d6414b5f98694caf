// Reading and writing published property values of an instance, by descriptor or by name.
//
// Every function raises EPropertyError when: the instance or descriptor is null ("Property does
// not exist"); a name is not a property of the instance's class ("Property <name> does not
// exist"); a value is written to a property without write access ("Property <name> is
// read-only"); or the property's kind is not one the function handles ("Invalid property type:
// <type name>"). A descriptor of another class than the instance's raises EInvalidCast.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/classes/event.h"
#include "platform/classes/object.h"
#include "platform/typinfo/prop_info.h"

namespace plat {

// Ordinal kinds (integer, char, wide char, enumeration with Boolean, set as its bit mask). Writing
// keeps the low bits for integer types; an enumeration value out of its range or a set bit that
// is no element raises EPropertyError "Invalid property value".
int64_t GetOrdProp(TObject* instance, PPropInfo prop);
int64_t GetOrdProp(TObject* instance, std::string_view name);
void SetOrdProp(TObject* instance, PPropInfo prop, int64_t value);
void SetOrdProp(TObject* instance, std::string_view name, int64_t value);

// Enumerations by value name (ASCII case ignored when writing); an unknown name raises
// EPropertyError "Invalid property element: <name>".
std::string GetEnumProp(TObject* instance, PPropInfo prop);
std::string GetEnumProp(TObject* instance, std::string_view name);
void SetEnumProp(TObject* instance, PPropInfo prop, std::string_view value);
void SetEnumProp(TObject* instance, std::string_view name, std::string_view value);

// Sets as text, "fsBold,fsItalic" in the enumeration's order (see SetToString / StringToSet).
std::string GetSetProp(TObject* instance, PPropInfo prop, bool brackets = false);
std::string GetSetProp(TObject* instance, std::string_view name, bool brackets = false);
void SetSetProp(TObject* instance, PPropInfo prop, std::string_view value);
void SetSetProp(TObject* instance, std::string_view name, std::string_view value);
// The same conversions for a set property's type.
std::string SetToString(PPropInfo prop, int64_t value, bool brackets = false);
int64_t StringToSet(PPropInfo prop, std::string_view value);

// 8-bit text in the system ANSI code page: string kinds, wide strings converted through the code
// page, chars and wide chars as one-character strings. A char property takes a text of at most
// one character (empty stores #0), else EPropertyError "Invalid property value".
std::string GetStrProp(TObject* instance, PPropInfo prop);
std::string GetStrProp(TObject* instance, std::string_view name);
void SetStrProp(TObject* instance, PPropInfo prop, const std::string& value);
void SetStrProp(TObject* instance, std::string_view name, const std::string& value);

// Wide text: the same kinds as GetStrProp, 8-bit ones converted through the system code page.
std::u16string GetWideStrProp(TObject* instance, PPropInfo prop);
std::u16string GetWideStrProp(TObject* instance, std::string_view name);
void SetWideStrProp(TObject* instance, PPropInfo prop, const std::u16string& value);
void SetWideStrProp(TObject* instance, std::string_view name, const std::u16string& value);

// 64-bit integers; integer properties are read widened and written with their low bits.
int64_t GetInt64Prop(TObject* instance, PPropInfo prop);
int64_t GetInt64Prop(TObject* instance, std::string_view name);
void SetInt64Prop(TObject* instance, PPropInfo prop, int64_t value);
void SetInt64Prop(TObject* instance, std::string_view name, int64_t value);

// Floating point; Single and Extended properties are converted from and to double.
double GetFloatProp(TObject* instance, PPropInfo prop);
double GetFloatProp(TObject* instance, std::string_view name);
void SetFloatProp(TObject* instance, PPropInfo prop, double value);
void SetFloatProp(TObject* instance, std::string_view name, double value);

// Objects held by class-kind properties. With min_class, an object not of that class reads as
// null. Writing an object that is not of the property's class raises EInvalidCast "Invalid class
// typecast"; null is always accepted.
TObject* GetObjectProp(TObject* instance, PPropInfo prop, TClass min_class = nullptr);
TObject* GetObjectProp(TObject* instance, std::string_view name, TClass min_class = nullptr);
void SetObjectProp(TObject* instance, PPropInfo prop, TObject* value);
void SetObjectProp(TObject* instance, std::string_view name, TObject* value);
// The class of the objects a class-kind property holds.
TClass GetObjectPropClass(PPropInfo prop);

// Events. The value is the bound published method (Code, its PMethodInfo) and its object (Data);
// both null for an unassigned event or one bound in code. Writing TMethod{} (null Code) clears the
// event; otherwise Code must be a published method whose parameters are the event's, else
// EPropertyError "Method <method> does not match property <property>", and Data an object of the
// method's class, else EInvalidCast.
TMethod GetMethodProp(TObject* instance, PPropInfo prop);
TMethod GetMethodProp(TObject* instance, std::string_view name);
void SetMethodProp(TObject* instance, PPropInfo prop, const TMethod& value);
void SetMethodProp(TObject* instance, std::string_view name, const TMethod& value);

}  // namespace plat
