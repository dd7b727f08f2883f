// Tests of a power-up's life: the last-second blink and expiry, and a catch counted when its burst ends.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/MyPrefs.h"
#include "game/play/powerups/PowerUpScript.h"
#include "game/play/powerups/ShielPowerUpScript.h"
#include "game/ui/GuiManagerScript.h"
#include "tests/game/play/DiamondFieldFixture.h"

namespace game {
namespace {

using POWERUP_TYPE = PowerUpManagerScript::POWERUP_TYPE;

// The fixture builds one power-up by hand, with the kind script on the root and PowerUpScript on
// the item two levels below. With an Animator on the root, a catch or an expiry removes only the
// holder, and the root stays until the kind script is told that the burst or expiry animation has
// ended. No clips are set up here, so the tests send those animation events themselves.
class PowerUpLife : public DiamondFieldFixture {
 protected:
  /// root -> holder -> item, as the templates build it.
  PowerUpScript* MakePowerUp(float lifetime, bool withController) {
    root = runtime->CreateObject("PowerUp");
    root->GetTransform().SetPosition({2.0f, 2.0f, 0.0f});
    if (withController) root->AddComponent<engine::Animator>();
    kind = root->AddComponent<ShielPowerUpScript>();
    holder = runtime->CreateObject("Holder", root.Get());
    engine::GameObject* item = runtime->CreateObject("Item", holder.Get());
    renderer = item->AddComponent<engine::SpriteRenderer>();
    auto* powerUp = item->AddComponent<PowerUpScript>();
    powerUp->powerUpInfo.type = POWERUP_TYPE::SHIELD;
    powerUp->powerUpInfo.countable = true;
    powerUp->difficultyTimeForDecayMap = engine::Curve::Constant(lifetime);
    powerUp->currentMeshRenderer.emplace_back(renderer.Get());
    if (withController) powerUp->animator = root->GetComponent<engine::Animator>();
    return powerUp;
  }

  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::GameObject> holder;
  engine::Ref<engine::SpriteRenderer> renderer;
  engine::Ref<ShielPowerUpScript> kind;
};

TEST_F(PowerUpLife, ThreeSecondPowerUpBlinksInItsLastSecondAndExpires) {
  engine::Ref<PowerUpScript> powerUp = MakePowerUp(3.0f, false);
  ASSERT_TRUE(Until([&] { return powerUp->CurrentState() == PowerUpScript::STATE::ALIVE; }, 0.1));
  // The clock starts at ALIVE, not at creation, because the lifetime is measured from there.
  // Blinking is due at 3.0 - 1.0 = 2.0 s, so the steady check stops just short of it, at 1.95 s.
  const double alive = Now();
  // Steady for two seconds.
  ASSERT_FALSE(Until([&] { return !renderer->Enabled() || powerUp->IsBlinking(); }, 1.95));
  // Then blinking: the renderer toggles several times before the end.
  int toggles = 0;
  bool last = renderer->Enabled();
  // The loop ends as soon as the root is gone, which makes the time read after it the measured
  // lifetime. The 3.5 s cap turns a power-up that stays for ever into a failure, not a hang.
  while (root && Now() - alive < 3.5) {
    Frames(1);
    // The renderer goes together with its item, so the reference has to be tested before each
    // read.
    if (renderer && renderer->Enabled() != last) {
      ++toggles;
      last = renderer->Enabled();
    }
  }
  EXPECT_GE(toggles, 5);
  // No controller to play the expiry: the whole power-up went, three seconds after ALIVE.
  EXPECT_FALSE(root);
  EXPECT_NEAR(Now() - alive, 3.0, 0.1);
}

TEST_F(PowerUpLife, WithAControllerOnlyTheHolderGoesAndTheRootStaysToPlayTheExpiry) {
  engine::Ref<PowerUpScript> powerUp = MakePowerUp(1.0f, true);
  ASSERT_TRUE(Until([&] { return !holder; }, 1.5));
  EXPECT_TRUE(root);
  kind->HandleAnimationEvents(ShielPowerUpScript::SHIELD_POWERUP_ANIMATION_STATES::EXPIRE_COMPLETED);
  Frames(1);
  EXPECT_FALSE(root);
}

TEST_F(PowerUpLife, NoCountdownWhilePaused) {
  engine::Ref<PowerUpScript> powerUp = MakePowerUp(1.0f, false);
  Pause(true);
  // At 0.02 s a frame this is 4 s, four times the lifetime, yet the power-up may not even leave
  // INITIALIZING.
  Frames(200);
  EXPECT_EQ(powerUp->CurrentState(), PowerUpScript::STATE::INITIALIZING);
  Pause(false);
  // The whole second is still to run after the pause, with 0.2 s of slack.
  EXPECT_TRUE(Until([&] { return !root; }, 1.2));
}

TEST_F(PowerUpLife, CatchReachesTheGaugeAtContactAndCountsWhenTheBurstEnds) {
  engine::GameObject* guiObject = runtime->CreateObject("Gui");
  auto* gui = guiObject->AddComponent<GuiManagerScript>();
  gui->SetEnabled(false);
  playManager->SetCurrentGuiManager(guiObject);
  std::vector<PowerUpInfo> caught;
  // The handler writes to a local vector by reference and is keyed by the fixture, so it is
  // removed under the same key before the test returns.
  gui->OnCaughtAPowerUp.Add(this, [&](const PowerUpInfo& info) { caught.push_back(info); });

  // A lifetime of 30 s keeps expiry out of the way, so only the catch can remove the holder.
  PowerUpScript* powerUp = MakePowerUp(30.0f, true);
  Frames(2);
  powerUp->OnTriggerEnter(*hero->GetComponent<engine::CircleCollider>());
  // Touching it again on its way out (removal waits for the frame's end) is no second catch.
  powerUp->OnTriggerEnter(*hero->GetComponent<engine::CircleCollider>());
  ASSERT_EQ(caught.size(), 1u);
  EXPECT_EQ(caught[0].type, POWERUP_TYPE::SHIELD);
  EXPECT_TRUE(caught[0].countable);
  Frames(1);
  EXPECT_FALSE(holder);
  ASSERT_TRUE(root);
  // The gauge has already heard of the catch, but the saved count waits for BURST_COMPLETED.
  EXPECT_EQ(MyPrefs::GetShieldPowerUpCaughtCount(), 0);

  kind->HandleAnimationEvents(ShielPowerUpScript::SHIELD_POWERUP_ANIMATION_STATES::BURST_COMPLETED);
  EXPECT_EQ(MyPrefs::GetShieldPowerUpCaughtCount(), 1);
  Frames(1);
  EXPECT_FALSE(root);
  gui->OnCaughtAPowerUp.Remove(this);
}

}  // namespace
}  // namespace game
