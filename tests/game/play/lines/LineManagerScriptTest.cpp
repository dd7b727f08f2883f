// Tests of the line manager: which drag events make lines, feed them or end them; the run's start;
// the ink limit and a new run's tracker; and drawing in the play scene with the pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/physics/MeshCollider.h"
#include "engine/platform/Harness.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UIImage.h"
#include "game/core/GameTuning.h"
#include "game/core/MyConstants.h"
#include "game/core/MyPrefs.h"
#include "game/core/MySingletonParent.h"
#include "game/flow/PlayManagerScript.h"
#include "game/play/input/CleanInputManagerScript.h"
#include "game/play/lines/DrawingInkTrackerScript.h"
#include "game/play/lines/LineManagerScript.h"
#include "game/play/lines/LineScript.h"
#include "game/play/lines/LineTemplates.h"
#include "game/play/lines/InkManagerScript.h"
#include "game/play/input/MyTouchEventInfo.h"
#include "game/ui/GameMenuGUIStackManagerScript.h"
#include "game/ui/GuiManagerScript.h"
#include "tests/game/PlaySceneFixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;
using STATE = LineManagerScript::LINE_MANAGER_STATE;
using TOUCH_TYPE = InputManagerScript::TOUCH_TYPE;

// A play manager that only answers (disabled, so it runs no states of its own), an input
// manager whose events the test raises, and the line manager made from its template.
class Drawing : public ::testing::Test {
 protected:
  void SetUp() override {
    MySingletonParent::ResetForTests();
    playManager = runtime.CreateObject("PlayManager")->AddComponent<PlayManagerScript>();
    playManager->SetEnabled(false);
    playManager->OnRequestIfGameHasStarted.Add(this, [this] { return gameStarted; });
    playManager->OnGameStarted.Add(this, [this] {
      ++runsStarted;
      gameStarted = true;
    });
    GameObject* inputObject = runtime.CreateObject("InputManager");
    input = inputObject->AddComponent<CleanInputManagerScript>();
    input->SetEnabled(false);
    playManager->SetCurrentInputManager(inputObject);

    LineTemplateDef def;
    def.maxTimeBeforeCollapsingTicks = 5.0f;
    def.subsequentCollapseTimeMap = engine::Curve::Constant(2.0f);
    managerObject = runtime.Instantiate(LineManagerTemplate(def));
    manager = managerObject->GetComponent<LineManagerScript>();
    manager->OnStartedDrawingLine.Add(this, [this] { ++startedEvents; });
    manager->OnStoppedDrawingLine.Add(this, [this] { ++stoppedEvents; });
    Frames(1);
  }
  void TearDown() override { MySingletonParent::ResetForTests(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame(0.02);
  }
  void Touch(TOUCH_TYPE type, Vec3 at = {}) { input->OnTouchEvent.Raise(MyTouchEventInfo(at, type, {}, {}, 0.0f)); }
  LineScript* CurrentLineScript() const {
    GameObject* line = manager->CurrentLine();
    return line ? line->GetComponentInChildren<LineScript>(true) : nullptr;
  }

  engine::Runtime runtime;
  PlayManagerScript* playManager = nullptr;
  CleanInputManagerScript* input = nullptr;
  GameObject* managerObject = nullptr;
  LineManagerScript* manager = nullptr;
  bool gameStarted = false;
  int runsStarted = 0;
  int startedEvents = 0;
  int stoppedEvents = 0;
};

TEST_F(Drawing, EveryDragStartsALineOnItsFirstEventWhosePositionIsItsFirstPoint) {
  EXPECT_EQ(manager->CurrentLineManagerState(), STATE::IDLE);
  Touch(TOUCH_TYPE::DRAG, {1, 2, 0});
  ASSERT_NE(manager->CurrentLine(), nullptr);
  EXPECT_EQ(manager->CurrentLine()->Name(), "Line0");
  EXPECT_EQ(manager->CurrentLine()->Parent(), managerObject);
  EXPECT_EQ(manager->CurrentLineManagerState(), STATE::DRAWING_PATH);
  EXPECT_EQ(startedEvents, 1);
  EXPECT_EQ(runsStarted, 1);
  LineScript* first = CurrentLineScript();
  GameObject* debris = first->debriParticles.Get();
  EXPECT_EQ(debris->GetTransform().Position(), Vec3(1, 2, 0));
  EXPECT_FALSE(debris->ActiveSelf());

  Frames(1);
  Touch(TOUCH_TYPE::DRAG, {1.5f, 2, 0});
  Touch(TOUCH_TYPE::TAP, {9, 9, 0});
  EXPECT_EQ(first->TouchPoints3D(), (std::vector<Vec3>{Vec3(1, 2, 0), Vec3(1.5f, 2, 0)}));
  Touch(TOUCH_TYPE::DONE_DRAG);
  EXPECT_EQ(manager->CurrentLineManagerState(), STATE::STOPPED_DRAWING_PATH);
  EXPECT_EQ(first->CurrentLineState(), LineScript::LINE_STATE::COMPLETED_CONSTRUCTING);
  EXPECT_EQ(stoppedEvents, 1);

  Touch(TOUCH_TYPE::DRAG, {4, 4, 0});
  EXPECT_EQ(manager->CurrentLineManagerState(), STATE::DRAWING_PATH);
  EXPECT_EQ(manager->CurrentLine()->Name(), "Line1");
  Touch(TOUCH_TYPE::DRAG, {4, 5, 0});
  EXPECT_EQ(manager->CurrentLine()->Name(), "Line1");
  EXPECT_EQ(manager->LineIndex(), 2);
  EXPECT_EQ(startedEvents, 2);
  EXPECT_EQ(runsStarted, 1);  // the run had started
  EXPECT_EQ(managerObject->Children().size(), 2u);

  // A drag end with no line being drawn is still announced, and the last line hears it again.
  Touch(TOUCH_TYPE::DONE_DRAG);
  Touch(TOUCH_TYPE::DONE_DRAG);
  EXPECT_EQ(stoppedEvents, 3);
}

TEST_F(Drawing, ADragEndedAtOnceLeavesAOnePointLineThatGoesSoon) {
  Touch(TOUCH_TYPE::DRAG, {1, 2, 0});
  const engine::Ref<GameObject> line = manager->CurrentLine();
  const engine::Ref<LineScript> script = CurrentLineScript();
  Touch(TOUCH_TYPE::DONE_DRAG, {1, 2, 0});  // before the line has started: it waits with its point
  Frames(1);
  EXPECT_EQ(script->TouchPoints3D(), std::vector<Vec3>{Vec3(1, 2, 0)});
  EXPECT_EQ(script->CurrentLineState(), LineScript::LINE_STATE::COMPLETED_CONSTRUCTING);
  for (int i = 0; i < 20 && script; ++i) Frames(1);  // five ticks of life, then it crumbles
  EXPECT_FALSE(script);
  for (int i = 0; i < 200 && line; ++i) Frames(1);
  EXPECT_FALSE(line);
  EXPECT_EQ(manager->CurrentLine(), nullptr);
}

TEST_F(Drawing, InkRunningOutStopsTheLineUntilTheFingerLifts) {
  // The run's tracker comes after the manager's set-up, with the run the first line starts.
  playManager->SetDrawingInkTracker(std::make_unique<DrawingInkTrackerScript>());
  DrawingInkTrackerScript* tracker = playManager->DrawingInkTracker();
  Touch(TOUCH_TYPE::DRAG, {0, 0, 0});
  Frames(1);
  Touch(TOUCH_TYPE::DRAG, {1, 0, 0});
  tracker->UpdateInkAmount(-0.5f);
  EXPECT_FLOAT_EQ(manager->InkAmount(), 0.5f);
  tracker->UpdateInkAmount(-0.5f);
  EXPECT_EQ(manager->CurrentLineManagerState(), STATE::DRAWING_PATH);
  Frames(1);  // checked on the physics step
  EXPECT_EQ(manager->CurrentLineManagerState(), STATE::INK_OVER);
  Touch(TOUCH_TYPE::DRAG, {2, 0, 0});
  LineScript* line = CurrentLineScript();
  EXPECT_EQ(line->TouchPoints3D().size(), 2u);  // the start and {1, 0, 0}
  Touch(TOUCH_TYPE::DONE_DRAG);
  EXPECT_EQ(manager->CurrentLineManagerState(), STATE::STOPPED_DRAWING_PATH);
  EXPECT_EQ(line->CurrentLineState(), LineScript::LINE_STATE::COMPLETED_CONSTRUCTING);

  // Still empty: the next line is made and stops at the next step.
  Touch(TOUCH_TYPE::DRAG, {3, 0, 0});
  Touch(TOUCH_TYPE::DRAG, {3, 1, 0});
  EXPECT_EQ(manager->CurrentLineManagerState(), STATE::DRAWING_PATH);
  Frames(1);
  EXPECT_EQ(manager->CurrentLineManagerState(), STATE::INK_OVER);
  Touch(TOUCH_TYPE::DONE_DRAG);

  // A new run brings a full tracker, which is heard from its start.
  playManager->SetDrawingInkTracker(std::make_unique<DrawingInkTrackerScript>());
  Touch(TOUCH_TYPE::DRAG, {5, 0, 0});
  Touch(TOUCH_TYPE::DRAG, {5, 1, 0});
  Frames(1);
  EXPECT_EQ(manager->CurrentLineManagerState(), STATE::DRAWING_PATH);
  EXPECT_EQ(manager->InkAmount(), 1.0f);
  playManager->DrawingInkTracker()->UpdateInkAmount(-0.25f);
  EXPECT_FLOAT_EQ(manager->InkAmount(), 0.75f);
  Touch(TOUCH_TYPE::DRAG, {6, 1, 0});
  EXPECT_EQ(CurrentLineScript()->TouchPoints3D().size(), 3u);
}

// The game booted as the app boots it, on its second launch (the first tells the story), up to
// the ready screen; the pointer drags through the harness. There is no hero: the run must not
// end under the test.
class DrawingInThePlayScene : public PlaySceneFixture {
 protected:
  DrawingInThePlayScene() : PlaySceneFixture("driftwink-lines-") {}

