// Registration of a class's published properties, methods and fields, written next to the class
// as its describer (the DescribeFn given to DefineClass):
//
//   void DescribeFont(TTypeBuilder& b) {
//     Publish<TFont>(b)
//         .Property("Charset", &TFont::Charset, &TFont::SetCharset)
//         .TypeName("TFontCharset")
//         .Property("Color", &TFont::Color, &TFont::SetColor)
//         .TypeName("TColor")
//         .Default(clWindowText)
//         .Property("Name", &TFont::Name, &TFont::SetName)
//         .Property("Style", &TFont::Style, &TFont::SetStyle)
//         .Default({});
//   }
//
// The type of a property is deduced from its getter (see type_info.h). Getters may return by value
// or by const reference, setters may take a value or a const reference; without a setter the
// property is read-only; a data member gives a read-write property. A getter or setter may also
// be any callable taking T& (and the value), to publish a value under another C++ type. A class's
// table holds its ancestors' members and its own; publishing a name the class already has (ASCII
// case ignored) replaces that member. A describer only registers: it runs once, when the class is
// first reflected, possibly on any thread.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/rtl/exception.h"
#include "platform/typinfo/prop_info.h"
#include "platform/typinfo/type_info.h"

namespace plat {

namespace typinfo_internal {
class TClassTable;
}

// Receives the description of one class. The untyped interface below is what Publish<T> uses.
class TTypeBuilder {
 public:
  explicit TTypeBuilder(typinfo_internal::TClassTable& table) : table_(table) {}
  TTypeBuilder(const TTypeBuilder&) = delete;
  TTypeBuilder& operator=(const TTypeBuilder&) = delete;

  // The class being described.
  TClass Class() const noexcept;

  // Publishes a property of the class, replacing an inherited or earlier one of the same name.
  TPropInfo* AddProperty(std::string_view name, PTypeInfo type,
                         std::shared_ptr<const typinfo_internal::TPropAccess> access);
  // Re-publishes an inherited property unchanged, so that its default or stored condition can be
  // changed for this class. Raises EPropertyError "Property <name> does not exist" when there is
  // none.
  TPropInfo* RedeclareProperty(std::string_view name);
  void SetTypeName(TPropInfo* prop, std::string_view type_name);
  void SetDefault(TPropInfo* prop, int64_t value);
  void SetNoDefault(TPropInfo* prop);
  void SetStored(TPropInfo* prop, bool stored);
  void SetStored(TPropInfo* prop, std::function<bool(TObject*)> stored);

  // Publishes a method or a field, replacing an inherited one of the same name.
  void AddMethod(std::unique_ptr<TMethodInfo> method);
  void AddField(std::unique_ptr<TFieldInfo> field);

 private:
  typinfo_internal::TClassTable& table_;
};

namespace typinfo_internal {

template <class V>
concept OrdinalValue = std::same_as<V, bool> || std::same_as<V, char> ||
                       std::same_as<V, char16_t> ||(PlainInteger<V> && sizeof(V) <= 4) ||
                       DescribedEnum<V> || IsTSet<V>::value;
template <class V>
concept Int64Value = PlainInteger<V> && sizeof(V) == 8 && std::is_signed_v<V>;
template <class V>
concept DefaultableValue = OrdinalValue<V> || Int64Value<V>;

template <OrdinalValue V>
int64_t ToOrdinal(const V& value) {
  if constexpr (IsTSet<V>::value) {
    return static_cast<int64_t>(value.Bits());
  } else if constexpr (std::same_as<V, char>) {
    return static_cast<unsigned char>(value);
  } else if constexpr (std::is_enum_v<V>) {
    return static_cast<int64_t>(value);
  } else {
    return static_cast<int64_t>(value);
  }
}
template <class V>
requires Int64Value<V> int64_t ToOrdinal(const V& value) {
  return value;
}

// The value of type V for ordinal `value`. Integer types keep the low bits, as the platform's
// ordinal stores do; an enumeration or set value outside the type raises EPropertyError.
template <OrdinalValue V>
V FromOrdinal(int64_t value) {
  if constexpr (IsTSet<V>::value) {
    constexpr size_t count = DescribeEnum(typename IsTSet<V>::Element{}).value_names.size();
    constexpr uint64_t mask = (uint64_t{1} << count) - 1;
    if ((static_cast<uint64_t>(value) & ~mask) != 0) RaiseInvalidPropertyValue();
    return V::FromBits(static_cast<uint64_t>(value));
  } else if constexpr (std::is_enum_v<V>) {
    constexpr auto count = static_cast<int64_t>(DescribeEnum(V{}).value_names.size());
    if (value < 0 || value >= count) RaiseInvalidPropertyValue();
    return static_cast<V>(value);
  } else if constexpr (std::same_as<V, bool>) {
    if (value != 0 && value != 1) RaiseInvalidPropertyValue();
    return value != 0;
  } else {
    return static_cast<V>(value);
  }
}

// Property access through a getter and an optional setter, each a member function or a data
// member of T (or of a base of T). S is std::nullptr_t for a read-only property.
template <class T, class V, class G, class S>
class TMemberAccess final : public TPropAccess {
 public:
  TMemberAccess(G getter, S setter) : getter_(getter), setter_(setter) {}

