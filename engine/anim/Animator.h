// Animator: the component that plays an AnimatorController on its object: parameters, states, events.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationTimeMode.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/TrackBinder.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"

namespace engine {

/// The playing state, as the game reads it for layer 0 (the controller's only layer).
struct AnimatorStateInfo {
  std::string name;  ///< empty when nothing plays
  /// Seconds in the state over the clip's length (one second for a state without a clip or a clip
  /// of no length). It counts up through the loops of a looping clip (2.5: halfway through the
  /// third pass) and keeps growing past 1 while a non-looping clip holds its last pose.
  float normalizedTime = 0.0f;
  float length = 0.0f;  ///< seconds of one pass
  bool loop = false;
};

/// Plays one controller on its own object and the children its clips name.
///
/// Each frame (Update, on scaled time unless set to UNSCALED, times the speed):
///   1. events at the start of a state entered since the last frame fire;
///   2. the first transition whose conditions hold (and whose exit time has passed) is taken,
///      any-state transitions first, then the playing state's, each in the order added;
///   3. time moves on; when it crosses the exit time of a transition whose conditions hold, the
///      state changes at that moment and the rest of the frame's time plays in the new state,
///      so a long frame can pass through several states (at most kMaxStateChangesPerStep);
///   4. every event passed fires once, in time order, also when a frame skips over several or
///      over whole loops; the clips' tracks are then written.
/// Triggers stay set until a transition that tests them is taken. A trigger or bool set by an
/// event handler acts on the next frame. Parameters and the playing state are kept while the
/// object is inactive.
///
/// Setting or reading a parameter the controller lacks does nothing and logs nothing (screens
/// and play items share code over controllers that differ); HasParameter tells them apart.
/// A handler may destroy or deactivate the object, set parameters or call Play: the rest of the
/// frame's events are then dropped and the next frame goes on from the new situation.
class Animator : public Component {
 public:
  static constexpr int kMaxStateChangesPerStep = 8;

  explicit Animator(std::shared_ptr<const AnimatorController> controller = nullptr);

  /// Resets every parameter to its default and enters the default state. A controller that does
  /// not validate is refused with a warning (nothing plays).
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }

  /// Whether the controller declares a parameter of exactly this name, of either type.
  bool HasParameter(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  /// False for a missing parameter.
  bool GetBool(std::string_view name) const;

  AnimatorStateInfo CurrentStateInfo() const;
  /// The playing state's name; empty when nothing plays.
  const std::string& CurrentStateName() const;
  float NormalizedTime() const;
  bool IsInState(std::string_view name) const;

  /// Jumps to a state at once, at a normalized time into it (events at that moment fire on the
  /// next step); writes its pose. An unknown state logs a warning and changes nothing.
  void Play(std::string_view state, float normalizedTime = 0.0f);
  /// Parameters to their defaults and the default state from its start.
  void ResetToDefault();

  AnimationTimeMode TimeMode() const { return timeMode_; }
  void SetTimeMode(AnimationTimeMode mode) { timeMode_ = mode; }
  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed > 0.0f ? speed : 0.0f; }

  /// Runs one step of `seconds` (times the speed) now; Update calls it with the frame's time.
  void Advance(float seconds);

  /// Every animation event of the clips played, as it fires. The game's handler (on this object
  /// or another) adds itself and switches on the event's function name.
  Event<void(const AnimationEvent&)> OnAnimationEvent;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  struct Transition {
    int to = -1;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    bool canTransitionToSelf = false;
    bool fromAny = false;
    struct Test {
      int parameter;
      AnimatorCondition::Mode mode;
    };
    std::vector<Test> tests;
  };

  void Compile();
  void Enter(int state, double time);
  double StateLength() const;
  bool ConditionsHold(const Transition& t) const;
  bool MayTake(const Transition& t) const;
  const Transition* FindReadyTransition() const;
  const Transition* FindExitCrossing(double from, double to, double* at) const;
  void Take(const Transition& t);
  /// False when a handler changed the state, destroyed or stopped this animator.
  bool FireEvents(double from, double to);
  void ApplyPose();
  int ParameterIndex(std::string_view name, AnimatorParameterType type) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<std::vector<Transition>> fromState_;  // per state, in the order added
  std::vector<Transition> fromAny_;
  std::vector<bool> values_;  // per parameter: trigger set, or bool value
  int current_ = -1;
  double time_ = 0.0;          // seconds in the playing state, not wrapped
  bool entryPending_ = false;  // events at the state's start time have yet to fire
  std::uint64_t serial_ = 0;   // counts state entries, so a step notices a handler's Play
  bool bound_ = false;
  AnimationTimeMode timeMode_ = AnimationTimeMode::SCALED;
  float speed_ = 1.0f;
  TrackBinder binder_;
};

}  // namespace engine
