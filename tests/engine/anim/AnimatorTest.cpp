// Tests of the animator on live objects: events across frames, the game's handlers, parameters,
// transitions, time modes and the tracks it writes.
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FakeTint.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

using List = std::vector<std::string>;

// Records the events of the animator on its object, as "function" or "function:int".
class EventSpy : public Component {
 public:
  // The list is borrowed, so it has to live longer than the component.
  explicit EventSpy(List* log) : log_(log) {}
  // The animator is looked up once, and without one the spy stays silent. Make adds the animator
  // before the spy so that there is one to find.
  void Awake() override {
    if (Animator* animator = GetComponent<Animator>())
      animator->OnAnimationEvent.Add(this, &EventSpy::OnEvent);
  }
  // Logs first and calls the hook second, so an event is on record even when the hook destroys the
  // object. An integer of 0 is left out: "F" with 0 is logged as "F", and with 2 as "F:2".
  void OnEvent(const AnimationEvent& e) {
    log_->push_back(e.intParameter ? e.function + ":" + std::to_string(e.intParameter) : e.function);
    if (onEvent) onEvent(e);
  }
  // Optional hook that lets a test act from inside the animator's event call. It is tested before
  // use because calling an empty std::function throws.
  std::function<void(const AnimationEvent&)> onEvent;

 private:
  List* log_;
};

// Gives each test its own runtime and a shared event log. Tests build a controller, pass it to
// Make, step time with runtime.Frame and then compare the log or the animator's state.
class AnimatorTest : public ::testing::Test {
 protected:
  // Raises the cap on the time one frame may pass, so that steps such as Frame(3.0) reach the
  // animators whole.
  AnimatorTest() { runtime.GetTime().SetMaximumDeltaTime(10.0f); }

  // An object playing `controller`, with an EventSpy behind the animator.
  Animator* Make(std::shared_ptr<const AnimatorController> controller, const char* name = "thing") {
    // Each call overwrites object and spy, so after two calls they refer to the newest object
    // only. Tests with several animators keep the returned pointers, which belong to the objects.
    object = runtime.CreateObject(name);
    Animator* animator = object->AddComponent<Animator>(std::move(controller));
    spy = object->AddComponent<EventSpy>(&log);
    return animator;
  }

  // The single state is also the default one, so the clip starts playing without any parameter or
  // transition.
  static std::shared_ptr<AnimatorController> OneState(std::shared_ptr<AnimationClip> clip) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Only", std::move(clip));
    return controller;
  }

  // Members are destroyed in reverse order of declaration. Moved below the runtime, the log would
  // be gone while components that point to it still exist.
  List log;  // outlives the runtime
  Runtime runtime;
  GameObject* object = nullptr;
  EventSpy* spy = nullptr;
};

TEST_F(AnimatorTest, EventsFireOnceEachAndInOrderAcrossLongFrames) {
  auto clip = std::make_shared<AnimationClip>("a", 1.0f, false);
  // Added out of time order on purpose: the expected log follows the event times, not the order of
  // these calls.
  clip->AddEvent(0.6f, "three").AddEvent(0.2f, "one").AddEvent(0.4f, "two");
  Make(OneState(clip));

  runtime.Frame(0.1);
  EXPECT_EQ(log, List{});
  runtime.Frame(0.7);  // one frame over all three
  EXPECT_EQ(log, (List{"one", "two", "three"}));
  // These two steps go from 0.8 to 1.3 and then to 4.3, well past the clip's end, and must add
  // nothing.
  runtime.Frame(0.5);
  runtime.Frame(3.0);
  EXPECT_EQ(log, (List{"one", "two", "three"})) << "a clip that does not loop fires each event once";
}

TEST_F(AnimatorTest, LoopingClipFiresEachPassEvenWithinOneFrame) {
  auto clip = std::make_shared<AnimationClip>("idle", 1.0f, true);
  clip->AddEvent(0.75f, "b").AddEvent(0.25f, "a");
  Make(OneState(clip));
  runtime.Frame(0.1);
  // The step crosses 0.25, 0.75, 1.25, 1.75 and 2.25, so two whole passes and the start of a third
  // give five events, each pass in time order.
  runtime.Frame(2.3);  // 0.1 -> 2.4
  EXPECT_EQ(log, (List{"a", "b", "a", "b", "a"}));
  // The step ends right on the third "b" at 2.75. An event at the very end of a step belongs to
  // that step, so the count rises from five to six.
  runtime.Frame(0.35);  // 2.4 -> 2.75
  EXPECT_EQ(log.size(), 6u);
}