  void SetUp() override {
    PlaySceneFixture::SetUp();
    LaunchPastTheStory([&] { return Play() != nullptr; }, 8.0);
    if (HasFatalFailure()) return;
    Play()->heroTemplate = engine::Template{};
    ASSERT_TRUE(Until([&] { return Top() == GUIMenuState::READY_TO_START_GUI; }, 8.0));
  }

  LineManagerScript* Lines() const { return harness->GetRuntime().FindObjectOfType<LineManagerScript>(); }
  // Presses at `from` and moves the pointer a little every frame for `frames` frames (view
  // fractions); the finger stays down.
  void DragFor(engine::Vec2 from, engine::Vec2 step, int frames) {
    harness->PointerDown(from);
    harness->Step(1);
    for (int i = 1; i <= frames; ++i) {
      harness->PointerMove(from + step * static_cast<float>(i));
      harness->Step(1);
    }
  }
  void Lift(engine::Vec2 at) {
    harness->PointerUp(at);
    harness->Step(1);
  }
};

TEST_F(DrawingInThePlayScene, DraggingStartsTheRunDrawsSolidLinesThatSpendInkAndCrumbleAway) {
  LineManagerScript* lines = Lines();
  ASSERT_NE(lines, nullptr);
  ASSERT_EQ(Play()->CurrentPlayState(), PLAY_STATE::READY_TO_START);

  // The first drag of the scene: a line from its first drag event, and the run begins.
  const engine::Vec2 step{0.02f, 0.0f};
  DragFor({0.25f, 0.45f}, step, 12);
  GameObject* first = lines->CurrentLine();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Name(), "Line0");
  const auto* band = first->GetComponentInChildren<engine::MeshCollider>();
  ASSERT_NE(band, nullptr);
  EXPECT_GE(band->Curve().size(), 10u);
  EXPECT_EQ(Play()->CurrentPlayState(), PLAY_STATE::GAME_PLAYING);
  EXPECT_EQ(Top(), GUIMenuState::GAME_PLAY_GUI);
  EXPECT_EQ(MyPrefs::GetGamePlayedCount(), 1);
  Lift({0.49f, 0.45f});
  EXPECT_EQ(lines->CurrentLineManagerState(), LineManagerScript::LINE_MANAGER_STATE::STOPPED_DRAWING_PATH);

