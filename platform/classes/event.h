// Events: a property that holds a method of some object, called by the control when something
// happens (a click, a change). An event bound to a published method by the reflection layer knows
// that method (Method().Code, the method's descriptor, and Method().Data, its object), so that form
// streaming can store it by name; an event bound in code to any callable has no such identity and
// is not streamed. Calling an unassigned event does nothing.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

namespace plat {

class TObject;

// The identity of a method of an object: Code is the published method's descriptor (owned by the
// reflection layer), Data the object it is called on. Both null when the event is unassigned or
// bound in code.
struct TMethod {
  const void* Code = nullptr;
  TObject* Data = nullptr;
  bool operator==(const TMethod&) const = default;
};

template <class... Args>
class TEvent {
 public:
  using Function = std::function<void(Args...)>;

  TEvent() = default;
  TEvent(std::nullptr_t) {}
  // Binds any callable (lambda, function); not streamable.
  template <class F>
  requires(std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, TEvent>)
      TEvent(F&& f)
      : fn_(std::forward<F>(f)) {}
  // Binds a member function of obj; not streamable unless the reflection layer binds it by name.
  template <class C>
  TEvent(C* obj, void (C::*member)(Args...))
      : fn_([obj, member](Args... args) { (obj->*member)(std::forward<Args>(args)...); }) {}
  // Binds a published method: the reflection layer passes its identity and the call.
  TEvent(TMethod method, Function fn) : fn_(std::move(fn)), method_(method) {}

  explicit operator bool() const noexcept { return static_cast<bool>(fn_); }
  bool Assigned() const noexcept { return static_cast<bool>(fn_); }
  const TMethod& Method() const noexcept { return method_; }
  void Clear() noexcept {
    fn_ = nullptr;
    method_ = {};
  }

  void operator()(Args... args) const {
    if (fn_) fn_(std::forward<Args>(args)...);
  }

 private:
  Function fn_;
  TMethod method_;
};

// The platform's plain notification: the sender only.
using TNotifyEvent = TEvent<TObject*>;

}  // namespace plat
