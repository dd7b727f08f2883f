// Tests of the story's pieces: its states and words, the finger's drawing, the zoom, the knob puppets and the whole built story.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/BezierSpline.h"
#include "engine/anim/NamedPath.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/render/Camera.h"
#include "engine/render/PolylineRenderer.h"
#include "engine/runtime/GameObject.h"
#include "game/art/ArtLibrary.h"
#include "game/core/GameTuning.h"
#include "game/intro/CameraSimulationManagerScript.h"
#include "game/intro/CurrentCameraPercentScript.h"
#include "game/intro/IntroCutSceneManagerScript.h"
#include "game/intro/CutSceneManagerScript.h"
#include "game/intro/HeroAnimationBridgeScript.h"
#include "game/intro/IntroCutScene.h"
#include "game/intro/KnobPercent.h"
#include "game/intro/LineAnimationBridgeScript.h"
#include "game/intro/LineDrawSimulationManagerScript.h"
#include "game/tutorial/InputManagerScriptSimulation.h"
#include "game/tutorial/LineManagerScriptSimulation.h"
#include "game/tutorial/LineScriptSimulation.h"
#include "game/tutorial/SimulationTemplates.h"
#include "tests/game/tutorial/SimulationFixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;
using STATE = CutSceneManagerScript::STATE;

// The order is the story's own, and tests rely on it: the journey at index j - 1 is the one whose
// words must go when journey j begins. A journey added to the story has to be placed here in its
// turn, together with its event name in the parallel list of the word test.
constexpr STATE kJourneys[] = {STATE::STRAIGHT_LINE_JOURNEY, STATE::DOWN_JOURNEY, STATE::UP_JOURNEY,
                               STATE::PEAK_AND_VALLEY_JOURNEY, STATE::DARING_JOURNEY};

// Counts by each object's own active flag, so a word counts as shown whatever the state of its
// parents. The pointers are followed unchecked: a list with a null entry must not be passed in.
int ShownCount(const std::vector<GameObject*>& words) {
  return static_cast<int>(std::count_if(words.begin(), words.end(), [](GameObject* w) { return w->ActiveSelf(); }));
}

// Pins the arithmetic from marker positions to a percentage, and from there to an index into the
// sampled points. For markers 2 and 6 with the knob at 3, the answer is 3 / (6 - 2) = 75, whereas
// the distance from the start would give 25. The puppets inherit this reading, so markers are best
// kept either side of zero when a plain left-to-right share is wanted.
TEST(KnobPercent, ReadsEachSignCaseOfTheMarkersAndPicksAnIndex) {
  struct Case {
    float start, end, knob, percent;
  };
  const Case cases[] = {
      {-2, 2, 0, 50},   // straddling zero, read from the left end
      {0, 4, 2, 50},    // both at or right of zero
      {2, 6, 3, 75},    // the knob's own x over the span, not its distance from the start
      {2, -2, 0, 50},   // end left of zero, start right of it
      {-6, -2, -4, 50}, // both left of zero
      {-2, 2, -2, 0},
      {-2, 2, 2, 100},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(KnobPercent(c.start, c.end, c.knob), c.percent) << c.start << ".." << c.end << " at " << c.knob;
  }
  // The index is the percentage of the count with the fraction cut off: 99.9 % of 10 is 9.99 and
  // gives 9, where rounding would give 10. At 100 % the result is one past the last valid index,
  // 9, so a caller has to compare it with the size before using it.
  EXPECT_EQ(KnobIndex(50.0f, 10), 5);
  EXPECT_EQ(KnobIndex(99.9f, 10), 9);
  EXPECT_EQ(KnobIndex(100.0f, 10), 10) << "past the last point: the puppet stays";
  EXPECT_EQ(KnobIndex(0.0f, 10), 0);
}

