// Tests of the power-up templates: a built power-up pops up, and its catch and its expiry play out to the root's removal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/particles/ParticleAttractor.h"
#include "engine/particles/ParticleSystem.h"
#include "game/core/MyPrefs.h"
#include "game/play/common/DoNotRotateScript.h"
#include "game/play/common/FloatAndRotateEffectScript.h"
#include "game/play/powerups/ParticleAttractorsScript.h"
#include "game/play/powerups/PowerUpScript.h"
#include "game/play/powerups/PowerUpSpawnInfo.h"
#include "game/play/powerups/PowerUpTemplates.h"
#include "game/play/powerups/ShielPowerUpScript.h"
#include "game/ui/GuiManagerScript.h"
#include "tests/game/play/DiamondFieldFixture.h"

namespace game {
namespace {

using POWERUP_TYPE = PowerUpManagerScript::POWERUP_TYPE;

// Here the power-ups come from the real templates: the fixture instantiates a manager, raises a
// spawn request on it and hands back the new root. The animations then run by themselves, so the
// tests wait for states and removals and send no animation events.
class PowerUpTemplates : public DiamondFieldFixture {
 protected:
  // Each call makes a new manager and overwrites the member, so a test that calls it in a loop
  // destroys the old manager first. The result is null when the request produced no child.
  engine::GameObject* SpawnThroughTheManager(POWERUP_TYPE type, float lifetime) {
    PowerUpManagerDef def;
    // With 1000 s between spawns, the requested power-up is the only one a test of a few seconds
    // should meet.
    def.difficultySpawnTimeMap = engine::Curve::Constant(1000.0f);
    def.powerUp.difficultyTimeForDecayMap = engine::Curve::Constant(lifetime);
    manager = runtime->Instantiate(MakePowerUpManagerTemplate(def, art));
    // The manager gets a frame to start before the request is raised on it.
    Frames(1);
    PowerUpSpawnInfo info;
    info.powerUpType = type;
    info.powerUpSpawnPosition = {1.0f, 3.0f, 0.0f};
    manager->GetComponent<PowerUpManagerScript>()->OnPowerUpRequest.Raise(info);
    // The newest child is last in the list, so this is the power-up just requested.
    return manager->Children().empty() ? nullptr : manager->Children().back();
  }

