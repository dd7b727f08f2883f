// Tests of the power-up templates: a built power-up pops up, and its catch and its expiry play out to the root's removal.
#include <gtest/gtest.h>

#include <algorithm>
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

class PowerUpTemplates : public DiamondFieldFixture {
 protected:
  engine::GameObject* SpawnThroughTheManager(POWERUP_TYPE type, float lifetime) {
    PowerUpManagerDef def;
    def.difficultySpawnTimeMap = engine::Curve::Constant(1000.0f);
    def.powerUp.difficultyTimeForDecayMap = engine::Curve::Constant(lifetime);
    manager = runtime->Instantiate(MakePowerUpManagerTemplate(def, art));
    Frames(1);
    PowerUpSpawnInfo info;
    info.powerUpType = type;
    info.powerUpSpawnPosition = {1.0f, 3.0f, 0.0f};
    manager->GetComponent<PowerUpManagerScript>()->OnPowerUpRequest.Raise(info);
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
  playManager->SetParticleAttractors(attractorsObject);

  engine::Ref<engine::GameObject> root = SpawnThroughTheManager(POWERUP_TYPE::SHIELD, 30.0f);
  ASSERT_TRUE(root);
  EXPECT_EQ(root->GetTransform().Position(), engine::Vec3(1.0f, 3.0f, 0.0f));
  auto* animator = root->GetComponent<engine::Animator>();
  ASSERT_TRUE(Until([&] { return animator->IsInState("Move"); }, 1.0));

  engine::GameObject* item = root->FindChild(PowerUpTemplateNames::kItem);
  ASSERT_NE(item, nullptr);
  item->GetComponent<PowerUpScript>()->OnTriggerEnter(*hero->GetComponent<engine::CircleCollider>());
  EXPECT_EQ(caught, 1);
  ASSERT_TRUE(Until([&] { return affector->RegisteredCount() == 1; }, 0.5));
  EXPECT_EQ(MyPrefs::GetShieldPowerUpCaughtCount(), 0);
  ASSERT_TRUE(Until([&] { return !root; }, 2.0));
  EXPECT_EQ(MyPrefs::GetShieldPowerUpCaughtCount(), 1);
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
    EXPECT_TRUE(Until([&] { return !root; }, 3.0)) << static_cast<int>(type);
    runtime->Destroy(manager.Get());
    Frames(1);
  }
  EXPECT_EQ(MyPrefs::GetMagnetPowerUpCaughtCount(), 0);
}

// The idle motion the tokens use: a bob within its distance above the start, a spin, and a
// child that stays upright under it.
TEST_F(PowerUpTemplates, FloatingItemBobsWithinItsRangeAndAnUprightChildDoesNotTurn) {
  engine::GameObject* spinner = runtime->CreateObject("Spinner");
  spinner->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
  auto* effect = spinner->AddComponent<FloatAndRotateEffectScript>();
  effect->_distance = 0.5f;
  effect->SetRotationSpeed(90.0f);
  engine::GameObject* label = runtime->CreateObject("Label", spinner);
  label->AddComponent<DoNotRotateScript>();
  float lowest = 10.0f;
  float highest = -10.0f;
  for (int i = 0; i < 150; ++i) {
    Frames(1);
    const float y = spinner->GetTransform().Position().y;
    lowest = std::min(lowest, y);
    highest = std::max(highest, y);
    EXPECT_NEAR(label->GetTransform().Up().y, 1.0f, 1e-4f);
  }
  EXPECT_NEAR(lowest, 1.0f, 0.02f);
  EXPECT_NEAR(highest, 1.5f, 0.02f);
  EXPECT_LT(spinner->GetTransform().Up().y, 0.99f);
}

}  // namespace
}  // namespace game
