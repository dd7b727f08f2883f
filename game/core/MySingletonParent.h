// MySingletonParent: the non-generic base of the game's scene-wide singleton managers.
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/runtime/Component.h"

namespace game {

/// Holds what every singleton shares: the application-quitting guard and the creation step.
/// Concrete managers derive from MySingleton<T> (MySingleton.h), never from this class directly.
class MySingletonParent : public engine::Component {
 public:
  /// True once the application has started quitting: set by the quit notification reaching any
  /// singleton, and also read as true while the runtime itself is quitting or being torn down,
  /// so that a component looking up a manager from OnDestroy at shutdown creates nothing.
  /// Never turns false again (outside ResetForTests).
  static bool Quitting();

  /// Whether the object survives when another scene is loaded in place of the current one.
  /// Read once, in the creation step; a scene builder may change it before then.
  bool Persistent() const { return _persistent; }
  void SetPersistent(bool persistent) { _persistent = persistent; }

  /// The creation step: keeps the object across single scene loads when persistent, then calls
  /// OnAwake. Final so that a manager cannot skip it by accident: put creation work in OnAwake.
  void Awake() final;
  void OnApplicationQuit() override;

  /// Test-only: forgets the quitting flag and every singleton's cached instance. Tests create
  /// and destroy many runtimes in one process, and the statics would otherwise carry a quit
  /// from one test into the next.
  static void ResetForTests();

  /// The unqualified class name of a type, as the singleton warnings and created objects show
  /// it ("PlayManagerScript" for game::PlayManagerScript).
  static std::string TypeName(const std::type_info& type);

 protected:
  /// Called at the end of the creation step. Empty by default.
  virtual void OnAwake() {}

  /// A singleton type's forget-the-cache function, called by ResetForTests.
  static void RegisterReset(void (*reset)());

 private:
  template <class I>
  friend class MyInterfaceLookup;

  bool _persistent = true;
};

}  // namespace game