// Puts the cut scene manager and its timeline on one object, with an empty word object in each
// word field but no finger or line manager. The story therefore holds in YET_TO_START until a test
// calls GiveManagers() and runs a frame. The fixture adds no events to the clip, so tests send the
// journey and word events by hand.
class CutScene : public SimulationFixture {
 protected:
  void SetUp() override {
    SimulationFixture::SetUp();
    GameObject* root = runtime->CreateObject("Story");
    clip = std::make_shared<engine::AnimationClip>("story", 5.0f);
    timeline = root->AddComponent<engine::TimelinePlayer>(clip);
    manager = root->AddComponent<CutSceneManagerScript>();
    // Pointers to the fields let one loop fill them. The objects all bear the same name, so tests
    // reach them through JourneyWords() and not by a name lookup.
    engine::Ref<GameObject>* fields[] = {&manager->sjSome, &manager->sjPaths, &manager->sjAre, &manager->sjStraight,
                                         &manager->djSome, &manager->djAre, &manager->djDownhill,
                                         &manager->ujSome, &manager->ujAre, &manager->ujUphill,
                                         &manager->pavjWhile, &manager->pavjSome, &manager->pavjPaths, &manager->pavjAre,
                                         &manager->pavjPeaks, &manager->pavjAnd, &manager->pavjValleys,
                                         &manager->darejFew, &manager->darejAre, &manager->darejDaring};
    for (engine::Ref<GameObject>* field : fields) *field = runtime->CreateObject("Word");
    // Subscribed before the first frame, which is why the recorded list begins with YET_TO_START
    // and not with the first journey.
    manager->OnCutSceneChangeState.Add(this, [this](STATE s) { changes.push_back(s); });
  }
  // The simulated finger and a line manager listening to it.
  void GiveManagers() {
    // The finger is made first because the line manager's template takes it as an argument.
    // Setting both fields on the cut scene manager is what releases the story at its next frame.
    input = CreateSimulatedInputManager();
    lines = runtime->Instantiate(SimulatedLineManagerTemplate({}, input));
    manager->inputManagerScriptSimulation = input->GetComponent<InputManagerScriptSimulation>();
    manager->lineManagerScriptSimulation = lines->GetComponent<LineManagerScriptSimulation>();
  }

  std::shared_ptr<engine::AnimationClip> clip;
  engine::TimelinePlayer* timeline = nullptr;
  CutSceneManagerScript* manager = nullptr;
  // Both stay null until GiveManagers() has run, so a test that reads the finger from here must
  // call it first.
  GameObject* input = nullptr;
  GameObject* lines = nullptr;
  std::vector<STATE> changes;
};

// Covers both sides of the wait: frames without the managers change nothing, and one frame with
// them starts story and timeline together. The further frames at the end show that the start
// happens once, since a second one would add to the recorded changes.
TEST_F(CutScene, WaitsForItsManagersThenPlaysTheTimelineFromTheFirstJourney) {
  Frames(3);
  EXPECT_EQ(manager->GetState(), STATE::YET_TO_START);
  // This event hands back a value, so a handler must be attached before its answer can mean
  // anything.
  ASSERT_TRUE(manager->OnGetCutSceneState.HasHandlers());
  EXPECT_EQ(manager->OnGetCutSceneState.Raise(), STATE::YET_TO_START);
  EXPECT_FALSE(timeline->IsPlaying());
  for (STATE journey : kJourneys) EXPECT_EQ(ShownCount(manager->JourneyWords(journey)), 0);

  GiveManagers();
  Frames(1);
  EXPECT_EQ(manager->GetState(), STATE::STRAIGHT_LINE_JOURNEY);
  EXPECT_TRUE(timeline->IsPlaying()) << "nothing else starts the story";
  Frames(3);
  EXPECT_EQ(changes, (std::vector<STATE>{STATE::YET_TO_START, STATE::STRAIGHT_LINE_JOURNEY}));
}

