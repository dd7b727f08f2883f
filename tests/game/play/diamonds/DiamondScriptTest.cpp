// Tests of one diamond: blinking and decay times, the decay's enemy request, the wobble, the probes, the catch.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/AudioManagerScript.h"
#include "game/flow/GameManagerScript.h"
#include "game/play/diamonds/DiamondScript.h"
#include "game/play/diamonds/DiamondTemplates.h"
#include "game/play/enemies/EnemyManagerScript.h"
#include "game/ui/GuiManagerScript.h"
#include "tests/game/play/DiamondFieldFixture.h"

namespace game {
namespace {

using STATE = DiamondScript::STATE;

// Fixture that builds one diamond from the real template and watches it from outside. The script
// and the sprite sit on a body child, while position, animation and the final removal belong to
// the root. The body goes first, at decay or catch, and the root follows when its closing
// animation is over, so tests wait for the two to vanish one after the other.
class DiamondLife : public DiamondFieldFixture {
 protected:
  // A diamond made from the real template, at the root of the scene.
  engine::GameObject* Spawn(engine::Vec2 at, const DiamondDef& def) {
    // A second call overwrites root and diamond; a test that needs both diamonds must keep the
    // returned object itself.
    root = runtime->Instantiate(MakeDiamondTemplate(def, art), engine::Vec3(at));
    diamond = root->FindChild(DiamondTemplateNames::kBody)->GetComponent<DiamondScript>();
    return root.Get();
  }
  // A constant curve gives the same lifetime at any difficulty level, so the level cannot disturb
  // the timing.
  static DiamondDef Lasting(float seconds) {
    DiamondDef def;
    def.difficutlyTimeForDecayMap = engine::Curve::Constant(seconds);
    return def;
  }
  // Valid only while the body child lives; hold the result in a Ref to wait for its end.
  engine::SpriteRenderer* BodyRenderer() const {
    return root->FindChild(DiamondTemplateNames::kBody)->GetComponent<engine::SpriteRenderer>();
  }

