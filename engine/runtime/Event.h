// Event<R(Args...)>: a typed multicast list of handlers with identity, raised over a snapshot.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/runtime/Object.h"

namespace engine {

template <class Signature>
class Event;

/// Handlers are kept in the order they were added; the same handler may be added twice and is
/// then called twice (Remove takes away the last one added), as with C#-style delegates.
///
/// Identity: a member function bound to an object compares equal to the same binding made again,
/// so `Remove(this, &Foo::OnBar)` undoes `Add(this, &Foo::OnBar)`. A free callable is added under
/// an explicit key (`Add(key, fn)`), usually its owner's `this`.
///
/// Raising calls the handlers registered when the raise began: one removed or added during the
/// raise does not change who receives that raise. A handler bound to an engine Object that has
/// been destroyed is skipped and dropped. Query events (R not void) answer with the last called
/// handler's result, or R{} when none was called; callers test HasHandlers() first.
template <class R, class... Args>
class Event<R(Args...)> {
 public:
  using Function = std::function<R(Args...)>;

  template <class C>
  void Add(C* object, R (C::*method)(Args...)) {
    auto h = MakeHandler(object, method);
    h->fn = [object, method](Args... args) -> R { return (object->*method)(args...); };
    handlers_.push_back(std::move(h));
  }
  template <class C>
  void Remove(C* object, R (C::*method)(Args...)) {
    RemoveMatching(*MakeHandler(object, method));
  }
  template <class C>
  bool Contains(C* object, R (C::*method)(Args...)) const {
    return FindMatching(*MakeHandler(object, method)) >= 0;
  }

  /// A callable under a key; `owner` (optional) makes it skipped once that Object is destroyed.
  void Add(const void* key, Function fn, const Object* owner = nullptr) {
    auto h = std::make_shared<Handler>();
    h->key = key;
    h->fn = std::move(fn);
    if (owner) h->life = owner->Life();
    handlers_.push_back(std::move(h));
  }
  void Remove(const void* key) {
    Handler probe;
    probe.key = key;
    RemoveMatching(probe);
  }
  bool Contains(const void* key) const {
    Handler probe;
    probe.key = key;
    return FindMatching(probe) >= 0;
  }

  /// True when at least one handler whose owner is alive is registered.
  bool HasHandlers() const {
    for (const auto& h : handlers_) {
      if (!h->removed && h->Alive()) return true;
    }
    return false;
  }
  std::size_t HandlerCount() const {
    std::size_t n = 0;
    for (const auto& h : handlers_) n += (!h->removed && h->Alive()) ? 1 : 0;
    return n;
  }
  void Clear() {
    for (auto& h : handlers_) h->removed = true;
    handlers_.clear();
  }

  R Raise(Args... args) {
    const std::vector<std::shared_ptr<Handler>> snapshot = handlers_;
    PruneDead();
    if constexpr (std::is_void_v<R>) {
      for (const auto& h : snapshot) {
        if (h->Alive()) h->fn(args...);
      }
    } else {
      R result{};
      for (const auto& h : snapshot) {
        if (h->Alive()) result = h->fn(args...);
      }
      return result;
    }
  }

 private:
  struct Handler {
    const void* key = nullptr;
    const void* methodType = nullptr;  // distinguishes pointer types of equal bytes
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    std::size_t methodSize = 0;
    Function fn;
    std::shared_ptr<Lifetime> life;
    bool removed = false;

    bool Alive() const { return !life || life->alive; }
    bool SameAs(const Handler& o) const {
      return key == o.key && methodType == o.methodType && methodSize == o.methodSize &&
             std::memcmp(method.data(), o.method.data(), methodSize) == 0;
    }
  };

  template <class M>
  static const void* TypeTag() {
    static const char tag = 0;
    return &tag;
  }

  template <class C>
  static std::shared_ptr<Handler> MakeHandler(C* object, R (C::*method)(Args...)) {
    using M = R (C::*)(Args...);
    static_assert(sizeof(M) <= 2 * sizeof(void*), "unexpected member pointer size");
    auto h = std::make_shared<Handler>();
    h->key = static_cast<const void*>(object);
    h->methodType = TypeTag<M>();
    h->methodSize = sizeof(M);
    std::memcpy(h->method.data(), &method, sizeof(M));
    if constexpr (std::is_base_of_v<Object, C>) {
      if (object) h->life = object->Life();
    }
    return h;
  }

  int FindMatching(const Handler& probe) const {
    for (int i = static_cast<int>(handlers_.size()) - 1; i >= 0; --i) {
      if (handlers_[static_cast<std::size_t>(i)]->SameAs(probe)) return i;
    }
    return -1;
  }
  void RemoveMatching(const Handler& probe) {
    const int i = FindMatching(probe);
    if (i < 0) return;
    handlers_[static_cast<std::size_t>(i)]->removed = true;
    handlers_.erase(handlers_.begin() + i);
  }
  void PruneDead() {
    std::erase_if(handlers_, [](const auto& h) { return !h->Alive(); });
  }

  std::vector<std::shared_ptr<Handler>> handlers_;
};

}  // namespace engine