TEST_F(CutScene, EachJourneyShowsItsWordsOneAtATimeAndTheNextHidesThem) {
  GiveManagers();
  Frames(1);
  // Parallel to kJourneys. The first entry is empty because the straight-line journey has already
  // begun by itself and is never sent as an event here.
  const char* names[] = {"", "DOWN_JOURNEY", "UP_JOURNEY", "PEAK_AND_VALLEY_JOURNEY", "DARING_JOURNEY"};
  for (std::size_t j = 0; j < std::size(kJourneys); ++j) {
    if (j > 0) {
      // Taken before the first send, so the three sends together may add exactly one entry: the
      // real change counts, the repeat and the unknown name do not.
      const std::size_t before = changes.size();
      manager->MainAnimationEvent(names[j]);
      ASSERT_EQ(manager->GetState(), kJourneys[j]);
      EXPECT_EQ(ShownCount(manager->JourneyWords(kJourneys[j - 1])), 0) << "the last journey's words go";
      manager->MainAnimationEvent(names[j]);
      manager->MainAnimationEvent("SOMETHING_ELSE");
      EXPECT_EQ(changes.size(), before + 1) << "the current journey again, or an unknown name, changes nothing";
    }
    const std::vector<GameObject*> words = manager->JourneyWords(kJourneys[j]);
    for (std::size_t i = 0; i < words.size(); ++i) {
      // Word events carry a number counted from 1, as text. In a three-word journey "2" must leave
      // the first two words shown and the third hidden, which also proves that earlier words stay.
      manager->TextAnimationEvent(std::to_string(i + 1));
      for (std::size_t k = 0; k < words.size(); ++k) {
        EXPECT_EQ(words[k]->ActiveSelf(), k <= i) << names[j] << " word " << k + 1 << " after " << i + 1;
      }
    }
    // The longest journey has seven words, so "8" is the first number beyond them all. Every word
    // is already visible at this point, so the check can only catch one being hidden by a bad
    // number; a word wrongly shown is the business of the next test.
    for (const char* other : {"0", "8", "x", "12", ""}) manager->TextAnimationEvent(other);
    EXPECT_EQ(ShownCount(words), static_cast<int>(words.size()));
  }
  // Words a journey does not have show nothing: "4" in the down journey.
  EXPECT_EQ(manager->JourneyWords(STATE::DOWN_JOURNEY).size(), 3u);

  // Ending the story hides the last journey's words at once. The step to CUTSCENE_PROPS_DESTROYED
  // then comes by itself within the following frames, with no event sent for it.
  manager->MainAnimationEvent("CUT_SCENE_OVER");
  EXPECT_EQ(ShownCount(manager->JourneyWords(STATE::DARING_JOURNEY)), 0);
  Frames(2);
  EXPECT_EQ(changes, (std::vector<STATE>{STATE::YET_TO_START, STATE::STRAIGHT_LINE_JOURNEY, STATE::DOWN_JOURNEY,
                                         STATE::UP_JOURNEY, STATE::PEAK_AND_VALLEY_JOURNEY, STATE::DARING_JOURNEY,
                                         STATE::CUT_SCENE_OVER, STATE::CUTSCENE_PROPS_DESTROYED}));
}

// Down has three words while the straight-line journey has four. Counting over every journey also
// catches a "4" that lights up another journey's fourth word.
TEST_F(CutScene, AWordNumberTheJourneyLacksShowsNothing) {
  GiveManagers();
  Frames(1);
  manager->MainAnimationEvent("DOWN_JOURNEY");
  manager->TextAnimationEvent("4");
  for (STATE journey : kJourneys) EXPECT_EQ(ShownCount(manager->JourneyWords(journey)), 0);
}

