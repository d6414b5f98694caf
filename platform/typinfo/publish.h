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
#include "platform/typinfo/internal/member_access.h"
#include "platform/typinfo/prop_info.h"
#include "platform/typinfo/type_info.h"

namespace plat {

namespace internal {
class TClassTable;
}

// Receives the description of one class. The untyped interface below is what Publish<T> uses.
class TTypeBuilder {
 public:
  explicit TTypeBuilder(internal::TClassTable& table) : table_(table) {}
  TTypeBuilder(const TTypeBuilder&) = delete;
  TTypeBuilder& operator=(const TTypeBuilder&) = delete;

  // The class being described.
  TClass Class() const noexcept;

  // Publishes a property of the class, replacing an inherited or earlier one of the same name.
  TPropInfo* AddProperty(std::string_view name, PTypeInfo type,
                         std::shared_ptr<const internal::TPropAccess> access);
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
  internal::TClassTable& table_;
};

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
    return Add<V>(name, std::make_shared<internal::TMemberAccess<T, V, G, S>>(getter, setter));
  }
  // A read-only property read by a member function, or a read-write property on a data member.
  template <class G>
  auto Property(std::string_view name, G getter) {
    using V = std::remove_cvref_t<std::invoke_result_t<G, T&>>;
    if constexpr (std::is_member_object_pointer_v<G>) {
      return Add<V>(name, std::make_shared<internal::TMemberAccess<T, V, G, G>>(getter, getter));
    } else {
      return Add<V>(name, std::make_shared<internal::TMemberAccess<T, V, G, std::nullptr_t>>(
                              getter, nullptr));
    }
  }
  // Re-publishes an inherited property to give it another default or stored condition.
  TRedeclaredPublisher<T> Redeclare(std::string_view name);

  // A method that events of the same parameter list can be bound to by name.
  template <class C, class... Args>
  requires std::is_base_of_v<C, T> TPublisher& Method(std::string_view name,
                                                      void (C::*method)(Args...)) {
    builder_->AddMethod(std::make_unique<internal::TMemberMethod<T, C, Args...>>(name, method));
    return *this;
  }
  // A field holding an object (a component placed on a form), set by the form reader by name.
  template <class M>
  requires std::is_member_object_pointer_v<M> &&
      internal::ObjectPointer<std::remove_cvref_t<std::invoke_result_t<M, T&>>>
          TPublisher& Field(std::string_view name, M field) {
    builder_->AddField(std::make_unique<internal::TMemberField<T, M>>(name, field));
    return *this;
  }

 protected:
  template <class V>
  TPropertyPublisher<T, V> Add(std::string_view name,
                               std::shared_ptr<const internal::TPropAccess> access) {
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
  TPropertyPublisher& Default(const V& value) requires internal::DefaultableValue<V> {
    this->builder_->SetDefault(prop_, internal::ToOrdinal<V>(value));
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
  requires internal::DefaultableValue<V> TRedeclaredPublisher& Default(const V& value) {
    this->builder_->SetDefault(prop_, internal::ToOrdinal<V>(value));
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