  // The ink bar as the HUD holds it, fed from the run's tracker as the GUI manager forwards it.
  DrawingInkTrackerScript* tracker = Play()->DrawingInkTracker();
  ASSERT_NE(tracker, nullptr);
  GameObject* inkBar = Play()->CurrentGuiManagerScript()->inkManager.Get();
  ASSERT_NE(inkBar, nullptr);
  auto* bar = inkBar->AddComponent<InkManagerScript>();
  bar->fillImage = inkBar->FindChild("Fill")->GetComponent<engine::UIImage>();
  tracker->OnInkAmountUpdate.Add(this, [bar](float level) { bar->OnInkUpdate.Raise(level); }, bar);
  harness->Step(30);  // the HUD finishes opening; a full tank stays full
  EXPECT_EQ(tracker->FillPercentage(), 1.0f);

  // A second line starts on the drag's first event, and drawing it drains the ink.
  DragFor({0.3f, 0.6f}, step, 30);
  GameObject* second = lines->CurrentLine();
  ASSERT_NE(second, first);
  EXPECT_EQ(second->Name(), "Line1");
  EXPECT_LT(tracker->FillPercentage(), 0.95f);
  EXPECT_FLOAT_EQ(bar->fillImage->FillAmount(), tracker->FillPercentage());
  EXPECT_FLOAT_EQ(lines->InkAmount(), tracker->FillPercentage());
  GameObject* hud = MenuStack()->GetScreen(GUIMenuState::GAME_PLAY_GUI);
  EXPECT_TRUE(hud->GetComponent<engine::Animator>()->GetBool(MyConstants::PLAYHUD_MENU_DRAWING_STARTED_ANIMATION_BOOL_STATE));
  Lift({0.9f, 0.6f});
  const float drained = tracker->FillPercentage();
  harness->Step(10);
  EXPECT_GT(tracker->FillPercentage(), drained);  // refilling once the finger is up

