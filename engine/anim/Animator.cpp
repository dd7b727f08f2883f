// Animator: transition choice, exit-time crossings within a step, event firing and pose writing.
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

namespace engine {
namespace {

// Summed frame times land a hair short of an exit point now and then (sixty frames of 1/60 s);
// a crossing that close counts as reached rather than waiting a whole extra frame, as events do.
constexpr double kTimeSlack = AnimationClip::kTimeSlack;

// CurrentStateName answers by reference, so the empty name needs an object that outlives the call.
const std::string kNoState;

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
  // Parameters work from construction, so a template may set a trigger before the object wakes;
  // the pose is first written once the object is enabled.
  SetController(std::move(controller));
}

// Everything is cleared before the new controller is looked at, so a null or refused one leaves
// the animator empty, with controller_ null and current_ -1, which the other methods test before
// indexing. Raising serial_ ends an event walk in progress if a handler made the swap.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  fromState_.clear();
  fromAny_.clear();
  values_.clear();
  current_ = -1;
  time_ = 0.0;
  entryPending_ = false;
  ++serial_;
  controller_.reset();
  if (controller) {
    if (std::string problem = controller->Validate(); !problem.empty()) {
      Log::Warning("Animator controller refused: " + problem);
      return;
    }
  }
  controller_ = std::move(controller);
  if (!controller_) return;
  Compile();
  ResetToDefault();
}

// Turns the names in the controller's transitions into indices once, so stepping compares no
// strings. The indices belong to this controller alone, and the order of transitions is kept
// because it decides which one wins.
void Animator::Compile() {
  const auto& states = controller_->States();
  // One list per state, even if it stays empty, so the searches can index by current_ without a
  // check.
  fromState_.assign(states.size(), {});
  for (const AnimatorTransition& t : controller_->Transitions()) {
    Transition compiled;
    compiled.to = controller_->FindState(t.to);
    compiled.hasExitTime = t.hasExitTime;
    compiled.exitTime = t.exitTime;
    compiled.canTransitionToSelf = t.canTransitionToSelf;
    compiled.fromAny = t.from == AnimatorController::kAnyState;
    for (const AnimatorCondition& c : t.conditions) {
      compiled.tests.push_back({controller_->FindParameter(c.parameter), c.mode});
    }
    if (compiled.fromAny) {
      fromAny_.push_back(std::move(compiled));
    } else {
      fromState_[static_cast<std::size_t>(controller_->FindState(t.from))].push_back(std::move(compiled));
    }
  }
}

void Animator::ResetToDefault() {
  if (!controller_) return;
  const auto& params = controller_->Parameters();
  values_.assign(params.size(), false);
  for (std::size_t i = 0; i < params.size(); ++i) {
    // Triggers stay false whatever default they declare; only bools take theirs.
    if (params[i].type == AnimatorParameterType::BOOL) values_[i] = params[i].defaultValue;
  }
  const int state = controller_->DefaultState();
  if (state < 0) {
    current_ = -1;
    ++serial_;
    return;
  }
  // Marks the events at time 0 as due on the next Advance. The pose call after it does nothing
  // until Awake has bound the object.
  Enter(state, 0.0);
  ApplyPose();
}

// ---------------------------------------------------------------------------------------------
// Parameters

int Animator::ParameterIndex(std::string_view name, AnimatorParameterType type) const {
  if (!controller_) return -1;
  const int i = controller_->FindParameter(name);
  // A name of the other type answers -1 just like a missing one, so SetBool on a trigger changes
  // nothing.
  if (i < 0 || controller_->Parameters()[static_cast<std::size_t>(i)].type != type) return -1;
  return i;
}

bool Animator::HasParameter(std::string_view name) const {
  return controller_ && controller_->FindParameter(name) >= 0;
}

void Animator::SetTrigger(std::string_view name) {
  const int i = ParameterIndex(name, AnimatorParameterType::TRIGGER);
  if (i >= 0) values_[static_cast<std::size_t>(i)] = true;
}

void Animator::ResetTrigger(std::string_view name) {
  const int i = ParameterIndex(name, AnimatorParameterType::TRIGGER);
  if (i >= 0) values_[static_cast<std::size_t>(i)] = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const int i = ParameterIndex(name, AnimatorParameterType::TRIGGER);
  return i >= 0 && values_[static_cast<std::size_t>(i)];
}

