// Internals of publishing: the typed property, method and field accessors that Publish<T> builds
// from member pointers and callables, and the ordinal conversions they share. Callers use
// platform/typinfo/publish.h; nothing here is part of its interface.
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

namespace internal {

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

}  // namespace internal

}  // namespace plat