  // Both lines live out their time, crumble from their start and are gone, root and all.
  EXPECT_TRUE(Until([&] { return lines->GetGameObject().Children().empty(); }, 20.0));
  EXPECT_EQ(lines->CurrentLine(), nullptr);
  EXPECT_EQ(Play()->CurrentPlayState(), PLAY_STATE::GAME_PLAYING);
}

// Whatever the last run's tank ended with, the next run's first line draws on a full one: in
// the restart countdown, and on the ready screen after a quit.
TEST_F(DrawingInThePlayScene, ARunEndedWithAnEmptyTankLeavesTheNextRunsFirstLineAFullOne) {
  LineManagerScript* lines = Lines();
  ASSERT_NE(lines, nullptr);
  const engine::Vec2 step{0.02f, 0.0f};
  // Drawing while the tank runs dry cuts the line.
  const auto drawUntilTheTankIsEmpty = [&] {
    DragFor({0.25f, 0.45f}, step, 6);
    DrawingInkTrackerScript* tracker = Play()->DrawingInkTracker();
    ASSERT_NE(tracker, nullptr);
    tracker->UpdateInkAmount(-1.0f);
    harness->Step(2);
    ASSERT_EQ(lines->CurrentLineManagerState(), LineManagerScript::LINE_MANAGER_STATE::INK_OVER);
    Lift({0.37f, 0.45f});
  };
  const auto aLineDraws = [&](const char* when) {
    SCOPED_TRACE(when);
    GameObject* before = lines->CurrentLine();
    DragFor({0.25f, 0.6f}, step, 20);
    GameObject* line = lines->CurrentLine();
    ASSERT_NE(line, nullptr);
    EXPECT_NE(line, before);
    EXPECT_EQ(lines->CurrentLineManagerState(), LineManagerScript::LINE_MANAGER_STATE::DRAWING_PATH);
    EXPECT_GE(line->GetComponentInChildren<engine::MeshCollider>()->Curve().size(), 15u);
    Lift({0.65f, 0.6f});
  };

  drawUntilTheTankIsEmpty();  // the first line starts the run
  ASSERT_EQ(Play()->CurrentPlayState(), PLAY_STATE::GAME_PLAYING);
  Play()->CurrentGuiManagerScript()->ConfirmedRestart();
  ASSERT_EQ(Play()->CurrentPlayState(), PLAY_STATE::GAME_RESTARTED_STARTING);
  harness->Step(2);
  aLineDraws("in the restart countdown");
  ASSERT_EQ(Play()->CurrentPlayState(), PLAY_STATE::GAME_RESTARTED_STARTING);

  ASSERT_TRUE(Until([&] { return Play()->CurrentPlayState() == PLAY_STATE::GAME_PLAYING; }, 8.0));
  drawUntilTheTankIsEmpty();
  Play()->CurrentGuiManagerScript()->ConfirmedQuit();
  ASSERT_TRUE(Until([&] { return Top() == GUIMenuState::READY_TO_START_GUI; }, 8.0));
  harness->Step(30);
  aLineDraws("on the ready screen after a quit");
}

