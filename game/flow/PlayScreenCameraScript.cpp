// PlayScreenCameraScript: picks the hero to follow and moves the camera to its clamped height.
#include "game/flow/PlayScreenCameraScript.h"

#include <algorithm>
#include <utility>

namespace game {
namespace {

// Moves the camera's height once per frame, in LateUpdate, and leaves its x and z alone. Two flags
// steer it: holdingForALine freezes the camera, easingBack blends from the held height to the live
// one, and with both clear it sits on the clamped target height. Line events set and release the
// hold, while play state events clear it or recentre the view. The finder kept here is a
// function-local static, so every caller of FindSimulatedHero shares one.
PlayScreenCameraScript::SimulatedHeroFinder& Finder() {
  static PlayScreenCameraScript::SimulatedHeroFinder finder;
  return finder;
}

}  // namespace

void PlayScreenCameraScript::SetSimulatedHeroFinder(SimulatedHeroFinder finder) { Finder() = std::move(finder); }

// An empty std::function throws when called, so a cleared finder has to be tested first and
// answers nullptr.
engine::GameObject* PlayScreenCameraScript::FindSimulatedHero() {
  const SimulatedHeroFinder& finder = Finder();
  return finder ? finder() : nullptr;
}

engine::GameObject* PlayScreenCameraScript::FindTarget() const {
  if (followHero) {
    if (PlayManagerScript* playManager = PlayManagerScript::Instance()) {
      // With no handler on the request the run counts as not started, and the search falls through
      // to the simulated hero.
      if (playManager->OnRequestIfGameHasStarted.HasHandlers() && playManager->OnRequestIfGameHasStarted.Raise()) {
        if (engine::GameObject* hero = playManager->CurrentHero()) return hero;
      }
    }
  }
  if (followLocalHero && followHero) return FindSimulatedHero();
  return nullptr;
}

// With limits -4 and 4, a target at 7 gives 4 and one at 1.5 stays 1.5; with crossed limits 4 and
// -4, a target at 0 gives 4.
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
  // Runs before the hold test and on every frame, because the line manager can appear, or be
  // replaced, after Start.
  ListenToLines();
  if (holdingForALine) return;  // the world stays under the drawing finger
  const engine::GameObject* target = FindTarget();
  // Without a target the glide's clock stands still too, so it resumes where it stopped.
  if (!target) return;
  engine::Vec3 position = GetTransform().Position();
  const float followY = FollowY(target->GetTransform().LocalPosition().y);
  position.y = followY;
  if (easingBack) {
    easeElapsed += GetTime().DeltaTime();
    // LineStopped begins a glide only for a positive easeBackSeconds, which keeps this division
    // off zero. With 0.4 s and 0.1 s elapsed, t is 0.25 and smooth about 0.156, so a glide from 0
    // towards 4 stands at 0.625.
    const float t = std::clamp(easeElapsed / easeBackSeconds, 0.0f, 1.0f);
    const float smooth = t * t * (3.0f - 2.0f * t);
    // Blending towards this frame's followY, not a stored end height, lets the glide meet a moving
    // hero without a jump at t = 1.
    position.y = easeFromY + (followY - easeFromY) * smooth;
    if (t >= 1.0f) easingBack = false;
  }
  GetTransform().SetPosition(position);
}

void PlayScreenCameraScript::ListenToLines() {
  PlayManagerScript* playManager = subscribedTo.Get();
  LineManagerScript* lines = playManager ? playManager->CurrentLineManagerScript() : nullptr;
  if (!lines || lines == linesSubscribedTo.Get()) return;
  if (LineManagerScript* old = linesSubscribedTo.Get()) {
    old->OnStartedDrawingLine.Remove(this, &PlayScreenCameraScript::LineStarted);
    old->OnStoppedDrawingLine.Remove(this, &PlayScreenCameraScript::LineStopped);
  }
  lines->OnStartedDrawingLine.Add(this, &PlayScreenCameraScript::LineStarted);
  lines->OnStoppedDrawingLine.Add(this, &PlayScreenCameraScript::LineStopped);
  linesSubscribedTo = lines;
}

void PlayScreenCameraScript::LineStarted() {
  holdingForALine = true;
  // A new line can start during a glide; dropping it here lets LineStopped begin afresh from the
  // height held now.
  easingBack = false;
}

void PlayScreenCameraScript::LineStopped() {
  if (!holdingForALine) return;  // a drag end without a line
  holdingForALine = false;
  easingBack = easeBackSeconds > 0.0f;
  easeElapsed = 0.0f;
  easeFromY = GetTransform().Position().y;
}

void PlayScreenCameraScript::OnDestroy() {
  if (PlayManagerScript* playManager = subscribedTo.Get()) {
    playManager->OnPlayStateEntered.Remove(this, &PlayScreenCameraScript::PlayStateEntered);
  }
  if (LineManagerScript* lines = linesSubscribedTo.Get()) {
    lines->OnStartedDrawingLine.Remove(this, &PlayScreenCameraScript::LineStarted);
    lines->OnStoppedDrawingLine.Remove(this, &PlayScreenCameraScript::LineStopped);
  }
}

void PlayScreenCameraScript::PlayStateEntered(PlayManagerScript::PLAY_STATE state) {
  using PLAY_STATE = PlayManagerScript::PLAY_STATE;
  switch (state) {
    case PLAY_STATE::TITLE_REVEAL:
    case PLAY_STATE::GAME_RESTARTED:
      // A glide left running would pull the camera off the centre on the next frame, starting from
      // the last run's easeFromY.
      holdingForALine = easingBack = false;
      MoveToFieldCentre();
      break;
    case PLAY_STATE::GAME_OVER:
    case PLAY_STATE::GAME_OVER_SECOND_CHANCE_USED:
    case PLAY_STATE::GAME_OVER_CONFIRMED:
    case PLAY_STATE::GAME_QUIT:
      // A drag the run's end cuts short never reports its end.
      LineStopped();
      break;
    default:
      break;
  }
}

void PlayScreenCameraScript::MoveToFieldCentre() {
  engine::Vec3 position = GetTransform().Position();
  // Passing through FollowY keeps the limits in force: with limits 2 and 6, the centre becomes 2.
  position.y = FollowY(0.0f);
  GetTransform().SetPosition(position);
}

}  // namespace game
