// SoundSectionScript: the settings screen's music and sound switches: stored, heard, and shown.
#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

namespace engine {
class UISlider;
}

namespace game {

/// Two sliders used as on/off switches: at the maximum the setting is on, at the minimum off.
///
/// When the screen first wakes (Awake), each slider is set to the stored state. Afterwards any
/// change of a slider's value by the player toggles its setting, whatever the new value, and
/// the slider snaps to the end that shows the new state. The component's own settings never
/// toggle anything: a slider's value is set with its listener taken off and put back after.
///
/// The click of a switch follows the sound setting at the moment it is raised: turning off, the
/// click comes before the new state is stored (so turning sound off still clicks); turning on,
/// after (so turning sound on clicks too). A missing game manager or audio manager skips the
/// sounds; the setting is stored regardless.
class SoundSectionScript : public engine::Component {
 public:
  engine::Ref<engine::UISlider> musicSlider;
  engine::Ref<engine::UISlider> soundSlider;

  /// Toggles the music: pauses or resumes it, and stores the new state.
  void MusicSectionPressed();
  /// Toggles the sound effects and stores the new state.
  void SoundSectionPressed();

  // Each sets the slider's value with no listener called, then puts the one listener back.
  void SetMusicSliderMinValue();
  void SetMusicSliderMaxValue();
  void SetSoundSliderMinValue();
  void SetSoundSliderMaxValue();

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnMusicSliderChanged(float value);
  void OnSoundSliderChanged(float value);
  void SetMusicSlider(bool atMax);
  void SetSoundSlider(bool atMax);
  void SetSlider(engine::UISlider* slider, void (SoundSectionScript::*listener)(float), bool atMax);
};

}  // namespace game