  bool CanWrite() const override { return !std::is_same_v<S, std::nullptr_t>; }

  int64_t GetOrd(TObject* instance) const override {
    if constexpr (OrdinalValue<V>) {
      return ToOrdinal<V>(Read(instance));
    } else {
      return TPropAccess::GetOrd(instance);
    }
  }
  void SetOrd(TObject* instance, int64_t value) const override {
    if constexpr (OrdinalValue<V>) {
      Write(instance, FromOrdinal<V>(value));
    } else {
      TPropAccess::SetOrd(instance, value);
    }
  }
  int64_t GetInt64(TObject* instance) const override {
    if constexpr (Int64Value<V>) {
      return Read(instance);
    } else {
      return TPropAccess::GetInt64(instance);
    }
  }
  void SetInt64(TObject* instance, int64_t value) const override {
    if constexpr (Int64Value<V>) {
      Write(instance, static_cast<V>(value));
    } else {
      TPropAccess::SetInt64(instance, value);
    }
  }
  double GetFloat(TObject* instance) const override {
    if constexpr (std::is_floating_point_v<V>) {
      return static_cast<double>(Read(instance));
    } else {
      return TPropAccess::GetFloat(instance);
    }
  }
  void SetFloat(TObject* instance, double value) const override {
    if constexpr (std::is_floating_point_v<V>) {
      Write(instance, static_cast<V>(value));
    } else {
      TPropAccess::SetFloat(instance, value);
    }
  }
  std::string GetStr(TObject* instance) const override {
    if constexpr (std::same_as<V, std::string>) {
      return Read(instance);
    } else {
      return TPropAccess::GetStr(instance);
    }
  }
  void SetStr(TObject* instance, const std::string& value) const override {
    if constexpr (std::same_as<V, std::string>) {
      Write(instance, value);
    } else {
      TPropAccess::SetStr(instance, value);
    }
  }
  std::u16string GetWStr(TObject* instance) const override {
    if constexpr (std::same_as<V, std::u16string>) {
      return Read(instance);
    } else {
      return TPropAccess::GetWStr(instance);
    }
  }
  void SetWStr(TObject* instance, const std::u16string& value) const override {
    if constexpr (std::same_as<V, std::u16string>) {
      Write(instance, value);
    } else {
      TPropAccess::SetWStr(instance, value);
    }
  }
  TObject* GetObj(TObject* instance) const override {
    if constexpr (ObjectPointer<V>) {
      return Read(instance);
    } else {
      return TPropAccess::GetObj(instance);
    }
  }
  void SetObj(TObject* instance, TObject* value) const override {
    if constexpr (ObjectPointer<V>) {
      Write(instance, static_cast<V>(value));
    } else {
      TPropAccess::SetObj(instance, value);
    }
  }
  TMethod GetMethod(TObject* instance) const override {
    if constexpr (IsTEvent<V>::value) {
      return Read(instance).Method();
    } else {
      return TPropAccess::GetMethod(instance);
    }
  }
  void SetMethod(TObject* instance, const TMethodInfo* method, TObject* data) const override {
    if constexpr (IsTEvent<V>::value) {
      if (method == nullptr) {
        Write(instance, V{});
        return;
      }
      typename V::Function call;
      method->BindTo(data, &call);
      Write(instance, V(TMethod{method, data}, std::move(call)));
    } else {
      TPropAccess::SetMethod(instance, method, data);
    }
  }