// The hero's shape: an animation child whose manager turns events into its animation states and
// sets the next trigger, as the game does.
class HeroAnimationSpy : public Component {
 public:
  // The values must match the "int" fields of the events in kHeroController, because
  // OnAnimationEvent casts the integer straight to this type. No clip there sends 3; the test
  // passes DIE_CONFIRMED in by hand.
  enum HERO_ANIMATION_STATE {
    HERO_SPAWN_OVER = 0,
    DIE_ANIMATION_STARTED = 1,
    SPAWN_STARTED = 2,
    DIE_CONFIRMED = 3,
    BURST_COMPLETED = 4
  };
  explicit HeroAnimationSpy(std::vector<int>* seen) : seen_(seen) {}
  // Uses the animator without a null check, so the object must already carry one when this
  // component wakes.
  void Awake() override {
    animator_ = GetComponent<Animator>();
    animator_->OnAnimationEvent.Add(this, &HeroAnimationSpy::OnAnimationEvent);
  }
  // Acts on one function name and ignores events with any other.
  void OnAnimationEvent(const AnimationEvent& e) {
    if (e.function == "HandleAnimationEvents")
      HandleAnimationEvents(static_cast<HERO_ANIMATION_STATE>(e.intParameter));
  }
  // Records the state, then answers three of the five with the trigger that moves the controller
  // on: 0 sets "idle", 3 sets "dieconfirmed" and 4 sets "burstcompleted". The two "started" states
  // are only recorded. For clip events this runs inside the animator's own event call, so
  // SetTrigger must work there.
  void HandleAnimationEvents(HERO_ANIMATION_STATE state) {
    seen_->push_back(state);
    if (state == HERO_SPAWN_OVER) animator_->SetTrigger("idle");
    if (state == DIE_CONFIRMED) animator_->SetTrigger("dieconfirmed");
    if (state == BURST_COMPLETED) animator_->SetTrigger("burstcompleted");
  }

 private:
  std::vector<int>* seen_;
  Animator* animator_ = nullptr;
};

// No transition here has an exit time, so the end of a clip never changes the state by itself. The
// spawn and burst clips carry an event at their last moment instead; the handler answers it with a
// trigger, and that trigger takes the next transition. Spawn and Die can be entered from whichever
// state is current, while Idle, Burst and Gone each have one state that leads to them.
constexpr const char* kHeroController = R"({
  "parameters": [{"name": "spawn", "type": "trigger"}, {"name": "idle", "type": "trigger"},
                 {"name": "die", "type": "trigger"}, {"name": "dieconfirmed", "type": "trigger"},
                 {"name": "burstcompleted", "type": "trigger"}, {"name": "magnetpowerup", "type": "bool"}],
  "clips": [
    {"name": "spawn", "duration": 0.4, "tracks": [{"target": "Body", "property": "scale", "keys": [[0, 0], [0.4, 1]]}],
     "events": [{"time": 0, "function": "HandleAnimationEvents", "int": 2},
                {"time": 0.4, "function": "HandleAnimationEvents", "int": 0}]},
    {"name": "idle", "duration": 1, "loop": true},
    {"name": "die", "duration": 0.5, "tracks": [{"target": "Body", "property": "scale", "keys": [[0, 1], [0.5, 1.5]]}],
     "events": [{"time": 0, "function": "HandleAnimationEvents", "int": 1}]},
    {"name": "burst", "duration": 0.3, "events": [{"time": 0.3, "function": "HandleAnimationEvents", "int": 4}]}],
  "states": [{"name": "Hidden"}, {"name": "Spawn", "clip": "spawn"}, {"name": "Idle", "clip": "idle"},
             {"name": "Die", "clip": "die"}, {"name": "Burst", "clip": "burst"}, {"name": "Gone"}],
  "transitions": [
    {"from": "*", "to": "Spawn", "conditions": [{"trigger": "spawn"}]},
    {"from": "Spawn", "to": "Idle", "conditions": [{"trigger": "idle"}]},
    {"from": "*", "to": "Die", "conditions": [{"trigger": "die"}]},
    {"from": "Die", "to": "Burst", "conditions": [{"trigger": "dieconfirmed"}]},
    {"from": "Burst", "to": "Gone", "conditions": [{"trigger": "burstcompleted"}]}]})";

