// MySingleton<T>: lazy, cached, scene-wide lookup of one manager component of type T.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/runtime/Log.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Runtime.h"
#include "game/core/MySingletonParent.h"

namespace game {

/// Derive as `class PlayManagerScript : public MySingleton<PlayManagerScript>`. The instance is
/// not registered when created: the first Instance() call discovers and caches it. This is the
/// way to a manager from its own layer and above; the pieces below it, and anything that must
/// not make one, go through the interface it implements (MyInterfaceLookup).
template <class T>
class MySingleton : public MySingletonParent {
 public:
  /// The manager, or nullptr:
  /// - while quitting: nullptr and a warning, every time it is asked;
  /// - the cached instance while it is alive;
  /// - else the live, active components of type T in the loaded scenes, in discovery order:
  ///   one is used as is; several log a warning, the second and later components (not their
  ///   objects) are destroyed and the first is used; none creates an object named
  ///   "(name)<type>" holding only a new T (a fallback, not the normal path).
  /// nullptr too when no runtime exists.
  static T* Instance();

 private:
  static void ForgetInstance() { _instance.Reset(); }

  static inline engine::Ref<T> _instance;
  // Reentrant: creating an instance runs its Awake, which may itself ask for the instance.
  static inline std::recursive_mutex Lock;
};

template <class T>
T* MySingleton<T>::Instance() {
  if (Quitting()) {
    engine::Log::Warning("[name<" + TypeName(typeid(T)) +
                         ">] Instance will not be returned because the application is quitting.");
    return nullptr;
  }
  engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
  if (!runtime) return nullptr;

  std::lock_guard<std::recursive_mutex> guard(Lock);
  static const bool registered = (RegisterReset(&ForgetInstance), true);
  (void)registered;

  if (T* cached = _instance.Get()) return cached;

  const std::vector<T*> found = runtime->template FindObjectsOfType<T>();
  T* chosen = nullptr;
  if (found.empty()) {
    engine::GameObject* object = runtime->CreateObject("(name)" + TypeName(typeid(T)));
    chosen = object->template AddComponent<T>();
  } else {
    if (found.size() > 1) {
      const std::string type = TypeName(typeid(T));
      engine::Log::Warning("[name<" + type + ">] There should never be more than one name of type " +
                           type + " in the scene, but " + std::to_string(found.size()) +
                           " were found. The first instance found will be used, and all others "
                           "will be destroyed.");
      for (std::size_t i = 1; i < found.size(); ++i) runtime->Destroy(found[i]);
    }
    chosen = found.front();
  }
  _instance = engine::Ref<T>(chosen);
  return chosen;
}

}  // namespace game
