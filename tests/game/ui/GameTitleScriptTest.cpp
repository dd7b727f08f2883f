// Tests of the title: the stepped reveal and dissolve, what each ignores, and the report to the play manager.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/DissolveSprite.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "game/art/ArtLibrary.h"
#include "game/core/GameTuning.h"
#include "game/core/MySingletonParent.h"
#include "game/ui/GameTitleScript.h"
#include "game/flow/PlayManagerScript.h"

namespace game {
namespace {

// A 60 fps frame lasts about 0.0167 s, longer than the 0.01 s a step has to hold, so in these
// tests one frame moves the title on by one step.
constexpr double kFrame = 1.0 / 60.0;

// Fixture around a single title whose material the test also holds, so the threshold the script
// writes can be read back after a frame without asking the script.
class GameTitle : public ::testing::Test {
 protected:
  void SetUp() override {
    MySingletonParent::ResetForTests();
    runtime = std::make_unique<engine::Runtime>();

    // A play manager that only holds events: added disabled under an inactive object, so none
    // of its own frame behaviour runs.
    engine::GameObject* managers = runtime->CreateObject("Managers");
    managers->SetActive(false);
    playManager = managers->AddComponent<PlayManagerScript>();
    playManager->SetEnabled(false);
    managers->SetActive(true);
    // A counter rather than a flag, so a test can tell a second report from the first and notice
    // one that should not have come.
    playManager->OnTitleRevealed.Add(this, [this] { ++revealed; });

    object = runtime->CreateObject("GameTitle");
    // The fields are filled in while the object is inactive, so the script already has its
    // material and step counts when Reveal() activates it.
    object->SetActive(false);
    title = object->AddComponent<GameTitleScript>();
    title->dissolveMaterial = material;
    title->maxDissolveThreshold = 1.0f;
    title->minDissolveThreshold = 0.05f;
    title->unDissolveDuration = 60.0f;
    title->dissolveDuration = 30.0f;
    material->SetFloat(GameTitleScript::kThreshold, 1.0f);
  }
  void TearDown() override {
    // The runtime goes before the singletons are reset. The raw pointers below dangle from here
    // until SetUp() assigns them again.
    runtime.reset();
    MySingletonParent::ResetForTests();
  }

  // The fallback of -1 lies below the thresholds used here, so a material that lacks the value
  // cannot pass for a revealed or dissolved title.
  float Threshold() const { return material->GetFloat(GameTitleScript::kThreshold, -1.0f); }

  // What the GUI manager does on each title reveal.
  void Reveal() {
    // Activation comes first, so a script that subscribes when it is activated is already
    // listening when the event is raised.
    object->SetActive(true);
    if (title->OnShowTitle.HasHandlers()) title->OnShowTitle.Raise();
  }

  // Frames until `done` holds (at most `limit`), recording the threshold after each.
  template <class Done>
  int FramesUntil(Done done, int limit, double frame = kFrame) {
    // The condition is tested after a frame, so at least one frame runs. The result counts from 1,
    // and -1 means the limit ran out. A condition that stays false simply runs `limit` frames.
    // Samples pile up in `seen` across calls until a test clears it.
    for (int n = 1; n <= limit; ++n) {
      runtime->Frame(frame);
      seen.push_back(Threshold());
      if (done()) return n;
    }
    return -1;
  }

  std::unique_ptr<engine::Runtime> runtime;
  PlayManagerScript* playManager = nullptr;
  engine::GameObject* object = nullptr;
  GameTitleScript* title = nullptr;
  engine::MaterialPtr material = std::make_shared<engine::Material>();
  std::vector<float> seen;
  int revealed = 0;
};

TEST_F(GameTitle, RevealTakesItsStepCountWhateverTheMaximumAndEndsAtTheMinimum) {
  struct Case {
    float max;
    float steps;
  };
  // Maxima of 1 and 8 with the same 60 steps show that the size of the range does not change the
  // time. A maximum of 0 lies below the minimum of 0.05, and the title must still end at 0.05.
  for (const Case c : {Case{1.0f, 60.0f}, Case{8.0f, 60.0f}, Case{0.25f, 10.0f}, Case{0.0f, 10.0f}}) {
    SCOPED_TRACE(testing::Message() << "max " << c.max << ", steps " << c.steps);
    // The framework has already run SetUp() once, so each case discards that scene and builds a
    // new one. `seen` and `revealed` are not touched by SetUp() and need clearing by hand.
    TearDown();
    SetUp();
    seen.clear();
    revealed = 0;
    title->maxDissolveThreshold = c.max;
    title->unDissolveDuration = c.steps;

    Reveal();
    EXPECT_FLOAT_EQ(Threshold(), c.max);  // the first step is set at once
    EXPECT_FALSE(title->IsDissolved());
    const int frames = FramesUntil([&] { return revealed > 0; }, 1000);
    // One frame a step at 60 fps: the steps from max down to 0, both ends included.
    EXPECT_GE(frames, static_cast<int>(c.steps));
    EXPECT_LE(frames, static_cast<int>(c.steps) + 2);
    // The last sample is left out because the reveal walks down to 0 and then settles on the
    // minimum, so the threshold may rise from 0 to 0.05 there.
    for (std::size_t i = 1; i + 1 < seen.size(); ++i) EXPECT_LE(seen[i], seen[i - 1] + 1e-6f);
    EXPECT_FLOAT_EQ(Threshold(), 0.05f);
    EXPECT_EQ(revealed, 1);
    EXPECT_TRUE(object->ActiveSelf());
  }
}

TEST_F(GameTitle, EachStepHoldsAtLeastAHundredthOfASecond) {
  title->unDissolveDuration = 20.0f;
  Reveal();
  // With frames of 1 ms a step needs about ten of them, so 20 steps take at least 0.2 s, or 200
  // frames. Stepping once a frame would finish in about 20.
  const int frames = FramesUntil([&] { return revealed > 0; }, 10000, 1.0 / 1000.0);
  ASSERT_GT(frames, 0);
  EXPECT_GE(frames * (1.0 / 1000.0), 20 * 0.01 - 1e-6);
}

TEST_F(GameTitle, ShowWhileShownAndHideWhileDissolvedDoNothing) {
  // Activated without the show event, the title is still dissolved. A dissolve that ran anyway
  // would end by deactivating the object, which the checks below would notice.
  object->SetActive(true);
  title->OnHideTitle.Raise();
  runtime->Frame(kFrame);
  EXPECT_TRUE(object->ActiveSelf());
  EXPECT_TRUE(title->IsDissolved());
  EXPECT_FLOAT_EQ(Threshold(), 1.0f);

  Reveal();
  ASSERT_GT(FramesUntil([&] { return revealed > 0; }, 100), 0);
  seen.clear();
  title->OnShowTitle.Raise();
  // 80 frames outlast a 60-step reveal, so a second one started by mistake would have moved the
  // threshold and raised the count to 2.
  FramesUntil([] { return false; }, 80);
  EXPECT_EQ(revealed, 1);
  for (float t : seen) EXPECT_FLOAT_EQ(t, 0.05f);
}

TEST_F(GameTitle, DissolveWalksUpToTheMaximumThenHidesTheTitleAndTheNextRevealRunsAgain) {
  Reveal();
  ASSERT_GT(FramesUntil([&] { return revealed > 0; }, 100), 0);
  seen.clear();

  title->OnHideTitle.Raise();
  EXPECT_FLOAT_EQ(Threshold(), 0.0f);  // a dissolve starts from 0, not from the minimum
  const int frames = FramesUntil([&] { return !object->ActiveSelf(); }, 100);
  EXPECT_GE(frames, 30);
  EXPECT_LE(frames, 32);
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1] - 1e-6f);
  EXPECT_FLOAT_EQ(Threshold(), 1.0f);
  EXPECT_TRUE(title->IsDissolved());

