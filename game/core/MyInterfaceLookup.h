// MyInterfaceLookup<I>: finds the live manager that implements an interface, for the pieces below it.
#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Runtime.h"
#include "game/core/MySingletonParent.h"

namespace game {

/// The lower pieces' way to a manager of a higher layer: `PlayManagerInterface::Instance()` is
/// `MyInterfaceLookup<PlayManagerInterface>::Find()`. It finds the first live, active component
/// of the loaded scenes that implements I and caches it while it lives. Unlike
/// MySingleton<T>::Instance() it never creates one (an interface cannot be made, and only the
/// scene that owns a manager should make it) and it does not prune duplicates. nullptr while
/// quitting, with no runtime, or when no such component exists.
template <class I>
class MyInterfaceLookup {
 public:
  static I* Find();

 private:
  static void Forget() { cached.Reset(); }

  static inline engine::Ref<I> cached;
};

template <class I>
I* MyInterfaceLookup<I>::Find() {
  if (MySingletonParent::Quitting()) return nullptr;
  engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
  if (!runtime) return nullptr;
  static const bool registered = (MySingletonParent::RegisterReset(&Forget), true);
  (void)registered;

  if (I* found = cached.Get()) return found;
  I* found = runtime->template FindObjectOfType<I>();
  cached = found;
  return found;
}

}  // namespace game