void Animator::SetBool(std::string_view name, bool value) {
  const int i = ParameterIndex(name, AnimatorParameterType::BOOL);
  if (i >= 0) values_[static_cast<std::size_t>(i)] = value;
}

bool Animator::GetBool(std::string_view name) const {
  const int i = ParameterIndex(name, AnimatorParameterType::BOOL);
  return i >= 0 && values_[static_cast<std::size_t>(i)];
}

// ---------------------------------------------------------------------------------------------
// Queries and direct control

double Animator::StateLength() const {
  if (current_ < 0) return 1.0;
  const auto& clip = controller_->States()[static_cast<std::size_t>(current_)].clip;
  // Never zero, since Length gives 1 for a clip of no length, so callers may divide by it.
  return clip ? clip->Length() : 1.0;
}

AnimatorStateInfo Animator::CurrentStateInfo() const {
  AnimatorStateInfo info;
  if (current_ < 0) return info;
  const AnimatorState& state = controller_->States()[static_cast<std::size_t>(current_)];
  info.name = state.name;
  info.length = static_cast<float>(StateLength());
  info.normalizedTime = NormalizedTime();
  info.loop = state.clip && state.clip->Loops();
  return info;
}

const std::string& Animator::CurrentStateName() const {
  if (current_ < 0) return kNoState;
  return controller_->States()[static_cast<std::size_t>(current_)].name;
}

float Animator::NormalizedTime() const {
  if (current_ < 0) return 0.0f;
  return static_cast<float>(time_ / StateLength());
}

bool Animator::IsInState(std::string_view name) const { return current_ >= 0 && CurrentStateName() == name; }

void Animator::Play(std::string_view state, float normalizedTime) {
  if (!controller_) return;
  const int index = controller_->FindState(state);
  if (index < 0) {
    Log::Warning("Animator on \"" + GetGameObject().Name() + "\" has no state \"" + std::string(state) +
                 "\"");
    return;
  }
  // Raises serial_ even when the state is already playing, so a step whose handler calls Play
  // stops instead of overwriting the new position.
  Enter(index, 0.0);
  // Negative input starts at 0. With a 0.8 s clip, 0.5 starts at 0.4 s, and events before that
  // moment are skipped.
  time_ = std::max(0.0f, normalizedTime) * StateLength();
  ApplyPose();
}

// ---------------------------------------------------------------------------------------------
// Stepping

void Animator::Enter(int state, double time) {
  current_ = state;
  time_ = time;
  entryPending_ = true;
  ++serial_;
}

bool Animator::ConditionsHold(const Transition& t) const {
  for (const Transition::Test& test : t.tests) {
    const bool value = values_[static_cast<std::size_t>(test.parameter)];
    // IS_FALSE fails on a true value, the other modes on a false one. A transition without tests
    // holds at once.
    if (test.mode == AnimatorCondition::Mode::IS_FALSE ? value : !value) return false;
  }
  return true;
}

bool Animator::MayTake(const Transition& t) const {
  if (t.fromAny && t.to == current_ && !t.canTransitionToSelf) return false;
  // time_ is not wrapped, so an exit point once passed stays passed in later loops. Exit time 0.9
  // on a 0.5 s clip is reached at 0.45 s.
  if (t.hasExitTime && time_ + kTimeSlack < t.exitTime * StateLength()) return false;
  return ConditionsHold(t);
}

const Animator::Transition* Animator::FindReadyTransition() const {
  for (const Transition& t : fromAny_) {
    if (MayTake(t)) return &t;
  }
  for (const Transition& t : fromState_[static_cast<std::size_t>(current_)]) {
    if (MayTake(t)) return &t;
  }
  return nullptr;
}

// Finds the earliest exit point after `from` and up to `to`, on a transition whose conditions hold
// now. With a 0.5 s clip and exit time 0.9, a step from 0.44 to 0.46 answers 0.45. A point at
// `from` itself is left to MayTake on the next Advance, so an exit time of 0 does not fire in the
// step that enters the state.
const Animator::Transition* Animator::FindExitCrossing(double from, double to, double* at) const {
  const Transition* best = nullptr;
  double bestAt = 0.0;
  auto consider = [&](const Transition& t) {
    if (!t.hasExitTime) return;
    if (t.fromAny && t.to == current_ && !t.canTransitionToSelf) return;
    const double point = t.exitTime * StateLength();
    if (point <= from || point > to + kTimeSlack) return;
    // On a tie the one considered first stays, so any-state transitions win over the state's own.
    if (best && point >= bestAt) return;
    if (!ConditionsHold(t)) return;
    best = &t;
    bestAt = point;
  };
  for (const Transition& t : fromAny_) consider(t);
  for (const Transition& t : fromState_[static_cast<std::size_t>(current_)]) consider(t);
  *at = bestAt;
  return best;
}

