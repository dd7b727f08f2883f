// SphereSpikeEnemyManagerScript: an enemy's set-up, its frame-counted growth, and the taps that burst it.
#include "game/play/enemies/SphereSpikeEnemyManagerScript.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/runtime/Quat.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Runtime.h"
#include "game/core/MyConstants.h"
#include "game/play/common/PlayManagerInterface.h"
#include "game/play/input/CleanInputManagerScript.h"
#include "game/play/input/MyTouchEventInfo.h"

namespace game {
namespace {

// The spike's controller, or nullptr when the spike has none that plays.
engine::Animator* SpikeAnimator(engine::GameObject* spike) {
  engine::Animator* animator = spike ? spike->GetComponent<engine::Animator>() : nullptr;
  return animator && animator->Controller() ? animator : nullptr;
}

}  // namespace

void SphereSpikeEnemyManagerScript::Start() { ChangeState(STATE::INITIALIZING); }

void SphereSpikeEnemyManagerScript::ChangeState(STATE state) {
  currentState = state;
  switch (currentState) {
    case STATE::INITIALIZING:
      Initialize();
      ChangeState(STATE::STARTING);
      break;
    case STATE::STARTING: {
      engine::Runtime& runtime = GetRuntime();
      engine::GameObject& root = GetGameObject();
      const engine::Vec3 origin = GetTransform().Position();
      const engine::Quat hintRotation = engine::Quat::AngleAxis(decidedRotationAngle, engine::Vec3::Forward());
      if (engine::GameObject* hint = runtime.Instantiate(developmentHintTemplate, origin, hintRotation, &root)) {
        // Exactly on the enemy's origin, whatever rounding the parent's pose brings.
        hint->GetTransform().SetLocalPosition(engine::Vec3::Zero());
        hint->GetTransform().SetLocalScale(engine::Vec3::One() * (decidedScale + extraScaleForHint));
        currentDevelopmentHint = hint;
      }
      if (engine::GameObject* spike = runtime.Instantiate(sphereSpikeTemplate, origin, {}, &root)) {
        // The tap test compares the tapped object's world position with the enemy's exactly.
        spike->GetTransform().SetLocalPosition(engine::Vec3::Zero());
        spike->GetTransform().SetLocalScale(engine::Vec3::Zero());
        currentSphereSpike = spike;
        madeSpike = true;
      }
      ChangeState(STATE::DEVELOPING);
      break;
    }
    case STATE::DESTROYED:
      if (engine::Animator* animator = SpikeAnimator(currentSphereSpike.Get())) {
        animator->SetTrigger(MyConstants::SPHERE_SPIKE_ENEMY_DESTROY_ANIMATION_TRIGGER_STATE);
        // The warning disc goes with the burst; the enemy follows its spike once that is gone.
        if (engine::GameObject* hint = currentDevelopmentHint.Get()) GetRuntime().Destroy(hint);
      } else {
        GetRuntime().Destroy(&GetGameObject());
      }
      break;
    case STATE::DEVELOPING:
    case STATE::DEVELOPED_AND_ALIVE:
      break;
  }
}

void SphereSpikeEnemyManagerScript::Initialize() {
  if (!listenedInputManager) {
    PlayManagerInterface* playManager = PlayManagerInterface::Instance();
    if (CleanInputManagerScript* input = playManager ? playManager->CurrentInputManagerScript() : nullptr) {
      input->OnTouchEvent.Add(this, &SphereSpikeEnemyManagerScript::TouchEvent);
      listenedInputManager = input;
    }
  }
  numberOfTimesTapped = 0;
  currentScale = 0.0f;
  decidedScale = GetRandom().Range(minScaleSize, maxScaleSize);
  decidedRotationAngle = 0.0f;
}

void SphereSpikeEnemyManagerScript::Update() {
  if (madeSpike && !currentSphereSpike) {
    // Burst: nothing of the enemy stays, and its place among the enemies is free again.
    GetRuntime().Destroy(&GetGameObject());
    return;
  }
  if (currentState != STATE::DEVELOPING || IsGamePaused()) return;
  Grow();
}

void SphereSpikeEnemyManagerScript::Grow() {
  engine::GameObject* spike = currentSphereSpike.Get();
  if (!spike) return;
  engine::Transform& spikeTransform = spike->GetTransform();
  if (spikeTransform.LocalScale().x >= maxScaleSize) {
    ChangeState(STATE::DEVELOPED_AND_ALIVE);
    return;
  }
  currentScale += scaleIncreaseRate;
  const engine::Vec3 step = engine::Vec3::One() * currentScale;
  spikeTransform.SetLocalScale(spikeTransform.LocalScale() + step);
  for (engine::GameObject* child : spike->Children()) {
    child->GetTransform().SetLocalScale(child->GetTransform().LocalScale() + step);
  }
}

void SphereSpikeEnemyManagerScript::TouchEvent(const MyTouchEventInfo& info) {
  if (info.TouchType() != MyTouchEventInfo::TOUCH_TYPE::TAP) return;
  const engine::GameObject* spike = currentSphereSpike.Get();
  if (!spike) return;
  const std::vector<std::string>& tags = info.TappedTags();
  if (std::find(tags.begin(), tags.end(), spike->Tag()) == tags.end()) return;
  for (const engine::Ref<engine::GameObject>& tapped : info.TappedObjects()) {
    // A tap that destroyed the whole enemy leaves nothing to count the rest against.
    if (!IsAlive()) return;
    if (const engine::GameObject* object = tapped.Get()) OnTappedForDestroy(object->GetTransform().Position());
  }
}

void SphereSpikeEnemyManagerScript::OnTappedForDestroy(engine::Vec3 origin) {
  // Exact on purpose: the spike sits on the enemy's origin, any other enemy does not.
  if (!(origin == GetTransform().Position())) return;
  ++numberOfTimesTapped;
  if (numberOfTimesTapped >= tapCountForDestroy) {
    ChangeState(STATE::DESTROYED);
  } else if (engine::Animator* animator = SpikeAnimator(currentSphereSpike.Get())) {
    animator->SetTrigger(MyConstants::SPHERE_SPIKE_ENEMY_TAP_ANIMATION_TRIGGER_STATE);
  }
}

bool SphereSpikeEnemyManagerScript::IsGamePaused() const {
  PlayManagerInterface* playManager = PlayManagerInterface::Instance();
  return playManager && playManager->OnRequestIfGameIsPaused.HasHandlers() &&
         playManager->OnRequestIfGameIsPaused.Raise();
}

void SphereSpikeEnemyManagerScript::OnDestroy() {
  if (CleanInputManagerScript* input = listenedInputManager.Get()) {
    input->OnTouchEvent.Remove(this, &SphereSpikeEnemyManagerScript::TouchEvent);
  }
  listenedInputManager.Reset();
}

}  // namespace game
