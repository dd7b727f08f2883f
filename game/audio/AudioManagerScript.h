// AudioManagerScript: the game's music and sound effects, one sound source per effect.
#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Ref.h"

namespace engine {
class AudioSource;
}

namespace game {

/// On the audio manager object under the game manager; raisers reach it through
/// GameManagerScript::CurrentAudioManagerScript() (or Current() below) and raise one of its
/// events. Every play request reads the music or sound switch from MyPrefs at that moment:
/// switched off, a request stops its source instead of playing it. Stop requests always stop.
class AudioManagerScript : public engine::Component {
 public:
  /// The live game manager's audio manager script; none while the game is quitting, or when
  /// there is no game manager or it has no audio manager. Never creates a game manager.
  static AudioManagerScript* Current();

  // Sound sources, set with the template; any may be absent, which silences its requests.
  engine::Ref<engine::AudioSource> gameMainMusic;
  engine::Ref<engine::AudioSource> cutSceneMusic;
  engine::Ref<engine::AudioSource> collectShieldPowerUp;
  engine::Ref<engine::AudioSource> reboundOnUsingShield;
  engine::Ref<engine::AudioSource> collectMagnetPowerUp;
  engine::Ref<engine::AudioSource> magnetAttractingDiamond;
  engine::Ref<engine::AudioSource> diamondCollect;
  engine::Ref<engine::AudioSource> inkCollectPowerUp;
  engine::Ref<engine::AudioSource> starCollectPowerUp;
  engine::Ref<engine::AudioSource> starPowerUpActive;
  engine::Ref<engine::AudioSource> drawingLine;
  engine::Ref<engine::AudioSource> lineCollapsing;
  engine::Ref<engine::AudioSource> heroJump;
  engine::Ref<engine::AudioSource> menuOpen;
  engine::Ref<engine::AudioSource> menuClose;
  engine::Ref<engine::AudioSource> menuBack;
  engine::Ref<engine::AudioSource> menuSelect;
  engine::Ref<engine::AudioSource> toggleMusicOn;
  engine::Ref<engine::AudioSource> toggleMusicOff;
  engine::Ref<engine::AudioSource> heroDie;

  // Requests; each has the handler of the same name without "On" (below).
  engine::Event<void()> OnStartPlayingGameMusic;
  engine::Event<void()> OnStopPlayingGameMusic;
  engine::Event<void()> OnStartPlayingCutSceneMusic;
  engine::Event<void()> OnStopPlayingCutSceneMusic;
  engine::Event<void()> OnCollectShieldPowerUp;
  engine::Event<void()> OnUseShieldPowerUp;
  engine::Event<void()> OnCollectMagnetPowerUp;
  engine::Event<void()> OnStartMagnetAttractingDiamond;
  engine::Event<void()> OnStopMagnetAttractingDiamond;
  engine::Event<void()> OnCollectDiamond;
  engine::Event<void()> OnCollectInkPowerUp;
  engine::Event<void()> OnCollectStarPowerUp;
  engine::Event<void()> OnStartStarPowerUpActive;
  engine::Event<void()> OnStopStarPowerUpActive;
  engine::Event<void()> OnLineDrawingStarted;
  engine::Event<void()> OnStoppedDrawingLine;
  engine::Event<void()> OnLineStartedCollapsing;
  engine::Event<void()> OnLineStoppedCollapsing;
  engine::Event<void()> OnHeroJump;
  engine::Event<void()> OnMenuOpen;
  engine::Event<void()> OnMenuClose;
  engine::Event<void()> OnMenuBack;
  engine::Event<void()> OnMenuSelect;
  engine::Event<void()> OnToggleMusicOn;
  engine::Event<void()> OnToggleMusicOff;
  engine::Event<void()> OnPauseAllGameMusic;
  engine::Event<void()> OnResumeAllGameMusic;
  engine::Event<void()> OnHeroDie;

  /// Music switch on: plays the source (from the start, also when already playing). Off: stops
  /// it if it plays. Nothing for an absent source.
  static void PlayMusic(engine::AudioSource* audioSource);
  /// The same under the sound switch.
  static void PlaySoundSFX(engine::AudioSource* audioSource);

  // Handlers, one per event.
  void StartPlayingGameMusic();
  void StopPlayingGameMusic();
  void StartPlayingCutSceneMusic();
  void StopPlayingCutSceneMusic();
  void CollectShieldPowerUp();
  void UseShieldPowerUp();
  void CollectMagnetPowerUp();
  /// Many diamonds may be pulled at once; the pull sound starts only when not already playing.
  void StartMagnetAttractingDiamond();
  void StopMagnetAttractingDiamond();
  void CollectDiamond();
  void CollectInkPowerUp();
  void CollectStarPowerUp();
  void StartStarPowerUpActive();
  void StopStarPowerUpActive();
  void LineDrawingStarted();
  void StoppedDrawingLine();
  void LineStartedCollapsing();
  void LineStoppedCollapsing();
  void HeroJump();
  void MenuOpen();
  void MenuClose();
  void MenuBack();
  void MenuSelect();
  void ToggleMusicOn();
  void ToggleMusicOff();
  /// Holds the main music where it is.
  void PauseAllGameMusic();
  /// The main music goes on from where it was paused, or starts over when it was stopped;
  /// the music switch is not read (the settings screen stores "on" just before).
  void ResumeAllGameMusic();
  void HeroDie();

  /// Attaches every handler to its event, after any handlers already there.
  void Awake() override;
  /// Detaches them, leaving other handlers in place.
  void OnDestroy() override;

 private:
  /// Adds (attach) or removes every handler, row by row.
  void Subscribe(bool attach);
};

}  // namespace game
