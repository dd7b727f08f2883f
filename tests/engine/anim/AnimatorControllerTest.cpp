// Tests of the controller reader and of validation.
#include "engine/anim/AnimatorController.h"

#include <gtest/gtest.h>

#include "engine/runtime/Log.h"

namespace engine {
namespace {

// Parses the text and hands it to the controller reader. Text that is not JSON fails the test here
// and gives null with error left untouched, so a typo in a literal shows up as a failure of its
// own and not only as a refused controller.
std::shared_ptr<AnimatorController> Read(const std::string& text, std::string* error = nullptr) {
  const auto json = Json::Parse(text);
  EXPECT_TRUE(json.has_value()) << text;
  return json ? AnimatorController::FromJson(*json, error) : nullptr;
}

TEST(AnimatorControllerJson, ReadsParametersStatesClipsAndTransitions) {
  const auto controller = Read(R"({
    "parameters": [{"name": "die", "type": "trigger"}, {"name": "open", "type": "bool", "default": true}],
    "clips": [{"name": "die", "duration": 0.5, "events": [{"time": 0, "function": "F", "int": 1}]}],
    "states": [{"name": "Idle"}, {"name": "Die", "clip": "die", "speed": 2}],
    "defaultState": "Die",
    "transitions": [{"from": "*", "to": "Die", "conditions": [{"trigger": "die"}]},
                    {"from": "Die", "to": "Idle", "exitTime": 1, "conditions": [{"bool": "open", "value": false}]}]})");
  // The reader reports failure by a null pointer, so this stops the test before the lines below
  // dereference it.
  ASSERT_TRUE(controller);
  ASSERT_EQ(controller->Parameters().size(), 2u);
  EXPECT_EQ(controller->Parameters()[0].type, AnimatorParameterType::TRIGGER);
  EXPECT_TRUE(controller->Parameters()[1].defaultValue);
  // An index into the states in the order they were declared: Idle is 0 and Die is 1. Naming the
  // second state shows that the field is read and not just defaulted to the first.
  EXPECT_EQ(controller->DefaultState(), 1);
  const AnimatorState& die = controller->States()[1];
  ASSERT_TRUE(die.clip);
  EXPECT_EQ(die.clip->Events().size(), 1u);
  EXPECT_EQ(die.speed, 2.0f);
  ASSERT_EQ(controller->Transitions().size(), 2u);
  // The "*" becomes a marker value in place of a state index, so code that indexes States() with
  // from must check for it first.
  EXPECT_EQ(controller->Transitions()[0].from, AnimatorController::kAnyState);
  // Only the second transition has an "exitTime" key, and the flag records whether the key was
  // there.
  EXPECT_FALSE(controller->Transitions()[0].hasExitTime);
  EXPECT_TRUE(controller->Transitions()[1].hasExitTime);
  EXPECT_EQ(controller->Transitions()[1].conditions[0].mode, AnimatorCondition::Mode::IS_FALSE);
}

TEST(AnimatorControllerJson, RefusesControllersThatDoNotHoldTogether) {
  struct Case {
    const char* text;
    const char* mentions;
  };
  const Case cases[] = {
      {R"({"states": []})", "states"},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})", "declared twice"},
      {R"({"states": [{"name": "A", "clip": "missing"}]})", "no clip \"missing\""},
      {R"({"states": [{"name": "A"}], "defaultState": "B"})", "default state \"B\""},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"}]})", "no state \"B\""},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"trigger": "go"}]}]})",
       "no parameter \"go\""},
      {R"({"parameters": [{"name": "go", "type": "bool"}], "states": [{"name": "A"}],
           "transitions": [{"from": "A", "to": "A", "conditions": [{"trigger": "go"}]}]})",
       "not a trigger"},
      {R"({"parameters": [{"name": "go", "type": "float"}], "states": [{"name": "A"}]})",
       "parameters[0]: \"type\""},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"bool": "x"}]}]})",
       "conditions[0]"},
      {R"({"clips": [{"name": "c", "duration": "long"}], "states": [{"name": "A"}]})",
       "clips[0]: clip \"c\""},
  };
  // Each case gets a fresh error string, so a message left by an earlier case cannot satisfy the
  // search. Both the null result and the wording are checked, since a controller refused for the
  // wrong reason would pass the first check alone.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Read(c.text, &error)) << c.text;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << " gave: " << error;
  }
}

TEST(AnimatorController, BuiltInCodeTheFirstStateIsTheDefaultAndDuplicatesAreRefused) {
  ScopedLogCapture capture;
  AnimatorController controller;
  // The second "go" and the second "A" are refused with one warning each, which makes the two
  // counted below. A refused call still returns the controller, so the chain carries on.
  controller.AddTrigger("go").AddTrigger("go").AddState("A").AddState("B").AddState("A");
  controller.AddTriggerTransition("A", "B", "go");
  EXPECT_EQ(controller.Parameters().size(), 1u);
  EXPECT_EQ(controller.States().size(), 2u);
  EXPECT_EQ(controller.DefaultState(), 0);
  // An empty string is the answer for a controller that holds together.
  EXPECT_EQ(controller.Validate(), "");
  EXPECT_EQ(capture.Warnings(), 2);
}

}  // namespace
}  // namespace engine
