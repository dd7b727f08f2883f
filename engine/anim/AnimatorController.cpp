// AnimatorController: building, validation and the JSON reader.
#include "engine/anim/AnimatorController.h"

#include <map>

#include "engine/runtime/Log.h"

namespace engine {

// Builds a state machine's parameters, states and transitions through chained calls, looks them up
// by name, checks them and reads them from JSON. Transitions and conditions hold plain names, so
// they may be added before the states and parameters they mention; the building methods do not
// resolve those names, Validate does. FromJson rejects malformed input itself, passes the rest
// through the same building methods and ends with Validate. Lookups are linear scans that answer a
// position in the vector, and entries are only appended, so an index stays good while the
// controller grows.
AnimatorController& AnimatorController::AddTrigger(std::string name) {
  if (FindParameter(name) >= 0) {
    Log::Warning("Animator parameter \"" + name + "\" is declared twice");
    return *this;
  }
  // The duplicate check has to come before this move, which leaves `name` unspecified.
  parameters_.push_back({std::move(name), AnimatorParameterType::TRIGGER, false});
  return *this;
}

// Bools and triggers share one set of names: after AddTrigger("open"), AddBool("open") is dropped
// and "open" stays a trigger.
AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
  if (FindParameter(name) >= 0) {
    Log::Warning("Animator parameter \"" + name + "\" is declared twice");
    return *this;
  }
  parameters_.push_back({std::move(name), AnimatorParameterType::BOOL, defaultValue});
  return *this;
}

AnimatorController& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                                 float speed) {
  // "*" is refused because a transition's `from` uses it for any state, so a state of that name
  // could not be told apart from it.
  if (FindState(name) >= 0 || name == kAnyState) {
    Log::Warning("Animator state \"" + name + "\" is declared twice or reserved");
    return *this;
  }
  // A negative speed or NaN fails the comparison and is stored as 0, which keeps the rule that
  // speeds are 0 or more.
  states_.push_back({std::move(name), std::move(clip), speed > 0.0f ? speed : 0.0f});
  return *this;
}

// The name is stored unchecked, so it may be set before its state is added; a later call replaces
// it.
AnimatorController& AnimatorController::SetDefaultState(std::string name) {
  defaultState_ = std::move(name);
  return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition) {
  transitions_.push_back(std::move(transition));
  return *this;
}

// Exit time and self-restart keep their defaults, both off; a transition that needs either is
// filled in by the caller and given to AddTransition.
AnimatorController& AnimatorController::AddTriggerTransition(std::string from, std::string to,
                                                             std::string trigger) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.conditions.push_back(AnimatorCondition::Trigger(std::move(trigger)));
  return AddTransition(std::move(t));
}

AnimatorController& AnimatorController::AddBoolTransition(std::string from, std::string to,
                                                          std::string parameter, bool value) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  // The wanted value is folded into the mode: ("Open", "Closing", "open", false) stores an
  // IS_FALSE test on "open".
  t.conditions.push_back(value ? AnimatorCondition::IsTrue(std::move(parameter))
                               : AnimatorCondition::IsFalse(std::move(parameter)));
  return AddTransition(std::move(t));
}

// The condition list stays empty, so the exit time alone holds this transition back.
AnimatorController& AnimatorController::AddExitTransition(std::string from, std::string to, float exitTime) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.hasExitTime = true;
  t.exitTime = exitTime;
  return AddTransition(std::move(t));
}

// Also answers -1 when a default was named but no state has that name, so having states is not
// enough to rule -1 out; Validate reports that case.
int AnimatorController::DefaultState() const {
  if (states_.empty()) return -1;
  if (defaultState_.empty()) return 0;
  return FindState(defaultState_);
}

int AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Checks the default state first, then transitions in the order added, and stops at the first
// problem. A controller with no states, transitions or default name passes.
std::string AnimatorController::Validate() const {
  if (!defaultState_.empty() && FindState(defaultState_) < 0) {
    return "default state \"" + defaultState_ + "\" does not exist";
  }
  for (std::size_t i = 0; i < transitions_.size(); ++i) {
    const AnimatorTransition& t = transitions_[i];
    const std::string at = "transition " + std::to_string(i) + " (" + t.from + " -> " + t.to + ")";
    // Only `from` may be "*". As `to` it fails the next check, because AddState never stores a
    // state of that name.
    if (t.from != kAnyState && FindState(t.from) < 0) return at + ": no state \"" + t.from + "\"";
    if (FindState(t.to) < 0) return at + ": no state \"" + t.to + "\"";
    for (const AnimatorCondition& c : t.conditions) {
      const int p = FindParameter(c.parameter);
      if (p < 0) return at + ": no parameter \"" + c.parameter + "\"";
      const bool wantsTrigger = c.mode == AnimatorCondition::Mode::TRIGGER_SET;
      const bool isTrigger = parameters_[static_cast<std::size_t>(p)].type == AnimatorParameterType::TRIGGER;
      // Both bool modes count as "not a trigger", so one comparison catches either mismatch:
      // IS_FALSE on a trigger gives false != true and reports "is not a bool".
      if (wantsTrigger != isTrigger) {
        return at + ": parameter \"" + c.parameter + "\" is not a " + (wantsTrigger ? "trigger" : "bool");
      }
    }
  }
  return {};
}

