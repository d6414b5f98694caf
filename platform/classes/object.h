// The root of the platform's class tree and its class references.
//
// Every platform class derives from TObject and declares itself with QL_CLASS, which gives it a
// class reference (TClass): a handle to one immutable TClassInfo holding the class name, the parent
// class, a factory that creates an instance by class (the virtual constructor of the component
// model) and the hook that describes its published properties to the reflection layer.
//
//   class TButton : public TWinControl {
//     QL_CLASS(TButton, TWinControl)
//    public:
//     explicit TButton(TComponent* owner);
//   };
//   // in the .cpp:
//   TClass TButton::StaticClass() { return plat::DefineClass<TButton>("TButton", &DescribeButton);
//   }
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <type_traits>

namespace plat {

class TObject;
class TComponent;
class TCollection;
class TClassInfo;
class TTypeBuilder;  // reflection layer: receives the published properties of a class
using TClass = const TClassInfo*;

// Describes the published properties and methods that a class adds to its parent's.
using DescribeFn = void (*)(TTypeBuilder&);

class TClassInfo {
 public:
  // Creates an instance of the class. `arg` is the owner for components, the collection for
  // collection items and ignored otherwise. Null for abstract classes.
  using Factory = TObject* (*)(TObject* arg);

  TClassInfo(std::string name, TClass parent, Factory factory, DescribeFn describe)
      : name_(std::move(name)), parent_(parent), factory_(factory), describe_(describe) {}
  TClassInfo(const TClassInfo&) = delete;
  TClassInfo& operator=(const TClassInfo&) = delete;

  const std::string& Name() const noexcept { return name_; }
  TClass Parent() const noexcept { return parent_; }
  bool InheritsFrom(TClass ancestor) const noexcept;
  bool CanCreate() const noexcept { return factory_ != nullptr; }
  // Creates an instance; raises EInvalidOperation for an abstract class.
  TObject* Create(TObject* arg = nullptr) const;

  DescribeFn Describer() const noexcept { return describe_.load(std::memory_order_acquire); }
  // For classes of a lower layer whose published properties are described by a higher one (the
  // reflection layer's start-up describes TComponent's "Name" and "Tag").
  void SetDescriber(DescribeFn describe) const noexcept {
    describe_.store(describe, std::memory_order_release);
  }

  // Slot owned by the reflection layer: its built table of this class, created once.
  struct ReflectionData {
    virtual ~ReflectionData() = default;
  };
  mutable std::atomic<ReflectionData*> reflection{nullptr};

  ~TClassInfo();

 private:
  std::string name_;
  TClass parent_;
  Factory factory_;
  mutable std::atomic<DescribeFn> describe_;
};

// Put at the top of a class body: the class reference and the `inherited` alias.
#define QL_CLASS(Self, Parent)                \
 public:                                      \
  using inherited = Parent;                   \
  static ::plat::TClass StaticClass();        \
  ::plat::TClass ClassType() const override { \
    return StaticClass();                     \
  }                                           \
                                              \
 private:

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  static TClass StaticClass();
  virtual TClass ClassType() const { return StaticClass(); }
  const std::string& ClassName() const { return ClassType()->Name(); }
  bool InheritsFrom(TClass cls) const noexcept { return ClassType()->InheritsFrom(cls); }
  template <class T>
  bool Is() const noexcept {
    return InheritsFrom(T::StaticClass());
  }

  // Called by Free before the object is deleted, while its dynamic type is still whole; the
  // component model sends its removal notifications here.
  virtual void BeforeDestruction() {}
  // Destroys the object the platform's way: BeforeDestruction, then delete. Safe on null.
  static void Free(TObject* obj);
};

// Deleter for std::unique_ptr that destroys through TObject::Free.
struct FreeDeleter {
  void operator()(TObject* obj) const { TObject::Free(obj); }
};
template <class T>
using Owned = std::unique_ptr<T, FreeDeleter>;

namespace detail {
TComponent* ComponentArg(TObject* arg);
TCollection* CollectionArg(TObject* arg);

// Whether the class reference of T can create instances: T is concrete and has one of the
// constructors a factory calls.
template <class T>
constexpr bool kCreatable = !std::is_abstract_v<T> && (std::is_constructible_v<T, TComponent*> ||
                                                       std::is_constructible_v<T, TCollection*> ||
                                                       std::is_default_constructible_v<T>);

template <class T>
TObject* CreateInstance(TObject* arg) {
  if constexpr (std::is_constructible_v<T, TComponent*>) {
    return new T(ComponentArg(arg));
  } else if constexpr (std::is_constructible_v<T, TCollection*>) {
    return new T(CollectionArg(arg));
  } else {
    return new T();
  }
}

template <class T>
constexpr TClassInfo::Factory FactoryFor() {
  if constexpr (kCreatable<T>) {
    return &CreateInstance<T>;
  } else {
    return nullptr;
  }
}
}  // namespace detail

// The class reference of T, created on first use. `describe` lists T's published properties.
// Classes that are created by class reference (components, collection items, persistent objects
// made by the reader) need a constructor taking (TComponent* owner), (TCollection*) or nothing.
template <class T>
TClass DefineClass(const char* name, DescribeFn describe = nullptr) {
  static const TClassInfo info(name, T::inherited::StaticClass(), detail::FactoryFor<T>(),
                               describe);
  return &info;
}

// Checked down-cast: null when obj is null or not of class T.
template <class T>
T* As(TObject* obj) noexcept {
  return obj != nullptr && obj->Is<T>() ? static_cast<T*>(obj) : nullptr;
}
template <class T>
const T* As(const TObject* obj) noexcept {
  return obj != nullptr && obj->Is<T>() ? static_cast<const T*>(obj) : nullptr;
}
// Checked down-cast that raises EInvalidCast ("Invalid class typecast") when obj is not a T.
template <class T>
T* CastTo(TObject* obj);

[[noreturn]] void RaiseInvalidCast();

template <class T>
T* CastTo(TObject* obj) {
  if (obj == nullptr) return nullptr;
  if (!obj->Is<T>()) RaiseInvalidCast();
  return static_cast<T*>(obj);
}

}  // namespace plat
