// AnimatorController: the data of a state machine: parameters, states playing clips, transitions.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/runtime/Json.h"

namespace engine {

enum class AnimatorParameterType { TRIGGER, BOOL };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::TRIGGER;
  bool defaultValue = false;  ///< a bool's value on start and on reset
};

/// One test on a parameter; a transition needs all of its conditions to hold.
struct AnimatorCondition {
  enum class Mode { TRIGGER_SET, IS_TRUE, IS_FALSE };
  std::string parameter;
  Mode mode = Mode::TRIGGER_SET;

  static AnimatorCondition Trigger(std::string name) { return {std::move(name), Mode::TRIGGER_SET}; }
  static AnimatorCondition IsTrue(std::string name) { return {std::move(name), Mode::IS_TRUE}; }
  static AnimatorCondition IsFalse(std::string name) { return {std::move(name), Mode::IS_FALSE}; }
};

/// Transitions are instant (no cross-fade). Taking one consumes the triggers it tests.
struct AnimatorTransition {
  std::string from;  ///< a state name, or AnimatorController::kAnyState
  std::string to;
  std::vector<AnimatorCondition> conditions;
  /// With an exit time the transition waits until the playing state's normalized time reaches
  /// `exitTime` (1: the end of the clip's first pass), then fires as soon as its conditions hold.
  /// A transition with no exit time and no conditions fires at once, every time.
  bool hasExitTime = false;
  float exitTime = 1.0f;
  /// Only for any-state transitions: whether one may restart the state that is already playing.
  bool canTransitionToSelf = false;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  ///< none: a still state one second long
  float speed = 1.0f;                         ///< clip seconds per controller second, 0 or more
};

/// Built once (in code or from JSON) and shared, immutable, by every Animator playing it, the way
/// a template's diamonds all share one controller. The first state added is the default unless
/// SetDefaultState names another. Names are case-sensitive; adding a state or parameter whose
/// name is taken logs a warning and keeps the first.
class AnimatorController {
 public:
  static constexpr const char* kAnyState = "*";

  AnimatorController& AddTrigger(std::string name);
  AnimatorController& AddBool(std::string name, bool defaultValue = false);
  AnimatorController& AddState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr,
                               float speed = 1.0f);
  AnimatorController& SetDefaultState(std::string name);
  AnimatorController& AddTransition(AnimatorTransition transition);

  /// Shorthands for the common transitions.
  AnimatorController& AddTriggerTransition(std::string from, std::string to, std::string trigger);
  AnimatorController& AddBoolTransition(std::string from, std::string to, std::string parameter, bool value);
  AnimatorController& AddExitTransition(std::string from, std::string to, float exitTime = 1.0f);

  const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
  const std::vector<AnimatorState>& States() const { return states_; }
  const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }
  /// Index of the default state, -1 when there are no states.
  int DefaultState() const;
  /// Indices by name, -1 when absent.
  int FindState(std::string_view name) const;
  int FindParameter(std::string_view name) const;

  /// Empty when every transition names existing states and parameters of the right type and the
  /// default state exists; otherwise the first problem found.
  std::string Validate() const;

  /// Reads a controller:
  ///   {"parameters": [{"name": "die", "type": "trigger"}, {"name": "open", "type": "bool", "default":
  ///   false}],
  ///    "clips": [<clip, see AnimationClip::FromJson>, ...],
  ///    "states": [{"name": "Die", "clip": "die", "speed": 1}, {"name": "Hidden"}],
  ///    "defaultState": "Hidden",
  ///    "transitions": [{"from": "*", "to": "Die", "conditions": [{"trigger": "die"}]},
  ///                    {"from": "Open", "to": "Closing", "conditions": [{"bool": "open", "value": false}]},
  ///                    {"from": "Spawn", "to": "Idle", "exitTime": 1}]}
  /// A transition has an exit time when "exitTime" is given; "canTransitionToSelf" is optional.
  /// Only "states" is required. On failure answers nullptr and says where and what was expected
  /// in `error`; a controller that reads but does not validate fails the same way.
  static std::shared_ptr<AnimatorController> FromJson(const Json& json, std::string* error = nullptr);

 private:
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  std::string defaultState_;
};

}  // namespace engine