// The game booted up to the ready screen with its hero: the first stroke starts the run and
// the hero falls, with the follow camera after it. Strokes are pushed as a device pushes them,
// several motions a frame.
class StrokesOnTheGlass : public PlaySceneFixture {
 protected:
  StrokesOnTheGlass() : PlaySceneFixture("driftwink-strokes-") {}

  void SetUp() override {
    PlaySceneFixture::SetUp();
    LaunchPastTheStory([&] { return Play() != nullptr; }, 8.0);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Until([&] { return Top() == GUIMenuState::READY_TO_START_GUI; }, 8.0));
  }

  LineManagerScript* Lines() const { return Runtime().FindObjectOfType<LineManagerScript>(); }
  const engine::Camera& Camera() const { return *Play()->SecondaryGameCamera()->GetComponent<engine::Camera>(); }
  float CameraY() const { return Play()->SecondaryGameCamera()->GetTransform().Position().y; }
  engine::Vec2 Pixels(engine::Vec2 fraction) const { return {fraction.x * 540.0f, fraction.y * 960.0f}; }
  /// The current line's points in view pixels, through the camera as it is now.
  std::vector<engine::Vec2> LineOnTheScreen() const {
    std::vector<engine::Vec2> pixels;
    GameObject* line = Lines()->CurrentLine();
    if (!line) return pixels;
    for (const Vec3& p : line->GetComponentInChildren<LineScript>(true)->TouchPoints3D()) {
      pixels.push_back(Camera().WorldToScreen(p).XY());
    }
    return pixels;
  }
  /// A straight stroke from `from` to `to` (view fractions): the press, then `movesPerFrame`
  /// motions in each of `frames` frames, the release in the frame after. `eachFrame` runs
  /// after every frame of the stroke but the last.
  void Stroke(engine::Vec2 from, engine::Vec2 to, int frames, int movesPerFrame, bool pressAlone,
              const std::function<void()>& eachFrame = {}) {
    harness->PointerDown(from);
    if (pressAlone) harness->Step(1);
    const int moves = frames * movesPerFrame;
    for (int f = 0; f < frames; ++f) {
      for (int m = 1; m <= movesPerFrame; ++m) {
        const float t = static_cast<float>(f * movesPerFrame + m) / static_cast<float>(moves);
        harness->PointerMove(from + (to - from) * t);
      }
      harness->Step(1);
      if (eachFrame) eachFrame();
    }
    harness->PointerUp(to);
    harness->Step(1);
  }
};

