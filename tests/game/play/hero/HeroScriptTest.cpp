// Tests of the hero: tap jumps, taps that must not jump, shield units, death, looks and the second chance.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Collision.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SettingsStore.h"
#include "game/core/MyConstants.h"
#include "game/core/MyPrefs.h"
#include "game/core/MySingletonParent.h"
#include "game/flow/GameManagerScript.h"
#include "game/flow/PlayManagerScript.h"
#include "game/play/hero/HeroAnimationManagerScript.h"
#include "game/play/hero/HeroScript.h"
#include "game/play/hero/HeroTemplates.h"
#include "game/play/input/MyTouchEventInfo.h"
#include "game/ui/GuiManagerScript.h"
#include "tests/TestFolder.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;
using HERO_STATE = HeroScript::HERO_STATE;
using POWERUP_TYPE = GuiManagerScript::POWERUP_TYPE;
using TOUCH_TYPE = InputManagerScript::TOUCH_TYPE;

// Builds a touch at the origin that lists no objects. The held time goes last and is what the jump
// is scaled by. Leaving out the tags gives a touch that hit nothing, the one kind of tap the hero
// is expected to jump for.
MyTouchEventInfo Touch(TOUCH_TYPE type, float heldSeconds, std::vector<std::string> tags = {}) {
  return MyTouchEventInfo({0.0f, 0.0f, 0.0f}, type, std::move(tags), {}, heldSeconds);
}

// A play manager with its GUI manager and no run, a weightless world, and a gauge stand-in
// answering the GUI manager's power-up queries the way the gauge will.
class HeroTest : public ::testing::Test {
 protected:
  // The order matters: old files go before the store opens its folder, the singletons are reset
  // before new managers exist, and the store is registered with the runtime before the first
  // MyPrefs call.
  void SetUp() override {
    dir = testsupport::TestFolder("driftwink-hero-");
    std::filesystem::remove_all(dir);
    MySingletonParent::ResetForTests();
    runtime = std::make_unique<engine::Runtime>();
    store = std::make_unique<engine::SettingsStore>(dir.string());
    runtime->SetService<engine::SettingsStore>(store.get());
    engine::PhysicsWorldDef def;
    // With no gravity, a velocity read in a test comes only from what the test set and what the
    // hero did.
    def.gravity = {0.0f, 0.0f};
    world = std::make_unique<engine::PhysicsWorld>(*runtime, def);
    MyPrefs::SetGameAlreadyLaunchedBefore();

    runtime->CreateObject("GameManager")->AddComponent<GameManagerScript>();
    GameObject* guiObject = runtime->CreateObject("GuiManager");
    gui = guiObject->AddComponent<GuiManagerScript>();
    pm = runtime->CreateObject("PlayManager")->AddComponent<PlayManagerScript>();
    pm->SetCurrentGuiManager(guiObject);
    // Shield answers from the unit count, magnet from the flag, and any other power-up type is
    // reported as not held. A test changes what the hero sees by writing those two fields.
    gui->OnRequestPowerUpStatus.Add(this, [this](POWERUP_TYPE type) {
      return type == POWERUP_TYPE::SHIELD ? shieldUnits > 0 : type == POWERUP_TYPE::MAGNET && magnetOn;
    });
    // The count has no floor, so spending a unit while none is held would leave it at -1 instead
    // of hiding the mistake.
    gui->OnUsedUpAPowerUp.Add(this, [this](POWERUP_TYPE type) {
      if (type == POWERUP_TYPE::SHIELD) --shieldUnits;
    });
    // Besides counting, this handler makes the game over a heard one. A hero whose death nobody
    // listens to deactivates itself, so the tests that watch the death animation depend on it.
    pm->OnGameOver.Add(this, [this] { ++gameOvers; });
    // The enemy has a tag but no collider or body, so it never meets the hero in the physics
    // world. Contacts come from TouchEnemy alone.
    enemy = runtime->CreateObject("Enemy");
    enemy->SetTag(MyConstants::TAG_ENEMY);
  }
  // Takes things down against their dependencies: the runtime drops its pointer to the store
  // first, the world goes before the runtime it was built on, and the store is destroyed after
  // both.
  void TearDown() override {
    runtime->SetService<engine::SettingsStore>(nullptr);
    world.reset();
    runtime.reset();
    store.reset();
    MySingletonParent::ResetForTests();
    std::filesystem::remove_all(dir);
  }