// Follows the finger from the sampled path to the finished line. The drawer is wired by hand, its
// touches are recorded with their times, and the line they produced is then compared with the
// samples.
TEST_F(CutScene, TheFingerDrawsOneLineAlongTheWholePathThatNeverCollapses) {
  GameObject* pathObject = runtime->CreateObject("Path");
  pathObject->AddComponent<engine::NamedPath>(LineDrawSimulationManagerScript::kPathName,
                                              std::vector<Vec3>{{0, 0, 0}, {10, 0, 0}});
  GiveManagers();
  auto* drawer = runtime->CreateObject("Drawer")->AddComponent<LineDrawSimulationManagerScript>();
  drawer->inputManagerScript = manager->inputManagerScriptSimulation;
  drawer->lineManagerManagerScript = manager->lineManagerScriptSimulation;
  drawer->cutSceneManager = manager;
  drawer->pointInterval = 0.1f;
  drawer->offset_y = -0.5f;
  drawer->drawIntervalCurve = engine::Curve::Constant(0.04f);
  drawer->subsequentCollapseTimeCurve = engine::Curve::Constant(7.0f);
  drawer->doNotCollapseLines = true;

  // One recorded touch: S for the start of the drag, D for a move, E for the end, with the game
  // time at which it came.
  struct Touch {
    char kind;
    Vec3 point;
    double at;
  };
  std::vector<Touch> touches;
  auto* finger = input->GetComponent<InputManagerScriptSimulation>();
  finger->OnSimulatedDragStart.Add(this, [&](Vec3 p) { touches.push_back({'S', p, runtime->GetTime().Now()}); });
  finger->OnSimulatedDrag.Add(this, [&](Vec3 p) { touches.push_back({'D', p, runtime->GetTime().Now()}); });
  finger->OnSimulatedDragEnd.Add(this, [&](Vec3 p) { touches.push_back({'E', p, runtime->GetTime().Now()}); });

  Frames(2);  // the first journey starts the finger
  ASSERT_EQ(drawer->touchPoints3D.size(), 10u) << "parameter 0, 0.1, ... below 1";
  EXPECT_EQ(drawer->touchPoints3D.front(), Vec3(0, -0.5f, 0));
  // The path runs from x = 0 to 10 and is sampled at 0, 0.1 and so on up to 0.9, so the last point
  // is at x = 9 and the path's own end is not among the samples. The y of -0.5 is offset_y added
  // to a flat path.
  EXPECT_EQ(drawer->touchPoints3D.back(), Vec3(9, -0.5f, 0));
  Frames(10);
  manager->MainAnimationEvent("DOWN_JOURNEY");  // later journeys resample, and draw nothing new
  Frames(60);

  ASSERT_EQ(touches.size(), 10u);
  EXPECT_EQ(touches[0].kind, 'S');
  EXPECT_EQ(touches[0].point, drawer->touchPoints3D[0]);
  // Checks the moves between the first and last touch, indices 1 to 8. Time is bounded from below
  // only, because the finger acts on frames and may be late by part of one; the small tolerance
  // absorbs rounding in the clock.
  for (std::size_t i = 1; i + 1 < touches.size(); ++i) {
    EXPECT_EQ(touches[i].kind, 'D');
    EXPECT_EQ(touches[i].point, drawer->touchPoints3D[i]);
    EXPECT_GE(touches[i].at - touches[i - 1].at, 0.04 - 1e-6);
  }
  EXPECT_EQ(touches.back().kind, 'E');
  EXPECT_EQ(touches.back().point, drawer->touchPoints3D.back());
  // Lifting the finger takes longer than a move: half a second on top of the interval, at least
  // 0.54 s after the last drag.
  EXPECT_GE(touches.back().at - touches[touches.size() - 2].at, 0.04 + 0.5 - 1e-6);

  GameObject* line = manager->lineManagerScriptSimulation->CurrentLine();
  ASSERT_NE(line, nullptr);
  auto* script = line->GetComponentInChildren<LineScriptSimulation>(true);
  ASSERT_NE(script, nullptr);
  // With doNotCollapseLines set, the line's waiting time is replaced by a fixed large count, so
  // the collapse curve alone does not decide when the line falls.
  EXPECT_FLOAT_EQ(script->maxTimeBeforeCollapsing, LineDrawSimulationManagerScript::kNeverCollapseTicks);
  EXPECT_FLOAT_EQ(script->subsequentCollapseTimeInterval, 7.0f) << "the collapse curve, written each step";
  EXPECT_EQ(script->TouchPoints3D().front(), drawer->touchPoints3D.front());
  Frames(300);
  EXPECT_NE(script->CurrentLineState(), LineScript::LINE_STATE::COLLAPSING);
  EXPECT_EQ(runtime->FindObjectsOfType<LineScriptSimulation>().size(), 1u) << "one line over every journey";
}