TEST_F(StrokesOnTheGlass, AHorizontalStrokeDrawnWhileTheHeroFallsLiesUnderTheFingerAndTheCameraGlidesBackAfter) {
  // A first stroke low on the right starts the run, out of the hero's way.
  Stroke({0.7f, 0.92f}, {0.9f, 0.92f}, 4, 2, true);
  ASSERT_TRUE(Until([&] { return Play()->CurrentHero() && Play()->CurrentHero()->GetTransform().Position().y < -0.5f; }, 4.0));
  ASSERT_LT(CameraY(), -0.3f);  // the camera is following the falling hero
  harness->Step(30);  // the first line's hold is long over

  const engine::Vec2 from{0.15f, 0.3f};
  const engine::Vec2 to{0.45f, 0.3f};
  const float strokeY = Pixels(from).y;
  const engine::Ref<GameObject> before = Lines()->CurrentLine();
  std::optional<float> cameraAtTheLinesStart;
  float cameraBeforeTheRelease = 0.0f;
  constexpr float kNear = 3.0f;  // view pixels
  // Every point stays under the finger's path on the screen, frame by frame as it is drawn.
  Stroke(from, to, 20, 3, true, [&] {
    if (Lines()->CurrentLine() == before.Get()) {
      EXPECT_FALSE(cameraAtTheLinesStart);
      return;
    }
    if (!cameraAtTheLinesStart) cameraAtTheLinesStart = CameraY();
    cameraBeforeTheRelease = CameraY();
    for (const engine::Vec2 p : LineOnTheScreen()) {
      ASSERT_NEAR(p.y, strokeY, kNear) << "at x " << p.x << ", frame " << harness->Frames();
      ASSERT_GE(p.x, Pixels(from).x - kNear);
      ASSERT_LE(p.x, Pixels(to).x + kNear);
    }
  });
  const std::vector<engine::Vec2> line = LineOnTheScreen();
  ASSERT_GE(line.size(), 10u);
  for (const engine::Vec2 p : line) EXPECT_NEAR(p.y, strokeY, kNear) << "at x " << p.x;
  EXPECT_NEAR(line.front().x, Pixels(from).x, kNear);
  EXPECT_NEAR(line.back().x, Pixels(to).x, kNear);
  ASSERT_TRUE(cameraAtTheLinesStart);
  EXPECT_FLOAT_EQ(cameraBeforeTheRelease, *cameraAtTheLinesStart);  // held while the line was drawn
  EXPECT_LT(Play()->CurrentHero()->GetTransform().Position().y, CameraY() - 0.5f);  // though the hero fell on

  // After the finger lifts the camera glides back to the hero within its clamp, not at once.
  const auto followY = [&] { return std::max(-4.0f, std::min(4.0f, Play()->CurrentHero()->GetTransform().LocalPosition().y)); };
  harness->Step(1);
  EXPECT_GT(std::abs(CameraY() - followY()), 0.05f);
  harness->Step(static_cast<int>(GameTuning::Current().field.cameraEaseBackSeconds * 60.0f) + 1);
  EXPECT_NEAR(CameraY(), followY(), 1e-4f);
}

// A quick flick keeps its touch-down point and its whole length, whether its first report
// comes before its release or it is over before that.
TEST_F(StrokesOnTheGlass, AFlicksLineStartsAtItsTouchDownPointAndSpansItsWholeLength) {
  struct Case {
    const char* name;
    int frames;
    int movesPerFrame;
    bool pressAlone;  // the press in a frame of its own, else with the first motions
  };
  const engine::Vec2 from{0.3f, 0.5f};
  const engine::Vec2 to = from + engine::Vec2{240.0f / 540.0f, 0.0f};  // 240 view pixels
  int lines = 0;
  for (const Case c : {Case{"three frames of motions", 3, 4, true}, Case{"every motion with the press", 1, 10, false},
                       Case{"one frame of motions", 1, 6, true}}) {
    SCOPED_TRACE(c.name);
    Stroke(from, to, c.frames, c.movesPerFrame, c.pressAlone);
    harness->Step(1);  // a line made by the release takes its points once it has started
    ASSERT_EQ(Lines()->LineIndex(), ++lines);
    const std::vector<engine::Vec2> line = LineOnTheScreen();
    ASSERT_GE(line.size(), 2u);
    EXPECT_NEAR(line.front().x, Pixels(from).x, 3.0f);
    EXPECT_NEAR(line.front().y, Pixels(from).y, 3.0f);
    EXPECT_NEAR(line.back().x, Pixels(to).x, 3.0f);
    EXPECT_NEAR(line.back().y, Pixels(to).y, 3.0f);
    harness->Step(20);
  }
}

}  // namespace
}  // namespace game