TEST_F(AnimatorTest, HeroDieClipEventsReachTheGameHandler) {
  std::string error;
  // The parse result is dereferenced unchecked, so the literal above has to stay valid JSON.
  const auto controller = AnimatorController::FromJson(*Json::Parse(kHeroController), &error);
  ASSERT_TRUE(controller) << error;

  std::vector<int> seen;
  GameObject* hero = runtime.CreateObject("Hero");
  GameObject* visual = runtime.CreateObject("Visual", hero);
  // The tracks name their target "Body", which is looked up below the animator's object. The body
  // therefore hangs under the visual and not directly under the hero.
  GameObject* body = runtime.CreateObject("Body", visual);
  Animator* animator = visual->AddComponent<Animator>(controller);
  visual->AddComponent<HeroAnimationSpy>(&seen);
  animator->SetTrigger("spawn");  // as the hero does whenever it becomes active

  using S = HeroAnimationSpy;
  runtime.Frame(0.2);
  EXPECT_EQ(animator->CurrentStateName(), "Spawn");
  // Halfway through the 0.4 s spawn clip, the scale running from 0 to 1 is at 0.5. The whole 0.2 s
  // went into Spawn, so the trigger was taken before time was spent.
  EXPECT_NEAR(body->GetTransform().LocalScale().x, 0.5f, 1e-4f);
  runtime.Frame(0.3);  // passes the end of the spawn clip; its handler asks for idle
  // The clip's last event sets "idle" while the previous frame is being processed. This extra
  // frame gives the transition time to happen, so the check does not depend on it being taken in
  // the same frame.
  runtime.Frame(0.1);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  EXPECT_EQ(seen, (std::vector<int>{S::SPAWN_STARTED, S::HERO_SPAWN_OVER}));

  animator->SetTrigger("die");
  runtime.Frame(0.25);
  EXPECT_EQ(animator->CurrentStateName(), "Die");
  EXPECT_EQ(seen.back(), S::DIE_ANIMATION_STARTED);
  // 0.25 s into a 0.5 s clip that scales from 1 to 1.5 gives 1.25.
  EXPECT_NEAR(body->GetTransform().LocalScale().x, 1.25f, 1e-4f);

  // The play manager confirms the game over; the burst ends and asks to be gone.
  visual->GetComponent<HeroAnimationSpy>()->HandleAnimationEvents(S::DIE_CONFIRMED);
  runtime.Frame(0.1);
  EXPECT_EQ(animator->CurrentStateName(), "Burst");
  // Burst is 0.1 s in, so this step passes its event at 0.3 s. The handler sets "burstcompleted",
  // and the short frame after it leaves room for the move to Gone.
  runtime.Frame(0.5);
  runtime.Frame(0.1);
  EXPECT_EQ(animator->CurrentStateName(), "Gone");
  // The full list shows that no event was repeated or lost over the whole run, including the one
  // passed in by hand.
  EXPECT_EQ(seen, (std::vector<int>{S::SPAWN_STARTED, S::HERO_SPAWN_OVER, S::DIE_ANIMATION_STARTED,
                                    S::DIE_CONFIRMED, S::BURST_COMPLETED}));
}

TEST_F(AnimatorTest, MissingParametersAreHarmlessAndSilent) {
  auto controller = std::make_shared<AnimatorController>();
  controller->AddTrigger("open").AddBool("flag").AddState("A").AddState("B");
  controller->AddTriggerTransition("A", "B", "open");
  Animator* animator = Make(controller);
  // Sits on the same object as the first animator and shows that every call in the loop copes with
  // having no controller.
  Animator* bare = object->AddComponent<Animator>();  // no controller at all

  // Starts after the setup, so it counts only what the parameter calls and the two frames log.
  ScopedLogCapture capture;
  for (Animator* a : {animator, bare}) {
    a->SetTrigger("nope");
    a->ResetTrigger("nope");
    a->SetBool("nope", true);
    EXPECT_FALSE(a->GetBool("nope"));
    EXPECT_FALSE(a->IsTriggerSet("nope"));
    EXPECT_FALSE(a->HasParameter("nope"));
  }
  // If this set the trigger, the A to B transition would be taken in the frames below. The state
  // still being "A" afterwards is what shows that the kinds are kept apart.
  animator->SetBool("open", true);  // a trigger is not a bool
  animator->SetTrigger("flag");     // nor a bool a trigger
  runtime.Frame(0.1);
  runtime.Frame(0.1);
  EXPECT_EQ(animator->CurrentStateName(), "A");
  EXPECT_EQ(bare->CurrentStateName(), "");
  EXPECT_EQ(capture.Warnings(), 0);
  EXPECT_TRUE(animator->HasParameter("open"));
  EXPECT_TRUE(animator->HasParameter("flag"));
  EXPECT_FALSE(animator->HasParameter("Open")) << "names are case-sensitive";
}