 private:
  static T& Self(TObject* instance) { return static_cast<T&>(*instance); }
  // A reference to the stored value when the getter gives one, else the returned temporary.
  decltype(auto) Read(TObject* instance) const { return std::invoke(getter_, Self(instance)); }
  void Write(TObject* instance, V value) const {
    if constexpr (std::is_same_v<S, std::nullptr_t>) {
      throw EPropertyError("Property is read-only");  // unreachable behind the access checks
    } else if constexpr (std::is_member_object_pointer_v<S>) {
      std::invoke(setter_, Self(instance)) = std::move(value);
    } else {
      std::invoke(setter_, Self(instance), std::move(value));
    }
  }

  G getter_;
  S setter_;
};

// A published method `void C::Handler(Args...)` of class T (C is T or a base of T).
template <class T, class C, class... Args>
class TMemberMethod final : public TMethodInfo {
 public:
  TMemberMethod(std::string_view name, void (C::*method)(Args...))
      : TMethodInfo(std::string(name), T::StaticClass(), SignatureOf<Args...>()), method_(method) {}

  void BindTo(TObject* data, void* function) const override {
    T* self = static_cast<T*>(data);
    auto method = method_;
    *static_cast<std::function<void(Args...)>*>(function) = [self, method](Args... args) {
      (self->*method)(std::forward<Args>(args)...);
    };
  }

 private:
  void (C::*method_)(Args...);
};

// A published field of T holding an object pointer (M is a data member pointer of T or a base).
template <class T, class M>
class TMemberField final : public TFieldInfo {
  using Pointer = std::remove_cvref_t<std::invoke_result_t<M, T&>>;
  using Pointee = std::remove_pointer_t<Pointer>;

 public:
  TMemberField(std::string_view name, M field)
      : TFieldInfo(std::string(name), T::StaticClass(), Pointee::StaticClass()), field_(field) {}

  TObject* Get(TObject* instance) const override {
    return std::invoke(field_, static_cast<T&>(*instance));
  }
  void Set(TObject* instance, TObject* value) const override {
    std::invoke(field_, static_cast<T&>(*instance)) = static_cast<Pointer>(value);
  }

 private:
  M field_;
};

}  // namespace typinfo_internal

template <class T, class V>
class TPropertyPublisher;
template <class T>
class TRedeclaredPublisher;

// The typed front end of TTypeBuilder for class T.
template <class T>
class TPublisher {
  static_assert(std::is_base_of_v<TObject, T>, "only TObject classes publish members");

 public:
  explicit TPublisher(TTypeBuilder& builder) : builder_(&builder) {}

  // A property read by `getter` and written by `setter` (member functions or data members).
  template <class G, class S>
  auto Property(std::string_view name, G getter, S setter) {
    using V = std::remove_cvref_t<std::invoke_result_t<G, T&>>;
    if constexpr (std::is_member_object_pointer_v<S>) {
      static_assert(std::is_assignable_v<std::invoke_result_t<S, T&>, V>, "field cannot take V");
    } else {
      static_assert(std::is_invocable_v<S, T&, V>, "setter does not take the getter's type");
    }
    return Add<V>(name,
                  std::make_shared<typinfo_internal::TMemberAccess<T, V, G, S>>(getter, setter));
  }
  // A read-only property read by a member function, or a read-write property on a data member.
  template <class G>
  auto Property(std::string_view name, G getter) {
    using V = std::remove_cvref_t<std::invoke_result_t<G, T&>>;
    if constexpr (std::is_member_object_pointer_v<G>) {
      return Add<V>(name,
                    std::make_shared<typinfo_internal::TMemberAccess<T, V, G, G>>(getter, getter));
    } else {
      return Add<V>(name,
                    std::make_shared<typinfo_internal::TMemberAccess<T, V, G, std::nullptr_t>>(
                        getter, nullptr));
    }
  }
  // Re-publishes an inherited property to give it another default or stored condition.
  TRedeclaredPublisher<T> Redeclare(std::string_view name);