  // A bare ball: body and script, no animator.
  HeroScript* BareHero() {
    GameObject* object = runtime->CreateObject("Hero");
    object->SetTag(MyConstants::TAG_HERO);
    // Kept in the fixture so that tests can set and read the velocity. It belongs to the hero made
    // last, so a test with two heroes must know which one it is reading.
    body = object->AddComponent<engine::RigidBody>();
    body->SetUseGravity(false);
    object->AddComponent<engine::CircleCollider>();
    HeroScript* hero = object->AddComponent<HeroScript>();
    pm->SetCurrentHero(object);
    return hero;
  }
  // The real template.
  HeroScript* TemplateHero() {
    GameObject* object = runtime->Instantiate(MakeHeroTemplate());
    body = object->GetComponent<engine::RigidBody>();
    pm->SetCurrentHero(object);
    return object->GetComponent<HeroScript>();
  }
  // The default step of 0.02 s is the one the shield tests multiply the push force by. The jump
  // test passes 0.25 s instead, to get round numbers.
  void Frames(int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i) runtime->Frame(dt);
  }
  // The enemy touching the hero at `point`, as the physics reports it.
  void TouchEnemy(HeroScript* hero, Vec3 point) {
    engine::Collision collision;
    collision.gameObject = enemy;
    // The second vector is the same for every contact, yet an enemy on the right is expected to
    // push the hero left. The expected push direction therefore follows from where the point lies
    // relative to the hero, not from this vector.
    collision.contacts.push_back({point, {0.0f, 1.0f, 0.0f}});
    hero->OnCollisionEnter(collision);
  }
  GameObject* Part(HeroScript* hero, const std::string& path) {
    // Paths start below the animation child of the hero, so "Body/ShieldLook" is enough to name a
    // look.
    return hero->GetGameObject().FindChild(std::string(HeroTemplateNames::kAnimation) + "/" + path);
  }
  engine::Animator* AnimatorOf(HeroScript* hero) { return hero->animator.Get(); }

  std::filesystem::path dir;
  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<engine::SettingsStore> store;
  std::unique_ptr<engine::PhysicsWorld> world;
  GuiManagerScript* gui = nullptr;
  PlayManagerScript* pm = nullptr;
  GameObject* enemy = nullptr;
  // Not owned, and null until BareHero or TemplateHero has run.
  engine::RigidBody* body = nullptr;
  int shieldUnits = 0;
  bool magnetOn = false;
  int gameOvers = 0;
};