// No managers are given here, so the cut scene manager cannot start the timeline itself. If it
// plays, the three readiness events did it.
TEST_F(CutScene, ReadinessPlaysTheTimelineOnceAllThreeReportUnlessItIsUnderWay) {
  auto* ready = timeline->GetGameObject().AddComponent<IntroCutSceneManagerScript>();
  Frames(1);
  ready->OnLineReady.Raise();
  ready->OnCharacterReady.Raise();
  Frames(2);
  EXPECT_FALSE(timeline->IsPlaying()) << "two of three";
  ready->OnCameraReady.Raise();
  Frames(1);
  EXPECT_TRUE(ready->canPlayStart);
  EXPECT_TRUE(timeline->IsPlaying());

  // Under way already (the cut scene manager started it): the story is not rewound.
  ready->canPlayStart = false;
  // Clearing canPlayStart invites the script to play again while the timeline is running. Were it
  // restarted on each frame, its time would stay near zero; it must instead pass 0.15 s and still
  // be growing a frame later.
  Frames(10);
  const double playedFor = timeline->CurrentTime();
  Frames(1);
  EXPECT_GT(timeline->CurrentTime(), playedFor);
  EXPECT_GT(playedFor, 0.15);
}

// Drives the turn through three journeys: none in the first, a capped one downhill, and none again
// uphill even though the target has moved.
TEST_F(CutScene, TheCameraTurnsTowardItsTargetOnlyGoingDownhillByAGrowingCap) {
  GameObject* target = runtime->CreateObject("Target");
  target->GetTransform().SetPosition({10, 5, 10});  // 45 degrees to the right, the height ignored
  auto* turn = runtime->CreateObject("Camera")->AddComponent<CameraSimulationManagerScript>();
  turn->target = target;
  turn->cutSceneManager = manager;
  turn->smoothLookAtSpeed = 10.0f;
  GiveManagers();
  // Degrees about the vertical, 0 when facing along z and positive toward x. The y of the
  // direction plays no part, so a tilt would not show here and is checked through the up vector.
  auto heading = [&] {
    const Vec3 f = turn->GetTransform().Rotation() * Vec3::Forward();
    return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
  };
  Frames(2);
  EXPECT_NEAR(heading(), 0.0f, 1e-4f) << "the straight journey does not turn it";

  manager->MainAnimationEvent("DOWN_JOURNEY");
  Frames(1);
  // The cap is the game time in seconds × the speed: 3 frames of 0.02 s, 0.6 degrees.
  EXPECT_NEAR(heading(), 0.6f, 1e-3f);
  EXPECT_NEAR((turn->GetTransform().Rotation() * Vec3::Up()).y, 1.0f, 1e-5f) << "only about the vertical";
  // The cap rises by 0.2 degrees a frame: 0.6, 0.8, 1.0 and so on. Turning by the whole cap each
  // time, the camera covers 45 degrees in about nineteen frames, so a hundred leave ample room and
  // also show that it does not swing past.
  Frames(100);
  EXPECT_NEAR(heading(), 45.0f, 1e-2f);
  // The journey changes before the target moves, so no downhill frame sees the new place. A camera
  // still turning would leave 45 degrees for the -45 of the moved target.
  manager->MainAnimationEvent("UP_JOURNEY");
  target->GetTransform().SetPosition({-10, 0, 10});
  Frames(10);
  EXPECT_NEAR(heading(), 45.0f, 1e-2f);
}