// Sections are read in the order they depend on each other: clips before the states that play
// them, and the cross-check of transitions last. The first failure abandons the whole controller;
// `error` is left untouched on success.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& json, std::string* error) {
  auto fail = [&](const std::string& message) -> std::shared_ptr<AnimatorController> {
    if (error) *error = message;
    return nullptr;
  };
  if (!json.IsObject()) return fail("controller: expected an object");
  auto controller = std::make_shared<AnimatorController>();

  if (const Json* params = json.Find("parameters")) {
    if (!params->IsArray()) return fail("parameters: expected an array");
    for (std::size_t i = 0; i < params->Size(); ++i) {
      const Json& p = (*params)[i];
      const std::string at = "parameters[" + std::to_string(i) + "]";
      const Json* name = p.Find("name");
      if (!name || !name->IsString() || name->AsString().empty())
        return fail(at + ": \"name\" expected a string");
      // Tested here because AddTrigger and AddBool would only log a warning and carry on, while a
      // repeated name in JSON has to fail the read.
      if (controller->FindParameter(name->AsString()) >= 0)
        return fail(at + ": \"" + name->AsString() + "\" declared twice");
      const Json* type = p.Find("type");
      // A missing or non-string "type" becomes an empty kind, which ends in the same error as an
      // unknown one.
      const std::string kind = type && type->IsString() ? type->AsString() : std::string();
      if (kind == "trigger") {
        controller->AddTrigger(name->AsString());
      } else if (kind == "bool") {
        bool value = false;
        if (const Json* d = p.Find("default")) {
          if (!d->IsBool()) return fail(at + ": \"default\" expected true or false");
          value = d->AsBool();
        }
        controller->AddBool(name->AsString(), value);
      } else {
        return fail(at + ": \"type\" expected trigger or bool");
      }
    }
  }

  // Needed only to resolve clip names while reading. States share ownership of the clips they use,
  // so several may play one clip and it outlives this map.
  std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> clips;
  if (const Json* list = json.Find("clips")) {
    if (!list->IsArray()) return fail("clips: expected an array");
    for (std::size_t i = 0; i < list->Size(); ++i) {
      const std::string at = "clips[" + std::to_string(i) + "]";
      const Json& c = (*list)[i];
      const Json* name = c.Find("name");
      if (!name || !name->IsString() || name->AsString().empty())
        return fail(at + ": \"name\" expected a string");
      std::string clipError;
      auto clip = AnimationClip::FromJson(c, &clipError);
      if (!clip) return fail(at + ": " + clipError);
      // emplace leaves an existing entry alone and reports false, which is how a repeated clip
      // name is noticed.
      if (!clips.emplace(clip->Name(), clip).second)
        return fail(at + ": clip \"" + clip->Name() + "\" declared twice");
    }
  }

  const Json* states = json.Find("states");
  // Requiring one state, together with the final Validate, means DefaultState of a returned
  // controller is a real index.
  if (!states || !states->IsArray() || states->Size() == 0) return fail("states: expected a non-empty array");
  for (std::size_t i = 0; i < states->Size(); ++i) {
    const Json& s = (*states)[i];
    const std::string at = "states[" + std::to_string(i) + "]";
    const Json* name = s.Find("name");
    // "*" must be stopped here: AddState would merely log it and skip the state.
    if (!name || !name->IsString() || name->AsString().empty() || name->AsString() == kAnyState) {
      return fail(at + ": \"name\" expected a state name");
    }
    if (controller->FindState(name->AsString()) >= 0)
      return fail(at + ": \"" + name->AsString() + "\" declared twice");
    // Stays null when "clip" is absent, which is allowed; a clip name that matches nothing is an
    // error.
    std::shared_ptr<const AnimationClip> clip;
    if (const Json* c = s.Find("clip")) {
      if (!c->IsString()) return fail(at + ": \"clip\" expected a clip name");
      const auto found = clips.find(c->AsString());
      if (found == clips.end()) return fail(at + ": no clip \"" + c->AsString() + "\"");
      clip = found->second;
    }
    float speed = 1.0f;
    if (const Json* sp = s.Find("speed")) {
      // A negative speed is an error here, whereas AddState would quietly turn it into 0.
      if (!sp->IsNumber() || sp->AsNumber() < 0.0)
        return fail(at + ": \"speed\" expected a number, 0 or more");
      speed = static_cast<float>(sp->AsNumber());
    }
    controller->AddState(name->AsString(), std::move(clip), speed);
  }

  if (const Json* d = json.Find("defaultState")) {
    if (!d->IsString()) return fail("defaultState: expected a state name");
    controller->SetDefaultState(d->AsString());
  }

  if (const Json* transitions = json.Find("transitions")) {
    if (!transitions->IsArray()) return fail("transitions: expected an array");
    for (std::size_t i = 0; i < transitions->Size(); ++i) {
      const Json& t = (*transitions)[i];
      const std::string at = "transitions[" + std::to_string(i) + "]";
      if (!t.IsObject()) return fail(at + ": expected an object");
      const Json* from = t.Find("from");
      const Json* to = t.Find("to");
      if (!from || !from->IsString()) return fail(at + ": \"from\" expected a state name or \"*\"");
      if (!to || !to->IsString()) return fail(at + ": \"to\" expected a state name");
      AnimatorTransition transition;
      transition.from = from->AsString();
      transition.to = to->AsString();
      // The key's presence switches the exit time on, not its value: "exitTime": 0 still sets
      // hasExitTime.
      if (const Json* e = t.Find("exitTime")) {
        if (!e->IsNumber() || e->AsNumber() < 0.0)
          return fail(at + ": \"exitTime\" expected a normalized time, 0 or more");
        transition.hasExitTime = true;
        transition.exitTime = static_cast<float>(e->AsNumber());
      }
      if (const Json* self = t.Find("canTransitionToSelf")) {
        if (!self->IsBool()) return fail(at + ": \"canTransitionToSelf\" expected true or false");
        transition.canTransitionToSelf = self->AsBool();
      }
      if (const Json* conditions = t.Find("conditions")) {
        if (!conditions->IsArray()) return fail(at + ": \"conditions\" expected an array");
        for (std::size_t c = 0; c < conditions->Size(); ++c) {
          const Json& cond = (*conditions)[c];
          const std::string condAt = at + " conditions[" + std::to_string(c) + "]";
          // "trigger" is tried first, so a condition naming both is read as a trigger test and its
          // "bool" is ignored.
          if (const Json* trigger = cond.Find("trigger"); trigger && trigger->IsString()) {
            transition.conditions.push_back(AnimatorCondition::Trigger(trigger->AsString()));
          } else if (const Json* flag = cond.Find("bool"); flag && flag->IsString()) {
            const Json* value = cond.Find("value");
            // There is no default for "value": {"bool": "open"} alone is an error.
            if (!value || !value->IsBool()) return fail(condAt + ": \"value\" expected true or false");
            transition.conditions.push_back(value->AsBool() ? AnimatorCondition::IsTrue(flag->AsString())
                                                            : AnimatorCondition::IsFalse(flag->AsString()));
          } else {
            return fail(condAt + ": expected {\"trigger\": name} or {\"bool\": name, \"value\": true/false}");
          }
        }
      }
      controller->AddTransition(std::move(transition));
    }
  }

  // Runs once everything is added. Each JSON transition was appended in order, so "transition 2"
  // in its message is transitions[2] in the input.
  if (std::string problem = controller->Validate(); !problem.empty()) return fail(problem);
  return controller;
}

}  // namespace engine
