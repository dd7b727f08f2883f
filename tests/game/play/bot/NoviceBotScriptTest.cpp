// Tests of the novice bot's human limits, read from the pointer events it actually presses with.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/Harness.h"
#include "game/flow/DriftwinkGame.h"
#include "game/flow/PlayManagerScript.h"
#include "game/play/bot/NoviceBotScript.h"
#include "tests/game/PlaySceneFixture.h"

namespace game {
namespace {

using PLAY_STATE = PlayManagerScript::PLAY_STATE;

// One press of the pointer, from its going down to its coming up.
struct Gesture {
  std::int64_t downFrame = 0;
  std::int64_t upFrame = 0;
  float pixels = 0.0f;  // from the press to the release, in pixels of the 540×960 view
};

class NoviceBotGame : public PlaySceneFixture {
 protected:
  NoviceBotGame() : PlaySceneFixture("driftwink-novice-") {}

  // The game as the executable starts it with --autoplay novice, on its second launch, recorded
  // from the first line of a run on.
  void PlayARun(std::uint64_t seed) {
    engine::HarnessOptions options;
    options.seed = seed;
    LaunchPastTheStory([&] { return Play() && Play()->CurrentPlayState() == PLAY_STATE::READY_TO_START; }, 20.0, options);
    // The bot comes with the game's start, so the first launch (the story) is made bot-free above.
    Launch(options);
    DriftwinkGame::Start(Runtime(), engine::AutoplayKind::NOVICE);
    ASSERT_TRUE(Until([&] { return Play() && Play()->CurrentPlayState() == PLAY_STATE::READY_TO_START; }, 20.0));
    input = Runtime().GetService<engine::Input>();
    ASSERT_NE(input, nullptr);
    input->StartRecording();
  }

  // Steps `seconds` of frames, noting the frames in which a run was being played.
  void PlayFor(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      if (Play()->CurrentPlayState() == PLAY_STATE::GAME_PLAYING) playing.insert(input->Frame());
      harness->Step(1);
    }
  }

  // Every finished press that went down while a run was played (the menus' buttons are pressed
  // by the bots' common ground, not within the novice's limits).
  std::vector<Gesture> Gestures() const {
    std::vector<Gesture> out;
    const engine::InputEvent* down = nullptr;
    for (const engine::InputEvent& e : input->Recorded()) {
      if (e.type == engine::InputEvent::Type::DOWN) down = playing.count(e.frame) ? &e : nullptr;
      if (e.type == engine::InputEvent::Type::UP && down) {
        const float dx = (e.position.x - down->position.x) * NoviceBotScript::kViewWidthPixels;
        const float dy = (e.position.y - down->position.y) * NoviceBotScript::kViewHeightPixels;
        out.push_back({down->frame, e.frame, std::sqrt(dx * dx + dy * dy)});
        down = nullptr;
      }
    }
    return out;
  }

  engine::Input* input = nullptr;
  std::set<std::int64_t> playing;
};

// Over a few runs: every click lasts 80 ms, every stroke is 150 to 300 view pixels drawn at about
// 1000 pixels a second, no press follows the last one sooner than the bot could have seen its
// outcome, and every second chance is declined.
TEST_F(NoviceBotGame, PressesWithinAFirstTimePlayersLimits) {
  PlayARun(7);
  const NoviceBotScript* bot = Runtime().FindObjectOfType<NoviceBotScript>();
  ASSERT_NE(bot, nullptr);
  PlayFor(60.0);

  const std::vector<Gesture> gestures = Gestures();
  int clicks = 0;
  int strokes = 0;
  const double frame = 1.0 / 60.0;
  for (std::size_t i = 0; i < gestures.size(); ++i) {
    const Gesture& g = gestures[i];
    const double seconds = (g.upFrame - g.downFrame) * frame;
    if (g.pixels < 1.0f) {
      ++clicks;
      EXPECT_NEAR(seconds, NoviceBotScript::kTapSeconds, frame + 1e-6) << "click " << i;
    } else {
      ++strokes;
      EXPECT_GE(g.pixels, NoviceBotScript::kStrokeMinPixels - 1.0f) << "stroke " << i;
      EXPECT_LE(g.pixels, NoviceBotScript::kStrokeMaxPixels + 1.0f) << "stroke " << i;
      EXPECT_NEAR(g.pixels / seconds, NoviceBotScript::kStrokePixelsPerSecond, 0.2 * NoviceBotScript::kStrokePixelsPerSecond)
          << "stroke " << i;
    }
    if (i > 0) {
      EXPECT_GE((g.downFrame - gestures[i - 1].upFrame) * frame, NoviceBotScript::kReactionSeconds - frame) << "press " << i;
    }
  }
  EXPECT_GT(strokes, 0);
  EXPECT_GT(clicks, 0);
  EXPECT_EQ(bot->GetStats().secondChancesAccepted, 0);
}

}  // namespace
}  // namespace game