// The flags are left set as the test goes on, so each stage shows which one wins: the first change
// over the second, then the default over both.
TEST_F(CutScene, ZoomEasesTowardWhatItsFlagsAskTheDefaultFirst) {
  GameObject* cameraObject = runtime->CreateObject("Camera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(8.0f);
  auto* zoom = cameraObject->AddComponent<CurrentCameraPercentScript>();
  zoom->puppetCam = camera;
  zoom->defaultCamSize = 8.0f;
  zoom->firstCamSizeChange = 6.0f;
  zoom->firstChangeChangeBackSpeed = 10.0f;
  zoom->secondCamSizeChange = 12.0f;
  Frames(1);  // one physics step of 0.02 s a frame
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 8.0f) << "no flag, no change";

  zoom->shouldLerpForFirstChange = true;
  zoom->shouldLerpForSecondChange = true;
  Frames(1);
  // Without a speed of its own, this change covers a share of the gap equal to the step time: 8 +
  // (6 - 8) × 0.02 = 7.96.
  EXPECT_FLOAT_EQ(zoom->currentCamSize, 8.0f + (6.0f - 8.0f) * 0.02f) << "the first change before the second";
  // The flag is set by the first step, with the size still at 7.96 and far from 6. It tells that
  // the change has been applied, not that it has arrived.
  EXPECT_TRUE(zoom->firstChangeOver);
  EXPECT_FALSE(zoom->secondChangeOver);
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), zoom->currentCamSize);

  const float before = zoom->currentCamSize;
  zoom->shouldLerpForDefaultChange = true;
  Frames(1);
  // The share is speed times step, 10 × 0.02 = 0.2, so 7.96 moves to 7.968.
  EXPECT_FLOAT_EQ(zoom->currentCamSize, before + (8.0f - before) * 0.2f) << "back at the first change's own speed";
}

// Ties the marker arithmetic to what is seen: a knob's place between the markers picks a spline
// sample, where the hero stands or where the drawn line begins and ends.
TEST_F(CutScene, KnobsPutTheHeroOnItsPointAndShowTheLineBetweenThem) {
  GameObject* root = runtime->CreateObject("Puppets");
  // Control points at equal thirds of a straight line make x exactly ten times the parameter.
  // Samples every 0.1 thus lie at x = 0 to 9, and an index can be read straight off a position.
  auto* spline = runtime->CreateObject("Spline")->AddComponent<engine::BezierSpline>(
      std::vector<Vec3>{{0, 0, 0}, {10.0f / 3.0f, 0, 0}, {20.0f / 3.0f, 0, 0}, {10, 0, 0}});
  GameObject* start = runtime->CreateObject("Start");
  start->GetTransform().SetPosition({-2, 0, 0});
  GameObject* end = runtime->CreateObject("End");
  end->GetTransform().SetPosition({2, 0, 0});
  GameObject* knob = runtime->CreateObject("Knob");
  GameObject* puppet = runtime->CreateObject("Puppet");
  auto* hero = root->AddComponent<HeroAnimationBridgeScript>();
  hero->startPercentPoint = start;
  hero->endPercentPoint = end;
  hero->currentPercentKnob = knob;
  hero->puppet = puppet;
  hero->spline = spline;
  hero->pointInterval = 0.1f;

  GameObject* front = runtime->CreateObject("Front");
  GameObject* back = runtime->CreateObject("Back");
  back->GetTransform().SetPosition({-1, 0, 0});
  auto* renderer = root->AddComponent<engine::PolylineRenderer>();
  // Starts red so that the white found later must have been set by the bridge script.
  renderer->SetColor(engine::Color::Hex(0xFF0000));
  auto* line = root->AddComponent<LineAnimationBridgeScript>();
  line->lineStartPercentPoint = start;
  line->lineEndPercentPoint = end;
  line->lineFrontKnob = front;
  line->lineBackKnob = back;
  line->spline = spline;
  line->pointInterval = 0.1f;
  Frames(1);

  ASSERT_EQ(hero->touchPoints3D.size(), 10u);
  EXPECT_FLOAT_EQ(hero->currentKnobPercent, 50.0f);
  // The knob rests at x = 0 between markers at -2 and 2: 50 % of ten points is index 5, the sample
  // at x = 5.
  EXPECT_EQ(hero->mappedIndex, 5);
  EXPECT_NEAR(puppet->GetTransform().Position().x, 5.0f, 1e-3f);
  EXPECT_EQ(renderer->GetColor(), engine::Color::White()) << "its own renderer, drawn white";
  EXPECT_EQ(line->backIndex, 2);
  EXPECT_EQ(line->frontIndex, 5);
  // The back knob at -1 gives 25 %, 2.5 cut to index 2, and the front knob gives 5. The front
  // index is left out of the range, so the points at x = 2, 3 and 4 are drawn.
  EXPECT_EQ(renderer->Positions(), std::vector<Vec3>(hero->touchPoints3D.begin() + 2, hero->touchPoints3D.begin() + 5));

  // Pushed past the end, the knob goes back onto the end marker; its index lies past the last
  // point, so the hero stays where it was.
  knob->GetTransform().SetPosition({3, 0, 0});
  // The back knob is put ahead of the front one at 0 and must be pulled back to it. Both then map
  // to index 5, the range from 5 up to 5 is empty, and no line is drawn.
  back->GetTransform().SetPosition({1.5f, 0, 0});
  Frames(1);
  EXPECT_EQ(knob->GetTransform().Position(), end->GetTransform().Position());
  EXPECT_NEAR(puppet->GetTransform().Position().x, 5.0f, 1e-3f);
  EXPECT_FLOAT_EQ(back->GetTransform().Position().x, 0.0f) << "the back knob never passes the front one";
  EXPECT_TRUE(renderer->Positions().empty());
}

