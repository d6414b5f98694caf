// The descriptors of a class's published members: TPropInfo (a property), TMethodInfo (a method
// that events can be bound to by name) and TFieldInfo (a field holding a component that the form
// reader fills by the component's name). Descriptors are small handles into their class's table:
// they are created once, when the class is first reflected, and live as long as the class.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/classes/event.h"
#include "platform/classes/object.h"
#include "platform/typinfo/type_info.h"

namespace plat {

class TTypeBuilder;
class TMethodInfo;

namespace internal {

// Raises EPropertyError "Invalid property value".
[[noreturn]] void RaiseInvalidPropertyValue();

// Reads and writes a property's value on an instance, in the representation of its kind. The
// functions of prop_access.h check kind, access and instance before they call in, so every entry
// point here may assume them; the base versions raise EPropertyError for a kind the property does
// not have.
class TPropAccess {
 public:
  virtual ~TPropAccess() = default;
  virtual bool CanWrite() const = 0;

  virtual int64_t GetOrd(TObject* instance) const;  // ordinal kinds; a set as its bit mask
  virtual void SetOrd(TObject* instance, int64_t value) const;
  virtual int64_t GetInt64(TObject* instance) const;
  virtual void SetInt64(TObject* instance, int64_t value) const;
  virtual double GetFloat(TObject* instance) const;
  virtual void SetFloat(TObject* instance, double value) const;
  virtual std::string GetStr(TObject* instance) const;
  virtual void SetStr(TObject* instance, const std::string& value) const;
  virtual std::u16string GetWStr(TObject* instance) const;
  virtual void SetWStr(TObject* instance, const std::u16string& value) const;
  virtual TObject* GetObj(TObject* instance) const;
  virtual void SetObj(TObject* instance, TObject* value) const;
  virtual TMethod GetMethod(TObject* instance) const;
  // `method` is null (clear the event) or a method whose signature matches the event's.
  virtual void SetMethod(TObject* instance, const TMethodInfo* method, TObject* data) const;
};

}  // namespace internal

class TPropInfo {
 public:
  const std::string& Name() const noexcept { return name_; }
  PTypeInfo PropType() const noexcept { return type_; }
  TTypeKind Kind() const noexcept { return type_->Kind(); }
  const std::string& TypeName() const noexcept { return type_->Name(); }
  bool CanRead() const noexcept { return true; }
  bool CanWrite() const noexcept { return access_->CanWrite(); }
  // The value the stream writer leaves out (ordinal kinds and tkInt64 only; a set's is its mask).
  bool HasDefault() const noexcept { return has_default_; }
  int64_t Default() const noexcept { return default_; }
  // Whether the stream writer stores the property of `instance` at all (its stored condition).
  bool IsStored(TObject* instance) const;
  // Position in the class's declaration order: ancestors' properties first, then the class's own
  // in the order it published them; a re-published property keeps the place of the one it hides.
  int Index() const noexcept { return index_; }
  // The class that published (or last re-published) the property.
  TClass DeclaringClass() const noexcept { return declaring_class_; }

  const internal::TPropAccess& Access() const noexcept { return *access_; }

 private:
  friend class TTypeBuilder;
  enum class StoredMode : uint8_t { kAlways, kNever, kByFunction };

  TPropInfo() = default;

  std::string name_;
  PTypeInfo type_ = nullptr;
  std::shared_ptr<const internal::TPropAccess> access_;
  TClass declaring_class_ = nullptr;
  int index_ = 0;
  bool has_default_ = false;
  int64_t default_ = 0;
  StoredMode stored_mode_ = StoredMode::kAlways;
  std::function<bool(TObject*)> stored_fn_;
};
using PPropInfo = const TPropInfo*;

class TMethodInfo {
 public:
  TMethodInfo(std::string name, TClass declaring_class, const void* signature)
      : name_(std::move(name)), declaring_class_(declaring_class), signature_(signature) {}
  virtual ~TMethodInfo() = default;
  TMethodInfo(const TMethodInfo&) = delete;
  TMethodInfo& operator=(const TMethodInfo&) = delete;

  const std::string& Name() const noexcept { return name_; }
  TClass DeclaringClass() const noexcept { return declaring_class_; }
  // Identity of the parameter list; equal to the MethodSignature() of the event types it fits.
  const void* Signature() const noexcept { return signature_; }
  // Stores into *function, a std::function of exactly this method's parameter list, a call of the
  // method on `data`, which must be an instance of DeclaringClass().
  virtual void BindTo(TObject* data, void* function) const = 0;

 private:
  std::string name_;
  TClass declaring_class_;
  const void* signature_;
};
using PMethodInfo = const TMethodInfo*;

class TFieldInfo {
 public:
  TFieldInfo(std::string name, TClass declaring_class, TClass field_class)
      : name_(std::move(name)), declaring_class_(declaring_class), field_class_(field_class) {}
  virtual ~TFieldInfo() = default;
  TFieldInfo(const TFieldInfo&) = delete;
  TFieldInfo& operator=(const TFieldInfo&) = delete;

  const std::string& Name() const noexcept { return name_; }
  TClass DeclaringClass() const noexcept { return declaring_class_; }
  // The class of the objects the field holds (TButton for a field of type TButton*).
  TClass FieldClass() const noexcept { return field_class_; }
  // The object held by the field of `instance`, an instance of DeclaringClass().
  virtual TObject* Get(TObject* instance) const = 0;
  // Stores `value` (null, or an instance of FieldClass(), which the caller checks) into the field.
  virtual void Set(TObject* instance, TObject* value) const = 0;

 private:
  std::string name_;
  TClass declaring_class_;
  TClass field_class_;
};
using PFieldInfo = const TFieldInfo*;

}  // namespace plat
