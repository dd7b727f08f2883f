// Tests of the how-to-play tutorial as the game opens it: its whole script over the ready screen and over a paused run.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Collision.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/UIRect.h"
#include "game/core/MyConstants.h"
#include "game/flow/HowToPlayScene.h"
#include "game/tutorial/DiamondScriptSimulation.h"
#include "game/tutorial/HeroScriptSimulation.h"
#include "game/tutorial/HowToPlaySceneManagerScript.h"
#include "game/tutorial/LineManagerScriptSimulation.h"
#include "game/tutorial/TutorialHandDisplayerScript.h"
#include "game/ui/GuiManagerScript.h"
#include "tests/game/PlaySceneFixture.h"

namespace game {
namespace {

using engine::GameObject;
using HERO_STATE = HeroScript::HERO_STATE;

// With DRIFTWINK_SCENE_FRAMES set to a folder, the tutorial's frames at the moments named are
// saved there.
class HowToPlayGame : public PlaySceneFixture {
 protected:
  HowToPlayGame() : PlaySceneFixture("driftwink-howto-") {}

  void LaunchToTheReadyScreen() {
    LaunchPastTheStory([&] { return Play() && Top() == GUIMenuState::READY_TO_START_GUI; }, 8.0, DrawnIfFramesWanted());
    Seconds(0.5);
  }
  GuiManagerScript* Gui() const { return Runtime().FindObjectOfType<GuiManagerScript>(); }
  bool TutorialLoaded() const { return Runtime().Scenes().IsLoaded(PlayManagerScript::kHowToPlaySceneName); }
  void Open() {
    Gui()->OnHelpButtonPressed();
    ASSERT_TRUE(Until([&] { return TutorialLoaded(); }, 1.0));
  }
  template <class T>
  T* Find() const {
    return Runtime().FindObjectOfType<T>(true);
  }
  // Taps the centre of the active button of that name (the tutorial's, or a screen's on top).
  void PressTutorialButton(const std::string& name) {
    GameObject* button = nullptr;
    for (auto* rect : Runtime().FindObjectsOfType<engine::UIRect>()) {
      if (rect->GetGameObject().Name() == name) button = &rect->GetGameObject();
    }
    ASSERT_NE(button, nullptr) << name;
    const engine::PixelRect r = button->GetComponent<engine::UIRect>()->ViewRect();
    const engine::Vec2 view = harness->GetInput().ViewSize();
    harness->Tap({(r.x + r.w * 0.5f) / view.x, (r.y + r.h * 0.5f) / view.y});
    harness->Step(3);
  }
  // What the scripted story did, frame by frame on the fixed step.
  struct ScriptTrace {
    int deathFrame = -1;
    int caught = 0;
    engine::Vec3 heroAt[2];  // after 2 and 4 seconds
  };
  // Opens the tutorial, lets its whole script play and leaves by the rules panel's button.
  ScriptTrace PlayTheScript() {
    ScriptTrace trace;
    caught_ = 0;
    Gui()->OnHelpButtonPressed();
    harness->Step(1);
    EXPECT_TRUE(TutorialLoaded());
    auto* hero = Find<HeroScriptSimulation>();
    if (!hero) {
      ADD_FAILURE() << "no tutorial hero";
      return trace;
    }
    for (int frame = 1; frame <= 12 * 60; ++frame) {
      harness->Step(1);
      if (frame % 120 == 0 && frame <= 240) trace.heroAt[frame / 120 - 1] = hero->GetTransform().Position();
      if (trace.deathFrame < 0 && hero->CurrentHeroState() == HERO_STATE::DEAD) trace.deathFrame = frame;
    }
    trace.caught = caught_;
    PressTutorialButton("PanelBackButton");
    EXPECT_FALSE(TutorialLoaded());
    return trace;
  }
  int caught_ = 0;

