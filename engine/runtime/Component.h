// Component: the base of all game behaviour, with the lifecycle the runtime calls in a fixed order.
#pragma once

#include <string>

#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"

namespace engine {

class Collider;
class GameObject;
class Random;
class Runtime;
class Time;
class Transform;
struct Collision;

/// Lifecycle, in order: Awake (once, when its object is first active), OnEnable, Start (once,
/// just before the component's first physics step or frame, whichever comes first), then per
/// physics step FixedUpdate, per frame Update and LateUpdate; OnDisable when it or its object
/// stops being active; OnDestroy at the end of the frame in which it was destroyed.
/// Collision and trigger notifications arrive after the physics step, never inside it.
class Component : public Object {
 public:
  Component() : Object("") {}
  ~Component() override;

  GameObject& GetGameObject() const { return *owner_; }
  Transform& GetTransform() const;
  Runtime& GetRuntime() const;
  Time& GetTime() const;
  Random& GetRandom() const;

  bool Enabled() const { return enabled_; }
  /// Turns the per-step and per-frame callbacks on or off (OnEnable/OnDisable when the object
  /// is active). Routines keep running.
  void SetEnabled(bool enabled);
  /// Enabled, alive, and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  /// Runs the routine at once up to its first wait; it then continues on the frame loop until it
  /// finishes, is stopped, or this component's object is destroyed or deactivated.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  /// The object's collider touched another non-trigger collider this step.
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  /// Another collider entered a trigger on this object, or this object's collider entered one.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class Runtime;
  friend class GameObject;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableDelivered_ = false;  // OnEnable called and OnDisable not yet
  bool startQueued_ = false;
  std::size_t registryIndex_ = 0;
};

}  // namespace engine

// GameObject.h defines the templates above once both classes are complete.
#include "engine/runtime/GameObject.h"
