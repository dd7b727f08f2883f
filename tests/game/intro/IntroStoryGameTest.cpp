// Tests of the story as the game tells it: on the first launch before the title, again from the menu, and left early by Skip or Escape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Harness.h"
#include "engine/ui/UIRect.h"
#include "game/audio/AudioManagerScript.h"
#include "game/core/MyConstants.h"
#include "game/intro/CutSceneManagerScript.h"
#include "game/intro/IntroCutScene.h"
#include "game/ui/screens/ScreenAnimation.h"
#include "tests/game/PlaySceneFixture.h"

namespace game {
namespace {

using engine::GameObject;
using STATE = CutSceneManagerScript::STATE;

// Drives the whole game through a harness and checks when the story scene is loaded, which music
// plays, and which play state and menu follow it. The helpers look up the story manager and the
// audio manager afresh on each call, since the story scene comes and goes during a test. Input
// goes in as taps at button centres or an Escape key, followed by a few frames, and the tests then
// poll with Until under a time limit. A test that wants the shortened story sets its tuning before
// launching.
class StoryGame : public PlaySceneFixture {
 protected:
  StoryGame() : PlaySceneFixture("driftwink-story-") {}

  // A shorter story, so that waiting for its later journeys is quick.
  static void ShortStory() {
    // Starts from the current tuning, so values other than these three stay as they were.
    GameTuning tuning = GameTuning::Current();
    tuning.story.heroStartSeconds = 0.5f;
    tuning.story.heroEndSeconds = 10.5f;
    tuning.story.drawIntervalSeconds = engine::Curve::Constant(0.01f);
    GameTuning::SetCurrent(tuning);
  }
  CutSceneManagerScript* Story() const { return Runtime().FindObjectOfType<CutSceneManagerScript>(); }
  bool StoryLoaded() const { return Runtime().Scenes().IsLoaded(PlayManagerScript::kIntroCutSceneName); }
  // Taking a pointer to member lets one check serve both tracks. A missing audio manager or an
  // unset source counts as not playing.
  bool Playing(engine::Ref<engine::AudioSource> AudioManagerScript::*music) const {
    const AudioManagerScript* audio = AudioManagerScript::Current();
    return audio && (audio->*music).Get() && (audio->*music)->IsPlaying();
  }
  // A failed ASSERT here leaves only this helper, and the calling test runs on.
  void Tap(GameObject* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->ActiveInHierarchy());
    const engine::PixelRect r = button->GetComponent<engine::UIRect>()->ViewRect();
    const engine::Vec2 view = harness->GetInput().ViewSize();
    // The harness is given fractions of the view, not pixels: a button at x = 100, 200 wide, in a
    // view 400 wide is tapped at 0.5.
    harness->Tap({(r.x + r.w * 0.5f) / view.x, (r.y + r.h * 0.5f) / view.y});
    harness->Step(2);
  }
  // The ready screen's Story button, once the screen is fully open.
  void PressStory() {
    GameObject* screen = MenuStack()->menuScreenList[static_cast<std::size_t>(GUIMenuState::READY_TO_START_GUI)].Get();
    auto* animator = screen->GetComponent<engine::Animator>();
    // Hidden is ruled out as well as opening, because a screen that has not begun to open is not
    // in the opening state either.
    ASSERT_TRUE(Until([&] {
      return !animator->IsInState(ScreenAnimation::kOpening) && !animator->IsInState(MyConstants::IDLE_AND_HIDDEN_STATE);
    }, 2.0));
    Tap(screen->FindInDescendants("StoryButton"));
    ASSERT_TRUE(Until([&] { return StoryLoaded() && Story(); }, 2.0));
  }
  void Skip(bool byEscape) {
    if (byEscape) {
      harness->Key("Escape");
      // Two frames, as Tap steps for the button, so callers can check the result straight after
      // either way out.
      harness->Step(2);
    } else {
      Tap(Runtime().FindObject(IntroCutSceneNames::kCanvas)->FindInDescendants(IntroCutSceneNames::kSkipButton));
    }
  }
};

TEST_F(StoryGame, FirstLaunchTellsTheWholeStoryToItsMusicThenRevealsTheTitleAndTheReadyScreen) {
  PlaySceneFixture::Launch(DrawnIfFramesWanted());
  ASSERT_TRUE(Until([&] { return StoryLoaded() && Story(); }, 10.0));
  std::vector<STATE> states;
  // YET_TO_START is dropped so that the recorded list begins with the first journey.
  Story()->OnCutSceneChangeState.Add(this, [&states](STATE s) {
    if (s != STATE::YET_TO_START) states.push_back(s);
  });
  harness->Step(2);
  EXPECT_EQ(Play()->CurrentPlayState(), PLAY_STATE::PLAYING_INTRO);
  EXPECT_TRUE(Playing(&AudioManagerScript::cutSceneMusic));
  EXPECT_FALSE(Playing(&AudioManagerScript::gameMainMusic));

  // Frames of the story at several moments (seconds into it), when asked for.
  const std::pair<const char*, double> moments[] = {{"straight", 3.0}, {"downhill", 10.5}, {"peaks", 20.0},
                                                    {"daring", 30.0}, {"quote", 34.5}, {"narrator", 37.5},
                                                    {"closing", 39.6}};
  double at = 0.0;
  for (const auto& [moment, seconds] : moments) {
    // The moments are counted from the story's start, so only the difference is stepped: 3.0 s,
    // then 7.5 s to reach 10.5. They must stay in ascending order.
    Seconds(seconds - at);
    at = seconds;
    Shot(std::string("story-") + moment);
  }
  ASSERT_TRUE(Until([&] { return Play()->CurrentPlayState() == PLAY_STATE::READY_TO_START; }, 30.0));
  EXPECT_FALSE(StoryLoaded());
  // Compares the whole sequence, so a skipped, repeated or reordered state fails.
  EXPECT_EQ(states, (std::vector<STATE>{STATE::STRAIGHT_LINE_JOURNEY, STATE::DOWN_JOURNEY, STATE::UP_JOURNEY,
                                        STATE::PEAK_AND_VALLEY_JOURNEY, STATE::DARING_JOURNEY, STATE::CUT_SCENE_OVER,
                                        STATE::CUTSCENE_PROPS_DESTROYED}));
  EXPECT_EQ(Top(), GUIMenuState::READY_TO_START_GUI);
  EXPECT_TRUE(Playing(&AudioManagerScript::gameMainMusic)) << "the main theme is back";
  EXPECT_FALSE(Playing(&AudioManagerScript::cutSceneMusic));
}

TEST_F(StoryGame, SkippingInAnyJourneyLeavesTheStoryAndTheMenuStoryLeavesThePlayStateAlone) {
  ShortStory();
  PlaySceneFixture::Launch();
  ASSERT_TRUE(Until([&] { return StoryLoaded() && Story() && Story()->GetState() == STATE::STRAIGHT_LINE_JOURNEY; }, 10.0));
  Skip(false);
  EXPECT_FALSE(StoryLoaded());
  EXPECT_EQ(Play()->CurrentPlayState(), PLAY_STATE::TITLE_REVEAL) << "the first launch's story hands over to the title";
  // Waits for the menu as well as the play state, because PressStory works on the ready screen.
  ASSERT_TRUE(Until([&] { return Play()->CurrentPlayState() == PLAY_STATE::READY_TO_START && Top() == GUIMenuState::READY_TO_START_GUI; }, 10.0));

  const STATE later[] = {STATE::DOWN_JOURNEY, STATE::UP_JOURNEY, STATE::PEAK_AND_VALLEY_JOURNEY, STATE::DARING_JOURNEY};
  for (std::size_t i = 0; i < std::size(later); ++i) {
    SCOPED_TRACE(CutSceneManagerScript::StateName(later[i]));
    PressStory();
    EXPECT_TRUE(Playing(&AudioManagerScript::cutSceneMusic));
    ASSERT_TRUE(Until([&] { return Story() && Story()->GetState() == later[i]; }, 15.0));
    // Even indexes leave by Escape (down, peak and valley), odd ones by the button (up, daring).
    Skip(i % 2 == 0);
    EXPECT_FALSE(StoryLoaded());
    harness->Step(2);
    EXPECT_EQ(Play()->CurrentPlayState(), PLAY_STATE::READY_TO_START);
    EXPECT_EQ(Top(), GUIMenuState::READY_TO_START_GUI);
    EXPECT_TRUE(Play()->canvas->ActiveSelf()) << "the play scene is shown again";
    EXPECT_TRUE(Playing(&AudioManagerScript::gameMainMusic));
  }
}

TEST_F(StoryGame, ASecondLaunchDoesNotTellTheStory) {
  PlaySceneFixture::Launch();
  ASSERT_TRUE(Until([&] { return StoryLoaded(); }, 10.0));
  // The first launch is cut off as soon as its story has loaded, neither watched to the end nor
  // skipped, and that must be enough to keep the story from being told again.
  PlaySceneFixture::Launch();
  bool told = false;
  ASSERT_TRUE(Until([&] {
    // Once true it stays true, so a story that loads and is gone before the ready screen opens is
    // still noticed.
    told = told || StoryLoaded();
    return Play() && Top() == GUIMenuState::READY_TO_START_GUI;
  }, 12.0));
  EXPECT_FALSE(told);
}

}  // namespace
}  // namespace game