  // Everything the tutorial put away is back.
  void ExpectPlaySceneBack() {
    EXPECT_TRUE(Play()->primaryGameCamera->ActiveSelf());
    EXPECT_TRUE(Play()->uiGameCamera->ActiveSelf());
    EXPECT_TRUE(Play()->secondaryGameCamera->ActiveSelf());
    EXPECT_TRUE(Play()->canvas->ActiveSelf());
    EXPECT_TRUE(Play()->CurrentInputManager()->ActiveSelf());
  }
};

TEST_F(HowToPlayGame, PlaysItsWholeScriptOverTheReadyScreenAndGivesThePlaySceneBack) {
  LaunchToTheReadyScreen();
  int caught = 0;
  Play()->OnHeroCaughtADiamond.Add(this, [&caught] { ++caught; });
  Open();
  harness->Step(1);
  EXPECT_FALSE(Play()->primaryGameCamera->ActiveSelf());
  EXPECT_FALSE(Play()->canvas->ActiveSelf());
  EXPECT_FALSE(Play()->CurrentInputManager()->ActiveSelf());

  const double moments[] = {0.6, 1.4, 2.4, 3.2, 4.4, 5.6, 6.8, 8.0, 9.0, 10.0, 11.5};
  double at = 0.0;
  bool lineSeen = false;
  auto* hero = Find<HeroScriptSimulation>();
  ASSERT_NE(hero, nullptr);
  for (const double moment : moments) {
    while (at < moment) {
      harness->Step(1);
      at += 1.0 / 60.0;
      if (auto* lines = Find<LineManagerScriptSimulation>(); lines && lines->CurrentLine()) lineSeen = true;
    }
    Shot("tutorial-" + std::to_string(static_cast<int>(moment * 10.0)));
  }
  EXPECT_TRUE(lineSeen);
  EXPECT_GE(caught, 1) << "the hero catches a diamond on its way";
  EXPECT_EQ(hero->CurrentHeroState(), HERO_STATE::DEAD) << "the script ends on the spikes";
  GameObject* panel = Find<HowToPlaySceneManagerScript>()->staticDescription.Get();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->ActiveSelf());
  Shot("tutorial-rules");

  // The panel's own button leaves, as the back button under it would.
  PressTutorialButton("PanelBackButton");
  EXPECT_FALSE(TutorialLoaded());
  ExpectPlaySceneBack();
  EXPECT_EQ(Top(), GUIMenuState::READY_TO_START_GUI);