TEST_F(AnimatorTest, TransitionsOnTriggerBoolAndExitTime) {
  auto clipA = std::make_shared<AnimationClip>("a", 1.0f, false);
  auto controller = std::make_shared<AnimatorController>();
  controller->AddTrigger("go")
      .AddBool("flag")
      .AddState("A", clipA)
      .AddState("ByTrigger")
      .AddState("ByBool")
      .AddState("ByExit");
  // All three transitions leave A, each by a different kind of condition, so the state reached
  // tells which one was taken.
  controller->AddTriggerTransition("A", "ByTrigger", "go");
  controller->AddBoolTransition("A", "ByBool", "flag", true);
  controller->AddExitTransition("A", "ByExit", 1.0f);

  // One way of leaving A, or of staying in it: act runs on a fresh animator, then a single step of
  // frame seconds follows, and expected names the state after it.
  struct Case {
    const char* name;
    std::function<void(Animator&)> act;
    double frame;
    const char* expected;
  };
  // The last two cases differ only in the step. On the 1 s clip, 0.9 s stays below the exit time
  // of 1, while 1.2 s passes it.
  const Case cases[] = {
      {"trigger", [](Animator& a) { a.SetTrigger("go"); }, 0.1, "ByTrigger"},
      {"bool", [](Animator& a) { a.SetBool("flag", true); }, 0.1, "ByBool"},
      {"bool false stays", [](Animator& a) { a.SetBool("flag", false); }, 0.1, "A"},
      {"exit time not reached", [](Animator&) {}, 0.9, "A"},
      {"exit time reached", [](Animator&) {}, 1.2, "ByExit"},
  };
  for (const Case& c : cases) {
    Animator* animator = Make(controller, c.name);
    // A first frame in which no time passes, so that the step in the case alone counts towards the
    // exit time.
    runtime.Frame(0.0);
    c.act(*animator);
    runtime.Frame(c.frame);
    EXPECT_EQ(animator->CurrentStateName(), c.expected) << c.name;
    // Takes this case's object away, so that later cases do not step its animator along with their
    // own.
    runtime.Destroy(object);
    runtime.Frame(0.0);
  }
}

TEST_F(AnimatorTest, TriggersStayUntilATransitionConsumesThem) {
  auto controller = std::make_shared<AnimatorController>();
  controller->AddTrigger("go").AddTrigger("later").AddState("A").AddState("B").AddState("C");
  controller->AddTriggerTransition("A", "B", "go");
  controller->AddTriggerTransition("B", "C", "later");
  Animator* animator = Make(controller);

  animator->SetTrigger("later");  // nothing in A uses it
  // Two frames without a matching transition must neither use up the trigger nor clear it.
  runtime.Frame(0.5);
  runtime.Frame(0.5);
  EXPECT_EQ(animator->CurrentStateName(), "A");
  EXPECT_TRUE(animator->IsTriggerSet("later"));

  animator->SetTrigger("go");
  runtime.Frame(0.1);
  // "later" has been set all along and B has a transition for it, yet this frame stops in B. One
  // trigger transition is taken here per frame, unlike exit times, which a long frame may chain.
  EXPECT_EQ(animator->CurrentStateName(), "B");
  EXPECT_FALSE(animator->IsTriggerSet("go"));
  // The trigger set back in A is still waiting, so it moves B on to C and is cleared only now.
  runtime.Frame(0.1);
  EXPECT_EQ(animator->CurrentStateName(), "C");
  EXPECT_FALSE(animator->IsTriggerSet("later"));
}