  engine::Ref<engine::GameObject> manager;
};

TEST_F(PowerUpTemplates, ShieldPopsUpAndItsCatchBurstsToTheAttractorThenCounts) {
  engine::GameObject* guiObject = runtime->CreateObject("Gui");
  auto* gui = guiObject->AddComponent<GuiManagerScript>();
  gui->SetEnabled(false);
  playManager->SetCurrentGuiManager(guiObject);
  int caught = 0;
  gui->OnCaughtAPowerUp.Add(this, [&](const PowerUpInfo&) { ++caught; });

  engine::GameObject* attractorsObject = runtime->CreateObject("Attractors");
  auto* attractors = attractorsObject->AddComponent<ParticleAttractorsScript>();
  engine::GameObject* shieldAttractor = runtime->CreateObject("ShieldAttractor", attractorsObject);
  auto* affector = shieldAttractor->AddComponent<engine::ParticleAttractor>();
  attractors->ShieldParticleAttractor(shieldAttractor);
  // The attractors are in place before the catch, since the burst has to find the shield's one
  // when it starts.
  playManager->SetParticleAttractors(attractorsObject);

  engine::Ref<engine::GameObject> root = SpawnThroughTheManager(POWERUP_TYPE::SHIELD, 30.0f);
  ASSERT_TRUE(root);
  EXPECT_EQ(root->GetTransform().Position(), engine::Vec3(1.0f, 3.0f, 0.0f));
  auto* animator = root->GetComponent<engine::Animator>();
  // Reaching Move means the pop-up animation has played out, so the catch below starts from the
  // idle state.
  ASSERT_TRUE(Until([&] { return animator->IsInState("Move"); }, 1.0));

  engine::GameObject* item = root->FindChild(PowerUpTemplateNames::kItem);
  ASSERT_NE(item, nullptr);
  item->GetComponent<PowerUpScript>()->OnTriggerEnter(*hero->GetComponent<engine::CircleCollider>());
  EXPECT_EQ(caught, 1);
  // The burst's registration with the attractor shows that its particles have a target. The count
  // must still be 0 at this point, because it is written only once the burst is over.
  ASSERT_TRUE(Until([&] { return affector->RegisteredCount() == 1; }, 0.5));
  EXPECT_EQ(MyPrefs::GetShieldPowerUpCaughtCount(), 0);
  ASSERT_TRUE(Until([&] { return !root; }, 2.0));
  EXPECT_EQ(MyPrefs::GetShieldPowerUpCaughtCount(), 1);
  // The burst also has to sign off from the attractor, or the attractor would keep an entry for a
  // root that is gone.
  EXPECT_EQ(affector->RegisteredCount(), 0u);
  gui->OnCaughtAPowerUp.Remove(this);
}

TEST_F(PowerUpTemplates, EveryKindExpiresUncaughtAndLeavesNothing) {
  for (POWERUP_TYPE type : {POWERUP_TYPE::MAGNET, POWERUP_TYPE::INK_REFILL, POWERUP_TYPE::SHIELD,
                            POWERUP_TYPE::TIME_MULTIPLIER}) {
    engine::Ref<engine::GameObject> root = SpawnThroughTheManager(type, 2.0f);
    ASSERT_TRUE(root);
    const PowerUpScript* powerUp = root->FindChild(PowerUpTemplateNames::kItem)->GetComponent<PowerUpScript>();
    EXPECT_EQ(powerUp->powerUpInfo.type, type);
    EXPECT_EQ(powerUp->powerUpInfo.countable, type == POWERUP_TYPE::SHIELD);
    // The lifetime is 2 s, which leaves up to 1 s for the pop-up and the expiry animation before
    // the root must be gone.
    EXPECT_TRUE(Until([&] { return !root; }, 3.0)) << static_cast<int>(type);
    // Removing the manager and running a frame clears the field before the next kind is spawned.
    runtime->Destroy(manager.Get());
    Frames(1);
  }
  EXPECT_EQ(MyPrefs::GetMagnetPowerUpCaughtCount(), 0);
}

// The idle motion the tokens use: an even bob from the top point (rest + distance) down to the
// bottom one (rest - distance) and back, a leg every 1 / speed seconds; a turn about the object's
// own y axis; and a child that stays upright under it.
TEST_F(PowerUpTemplates, FloatingItemBobsEvenlyFromItsTopAndTurnsAboutItsOwnYAxis) {
  engine::GameObject* spinner = runtime->CreateObject("Spinner");
  spinner->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
  auto* effect = spinner->AddComponent<FloatAndRotateEffectScript>();
  // A leg runs from 1.5 down to 0.5 in 1 / 2 = 0.5 s, which is 2 units a second or 0.04 a frame.
  // One frame therefore gives 1.46, and thirteen give 1.5 - 0.52 = 0.98.
  effect->_distance = 0.5f;
  effect->_speed = 2.0f;
  effect->SetRotationSpeed(90.0f);
  engine::GameObject* label = runtime->CreateObject("Label", spinner);
  label->AddComponent<DoNotRotateScript>();
  const auto y = [&] { return spinner->GetTransform().Position().y; };

  Frames(1);  // 0.02 s of a 0.5 s leg down from 1.5
  EXPECT_NEAR(y(), 1.46f, 1e-3f);
  Frames(12);  // 0.26 s: even pace, no easing
  EXPECT_NEAR(y(), 0.98f, 1e-3f);
  float lowest = 10.0f;
  float highest = -10.0f;
  // Thirteen frames have already run, so the loop brings the total to 200, or 4 s: eight legs of
  // the bob and one full turn of 360 degrees.
  for (int frame = 13; frame < 200; ++frame) {
    Frames(1);
    lowest = std::min(lowest, y());
    highest = std::max(highest, y());
    const engine::Transform& t = spinner->GetTransform();
    // The frame just run is counted too, hence the + 1: on the first pass 14 frames have turned
    // the object by 90 * 0.02 * 14 = 25.2 degrees.
    const float turned = 90.0f * 0.02f * static_cast<float>(frame + 1) * engine::Quat::kDegToRad;
    EXPECT_NEAR(t.Up().y, 1.0f, 1e-4f);  // never about the view axis
    EXPECT_NEAR(t.Right().x, std::cos(turned), 2e-3f);
    EXPECT_NEAR(t.Right().y, 0.0f, 1e-4f);
    // The label is a child of the spinner, so its right vector would follow the turn if
    // DoNotRotateScript did not undo it.
    EXPECT_NEAR(label->GetTransform().Right().x, 1.0f, 1e-4f);
  }
  EXPECT_NEAR(lowest, 0.5f, 1e-3f);
  EXPECT_NEAR(highest, 1.5f, 1e-3f);
}

// The token turns edge-on to the view and past it, and its catch area stays the same disc.
TEST_F(PowerUpTemplates, ATurningTokenKeepsItsCatchArea) {
  engine::Ref<engine::GameObject> root = SpawnThroughTheManager(POWERUP_TYPE::INK_REFILL, 30.0f);
  ASSERT_TRUE(root);
  engine::GameObject* item = root->FindChild(PowerUpTemplateNames::kItem);
  const auto* collider = item->GetComponent<engine::CircleCollider>();
  // These are values of the item's right vector along x: 0.05 is almost edge-on, and -0.7 is about
  // 134 degrees round, with the back to the view.
  for (float across : {0.05f, -0.7f}) {
    ASSERT_TRUE(Until([&] { return std::abs(item->GetTransform().Right().x - across) < 0.05f; }, 6.0)) << across;
    // The item bobs while it turns, so its centre is read again after each wait.
    const engine::Vec2 centre = item->GetTransform().Position().XY();
    // Points 0.4 away must hit and one 0.6 away must miss, which pins the radius between the two.
    // A collider that narrowed with the turn would lose the two sideways points first.
    for (engine::Vec2 offset : {engine::Vec2{0.4f, 0.0f}, engine::Vec2{-0.4f, 0.0f}, engine::Vec2{0.0f, 0.4f}}) {
      const auto inside = physics->OverlapPoint(centre + offset);
      EXPECT_NE(std::find(inside.begin(), inside.end(), collider), inside.end()) << across;
    }
    EXPECT_TRUE(physics->OverlapPoint(centre + engine::Vec2{0.6f, 0.0f}).empty()) << across;
  }
}

}  // namespace
}  // namespace game