  // A run starts at once: the play scene hears the first line again.
  ASSERT_TRUE(Play()->OnGameStarted.HasHandlers());
  Play()->OnGameStarted.Raise();
  harness->Step(1);
  EXPECT_EQ(Play()->CurrentPlayState(), PLAY_STATE::GAME_PLAYING);
}

TEST_F(HowToPlayGame, OverAPausedRunItRunsAtNormalSpeedAndLeavesThePauseAsItWas) {
  LaunchToTheReadyScreen();
  Play()->OnGameStarted.Raise();
  Seconds(0.5);
  ASSERT_EQ(Play()->CurrentPlayState(), PLAY_STATE::GAME_PLAYING);
  Gui()->OnPauseButtonPress();
  Seconds(0.5);
  ASSERT_EQ(Runtime().GetTime().TimeScale(), 0.0f);
  GameObject* liveHero = Play()->CurrentHero();
  ASSERT_NE(liveHero, nullptr);
  const engine::Vec3 heroWas = liveHero->GetTransform().Position();

  int earned = 0;
  Play()->OnADiamondEarnedUpdate.Add(this, [&earned] { ++earned; });
  Gui()->OnHelpButtonPressed();
  harness->Step(1);
  ASSERT_TRUE(TutorialLoaded());
  EXPECT_EQ(Runtime().GetTime().TimeScale(), 1.0f) << "from the tutorial's first frame";
  auto* tutorialHero = Find<HeroScriptSimulation>();
  ASSERT_NE(tutorialHero, nullptr);
  const float startY = tutorialHero->GetTransform().Position().y;
  Seconds(0.5);
  EXPECT_LT(tutorialHero->GetTransform().Position().y, startY - 0.5f) << "the tutorial's hero falls at full speed";
  EXPECT_EQ(liveHero->GetTransform().Position(), heroWas) << "the paused run's hero is held";
  // A diamond caught in the tutorial is heard by the play manager, but earns the run nothing.
  int heard = 0;
  Play()->OnHeroCaughtADiamond.Add(this, [&heard] { ++heard; });
  auto* diamond = Find<DiamondScriptSimulation>();
  ASSERT_NE(diamond, nullptr);
  engine::Collision touch;
  touch.gameObject = &tutorialHero->GetGameObject();
  diamond->OnCollisionEnter(touch);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(earned, 0);

  PressTutorialButton(HowToPlaySceneNames::kBackButton);
  EXPECT_FALSE(TutorialLoaded());
  ExpectPlaySceneBack();
  EXPECT_EQ(Runtime().GetTime().TimeScale(), 0.0f) << "still paused";
  EXPECT_EQ(Play()->CurrentPlayState(), PLAY_STATE::GAME_PAUSE);
  EXPECT_EQ(Top(), GUIMenuState::GAME_PAUSE_GUI);
  Gui()->OnResumeButtonPress();
  Seconds(1.0);
  EXPECT_NE(liveHero->GetTransform().Position(), heroWas) << "resumed, the hero moves again";
}

// The paused run's pieces share the one physics world with the tutorial, unseen: a solid floor
// under the tutorial hero's drop and a spiked object over the whole view, where every one of the
// script's taps lands.
TEST_F(HowToPlayGame, ItsScriptPlaysTheSameOverAPausedRunWithPiecesInItsWay) {
  LaunchToTheReadyScreen();
  Play()->OnHeroCaughtADiamond.Add(this, [this] { ++caught_; });
  const ScriptTrace ready = PlayTheScript();
  ASSERT_GT(ready.deathFrame, 5 * 60) << "the script ends on the spikes, after its last jump";
  ASSERT_GE(ready.caught, 1);

  Play()->OnGameStarted.Raise();
  Seconds(0.5);
  Gui()->OnPauseButtonPress();
  Seconds(0.5);
  ASSERT_EQ(Play()->CurrentPlayState(), PLAY_STATE::GAME_PAUSE);
  GameObject* floor = Runtime().CreateObject("RunLineInTheWay");
  floor->SetTag(MyConstants::TAG_LINE);
  floor->GetTransform().SetPosition({0.0f, 4.5f, 0.0f});
  floor->AddComponent<engine::BoxCollider>()->SetSize({12.0f, 0.3f});
  GameObject* spikes = Runtime().CreateObject("RunEnemyInTheWay");
  spikes->SetTag(MyConstants::TAG_ENEMY);
  auto* spikeArea = spikes->AddComponent<engine::BoxCollider>();
  spikeArea->SetSize({12.0f, 20.0f});
  spikeArea->SetTrigger(true);

  // Two openings over the same screen already differ by a frame's phase (the script's strokes
  // follow the frame clock): the same story within that.
  const ScriptTrace paused = PlayTheScript();
  EXPECT_NEAR(paused.deathFrame, ready.deathFrame, 6);
  EXPECT_EQ(paused.caught, ready.caught);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(paused.heroAt[i].x, ready.heroAt[i].x, 0.2f);
    EXPECT_NEAR(paused.heroAt[i].y, ready.heroAt[i].y, 0.2f);
  }
  EXPECT_EQ(Play()->CurrentPlayState(), PLAY_STATE::GAME_PAUSE);
}

TEST_F(HowToPlayGame, HowToPlayInTheSettingsOpensTheTutorialAndBackReturnsToTheSettings) {
  LaunchToTheReadyScreen();
  Gui()->OnSettingsButtonPressed();
  Seconds(1.0);
  ASSERT_EQ(Top(), GUIMenuState::GAME_SETTINGS_GUI);
  PressTutorialButton("HelpButton");
  ASSERT_TRUE(Until([&] { return TutorialLoaded(); }, 1.0));
  Seconds(1.0);
  Shot("tutorial-from-settings");
  PressTutorialButton(HowToPlaySceneNames::kBackButton);
  EXPECT_FALSE(TutorialLoaded());
  ExpectPlaySceneBack();
  EXPECT_EQ(Top(), GUIMenuState::GAME_SETTINGS_GUI);
}

}  // namespace
}  // namespace game