void Animator::Take(const Transition& t) {
  // Uses up the tested triggers, so another transition waiting on the same one no longer holds.
  // Bools keep their value.
  for (const Transition::Test& test : t.tests) {
    if (test.mode == AnimatorCondition::Mode::TRIGGER_SET)
      values_[static_cast<std::size_t>(test.parameter)] = false;
  }
  Enter(t.to, 0.0);
}

bool Animator::FireEvents(double from, double to) {
  const bool includeFrom = entryPending_;
  // Cleared before any handler runs; a handler's Play sets it again, and clearing it afterwards
  // would lose the new state's first events.
  entryPending_ = false;
  // Held here: a handler may swap the controller, which would otherwise free the clip we walk.
  const std::shared_ptr<const AnimatorController> keep = controller_;
  const std::shared_ptr<const AnimationClip> clip = keep->States()[static_cast<std::size_t>(current_)].clip;
  if (!clip || clip->Events().empty()) return true;
  const std::uint64_t serial = serial_;
  // Advance can be called on an animator that is not running; only a change from running to
  // stopped ends the walk.
  const bool wasRunning = IsActiveAndEnabled();
  bool carryOn = true;
  clip->ForEachEventBetween(from, to, includeFrom, [&](const AnimationEvent& event) {
    OnAnimationEvent.Raise(event);
    carryOn = IsAlive() && serial_ == serial && (!wasRunning || IsActiveAndEnabled());
    return carryOn;
  });
  return carryOn;
}

void Animator::Advance(float seconds) {
  if (!controller_ || current_ < 0) return;
  // A span of no length fires just the events at time_. It comes before the transition search so
  // that a state left at once still fires them.
  if (entryPending_ && !FireEvents(time_, time_)) return;

  int changes = 0;
  if (const Transition* t = FindReadyTransition()) {
    Take(*t);
    ++changes;
  }

  double remaining = static_cast<double>(std::max(0.0f, seconds)) * speed_;
  while (true) {
    const double rate = controller_->States()[static_cast<std::size_t>(current_)].speed;
    const double from = time_;
    const double to = from + remaining * rate;
    double at = 0.0;
    // At the limit no further exit is looked for, and the remaining time plays out in the current
    // state, which also ends the loop.
    const Transition* exit = changes < kMaxStateChangesPerStep ? FindExitCrossing(from, to, &at) : nullptr;
    if (!exit) {
      if (!FireEvents(from, to)) return;
      // Set after the events, so a handler reading NormalizedTime sees where this stretch began.
      time_ = to;
      break;
    }
    // Copied: firing may not change the transition tables, but keep the step independent of them.
    const Transition taken = *exit;
    if (!FireEvents(from, at)) return;
    // Converts state time back to step time. With 0.1 s remaining at rate 2, going from 0.40 to
    // 0.45 uses 0.025 s and leaves 0.075 s. The slack can put the exit just past `to`, hence the
    // floor at 0; at rate 0 it also avoids a division by zero.
    remaining = rate > 0.0 ? std::max(0.0, remaining - (at - from) / rate) : 0.0;
    time_ = at;
    Take(taken);
    ++changes;
  }
  // Written once per step, so states passed through within it never reach the object.
  ApplyPose();
}

void Animator::ApplyPose() {
  if (!bound_ || !controller_ || current_ < 0) return;
  const std::shared_ptr<const AnimatorController> keep = controller_;
  const std::shared_ptr<const AnimationClip> clip = keep->States()[static_cast<std::size_t>(current_)].clip;
  // A state without a clip writes nothing, leaving the object as it was.
  if (clip) binder_.Apply(*clip, clip->LocalTime(time_));
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void Animator::Awake() {
  bound_ = true;
  binder_.SetRoot(&GetGameObject());
}

// Shows the kept state's pose at once rather than after the first Update.
void Animator::OnEnable() { ApplyPose(); }

void Animator::Update() {
  const Time& time = GetTime();
  Advance(timeMode_ == AnimationTimeMode::UNSCALED ? time.UnscaledDeltaTime() : time.DeltaTime());
}

}  // namespace engine
