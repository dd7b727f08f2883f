// AudioManagerScript: the two play rules and the handler of each request.
#include "game/audio/AudioManagerScript.h"

#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/runtime/Runtime.h"
#include "game/core/MyPrefs.h"
#include "game/core/MySingletonParent.h"
#include "game/core/GameManagerInterface.h"

namespace game {
namespace {

using Self = AudioManagerScript;

// Turns sound requests raised elsewhere in the game into calls on audio sources. A table pairs
// each request event with its handler; Awake attaches the pairs and OnDestroy detaches them, so
// requests are heard only between the two. Start handlers go through PlayMusic or PlaySoundSFX,
// which read the matching preference, while stop handlers act on the source directly. Pausing and
// resuming the main music, and the magnet's pull, also look at what the source is doing first.
struct Row {
  engine::Event<void()> Self::*event;
  void (Self::*handler)();
};

// The size is fixed at 28: a row removed without lowering it would leave null member pointers at
// the end, which Subscribe would then follow. A new event needs its row here, or raising it does
// not reach its handler.
const std::array<Row, 28> kRows{{
    {&Self::OnStartPlayingGameMusic, &Self::StartPlayingGameMusic},
    {&Self::OnStopPlayingGameMusic, &Self::StopPlayingGameMusic},
    {&Self::OnStartPlayingCutSceneMusic, &Self::StartPlayingCutSceneMusic},
    {&Self::OnStopPlayingCutSceneMusic, &Self::StopPlayingCutSceneMusic},
    {&Self::OnCollectShieldPowerUp, &Self::CollectShieldPowerUp},
    {&Self::OnUseShieldPowerUp, &Self::UseShieldPowerUp},
    {&Self::OnCollectMagnetPowerUp, &Self::CollectMagnetPowerUp},
    {&Self::OnStartMagnetAttractingDiamond, &Self::StartMagnetAttractingDiamond},
    {&Self::OnStopMagnetAttractingDiamond, &Self::StopMagnetAttractingDiamond},
    {&Self::OnCollectDiamond, &Self::CollectDiamond},
    {&Self::OnCollectInkPowerUp, &Self::CollectInkPowerUp},
    {&Self::OnCollectStarPowerUp, &Self::CollectStarPowerUp},
    {&Self::OnStartStarPowerUpActive, &Self::StartStarPowerUpActive},
    {&Self::OnStopStarPowerUpActive, &Self::StopStarPowerUpActive},
    {&Self::OnLineDrawingStarted, &Self::LineDrawingStarted},
    {&Self::OnStoppedDrawingLine, &Self::StoppedDrawingLine},
    {&Self::OnLineStartedCollapsing, &Self::LineStartedCollapsing},
    {&Self::OnLineStoppedCollapsing, &Self::LineStoppedCollapsing},
    {&Self::OnHeroJump, &Self::HeroJump},
    {&Self::OnMenuOpen, &Self::MenuOpen},
    {&Self::OnMenuClose, &Self::MenuClose},
    {&Self::OnMenuBack, &Self::MenuBack},
    {&Self::OnMenuSelect, &Self::MenuSelect},
    {&Self::OnToggleMusicOn, &Self::ToggleMusicOn},
    {&Self::OnToggleMusicOff, &Self::ToggleMusicOff},
    {&Self::OnPauseAllGameMusic, &Self::PauseAllGameMusic},
    {&Self::OnResumeAllGameMusic, &Self::ResumeAllGameMusic},
    {&Self::OnHeroDie, &Self::HeroDie},
}};

// A switched-off request silences what is still sounding rather than leaving it to finish.
void PlayIfOn(bool on, engine::AudioSource* source) {
  if (!source) return;
  if (on) {
    source->Play();
  } else if (source->IsPlaying()) {
    source->Stop();
  }
}

// Reads no preference, so a sound can be ended whatever the switches say.
void StopSource(const engine::Ref<engine::AudioSource>& source) {
  if (engine::AudioSource* s = source.Get()) s->Stop();
}

}  // namespace

AudioManagerScript* AudioManagerScript::Current() {
  GameManagerInterface* gameManager = GameManagerInterface::Instance();
  return gameManager ? gameManager->CurrentAudioManagerScript() : nullptr;
}

void AudioManagerScript::PlayMusic(engine::AudioSource* audioSource) {
  PlayIfOn(MyPrefs::IsGameMusicOn(), audioSource);
}

void AudioManagerScript::PlaySoundSFX(engine::AudioSource* audioSource) {
  PlayIfOn(MyPrefs::IsGameSoundOn(), audioSource);
}

// Starting one piece of music does not stop the other; whoever changes from game to cut scene must
// raise the stop request too.
void AudioManagerScript::StartPlayingGameMusic() { PlayMusic(gameMainMusic.Get()); }
void AudioManagerScript::StopPlayingGameMusic() { StopSource(gameMainMusic); }
void AudioManagerScript::StartPlayingCutSceneMusic() { PlayMusic(cutSceneMusic.Get()); }
void AudioManagerScript::StopPlayingCutSceneMusic() { StopSource(cutSceneMusic); }

// Covers the main music only; the cut scene's is untouched. Music that is not playing is left as
// it is, so a stopped track does not become a paused one.
void AudioManagerScript::PauseAllGameMusic() {
  engine::AudioSource* music = gameMainMusic.Get();
  if (music && music->IsPlaying()) music->Pause();
}

void AudioManagerScript::ResumeAllGameMusic() {
  engine::AudioSource* music = gameMainMusic.Get();
  // Play would start a sounding track over, so a resume without a pause before it changes nothing.
  if (!music || music->IsPlaying()) return;
  if (music->IsPaused()) {
    music->UnPause();
  } else {
    music->Play();
  }
}

// These two play only the switch's own blip, under the sound preference; they neither store the
// music preference nor touch the music.
void AudioManagerScript::ToggleMusicOn() { PlaySoundSFX(toggleMusicOn.Get()); }
void AudioManagerScript::ToggleMusicOff() { PlaySoundSFX(toggleMusicOff.Get()); }
void AudioManagerScript::CollectShieldPowerUp() { PlaySoundSFX(collectShieldPowerUp.Get()); }
void AudioManagerScript::UseShieldPowerUp() { PlaySoundSFX(reboundOnUsingShield.Get()); }
void AudioManagerScript::CollectMagnetPowerUp() { PlaySoundSFX(collectMagnetPowerUp.Get()); }
void AudioManagerScript::CollectInkPowerUp() { PlaySoundSFX(inkCollectPowerUp.Get()); }
void AudioManagerScript::CollectStarPowerUp() { PlaySoundSFX(starCollectPowerUp.Get()); }

void AudioManagerScript::StartMagnetAttractingDiamond() {
  engine::AudioSource* pull = magnetAttractingDiamond.Get();
  // Without the check, each further diamond pulled would restart the hum from its beginning.
  if (pull && !pull->IsPlaying()) PlaySoundSFX(pull);
}

// Pulls are not counted: after three start requests, a single stop request ends the hum.
void AudioManagerScript::StopMagnetAttractingDiamond() {
  engine::AudioSource* pull = magnetAttractingDiamond.Get();
  if (pull && pull->IsPlaying()) pull->Stop();
}

void AudioManagerScript::CollectDiamond() { PlaySoundSFX(diamondCollect.Get()); }
// The drawing, collapsing and active star clips loop, so each sounds until its stop request
// arrives.
void AudioManagerScript::LineDrawingStarted() { PlaySoundSFX(drawingLine.Get()); }
void AudioManagerScript::StoppedDrawingLine() { StopSource(drawingLine); }
void AudioManagerScript::LineStartedCollapsing() { PlaySoundSFX(lineCollapsing.Get()); }
void AudioManagerScript::LineStoppedCollapsing() { StopSource(lineCollapsing); }
void AudioManagerScript::HeroJump() { PlaySoundSFX(heroJump.Get()); }
void AudioManagerScript::HeroDie() { PlaySoundSFX(heroDie.Get()); }
void AudioManagerScript::MenuOpen() { PlaySoundSFX(menuOpen.Get()); }
void AudioManagerScript::MenuBack() { PlaySoundSFX(menuBack.Get()); }
void AudioManagerScript::MenuClose() { PlaySoundSFX(menuClose.Get()); }
void AudioManagerScript::MenuSelect() { PlaySoundSFX(menuSelect.Get()); }
void AudioManagerScript::StartStarPowerUpActive() { PlaySoundSFX(starPowerUpActive.Get()); }
void AudioManagerScript::StopStarPowerUpActive() { StopSource(starPowerUpActive); }

void AudioManagerScript::Awake() { Subscribe(true); }

void AudioManagerScript::OnDestroy() { Subscribe(false); }

// One loop serves both directions, so what is removed is exactly what was added: the same object
// and handler for each event.
void AudioManagerScript::Subscribe(bool attach) {
  for (const Row& row : kRows) {
    // Must be a reference: the row names a member, and the handler has to be attached to this
    // object's own event, not to a copy.
    engine::Event<void()>& event = this->*row.event;
    if (attach) {
      event.Add(this, row.handler);
    } else {
      event.Remove(this, row.handler);
    }
  }
}

}  // namespace game