TEST_F(AnimatorTest, ALongFrameCarriesOnThroughExitTimesIntoTheNextStates) {
  auto a = std::make_shared<AnimationClip>("a", 1.0f);
  a->AddEvent(0.9f, "a-end");
  auto b = std::make_shared<AnimationClip>("b", 0.5f);
  // One event at the very start and one at the very end. Both must fire although B is entered and
  // left within a single frame.
  b->AddEvent(0.0f, "b-start").AddEvent(0.5f, "b-end");
  auto c = std::make_shared<AnimationClip>("c", 2.0f);
  c->AddEvent(0.0f, "c-start").AddEvent(0.5f, "c-late");
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("A", a).AddState("B", b).AddState("C", c);
  // With no time given, the exit comes at the end of the clip: after 1 s for A and 0.5 s for B.
  controller->AddExitTransition("A", "B").AddExitTransition("B", "C");
  Animator* animator = Make(controller);

  runtime.Frame(1.75);  // 1 s of A, 0.5 s of B, 0.25 s of C
  EXPECT_EQ(animator->CurrentStateName(), "C");
  // What is left of the frame is spent in C: 1.75 - 1 - 0.5 = 0.25 s, and 0.25 of a 2 s clip is
  // 0.125.
  EXPECT_NEAR(animator->NormalizedTime(), 0.125f, 1e-5f);
  // "c-late" sits at 0.5 s and C has only reached 0.25 s, so it must be missing here.
  EXPECT_EQ(log, (List{"a-end", "b-start", "b-end", "c-start"}));
}

TEST_F(AnimatorTest, NormalizedTimeCountsLoopsAndGrowsPastTheEnd) {
  auto loop = std::make_shared<AnimationClip>("loop", 2.0f, true);
  auto once = std::make_shared<AnimationClip>("once", 1.0f, false);
  once->AddTrack(
      AnimationTrack("", AnimatedProperty::POSITION).Key(0.0f, Vec3{0, 0, 0}).Key(1.0f, Vec3{4, 0, 0}));
  Animator* looping = Make(OneState(loop), "looping");
  Animator* held = Make(OneState(once), "held");
  // 3 s is one and a half passes of the 2 s loop, giving 1.5, and three lengths of the 1 s clip,
  // giving 3. Neither value is wrapped or cut at 1.
  runtime.Frame(3.0);
  EXPECT_NEAR(looping->NormalizedTime(), 1.5f, 1e-5f);
  EXPECT_TRUE(looping->CurrentStateInfo().loop);
  EXPECT_NEAR(held->CurrentStateInfo().normalizedTime, 3.0f, 1e-5f);
  EXPECT_FLOAT_EQ(held->CurrentStateInfo().length, 1.0f);
  EXPECT_EQ(held->GetGameObject().GetTransform().LocalPosition(), (Vec3{4, 0, 0})) << "the last pose is held";
}

// A screen's open/close protocol, run while the game is paused: the close ends in the resting
// state, just entered (normalized time below 1), which is what the menu stack waits for.
TEST_F(AnimatorTest, UnscaledAnimatorRunsWhileTheScaledOneIsFrozen) {
  auto opening = std::make_shared<AnimationClip>("opening", 0.3f);
  auto closing = std::make_shared<AnimationClip>("closing", 0.3f);
  auto controller = std::make_shared<AnimatorController>();
  // The trigger shares its name with a state and no transition uses it. The two kinds of name must
  // not clash, and the last check finds it as a parameter.
  controller->AddBool("open").AddTrigger("IdleAndHiddenState");
  controller->AddState("IdleAndHiddenState")
      .AddState("Opening", opening)
      .AddState("Open")
      .AddState("Closing", closing);
  // The four transitions form a ring. The bool starts the opening and the closing, and the exit
  // times finish them, so flipping "open" is all a caller has to do.
  controller->AddBoolTransition("IdleAndHiddenState", "Opening", "open", true);
  controller->AddExitTransition("Opening", "Open");
  controller->AddBoolTransition("Open", "Closing", "open", false);
  controller->AddExitTransition("Closing", "IdleAndHiddenState");

  Animator* frozen = Make(controller, "frozen");
  // Both animators play one controller, which Make takes as const, so the current state and the
  // parameter values have to be kept in each animator.
  Animator* menu = Make(controller, "menu");
  menu->SetTimeMode(AnimationTimeMode::UNSCALED);
  // Scaled time now stands still, and only the animator set to UNSCALED still sees time pass.
  runtime.GetTime().SetTimeScale(0.0f);

  frozen->SetBool("open", true);
  menu->SetBool("open", true);
  runtime.Frame(0.2);
  // Together the two steps make 0.4 s, past the 0.3 s opening clip.
  runtime.Frame(0.2);
  EXPECT_EQ(menu->CurrentStateName(), "Open");
  EXPECT_EQ(frozen->CurrentStateName(), "Opening") << "the transition is instant, the clip is frozen";
  EXPECT_FLOAT_EQ(frozen->NormalizedTime(), 0.0f);

  menu->SetBool("open", false);
  // 0.2 s is still inside the 0.3 s closing clip; the next step passes its end with about 0.1 s
  // left over.
  runtime.Frame(0.2);
  EXPECT_EQ(menu->CurrentStateName(), "Closing");
  runtime.Frame(0.2);
  EXPECT_EQ(menu->CurrentStateName(), "IdleAndHiddenState");
  EXPECT_LT(menu->NormalizedTime(), 1.0f);
  EXPECT_TRUE(menu->HasParameter("IdleAndHiddenState"));
}