  // A method that events of the same parameter list can be bound to by name.
  template <class C, class... Args>
  requires std::is_base_of_v<C, T> TPublisher& Method(std::string_view name,
                                                      void (C::*method)(Args...)) {
    builder_->AddMethod(
        std::make_unique<typinfo_internal::TMemberMethod<T, C, Args...>>(name, method));
    return *this;
  }
  // A field holding an object (a component placed on a form), set by the form reader by name.
  template <class M>
  requires std::is_member_object_pointer_v<M> &&
      typinfo_internal::ObjectPointer<std::remove_cvref_t<std::invoke_result_t<M, T&>>>
          TPublisher& Field(std::string_view name, M field) {
    builder_->AddField(std::make_unique<typinfo_internal::TMemberField<T, M>>(name, field));
    return *this;
  }

 protected:
  template <class V>
  TPropertyPublisher<T, V> Add(std::string_view name,
                               std::shared_ptr<const typinfo_internal::TPropAccess> access) {
    TPropInfo* prop = builder_->AddProperty(name, TypeInfo<V>(), std::move(access));
    return TPropertyPublisher<T, V>(*builder_, prop);
  }

  TTypeBuilder* builder_;
};

// The property just published: its default, stored condition and type name.
template <class T, class V>
class TPropertyPublisher : public TPublisher<T> {
 public:
  TPropertyPublisher(TTypeBuilder& builder, TPropInfo* prop)
      : TPublisher<T>(builder), prop_(prop) {}

  // The value the stream writer leaves out (ordinal and 64-bit properties).
  TPropertyPublisher& Default(const V& value) requires typinfo_internal::DefaultableValue<V> {
    this->builder_->SetDefault(prop_, typinfo_internal::ToOrdinal<V>(value));
    return *this;
  }
  TPropertyPublisher& NoDefault() {
    this->builder_->SetNoDefault(prop_);
    return *this;
  }
  TPropertyPublisher& Stored(bool stored) {
    this->builder_->SetStored(prop_, stored);
    return *this;
  }
  // Stored when `condition` (a member function of T returning bool) says so.
  template <class F>
  requires std::is_invocable_r_v<bool, F, T&> TPropertyPublisher& Stored(F condition) {
    this->builder_->SetStored(prop_, [condition](TObject* instance) {
      return std::invoke(condition, static_cast<T&>(*instance));
    });
    return *this;
  }
  // The declared name of the property's type when it differs from the C++ type's ("TColor").
  TPropertyPublisher& TypeName(std::string_view type_name) {
    this->builder_->SetTypeName(prop_, type_name);
    return *this;
  }

 private:
  TPropInfo* prop_;
};

// An inherited property re-published by T.
template <class T>
class TRedeclaredPublisher : public TPublisher<T> {
 public:
  TRedeclaredPublisher(TTypeBuilder& builder, TPropInfo* prop)
      : TPublisher<T>(builder), prop_(prop) {}

  template <class V>
  requires typinfo_internal::DefaultableValue<V> TRedeclaredPublisher& Default(const V& value) {
    this->builder_->SetDefault(prop_, typinfo_internal::ToOrdinal<V>(value));
    return *this;
  }
  TRedeclaredPublisher& NoDefault() {
    this->builder_->SetNoDefault(prop_);
    return *this;
  }
  TRedeclaredPublisher& Stored(bool stored) {
    this->builder_->SetStored(prop_, stored);
    return *this;
  }
  template <class F>
  requires std::is_invocable_r_v<bool, F, T&> TRedeclaredPublisher& Stored(F condition) {
    this->builder_->SetStored(prop_, [condition](TObject* instance) {
      return std::invoke(condition, static_cast<T&>(*instance));
    });
    return *this;
  }

 private:
  TPropInfo* prop_;
};

template <class T>
TRedeclaredPublisher<T> TPublisher<T>::Redeclare(std::string_view name) {
  return TRedeclaredPublisher<T>(*builder_, builder_->RedeclareProperty(name));
}

// The typed front end for describing class T: Publish<TFont>(builder).Property(...)...
template <class T>
TPublisher<T> Publish(TTypeBuilder& builder) {
  return TPublisher<T>(builder);
}

}  // namespace plat
