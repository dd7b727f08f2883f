// Ref<T>: a weak handle to a scene object or component that reads as absent once it is destroyed.
#pragma once

#include <cassert>
#include <memory>
#include <type_traits>

#include "engine/runtime/Object.h"

namespace engine {

/// Holds the pointer together with the target's Lifetime. `Get()` answers nullptr from the
/// moment the target is destroyed, so a cached instance never dangles. T may also be an
/// interface that objects implement (a class not derived from Object): the handle then follows
/// the life of the object behind the interface, found by a cross-cast, and a pointer to
/// anything that is not an Object is held as absent.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target), life_(LifeOf(target)) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : ptr_(other.ptr_), life_(other.life_) {}

  T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  T* operator->() const {
    T* p = Get();
    assert(p && "dereferencing an absent Ref");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }

  /// Two handles are equal when they name the same live target, or are both absent.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
  }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* p) const { return Get() == p; }

  void Reset() {
    ptr_ = nullptr;
    life_.reset();
  }

 private:
  template <class U>
  friend class Ref;

  static std::shared_ptr<Lifetime> LifeOf(T* target) {
    if (!target) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
      return target->Life();
    } else {
      const Object* object = dynamic_cast<const Object*>(target);
      return object ? object->Life() : nullptr;
    }
  }

  template <class To, class From>
  friend Ref<To> RefCast(const Ref<From>& from);

  T* ptr_ = nullptr;
  std::shared_ptr<Lifetime> life_;
};

/// dynamic_cast for handles; absent when the target is gone or not a `To`.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
  return Ref<To>(dynamic_cast<To*>(from.Get()));
}

}  // namespace engine
