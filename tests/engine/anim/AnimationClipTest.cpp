// Tests of track sampling, event passes over plain and looping clips, and the clip reader.
#include "engine/anim/AnimationClip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Checks animation clips from the single track up to clips read from JSON. The track tests sample
// values at chosen times, the clip tests step over time ranges and look at which events are
// passed, and the reader tests feed in small JSON texts, both good and broken. Passed and Read are
// the shared helpers: one turns a step into a list of event names, the other parses a text into a
// clip or null. In the smooth case, time 0.25 gives 3 x 0.0625 - 2 x 0.015625 = 0.15625 of the way
// from 0 to 10.
TEST(AnimationTrack, SamplesByInterpolationAndHoldsTheEnds) {
  struct Case {
    const char* name;
    AnimatedProperty property;
    Interpolation interpolation;
    float time;
    float expected;
  };
  const Case cases[] = {
      {"linear middle", AnimatedProperty::ALPHA, Interpolation::LINEAR, 0.5f, 5.0f},
      {"smooth eases", AnimatedProperty::ALPHA, Interpolation::SMOOTH, 0.25f, 10.0f * 0.15625f},
      {"step holds", AnimatedProperty::ALPHA, Interpolation::STEP, 0.99f, 0.0f},
      {"before first key", AnimatedProperty::ALPHA, Interpolation::LINEAR, -3.0f, 0.0f},
      {"after last key", AnimatedProperty::ALPHA, Interpolation::LINEAR, 7.0f, 10.0f},
      {"active is always stepped", AnimatedProperty::ACTIVE, Interpolation::LINEAR, 0.9f, 0.0f},
  };
  for (const Case& c : cases) {
    AnimationTrack track("", c.property, c.interpolation);
    track.Key(1.0f, 10.0f).Key(0.0f, 0.0f);  // out of order on purpose
    EXPECT_NEAR(track.Sample(c.time)[0], c.expected, 1e-5f) << c.name;
  }
}

// A single number is spread over all components for a scale, but for a rotation it is the turn
// about z alone.
TEST(AnimationTrack, OneNumberMeansWhatThePropertyNeeds) {
  EXPECT_EQ(AnimationTrack("", AnimatedProperty::SCALE).Key(0, 2.0f).Sample(0),
            (std::array<float, 4>{2, 2, 2, 2}));
  EXPECT_EQ(AnimationTrack("", AnimatedProperty::ROTATION).Key(0, 90.0f).Sample(0),
            (std::array<float, 4>{0, 0, 90, 0}));
}

// Names of the events passed in a step from `from` to `to`, in the order they are handed over. The
// handler answers true to go on to the next event.
std::vector<std::string> Passed(const AnimationClip& clip, double from, double to, bool includeFrom) {
  std::vector<std::string> out;
  clip.ForEachEventBetween(from, to, includeFrom, [&](const AnimationEvent& e) {
    out.push_back(e.function);
    return true;
  });
  return out;
}

TEST(AnimationClip, EventsFireOncePerPassInOrder) {
  AnimationClip once("once", 1.0f, false);
  // Added out of order, and with two events at 0.3: they must come out by time, and those at the
  // same time in the order they were added.
  once.AddEvent(0.3f, "c").AddEvent(0.0f, "a").AddEvent(0.3f, "d").AddEvent(0.1f, "b");
  using List = std::vector<std::string>;
  EXPECT_EQ(Passed(once, 0.0, 0.3, true), (List{"a", "b", "c", "d"}));
  // Without includeFrom the start is left out and the end is kept, so "a" at 0 is missing while
  // "c" and "d" at 0.3 are there. Consecutive steps then pass an event on their shared boundary
  // once.
  EXPECT_EQ(Passed(once, 0.0, 0.3, false), (List{"b", "c", "d"}));
  EXPECT_EQ(Passed(once, 0.1, 0.2, false), (List{}));
  EXPECT_EQ(Passed(once, 0.3, 5.0, false), (List{})) << "a clip played once does not repeat";

  AnimationClip loop("loop", 1.0f, true);
  loop.AddEvent(0.75f, "late").AddEvent(0.25f, "early");
  // The events fall at 0.75, 1.25, 1.75 and 2.25; the next "late", at 2.75, lies past the end of
  // the step.
  EXPECT_EQ(Passed(loop, 0.5, 2.6, false), (List{"late", "early", "late", "early"}));
  // "early" at 0.25 belongs to the step before, and the one at 1.25 to this step.
  EXPECT_EQ(Passed(loop, 0.25, 1.25, false), (List{"late", "early"})) << "each boundary belongs to one step";
}

// The step covers about 100,000 passes of a 0.001 second loop with one event each, so the count of
// events shows how many passes were really walked.
TEST(AnimationClip, AVeryLongStepOverATinyLoopIsBounded) {
  AnimationClip loop("blink", 0.001f, true);
  loop.AddEvent(0.0005f, "tick");
  int count = 0;
  loop.ForEachEventBetween(0.0, 100.0, false, [&](const AnimationEvent&) {
    ++count;
    return true;
  });
  // The last pass may end a hair past the step, depending on rounding.
  EXPECT_LE(count, AnimationClip::kMaxPassesPerCall);
  EXPECT_GE(count, AnimationClip::kMaxPassesPerCall - 1);
}