TEST_F(AnimatorTest, TracksPlayAroundTheRestPoseOfTheObjectAndItsChildren) {
  auto clip = std::make_shared<AnimationClip>("pop", 1.0f);
  clip->AddTrack(
      AnimationTrack("", AnimatedProperty::POSITION).Key(0.0f, Vec3{0, 0, 0}).Key(1.0f, Vec3{0, 2, 0}));
  // Scale keys are factors on the rest scale, while the position keys above are offsets from the
  // rest position. Rotation keys are in degrees.
  clip->AddTrack(AnimationTrack("", AnimatedProperty::SCALE).Key(0.0f, 1.0f).Key(1.0f, 0.5f));
  clip->AddTrack(AnimationTrack("", AnimatedProperty::ROTATION).Key(0.0f, 0.0f).Key(1.0f, 90.0f));
  clip->AddTrack(AnimationTrack("Body", AnimatedProperty::ALPHA).Key(0.0f, 1.0f).Key(1.0f, 0.0f));
  clip->AddTrack(AnimationTrack("Body/Flag", AnimatedProperty::ACTIVE).Key(0.0f, 1.0f).Key(0.5f, 0.0f));

  GameObject* root = runtime.CreateObject("root");
  // The rest pose is set before the animator is added, so the animation plays around x = 5 and
  // scale 2 and not around the defaults.
  root->GetTransform().SetLocalPosition({5, 0, 0});
  root->GetTransform().SetLocalScale({2, 2, 2});
  GameObject* body = runtime.CreateObject("Body", root);
  FakeTint* tint = body->AddComponent<FakeTint>(Color(1, 0, 0, 1));
  GameObject* flag = runtime.CreateObject("Flag", body);
  root->AddComponent<Animator>(OneState(clip));

  // Halfway through: y is 0 + 1, the scale is 2 * 0.75 = 1.5, the turn is 45 degrees and alpha is
  // 0.5. The ACTIVE key at 0.5 s is reached exactly and already switches the flag off.
  runtime.Frame(0.5);
  const Transform& t = root->GetTransform();
  EXPECT_NEAR(t.LocalPosition().y, 1.0f, 1e-5f);
  EXPECT_NEAR(t.LocalPosition().x, 5.0f, 1e-5f);
  EXPECT_NEAR(t.LocalScale().x, 1.5f, 1e-5f);
  EXPECT_NEAR(t.LocalRotation().ZAngle(), 45.0f, 1e-3f);
  EXPECT_NEAR(tint->GetTint().a, 0.5f, 1e-5f);
  EXPECT_EQ(tint->GetTint().r, 1.0f) << "alpha leaves the colour";
  EXPECT_FALSE(flag->ActiveSelf());

  // A script moves the object: the animation carries on around the new place.
  root->GetTransform().Translate({10, 0, 0});
  runtime.Frame(0.25);
  // 5 + 10. The object is turned 45 degrees when it is moved, yet the whole 10 lands on x. Had the
  // animator written positions from the old rest pose, x would be back at 5.
  EXPECT_NEAR(t.LocalPosition().x, 15.0f, 1e-4f);
  EXPECT_NEAR(t.LocalPosition().y, 1.5f, 1e-4f);
  // At 0.75 s the factor is 1 - 0.5 * 0.75 = 0.625, still applied to the rest scale of 2 and not
  // to the scale written in the last frame.
  EXPECT_NEAR(t.LocalScale().x, 2.0f * 0.625f, 1e-4f);
}