  Reveal();
  EXPECT_GT(FramesUntil([&] { return revealed > 1; }, 100), 0);
  EXPECT_FLOAT_EQ(Threshold(), 0.05f);
}

TEST_F(GameTitle, HidingDuringTheRevealDissolvesWithoutReportingIt) {
  Reveal();
  // 20 frames into a 60-step reveal, so it is still under way when the hide arrives.
  FramesUntil([] { return false; }, 20);
  title->OnHideTitle.Raise();
  EXPECT_GT(FramesUntil([&] { return !object->ActiveSelf(); }, 100), 0);
  // About 40 reveal steps were left when the hide came. 80 more frames would let them finish and
  // report if the reveal had not been stopped.
  FramesUntil([] { return false; }, 80);
  EXPECT_EQ(revealed, 0);
  EXPECT_TRUE(title->IsDissolved());
  EXPECT_FLOAT_EQ(Threshold(), 1.0f);
}

// A run quit moments after it started: its dissolve is still running (or frozen by the pause)
// when the title is asked back, and the reveal must still come and be reported.
TEST_F(GameTitle, RevealingDuringTheDissolveStopsItAndRevealsTheTitle) {
  Reveal();
  ASSERT_GT(FramesUntil([&] { return revealed > 0; }, 100), 0);
  title->OnHideTitle.Raise();
  // 10 of the 30 dissolve steps, which leaves the dissolve running when the title is asked back.
  FramesUntil([] { return false; }, 10);
  Reveal();
  EXPECT_FLOAT_EQ(Threshold(), 1.0f) << "the reveal starts over from the fully dissolved title";
  EXPECT_GT(FramesUntil([&] { return revealed > 1; }, 100), 0);
  FramesUntil([] { return false; }, 40);
  EXPECT_TRUE(object->ActiveSelf()) << "the stopped dissolve never hides the title afterwards";
  EXPECT_FLOAT_EQ(Threshold(), 0.05f);
  EXPECT_FALSE(title->IsDissolved());
}

TEST_F(GameTitle, TheBuiltTitleStartsHiddenAndItsRevealDrivesItsDissolveSprite) {
  const game::ArtLibrary art;
  GameTitleScript* built = GameTitleScript::CreateTitleObject(art, 6.0f);
  engine::GameObject& builtObject = built->GetGameObject();
  const GameTuning::Title& tuning = GameTuning::Current().title;
  EXPECT_FALSE(builtObject.ActiveSelf());
  auto sprite = std::dynamic_pointer_cast<const engine::DissolveSprite>(
      builtObject.GetComponent<engine::SpriteRenderer>()->GetSprite());
  ASSERT_NE(sprite, nullptr);
  // The script and the sprite must hold the same material object. With a copy, the script would
  // change a threshold that the sprite does not draw with.
  ASSERT_EQ(sprite->GetMaterial(), built->dissolveMaterial);
  EXPECT_FLOAT_EQ(sprite->GetMaterial()->GetFloat(GameTitleScript::kThreshold), tuning.maxDissolveThreshold);

  builtObject.SetActive(true);
  built->OnShowTitle.Raise();
  // The fixture's own title stays inactive here, so the report can come only from the built one.
  // The thresholds gathered in `seen` belong to the fixture's material and are not used.
  const int frames = FramesUntil([&] { return revealed > 0; }, 1000);
  EXPECT_GE(frames, static_cast<int>(tuning.unDissolveSteps));
  EXPECT_FLOAT_EQ(sprite->GetMaterial()->GetFloat(GameTitleScript::kThreshold), tuning.minDissolveThreshold);
}

}  // namespace
}  // namespace game
