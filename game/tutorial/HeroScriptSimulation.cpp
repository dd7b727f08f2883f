// HeroScriptSimulation: the tutorial hero's death and its shield push.
#include "game/tutorial/HeroScriptSimulation.h"

#include "engine/physics/RigidBody.h"
#include "engine/runtime/Runtime.h"
#include "game/core/MyConstants.h"
#include "game/core/MySingletonParent.h"
#include "game/play/common/GuiManagerInterface.h"
#include "game/play/common/PlayManagerInterface.h"

namespace game {
namespace {

// Settles what an enemy touch does to the tutorial hero: a shield push or death. OnEnemyContact
// looks up the GUI manager afresh for each enemy touch and asks it about the shield; no manager,
// no handler or a false answer leads to the DEAD state. Die then reports the death, deactivates
// the hero and places the burst. CurrentGui does not ask for the play manager while quitting, so
// its result can be null.
GuiManagerInterface* CurrentGui() {
  PlayManagerInterface* playManager = MySingletonParent::Quitting() ? nullptr : PlayManagerInterface::Instance();
  return playManager ? playManager->CurrentGuiManagerScript() : nullptr;
}

}  // namespace

void HeroScriptSimulation::Die() {
  TellTutorialHeroDied();
  GetGameObject().SetActive(false);
  if (burstParticles) {
    if (engine::GameObject* burst = GetRuntime().Instantiate(burstParticles)) {
      burst->GetTransform().SetPosition(GetTransform().Position());
      burst->GetTransform().SetRotation(GetTransform().Rotation());
      currentBurstParticles = burst;
    }
  }
}

void HeroScriptSimulation::OnEnemyContact(engine::GameObject& other, engine::Vec3 contactPoint) {
  if (!other.CompareTag(MyConstants::TAG_ENEMY)) return;
  using POWERUP_TYPE = GuiManagerInterface::POWERUP_TYPE;
  GuiManagerInterface* gui = CurrentGui();
  if (gui && gui->OnRequestPowerUpStatus.HasHandlers() && gui->OnRequestPowerUpStatus.Raise(POWERUP_TYPE::SHIELD)) {
    // The direction runs from the touch to the hero's centre and is normalized, so the distance
    // does not change the strength: a hero at (0, 0) touched at (0, -0.5) is pushed along (0, 1).
    // The shield unit below is spent even without a body.
    if (engine::RigidBody* body = Body()) {
      body->AddForce((GetTransform().Position() - contactPoint).Normalized() * shieldDeflectionForce);
    }
    if (gui->OnUsedUpAPowerUp.HasHandlers()) gui->OnUsedUpAPowerUp.Raise(POWERUP_TYPE::SHIELD);
    return;
  }
  ChangeState(HERO_STATE::DEAD);
}

}  // namespace game
