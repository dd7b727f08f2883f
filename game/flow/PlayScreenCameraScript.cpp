// PlayScreenCameraScript: picks the hero to follow and moves the camera to its clamped height.
#include "game/flow/PlayScreenCameraScript.h"

#include <utility>

namespace game {
namespace {

PlayScreenCameraScript::SimulatedHeroFinder& Finder() {
  static PlayScreenCameraScript::SimulatedHeroFinder finder;
  return finder;
}

}  // namespace

void PlayScreenCameraScript::SetSimulatedHeroFinder(SimulatedHeroFinder finder) { Finder() = std::move(finder); }

engine::GameObject* PlayScreenCameraScript::FindSimulatedHero() {
  const SimulatedHeroFinder& finder = Finder();
  return finder ? finder() : nullptr;
}

engine::GameObject* PlayScreenCameraScript::FindTarget() const {
  if (followHero) {
    if (PlayManagerScript* playManager = PlayManagerScript::Instance()) {
      if (playManager->OnRequestIfGameHasStarted.HasHandlers() && playManager->OnRequestIfGameHasStarted.Raise()) {
        if (engine::GameObject* hero = playManager->CurrentHero()) return hero;
      }
    }
  }
  if (followLocalHero && followHero) return FindSimulatedHero();
  return nullptr;
}

float PlayScreenCameraScript::FollowY(float targetY) const {
  // Tested low first, as the editor's clamp did, so crossed limits never leave the range open.
  if (targetY < yClamp_x) return yClamp_x;
  if (targetY > yClamp_y) return yClamp_y;
  return targetY;
}

void PlayScreenCameraScript::Start() {
  if (PlayManagerScript* playManager = PlayManagerScript::Instance()) {
    playManager->OnPlayStateEntered.Add(this, &PlayScreenCameraScript::PlayStateEntered);
    subscribedTo = playManager;
  }
}

void PlayScreenCameraScript::LateUpdate() {
  const engine::GameObject* target = FindTarget();
  if (!target) return;
  engine::Vec3 position = GetTransform().Position();
  position.y = FollowY(target->GetTransform().LocalPosition().y);
  GetTransform().SetPosition(position);
}

void PlayScreenCameraScript::OnDestroy() {
  if (PlayManagerScript* playManager = subscribedTo.Get()) {
    playManager->OnPlayStateEntered.Remove(this, &PlayScreenCameraScript::PlayStateEntered);
  }
}

void PlayScreenCameraScript::PlayStateEntered(PlayManagerScript::PLAY_STATE state) {
  if (state == PlayManagerScript::PLAY_STATE::TITLE_REVEAL || state == PlayManagerScript::PLAY_STATE::GAME_RESTARTED) {
    MoveToFieldCentre();
  }
}

void PlayScreenCameraScript::MoveToFieldCentre() {
  engine::Vec3 position = GetTransform().Position();
  position.y = FollowY(0.0f);
  GetTransform().SetPosition(position);
}

}  // namespace game