// Guards the tuning file itself, not the code alone: an edit that makes the story too short, too
// long or too crowded with words fails here.
TEST(IntroStoryPlan, TheShippedStoryLastsHalfAMinuteToAMinuteAndGivesEveryJourneyRoomForItsWords) {
  std::string error;
  const auto tuning = GameTuning::Load(std::string(DRIFTWINK_SOURCE_DIR) + "/assets/tuning.json", &error);
  ASSERT_TRUE(tuning) << error;
  const IntroStoryPlan plan = IntroStoryPlan::Make(tuning->story);
  // The plan's end covers the journeys alone, so the ending is added up separately. The quote's
  // fade appears twice, once before the hold and once after it.
  const float ending = CurrentCameraPercentScript::kDropSeconds + CurrentCameraPercentScript::kQuoteFadeSeconds +
                       CurrentCameraPercentScript::kQuoteHoldSeconds + CurrentCameraPercentScript::kQuoteFadeSeconds +
                       CurrentCameraPercentScript::kAfterQuoteSeconds + CurrentCameraPercentScript::kNarratorSeconds +
                       tuning->story.closingImageSeconds;
  EXPECT_GE(plan.endSeconds + ending, 30.0f);
  EXPECT_LE(plan.endSeconds + ending, 60.0f);
  ASSERT_EQ(plan.journeys.size(), 5u);
  for (std::size_t j = 0; j < plan.journeys.size(); ++j) {
    // A journey lasts until the next one starts, and the last until the end of the plan. That span
    // must hold the delay before the first word, one interval per word, and more than a second to
    // spare.
    const float next = j + 1 < plan.journeys.size() ? plan.journeys[j + 1].startSeconds : plan.endSeconds;
    const float needs = tuning->story.firstWordDelaySeconds +
                        tuning->story.wordIntervalSeconds * static_cast<float>(plan.journeys[j].words.size());
    EXPECT_GT(next - plan.journeys[j].startSeconds, needs + 1.0f) << "journey " << j + 1 << " is read in a hurry";
  }
}