// Both events lie within the step, but a handler answering false after the first must keep the
// second from being passed.
TEST(AnimationClip, StopsWhenTheHandlerSaysSo) {
  AnimationClip clip("c", 1.0f);
  clip.AddEvent(0.1f, "a").AddEvent(0.2f, "b");
  int count = 0;
  clip.ForEachEventBetween(0.0, 1.0, false, [&](const AnimationEvent&) {
    ++count;
    return false;
  });
  EXPECT_EQ(count, 1);
}

TEST(AnimationClip, LocalTimeWrapsLoopsAndHoldsTheEnd) {
  // 5 seconds into a 2 second loop is 1 second into its third pass; without looping the time stays
  // at 2.
  EXPECT_FLOAT_EQ(AnimationClip("a", 2.0f, true).LocalTime(5.0), 1.0f);
  EXPECT_FLOAT_EQ(AnimationClip("a", 2.0f, false).LocalTime(5.0), 2.0f);
  EXPECT_FLOAT_EQ(AnimationClip("a", 0.0f, false).Length(), 1.0f) << "a still pose counts one second";
}

// Text that isn't JSON fails the test here and gives null. Valid JSON that doesn't describe a clip
// also gives null, but with the reason in `error`, which lets the error test tell the two apart.
std::shared_ptr<AnimationClip> Read(const char* text, std::string* error = nullptr) {
  const auto json = Json::Parse(text);
  EXPECT_TRUE(json.has_value()) << text;
  return json ? AnimationClip::FromJson(*json, error) : nullptr;
}

TEST(AnimationClipJson, ReadsTracksAndEvents) {
  const auto clip = Read(R"({
    "name": "die", "duration": 0.5, "loop": false,
    "tracks": [
      {"target": "Body", "property": "scale", "keys": [[0, 1], [0.5, 2, 3]]},
      {"property": "color", "interpolation": "step", "keys": [[0, "#FF000080"], [0.5, 0, 1, 0]]},
      {"target": "Spikes", "property": "active", "keys": [[0, true], [0.25, 0]]}],
    "events": [{"time": 0.5, "function": "HandleAnimationEvents", "int": 4},
               {"time": 0, "function": "Say", "string": "hello", "float": 1.5}]})");
  // An ASSERT, because everything below dereferences the clip.
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), "die");
  ASSERT_EQ(clip->Tracks().size(), 3u);
  EXPECT_EQ(clip->Tracks()[0].Target(), "Body");
  // The key [0, 1] scales x, y and z and leaves the fourth value 0, while [0.5, 2, 3] gives x and
  // y and z stays 1.
  EXPECT_EQ(clip->Tracks()[0].Sample(0.0f), (std::array<float, 4>{1, 1, 1, 0}));
  EXPECT_EQ(clip->Tracks()[0].Sample(0.5f), (std::array<float, 4>{2, 3, 1, 0}));
  // With step interpolation the first key still holds at 0.1, so the alpha is the 80 in
  // "#FF000080", 128 of 255. The second key lists only three numbers and gets an alpha of 1.
  EXPECT_NEAR(clip->Tracks()[1].Sample(0.1f)[3], 128.0f / 255.0f, 1e-6f);
  EXPECT_EQ(clip->Tracks()[1].Sample(0.5f), (std::array<float, 4>{0, 1, 0, 1}));
  EXPECT_EQ(clip->Tracks()[2].Sample(0.0f)[0], 1.0f);
  ASSERT_EQ(clip->Events().size(), 2u);
  // The events stand in the text with the later one first; the clip holds them by time, so "Say"
  // at 0 leads.
  EXPECT_EQ(clip->Events()[0].stringParameter, "hello");
  EXPECT_EQ(clip->Events()[0].floatParameter, 1.5f);
  EXPECT_EQ(clip->Events()[1].function, "HandleAnimationEvents");
  EXPECT_EQ(clip->Events()[1].intParameter, 4);
}

TEST(AnimationClipJson, ErrorsSayWhereAndWhat) {
  struct Case {
    const char* text;
    const char* mentions;
  };
  // Each text breaks one rule, and `mentions` is the part of the message that has to point to it:
  // the field, and for tracks, keys and events also the index. Among them, "loop" must be a real
  // bool although an active key may be 0, a scale key takes at most three numbers after its time,
  // and "int" refuses 1.5.
  const Case cases[] = {
      {R"({"name": "a"})", "\"duration\""},
      {R"({"duration": -1})", "\"duration\""},
      {R"({"duration": 1, "loop": 1})", "\"loop\""},
      {R"({"duration": 1, "tracks": [{"property": "wobble", "keys": [[0, 1]]}]})", "tracks[0]: \"property\""},
      {R"({"duration": 1, "tracks": [{"property": "scale", "keys": []}]})", "\"keys\""},
      {R"({"duration": 1, "tracks": [{"property": "scale", "keys": [[0, 1], [1, 1, 2, 3, 4]]}]})",
       "tracks[0] keys[1]"},
      {R"({"duration": 1, "tracks": [{"property": "color", "keys": [[0, "#12345"]]}]})", "keys[0]"},
      {R"({"duration": 1, "tracks": [{"property": "alpha", "interpolation": "cubic", "keys": [[0, 1]]}]})",
       "\"interpolation\""},
      {R"({"duration": 1, "events": [{"time": 0.5}]})", "events[0]: \"function\""},
      {R"({"duration": 1, "events": [{"time": 0.5, "function": "f", "int": 1.5}]})", "\"int\""},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Read(c.text, &error)) << c.text;
    // Looks for a fragment only, so the rest of a message can be reworded without breaking the
    // test.
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << " gave: " << error;
  }
}

}  // namespace
}  // namespace engine