  // References that turn false once their object is destroyed, which is how the tests notice a
  // decay, a catch or the root's removal.
  engine::Ref<engine::GameObject> root;
  engine::Ref<DiamondScript> diamond;
};

struct DecayCase {
  float timeForDecay;
  double blinkFrom;  ///< seconds after becoming ALIVE
  double decayAt;
};

class DiamondDecay : public DiamondLife, public ::testing::WithParamInterface<DecayCase> {};

// The countdown runs in whole seconds: the last second blinks, and a half-second diamond still
// lives a whole one.
TEST_P(DiamondDecay, BlinksThroughItsLastSecondAndDecaysOnTheWholeSecond) {
  const DecayCase& c = GetParam();
  // The decay asks for an enemy through this manager, so it has to be registered before the
  // diamond's time is up.
  engine::GameObject* enemies = runtime->CreateObject("EnemyManager");
  auto* enemyManager = enemies->AddComponent<EnemyManagerScript>();
  playManager->SetCurrentEnemyManager(enemies);
  std::vector<engine::Vec3> decays;
  enemyManager->OnSpawnEnemyOnDiamondDecay.Add(this, [&decays](engine::Vec3 at) { decays.push_back(at); });

  Spawn({1.0f, 2.0f}, Lasting(c.timeForDecay));
  ASSERT_TRUE(Until([&] { return diamond->CurrentState() == STATE::ALIVE; }, 0.1));
  // Times are measured from the moment the diamond is ALIVE, not from its creation.
  const double alive = Now();
  engine::Ref<engine::SpriteRenderer> body = BodyRenderer();

  double firstToggle = -1.0;
  int toggles = 0;
  bool shown = true;
  ASSERT_TRUE(Until(
      [&] {
        // A vanished body means the decay has happened. This is checked first, as the renderer may
        // not be read after that.
        if (!body) return true;
        // Counts changes of visibility. The frames are much shorter than the 0.1 seconds between
        // two toggles, so none is missed.
        if (body->Enabled() != shown) {
          shown = body->Enabled();
          ++toggles;
          if (firstToggle < 0.0) firstToggle = Now() - alive;
        }
        return false;
      },
      c.decayAt + 0.5));
  const double decayed = Now() - alive;

  // The first toggle comes one blink interval after the blinking begins: at 2.1 seconds for a
  // diamond that lasts 3.
  EXPECT_NEAR(firstToggle, c.blinkFrom + 0.1, 0.05);
  EXPECT_NEAR(decayed, c.decayAt, 0.05);
  // One toggle every 0.1 s of the last second.
  EXPECT_GE(toggles, 8);
  // Ten intervals fit into the last second; the range leaves room for toggles lost at its edges.
  EXPECT_LE(toggles, 10);
  ASSERT_EQ(decays.size(), 1u);
  EXPECT_EQ(decays[0], (engine::Vec3{1.0f, 2.0f, 0.0f}));

  // The root stays for its expiry and then removes itself.
  ASSERT_TRUE(root);
  // The body is already gone here, so it is the root that plays the animation.
  EXPECT_TRUE(root->GetComponent<engine::Animator>()->IsInState("Expire"));
  EXPECT_TRUE(Until([&] { return !root; }, 1.0));
  // Removing the root must not ask for a second enemy.
  EXPECT_EQ(decays.size(), 1u);
}

// Three seconds blink from 2 to 3. Half a second is rounded up to 1, so that diamond blinks from
// its first moment.
INSTANTIATE_TEST_SUITE_P(Lifetimes, DiamondDecay,
                         ::testing::Values(DecayCase{3.0f, 2.0, 3.0}, DecayCase{0.5f, 0.0, 1.0}),
                         [](const ::testing::TestParamInfo<DecayCase>& info) {
                           // Tenths keep the decimal point, which test names may not contain, out
                           // of the name: 0.5 becomes Lasting5Tenths.
                           return "Lasting" + std::to_string(static_cast<int>(info.param.timeForDecay * 10.0f)) + "Tenths";
                         });

TEST_F(DiamondLife, PauseStopsTheCountdown) {
  Spawn({1.0f, 2.0f}, Lasting(2.0f));
  ASSERT_TRUE(Until([&] { return diamond->CurrentState() == STATE::ALIVE; }, 0.1));
  Pause(true);
  // Four seconds, twice the diamond's lifetime, so a countdown that ran on would have ended it.
  Frames(200);
  // The value still reads the full 2 before any second is spent: it holds the time left, not the
  // time gone by.
  EXPECT_EQ(diamond->TimeElapsed(), 2.0f);
  Pause(false);
  EXPECT_TRUE(Until([&] { return !diamond; }, 2.1));
}

struct WobbleCase {
  float level;
  bool moves;
};

class DiamondWobble : public DiamondLife, public ::testing::WithParamInterface<WobbleCase> {};

TEST_P(DiamondWobble, MovesAlongItsAxisWithinItsRangeOnlyAboveLevelZero) {
  // Set directly rather than through a run, and before the diamond is made.
  difficulty->currentDifficultyLevel = GetParam().level;
  // Curves that would move it at every level: level 0 itself must hold it still.
  DiamondDef def = Lasting(20.0f);
  def.difficutlyMoveSpeedMap = engine::Curve::Constant(0.012f);
  def.difficutlyMoveDistanceMap = engine::Curve::Constant(0.5f);
  const engine::Vec3 start{0.5f, 1.0f, 0.0f};
  Spawn(start.XY(), def);
  float farthest = 0.0f;
  bool turned = false;
  engine::Vec3 last = start;
  engine::Vec3 lastStep{};
  for (int i = 0; i < 300; ++i) {
    Frames(1);
    const engine::Vec3 now = root->GetTransform().Position();
    const engine::Vec3 step = now - last;
    // A negative dot product means that this step points against the previous one: the diamond has
    // turned back.
    if (engine::Vec3::Dot(step, lastStep) < 0.0f) turned = true;
    // Frames without movement are skipped, so a rest at the turning point cannot hide the change
    // of direction.
    if (step.SqrLength() > 0.0f) lastStep = step;
    last = now;
    farthest = std::fmax(farthest, engine::Vec3::Distance(now, start));
  }
  if (!GetParam().moves) {
    // Compared exactly: at level zero not even a tiny drift is allowed.
    EXPECT_EQ(last, start);
    return;
  }
  EXPECT_TRUE(diamond->MoveVertical() || diamond->MoveHorizontal());
  EXPECT_GT(farthest, diamond->CurrentMaxDistance() * 0.9f);
  // The range may be overshot by one step, and the move speed is the length of that step; the
  // small constant covers rounding.
  EXPECT_LE(farthest, diamond->CurrentMaxDistance() + diamond->CurrentMoveSpeed() + 1e-4f);
  EXPECT_TRUE(turned);
  // Only along the chosen axis.
  if (diamond->MoveVertical()) EXPECT_EQ(last.x, start.x);
  else EXPECT_EQ(last.y, start.y);
}

INSTANTIATE_TEST_SUITE_P(Levels, DiamondWobble, ::testing::Values(WobbleCase{0.0f, false}, WobbleCase{2.0f, true}),
                         [](const ::testing::TestParamInfo<WobbleCase>& info) {
                           return "Level" + std::to_string(static_cast<int>(info.param.level));
                         });

struct ProbeCase {
  const char* name;
  std::vector<engine::Vec2> walls;  ///< centres of 0.2-thick walls, 4 long, across the probe
  // When set, the two expected axes below are not read, since either axis may be chosen.
  bool wallsAreTheHero;
  std::vector<engine::Vec2> heroInFront;  ///< hero-tagged walls of the same kind, nearer the diamond
  bool ringOnTheDiamond;            ///< an untagged edge ring round an object at the diamond's own position
  bool vertical;
  bool horizontal;
};

class DiamondProbes : public DiamondLife, public ::testing::WithParamInterface<ProbeCase> {};

// Anything within the probes' reach but the hero decides the axis, whatever lies nearer: the
// hero never blocks and never hides a wall behind it; nor does what sits where the diamond is.
TEST_P(DiamondProbes, ChooseTheWobbleAxis) {
  const ProbeCase& c = GetParam();
  const engine::Vec2 at{0.0f, 1.0f};
  // Lays a wall across the probe's path: a sideways offset gets a tall wall, an upward one a wide
  // wall. At an offset of 0.6 the near face is 0.5 from the diamond's centre, at 0.3 it is 0.2.
  const auto across = [&](engine::Vec2 offset, const char* tag) {
    const bool side = offset.x != 0.0f;
    Wall(at + offset, side ? engine::Vec2{0.2f, 4.0f} : engine::Vec2{4.0f, 0.2f}, tag);
  };
  for (engine::Vec2 offset : c.walls) across(offset, c.wallsAreTheHero ? MyConstants::TAG_HERO : "Untagged");
  for (engine::Vec2 offset : c.heroInFront) across(offset, MyConstants::TAG_HERO);
  if (c.ringOnTheDiamond) {
    engine::GameObject* ring = runtime->CreateObject("Ring");
    ring->GetTransform().SetPosition(engine::Vec3(at));
    std::vector<engine::Vec2> points;
    // Seventeen points for sixteen edges: the last one repeats the first angle and closes the
    // ring.
    for (int i = 0; i <= 16; ++i) {
      const float turn = static_cast<float>(i) / 16.0f * 6.2831853f;
      points.push_back({0.5f * std::cos(turn), 0.5f * std::sin(turn)});
    }
    ring->AddComponent<engine::EdgeCollider>()->SetPoints(points);
  }
  Spawn(at, Lasting(20.0f));
  // The axis has been chosen by the end of the first frame.
  Frames(1);
  if (c.wallsAreTheHero) {
    // The hero blocks nothing, so both axes are open and the choice is not fixed; exactly one of
    // them must be taken.
    EXPECT_NE(diamond->MoveVertical(), diamond->MoveHorizontal());
    return;
  }
  EXPECT_EQ(diamond->MoveVertical(), c.vertical);
  EXPECT_EQ(diamond->MoveHorizontal(), c.horizontal);
  // The direction flags go with the axis: RightWall expects horizontal and right, Ceiling expects
  // vertical and up.
  EXPECT_EQ(diamond->ShouldMoveUp(), c.vertical);
  EXPECT_EQ(diamond->ShouldMoveRight(), c.horizontal);
}

// A wall on one side selects the axis that runs through it, and walls on both sides leave the
// diamond still. The cases with the hero in front repeat these walls with hero-tagged ones at half
// the distance and must give the same answers.
INSTANTIATE_TEST_SUITE_P(
    Walls, DiamondProbes,
    ::testing::Values(
        ProbeCase{"RightWall", {{0.6f, 0.0f}}, false, {}, false, false, true},
        ProbeCase{"Ceiling", {{0.0f, 0.6f}}, false, {}, false, true, false},
        ProbeCase{"LeftAndRightWalls", {{0.6f, 0.0f}, {-0.6f, 0.0f}}, false, {}, false, false, false},
        ProbeCase{"HeroAround", {{0.6f, 0.0f}, {-0.6f, 0.0f}, {0.0f, 0.6f}}, true, {}, false, false, false},
        ProbeCase{"HeroInFrontOfLeftAndRightWalls", {{0.6f, 0.0f}, {-0.6f, 0.0f}}, false, {{0.3f, 0.0f}, {-0.3f, 0.0f}},
                  false, false, false},
        ProbeCase{"HeroInFrontOfACeiling", {{0.0f, 0.6f}}, false, {{0.0f, 0.3f}}, false, true, false},
        ProbeCase{"HeroAroundAndARingOnTheDiamond", {{0.6f, 0.0f}, {-0.6f, 0.0f}, {0.0f, 0.6f}}, true, {}, true, false,
                  false}),
    [](const ::testing::TestParamInfo<ProbeCase>& info) { return info.param.name; });

TEST_F(DiamondLife, HeroContactCatchesItOnceAndTheRootBurstsAway) {
  int caught = 0;
  playManager->OnHeroCaughtADiamond.Add(this, [&caught] { ++caught; });
  Spawn({0.0f, 1.0f}, Lasting(20.0f));
  Frames(5);
  // 0.2 above the diamond's centre, close enough for the two to touch.
  hero->GetTransform().SetPosition({0.0f, 1.2f, 0.0f});
  ASSERT_TRUE(Until([&] { return !diamond; }, 0.2));
  EXPECT_EQ(caught, 1);
  ASSERT_TRUE(root);
  // The catch removes the body at once, while the root stays to show the burst.
  EXPECT_TRUE(root->GetComponent<engine::Animator>()->IsInState("Burst"));
  EXPECT_TRUE(root->FindChild(DiamondTemplateNames::kBurst)->ActiveSelf());
  EXPECT_TRUE(Until([&] { return !root; }, 1.2));
  // Checked again after the root is gone: the burst and the removal must not count as another
  // catch.
  EXPECT_EQ(caught, 1);
}

TEST_F(DiamondLife, MagnetPullsANearDiamondToTheHeroAndLeavesAFarOne) {
  engine::GameObject* guiObject = runtime->CreateObject("GuiManager");
  auto* gui = guiObject->AddComponent<GuiManagerScript>();
  gui->SetEnabled(false);
  playManager->SetCurrentGuiManager(guiObject);
  // Answers yes for the magnet alone, so no other power-up is active.
  gui->OnRequestPowerUpStatus.Add(this, [](GuiManagerScript::POWERUP_TYPE type) {
    return type == GuiManagerScript::POWERUP_TYPE::MAGNET;
  });
  int caught = 0;
  playManager->OnHeroCaughtADiamond.Add(this, [&caught] { ++caught; });
  // The pull sound: asked for by the pulled diamond, never stopped by the far one meanwhile
  // (that would cut it every step), stopped once by the catch.
  auto* gameManager = runtime->CreateObject("GameManager")->AddComponent<GameManagerScript>();
  gameManager->SetEnabled(false);
  // The template must be in place before the call below, which makes the audio manager from it.
  // That call is made by hand because the game manager is disabled.
  gameManager->audioManager = engine::Template("Audio", [](engine::GameObject& o) { o.AddComponent<AudioManagerScript>(); });
  gameManager->InitializeMusicAndSfx();
  AudioManagerScript* audio = gameManager->CurrentAudioManagerScript();
  ASSERT_NE(audio, nullptr);
  int pullStarts = 0;
  int pullStops = 0;
  audio->OnStartMagnetAttractingDiamond.Add(this, [&pullStarts] { ++pullStarts; });
  audio->OnStopMagnetAttractingDiamond.Add(this, [&pullStops] { ++pullStops; });
  DiamondDef def = Lasting(20.0f);
  // Despite its name this is the reach of the pull: the diamond 3 units away is inside it, the one
  // 8 units away is not.
  def.minMagnetAttractionDistance = 4.0f;
  def.magnetAttractionForce = 10.0f;
  // Kept in a Ref of its own, because the next Spawn replaces root and diamond.
  engine::Ref<engine::GameObject> far = Spawn({0.0f, 2.0f}, def);  // 8 units above the hero
  Spawn({0.0f, -3.0f}, def);                                        // 3 units above it
  // Lets the pull get going, so that the next five frames measure it at full speed.
  Frames(5);
  const float before = engine::Vec3::Distance(root->GetTransform().Position(), hero->GetTransform().Position());
  Frames(5);
  const float after = engine::Vec3::Distance(root->GetTransform().Position(), hero->GetTransform().Position());
  // Ten units a second: 0.2 a step.
  EXPECT_NEAR(before - after, 1.0f, 0.01f);
  EXPECT_GT(pullStarts, 0);
  EXPECT_EQ(pullStops, 0);
  EXPECT_TRUE(Until([&] { return caught == 1; }, 1.0));
  // A few more frames show that the stop is raised once and not repeated after the catch.
  Frames(3);
  EXPECT_EQ(pullStops, 1);
  ASSERT_TRUE(far);
  // An exact match: the far diamond was neither pulled nor moved in any other way.
  EXPECT_EQ(far->GetTransform().Position(), (engine::Vec3{0.0f, 2.0f, 0.0f}));
}

}  // namespace
}  // namespace game