TEST_F(AnimatorTest, AMissingTargetWarnsOnceAndALostOneNotAtAll) {
  auto clip = std::make_shared<AnimationClip>("c", 1.0f, true);
  // This target is missing from the start, while "Body" below exists at first and is destroyed
  // later. Only the first kind is worth a warning.
  clip->AddTrack(AnimationTrack("Nowhere", AnimatedProperty::ALPHA).Key(0.0f, 0.0f));
  clip->AddTrack(AnimationTrack("Body", AnimatedProperty::SCALE).Key(0.0f, 2.0f));
  clip->AddTrack(AnimationTrack("", AnimatedProperty::SCALE).Key(0.0f, 3.0f));
  ScopedLogCapture capture;
  object = runtime.CreateObject("diamond");
  GameObject* body = runtime.CreateObject("Body", object);
  object->AddComponent<Animator>(OneState(clip));
  runtime.Frame(0.1);
  EXPECT_EQ(body->GetTransform().LocalScale(), (Vec3{2, 2, 2}));
  runtime.Destroy(body);  // as a diamond's body goes while its root plays on
  // The clip goes on writing its tracks in each of these frames, so a warning per frame or for the
  // lost body would push the count above one.
  for (int i = 0; i < 5; ++i) runtime.Frame(0.1);
  EXPECT_EQ(capture.Warnings(), 1);
  EXPECT_EQ(object->GetTransform().LocalScale(), (Vec3{3, 3, 3}));
}

TEST_F(AnimatorTest, AHandlerThatDestroysTheObjectEndsTheFrameCleanly) {
  auto clip = std::make_shared<AnimationClip>("c", 1.0f);
  clip->AddEvent(0.1f, "first").AddEvent(0.2f, "second");
  Make(OneState(clip));
  // The object goes away while its animator is still handing out events. "second" lies in the same
  // 0.5 s step, so the animator has to notice this between two events.
  spy->onEvent = [this](const AnimationEvent&) { runtime.Destroy(object); };
  runtime.Frame(0.5);
  EXPECT_EQ(log, List{"first"});
  runtime.Frame(0.5);
  EXPECT_EQ(log, List{"first"});
}

TEST_F(AnimatorTest, AHandlerThatSwapsTheControllerStopsTheOldClip) {
  auto clip = std::make_shared<AnimationClip>("c", 1.0f);
  clip->AddEvent(0.1f, "first").AddEvent(0.2f, "second");
  auto other = std::make_shared<AnimationClip>("o", 1.0f);
  other->AddEvent(0.0f, "other");
  Animator* animator = Make(OneState(clip));
  auto replacement = OneState(other);
  // Swaps the controller from inside the event call, in the same step that would have reached
  // "second". The test on the name keeps the event of the new clip from swapping again.
  spy->onEvent = [&](const AnimationEvent& e) {
    if (e.function == "first") animator->SetController(replacement);
  };
  runtime.Frame(0.5);
  // Allows "other", at time 0 of the new clip, to fire in either frame; the log only demands that
  // it fires once and that "second" does not.
  runtime.Frame(0.1);
  EXPECT_EQ(log, (List{"first", "other"}));
}

TEST_F(AnimatorTest, PlayJumpsToAStateAndResetRestoresTheDefaults) {
  auto controller = std::make_shared<AnimatorController>();
  // The default is true so that a reset can be told apart from a bool that merely falls back to
  // false. No transition uses "go", so only the reset can clear it.
  controller->AddBool("flag", true)
      .AddTrigger("go")
      .AddState("A")
      .AddState("B", std::make_shared<AnimationClip>("b", 2.0f));
  Animator* animator = Make(controller);
  animator->SetBool("flag", false);
  animator->SetTrigger("go");
  // Takes effect at once, before a frame has run. The second argument is a normalized time: 0.5 of
  // the 2 s clip is 1 s in.
  animator->Play("B", 0.5f);
  EXPECT_EQ(animator->CurrentStateName(), "B");
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);
  {
    ScopedLogCapture capture;
    // An unknown state name logs one warning and leaves the current state alone.
    animator->Play("Nope");
    EXPECT_EQ(capture.Warnings(), 1);
    EXPECT_EQ(animator->CurrentStateName(), "B");
  }
  animator->ResetToDefault();
  EXPECT_EQ(animator->CurrentStateName(), "A");
  EXPECT_TRUE(animator->GetBool("flag"));
  EXPECT_FALSE(animator->IsTriggerSet("go"));
}

}  // namespace
}  // namespace engine
