// Runtime: owns the objects, scenes, clock and routines of one game, and runs its frames in order.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Quat.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Subsystem.h"
#include "engine/runtime/Template.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Vec3.h"

namespace engine {

struct Collision;

/// One game world. The game reaches it as Runtime::Current(); there is one at a time.
///
/// Destroying is deferred: Destroy marks the object (or component) and its subtree dead at once,
/// so every Ref to them reads as absent and no callback reaches them any more, and the memory
/// goes at the end of the frame, after OnDisable and OnDestroy.
class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  /// The runtime alive now; it must exist.
  static Runtime& Current();
  static Runtime* CurrentOrNull();

  Time& GetTime() { return time_; }
  Random& GetRandom() { return random_; }
  SceneManager& Scenes() { return scenes_; }

  /// A new active object at the root of the active scene (or the scene being built), or under
  /// `parent` keeping the local pose zero.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  /// A live copy of the template, at this world pose, under `parent` when given. Nothing for
  /// an empty template.
  GameObject* Instantiate(const Template& tpl, Vec3 position = {}, Quat rotation = {},
                          GameObject* parent = nullptr);
  void Destroy(GameObject* object);
  void Destroy(Component* component);

  /// Every live component of type T on objects active in the hierarchy (or all, when asked), in
  /// discovery order: scenes in load order, objects depth-first in child order, components in
  /// the order they were added.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Scene* scene : scenes_.LoadedScenes()) {
      for (GameObject* root : scene->RootObjects()) {
        if (!root->IsAlive()) continue;
        auto found = root->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), found.begin(), found.end());
      }
    }
    return out;
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Scene* scene : scenes_.LoadedScenes()) {
      for (GameObject* root : scene->RootObjects()) {
        if (!root->IsAlive()) continue;
        if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
      }
    }
    return nullptr;
  }
  /// First active live object of this name in discovery order.
  GameObject* FindObject(const std::string& name) const;

  /// Engine services (the physics world, input, the renderer...) registered by type, so that
  /// components can reach them: `GetRuntime().GetService<PhysicsWorld>()`. Not owned.
  template <class T>
  void SetService(T* service) {
    if (service) services_[std::type_index(typeid(T))] = service;
    else services_.erase(std::type_index(typeid(T)));
  }
  template <class T>
  T* GetService() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }

  /// Hooks called at fixed points of each frame, in the order added.
  void AddSubsystem(Subsystem* subsystem);
  void RemoveSubsystem(Subsystem* subsystem);

  /// Runs one frame that took `seconds` of real time (cut to Time::MaximumDeltaTime()).
  void Frame(double seconds);

  /// Tells every active component that the application gained or lost focus.
  void NotifyFocus(bool hasFocus);
  /// Tells every live component that the application is quitting, then asks the loop to stop.
  void NotifyQuit();
  bool QuitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }
  bool IsQuitting() const { return quitting_; }

  /// Live objects, for tests and leak checks.
  std::size_t ObjectCount() const { return objects_.size(); }
  std::size_t RoutineCount() const { return routines_.size(); }

 private:
  friend class Component;
  friend class GameObject;
  friend class SceneManager;
  friend struct RoutineScheduling;

  enum class RoutinePhase { FRAME, END_OF_FRAME };

  void AttachComponent(GameObject& owner, std::unique_ptr<Component> component);
  void RefreshComponent(Component* component);
  void SetObjectActive(GameObject& object, bool active);
  void UpdateActiveInHierarchy(GameObject& object, bool parentActive, std::vector<Ref<Component>>& changed);
  void ReparentObject(GameObject& object, GameObject* parent, bool worldPositionStays);
  void SetSceneRecursive(GameObject& object, Scene* scene);
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();

  void MarkDeadRecursive(GameObject& object);
  void FlushDestroyed();
  void FinalizeObject(GameObject* object);
  void FinalizeComponent(Component* component, bool eraseFromOwner);
  void CompactRegistry();

  void RunPendingStarts();
  template <class F>
  void ForEachRunning(F&& call);

  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutinesOf(const Component* owner);
  void CancelRoutine(RoutineState& state);
  void ResumeRoutine(const std::shared_ptr<RoutineState>& state);
  void ResumeRoutines(RoutinePhase phase);
  bool WaitIsOver(const RoutineWait& wait, RoutinePhase phase) const;

  Time time_;
  Random random_;
  SceneManager scenes_;
  std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> registry_;  // every live component in creation order; holes are nullptr
  bool registryHasHoles_ = false;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Component*> deferredRefresh_;  // components added while building
  int buildDepth_ = 0;
  std::vector<GameObject*> pendingDestroyObjects_;
  std::vector<Component*> pendingDestroyComponents_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  std::vector<Subsystem*> subsystems_;
  std::unordered_map<std::type_index, void*> services_;
  bool quitRequested_ = false;
  bool quitting_ = false;
};

/// Shorthands over Runtime::Current() for game code.
inline GameObject* Instantiate(const Template& tpl, Vec3 position = {}, Quat rotation = {},
                               GameObject* parent = nullptr) {
  return Runtime::Current().Instantiate(tpl, position, rotation, parent);
}
inline void Destroy(GameObject* object) { Runtime::Current().Destroy(object); }
inline void Destroy(Component* component) { Runtime::Current().Destroy(component); }

}  // namespace engine
