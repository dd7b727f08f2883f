// IntroCutSceneManagerScript: music hand-over and the readiness flags.
#include "game/intro/IntroCutSceneManagerScript.h"

#include "engine/anim/TimelinePlayer.h"
#include "engine/runtime/GameObject.h"
#include "game/audio/AudioManagerScript.h"

namespace game {

void IntroCutSceneManagerScript::Start() {
  OnLineReady.Add(this, &IntroCutSceneManagerScript::LineReady);
  OnCharacterReady.Add(this, &IntroCutSceneManagerScript::CharacterReady);
  OnCameraReady.Add(this, &IntroCutSceneManagerScript::CameraReady);
  timeline = GetGameObject().GetComponent<engine::TimelinePlayer>();
  if (AudioManagerScript* audio = AudioManagerScript::Current()) {
    audio->OnStopPlayingGameMusic.Raise();
    audio->OnStartPlayingCutSceneMusic.Raise();
  }
}

void IntroCutSceneManagerScript::Update() {
  if (canPlayStart || !isLineDrawingReady || !isCharacterPathDrawingReady || !isCameraPathDrawingReady) return;
  canPlayStart = true;
  engine::TimelinePlayer* player = timeline.Get();
  // Already under way (the cut scene manager starts it): playing again would rewind the story.
  if (player && !player->IsPlaying()) player->Play();
}

}  // namespace game