// Runs the story as built, with its own timeline events, and records state changes, word counts
// and ending pictures on the way. The hero's times are set short to keep the run brief.
TEST_F(CutScene, TheBuiltStoryRunsItsJourneysAndItsEndingThenLeavesThroughTheGuiManager) {
  GameTuning::Story tuning;
  tuning.heroStartSeconds = 0.5f;
  tuning.heroEndSeconds = 12.0f;
  tuning.drawIntervalSeconds = engine::Curve::Constant(0.01f);  // a point a frame: ahead of the hero
  int left = 0;
  pm->OnCutSceneOver.Add(this, [&left] { ++left; });
  GameObject* root = BuildIntroCutScene(*std::make_shared<ArtLibrary>(), tuning, 9);
  auto* story = root->GetComponent<CutSceneManagerScript>();
  std::vector<STATE> storyChanges;
  story->OnCutSceneChangeState.Add(this, [&storyChanges](STATE s) { storyChanges.push_back(s); });
  // This frame lets the story attach its own event handler before the listener below. In the other
  // order the count would be taken before the word appears and come out one short.
  Frames(1);
  // Added after the story's own handler: each word call has shown exactly one more word.
  std::vector<std::string> wordFaults;
  root->GetComponent<engine::TimelinePlayer>()->OnAnimationEvent.Add(this, [&](const engine::AnimationEvent& e) {
    if (e.function != "TextAnimationEvent") return;
    // The number in the event equals the words that should be visible by then: "3" means three
    // shown. Mismatches are collected with state and number, so a failure names the word.
    if (ShownCount(story->JourneyWords(story->GetState())) != std::stoi(e.stringParameter)) {
      wordFaults.push_back(std::string(CutSceneManagerScript::StateName(story->GetState())) + " " + e.stringParameter);
    }
  });
  auto* ending = runtime->FindObjectOfType<CurrentCameraPercentScript>();
  auto* drawer = root->GetComponent<LineDrawSimulationManagerScript>();
  GameObject* hero = root->FindChild(IntroCutSceneNames::kHero);
  const Vec3 heroStart = hero->GetTransform().Position();

  std::vector<std::string> shown;
  // The frame limit keeps a story that never leaves from hanging the test; the check on left
  // afterwards reports that case.
  for (int frame = 0; frame < 60 * 50 && left == 0; ++frame) {
    Frames(1);
    for (const engine::Ref<GameObject>* image : {&ending->quoteTextImage, &ending->narratorTextImage, &ending->closeSceneImage}) {
      const std::string name = (*image)->Name();
      // A name is added only when it differs from the last one, so a picture that stands for many
      // frames counts once. Two pictures visible together over several frames would add their
      // names in turn and fail the comparison.
      if ((*image)->ActiveSelf() && (shown.empty() || shown.back() != name)) shown.push_back(name);
    }
  }
  ASSERT_EQ(left, 1) << "the ending leaves the story";
  EXPECT_EQ(storyChanges, (std::vector<STATE>{STATE::YET_TO_START, STATE::STRAIGHT_LINE_JOURNEY, STATE::DOWN_JOURNEY,
                                              STATE::UP_JOURNEY, STATE::PEAK_AND_VALLEY_JOURNEY, STATE::DARING_JOURNEY,
                                              STATE::CUT_SCENE_OVER,
                                         STATE::CUTSCENE_PROPS_DESTROYED}));
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(wordFaults.empty()) << wordFaults.front();
  EXPECT_EQ(shown, (std::vector<std::string>{IntroCutSceneNames::kQuote, IntroCutSceneNames::kNarrator,
                                             IntroCutSceneNames::kClosing}));

  // The hero went the whole way, riding the finger's line.
  GameObject* line = story->lineManagerScriptSimulation->CurrentLine();
  ASSERT_NE(line, nullptr);
  const auto& points = line->GetComponentInChildren<LineScriptSimulation>(true)->TouchPoints3D();
  // The line need not hold every sampled point, so half of them is enough here; the next check
  // makes sure that it still reaches the end of the path.
  ASSERT_GE(points.size(), drawer->touchPoints3D.size() / 2);
  EXPECT_NEAR(points.back().x, drawer->touchPoints3D.back().x, 1.0f);
  const Vec3 heroEnd = hero->GetTransform().Position();
  EXPECT_GT(heroEnd.x - heroStart.x, 100.0f);
  // Distance travelled alone would not show that hero and line belong together, so the hero must
  // also finish within two units of the line's last point.
  EXPECT_NEAR(heroEnd.x, points.back().x, 2.0f);
}

}  // namespace
}  // namespace game