// The velocity changes of one tap, summed by the next physics step, after the vertical velocity
// was cancelled and with the sideways velocity kept.
TEST_F(HeroTest, ATapJumpsByTheVelocityChangesOfItsFrameSummed) {
  struct Case {
    float heldSeconds;
    Vec3 jumpUp;
    Vec3 expected;
    float tapSpeed = 0.0f;
  };
  // (1 + 0.5) of up × 0.25 s for a 0.5 s tap in 0.25 s frames, plus the tap speed along up;
  // nothing but the stop for 0 s.
  const std::vector<Case> cases{
      {0.5f, {0.0f, 8.0f, 0.0f}, {1.0f, 3.0f, 0.0f}},
      {0.5f, {4.0f, 8.0f, 0.0f}, {2.5f, 3.0f, 0.0f}},
      {0.0f, {0.0f, 8.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
      {0.5f, {0.0f, 8.0f, 0.0f}, {1.0f, 5.0f, 0.0f}, 2.0f},
      {0.5f, {6.0f, 8.0f, 0.0f}, {6.25f, 7.0f, 0.0f}, 5.0f},
      {0.0f, {0.0f, 8.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 2.0f},
  };
  HeroScript* hero = BareHero();
  // One frame runs before the first tap, so the 0.25 s frame time behind the expected values is
  // already in force when TouchEvent is called from outside a frame.
  Frames(1, 0.25);
  for (const Case& c : cases) {
    hero->jumpUpVector = c.jumpUp;
    hero->jumpTapSpeed = c.tapSpeed;
    // The fall of -5 must be gone from the result: if it were kept, the first row would end at -2
    // instead of 3. In the row with up (6, 8) and tap speed 5, x is 1 + 1.5 * 6 * 0.25 + 5 * 0.6 =
    // 6.25 and y is 1.5 * 8 * 0.25 + 5 * 0.8 = 7.
    body->SetVelocity({1.0f, -5.0f, 0.0f});
    hero->TouchEvent(Touch(TOUCH_TYPE::TAP, c.heldSeconds));
    EXPECT_EQ(hero->CurrentHeroState(), HERO_STATE::ALIVE);
    // The held time is used up inside the call, so nothing is left over to lengthen the next
    // case's jump.
    EXPECT_FLOAT_EQ(hero->jumpTapTime, 0.0f);
    Frames(1, 0.25);
    const Vec3 v = body->Velocity();
    EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << c.heldSeconds;
    EXPECT_NEAR(v.y, c.expected.y, 1e-4f) << c.heldSeconds;
  }
}

// An ignored touch must not even cancel the fall, so the speed has to stay at exactly -5. The
// "Untagged" row shows that any tag in the list blocks the jump, not just those of enemies and
// diamonds.
TEST_F(HeroTest, TouchesThatHitSomethingOrAreNotTapsNeverJump) {
  HeroScript* hero = BareHero();
  Frames(1, 0.25);
  const std::vector<MyTouchEventInfo> touches{
      Touch(TOUCH_TYPE::TAP, 0.5f, {MyConstants::TAG_ENEMY}),
      Touch(TOUCH_TYPE::TAP, 0.5f, {MyConstants::TAG_DIAMOND}),
      Touch(TOUCH_TYPE::TAP, 0.5f, {"Untagged"}),
      Touch(TOUCH_TYPE::DRAG, 0.5f),
      Touch(TOUCH_TYPE::DONE_DRAG, 0.5f),
  };
  for (const MyTouchEventInfo& touch : touches) {
    body->SetVelocity({0.0f, -5.0f, 0.0f});
    hero->TouchEvent(touch);
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(body->Velocity().y, -5.0f) << static_cast<int>(touch.TouchType());
  }
  // Nor does a disabled hero.
  hero->SetEnabled(false);
  // The speed is still -5 from the last pass of the loop, as nothing in this weightless world has
  // changed it.
  hero->TouchEvent(Touch(TOUCH_TYPE::TAP, 0.5f));
  Frames(1, 0.25);
  EXPECT_FLOAT_EQ(body->Velocity().y, -5.0f);
}

// The tutorial's hero listens to a scripted InputManagerScript; a hero told to listen locally
// with no such object hears nothing at all.
TEST_F(HeroTest, ALocalInputManagerDrivesTheHeroInsteadOfThePlayScenes) {
  GameObject* inputObject = runtime->CreateObject("ScriptedInput");
  // The object is inactive while the component is added, so isSimulated is already set when the
  // input manager first becomes active.
  inputObject->SetActive(false);
  auto* input = inputObject->AddComponent<InputManagerScript>();
  input->isSimulated = true;
  inputObject->SetActive(true);
  HeroScript* hero = BareHero();
  // Both fields are set before the first frame runs, which is when the hero is expected to have
  // subscribed.
  hero->useLocalInputManager = true;
  hero->localInputManager = inputObject;
  HeroScript* deaf = runtime->CreateObject("DeafHero")->AddComponent<HeroScript>();
  deaf->useLocalInputManager = true;
  Frames(1);
  // One handler means the first hero subscribed and the deaf one, which has the flag but no
  // object, did not fall back to this manager.
  EXPECT_EQ(input->OnTouchEvent.HandlerCount(), 1u);
  EXPECT_EQ(deaf->CurrentHeroState(), HERO_STATE::ALIVE);

  body->SetVelocity({0.0f, -5.0f, 0.0f});
  input->OnSimulatedTapStart.Raise({3.0f, 3.0f, 0.0f});
  // Several frames let the simulated tap run its course and reach the hero. Only a jump can turn
  // -5 into an upward speed here.
  Frames(5);
  EXPECT_GT(body->Velocity().y, 1.0f);
}

TEST_F(HeroTest, OneShieldUnitDeflectsOneContactAndTheNextOneKills) {
  HeroScript* hero = BareHero();
  Frames(1);
  shieldUnits = 1;
  body->SetVelocity({0.0f, -2.0f, 0.0f});

  // The enemy below: pushed straight up, by the force times the physics step.
  TouchEnemy(hero, {0.0f, -0.5f, 0.0f});
  // The unit is spent within the contact call itself, before any frame runs.
  EXPECT_EQ(shieldUnits, 0);
  EXPECT_EQ(MyPrefs::GetShieldUsedCount(), 1);
  EXPECT_EQ(hero->CurrentHeroState(), HERO_STATE::ALIVE);
  Frames(1);
  // The push is added to the velocity instead of replacing it: -2 + 15 * 0.02 = -1.7, so the hero
  // still falls, only slower.
  EXPECT_NEAR(body->Velocity().y, -2.0f + 15.0f * 0.02f, 1e-4f);
  EXPECT_EQ(gameOvers, 0);

  TouchEnemy(hero, {0.0f, -0.5f, 0.0f});
  EXPECT_EQ(hero->CurrentHeroState(), HERO_STATE::DEAD);
  EXPECT_EQ(gameOvers, 1);
  EXPECT_EQ(MyPrefs::GetShieldUsedCount(), 1);
  // Without an animator the lost hero simply goes.
  EXPECT_FALSE(hero->GetGameObject().ActiveSelf());

  // Dead: later contacts, shielded or not, and taps change nothing.
  TouchEnemy(hero, {0.0f, -0.5f, 0.0f});
  // A fresh unit is handed out to show that a dead hero does not spend it: the count must still be
  // 1 at the end.
  shieldUnits = 1;
  TouchEnemy(hero, {0.0f, -0.5f, 0.0f});
  hero->TouchEvent(Touch(TOUCH_TYPE::TAP, 0.5f));
  EXPECT_EQ(gameOvers, 1);
  EXPECT_EQ(shieldUnits, 1);
  EXPECT_EQ(hero->CurrentHeroState(), HERO_STATE::DEAD);
}

TEST_F(HeroTest, OnlyEnemiesMatterAndAMimickedShieldSpendsNothingItDoesNotHave) {
  HeroScript* hero = BareHero();
  Frames(1);
  // Only the tag changes, and no shield is held, so the same contact with the enemy tag would have
  // killed the hero.
  enemy->SetTag(MyConstants::TAG_DIAMOND);
  TouchEnemy(hero, {0.5f, 0.0f, 0.0f});
  EXPECT_EQ(hero->CurrentHeroState(), HERO_STATE::ALIVE);

  enemy->SetTag(MyConstants::TAG_ENEMY);
  // The gauge still holds no units, so it is this flag alone that saves the hero from the contact
  // below.
  hero->mimicPowerUpShield = true;
  body->SetVelocity({});
  // The enemy on the right pushes the hero left.
  TouchEnemy(hero, {0.5f, 0.0f, 0.0f});
  Frames(1);
  EXPECT_EQ(hero->CurrentHeroState(), HERO_STATE::ALIVE);
  EXPECT_NEAR(body->Velocity().x, -15.0f * 0.02f, 1e-4f);
  EXPECT_EQ(gameOvers, 0);
}

TEST_F(HeroTest, WithNoRunListeningADyingHeroPutsItselfAway) {
  // Removes the fixture's counting handler, leaving the game over with no listener. The template
  // hero has an animator, yet it is expected to go at once instead of playing its death.
  pm->OnGameOver.Clear();
  HeroScript* hero = TemplateHero();
  Frames(2);
  TouchEnemy(hero, hero->GetTransform().Position());
  EXPECT_EQ(hero->CurrentHeroState(), HERO_STATE::DEAD);
  EXPECT_FALSE(hero->GetGameObject().ActiveSelf());
}

TEST_F(HeroTest, TheLooksFollowTheGaugeWhileAlive) {
  HeroScript* hero = TemplateHero();
  Frames(40);  // past the spawn pop
  engine::Animator* animator = AnimatorOf(hero);
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  EXPECT_FALSE(Part(hero, "Body/ShieldLook")->ActiveSelf());

  shieldUnits = 2;
  magnetOn = true;
  // A few frames are needed for the animator to read the new answers and change state; the looks
  // are checked only after that.
  Frames(3);
  EXPECT_TRUE(animator->GetBool(MyConstants::HERO_SHIELD_POWERUP_ANIMATION_BOOL_STATE));
  EXPECT_EQ(animator->CurrentStateName(), "IdleShieldMagnet");
  EXPECT_TRUE(Part(hero, "Body/ShieldLook")->ActiveSelf());
  EXPECT_TRUE(Part(hero, "Body/MagnetLook")->ActiveSelf());

  magnetOn = false;
  Frames(3);
  EXPECT_EQ(animator->CurrentStateName(), "IdleShield");
  EXPECT_FALSE(Part(hero, "Body/MagnetLook")->ActiveSelf());
}

// die -> DIE_ANIMATION_STARTED (body stops, face hidden) -> the play manager's DIE_CONFIRMED ->
// the burst -> BURST_COMPLETED.
TEST_F(HeroTest, AConfirmedDeathStopsTheBodyHidesTheFaceAndBursts) {
  HeroScript* hero = TemplateHero();
  Frames(40);
  TouchEnemy(hero, hero->GetTransform().Position() + Vec3{0.0f, -0.4f, 0.0f});
  ASSERT_EQ(hero->CurrentHeroState(), HERO_STATE::DEAD);
  // Unlike the bare hero, this one stays active after dying, because it has an animator to play
  // the death and the game over was heard.
  EXPECT_TRUE(hero->GetGameObject().ActiveSelf());
  Frames(2);
  engine::Animator* animator = AnimatorOf(hero);
  EXPECT_EQ(animator->CurrentStateName(), "Die");
  EXPECT_TRUE(body->IsKinematic());
  EXPECT_FALSE(Part(hero, HeroTemplateNames::kBody)->ActiveSelf());
  EXPECT_TRUE(Part(hero, HeroTemplateNames::kDeadFace)->ActiveSelf());

  // The fixture's game-over handler only counts, so the test sends the confirmation that a run
  // would send.
  hero->animationManager->HandleAnimationEvents(HeroAnimationManagerScript::HERO_ANIMATION_STATE::DIE_CONFIRMED);
  Frames(40);  // the death plays out first
  EXPECT_EQ(animator->CurrentStateName(), "Burst");
  GameObject* burst = Part(hero, HeroTemplateNames::kDeathBurst);
  EXPECT_TRUE(burst->ActiveSelf());
  EXPECT_GT(burst->GetComponent<engine::ParticleSystem>()->ParticleCount(), 0u);
  EXPECT_FALSE(Part(hero, HeroTemplateNames::kDeadFace)->ActiveSelf());
  Frames(50);
  EXPECT_EQ(animator->CurrentStateName(), "Gone");
}

TEST_F(HeroTest, ASecondChanceShowsTheHeroAgainAndReleasesIt) {
  HeroScript* hero = TemplateHero();
  Frames(40);
  TouchEnemy(hero, hero->GetTransform().Position());
  Frames(5);
  ASSERT_TRUE(body->IsKinematic());

  // The second chance has two steps. ReShow brings back only the looks, so the hero is visible but
  // still dead and kinematic; ReSpawn then makes it alive and frees the body.
  hero->ReShow();
  Frames(2);
  EXPECT_TRUE(Part(hero, HeroTemplateNames::kBody)->ActiveSelf());
  EXPECT_FALSE(Part(hero, HeroTemplateNames::kDeadFace)->ActiveSelf());
  EXPECT_EQ(AnimatorOf(hero)->CurrentStateName(), "Respawn");
  EXPECT_EQ(hero->CurrentHeroState(), HERO_STATE::DEAD);
  EXPECT_TRUE(body->IsKinematic());

  hero->ReSpawn();
  EXPECT_EQ(hero->CurrentHeroState(), HERO_STATE::ALIVE);
  EXPECT_FALSE(body->IsKinematic());
  Frames(40);
  EXPECT_EQ(AnimatorOf(hero)->CurrentStateName(), "Idle");
  // Alive again: the next unshielded contact is a new death.
  TouchEnemy(hero, hero->GetTransform().Position());
  // The first death counted one, so a total of two proves that the respawned hero can die and
  // report it again.
  EXPECT_EQ(gameOvers, 2);
}

}  // namespace
}  // namespace game
