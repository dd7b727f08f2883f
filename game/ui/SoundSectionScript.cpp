// SoundSectionScript: the order of click, store and music for each switch, and listener-free slider setting.
#include "game/ui/SoundSectionScript.h"

#include <string>

#include "engine/runtime/Log.h"
#include "engine/ui/UISlider.h"
#include "game/audio/AudioManagerScript.h"
#include "game/core/MyPrefs.h"

namespace game {
namespace {

// Keeps two sliders, the stored preferences and the audio manager in step. A slider change calls a
// listener, which toggles the stored setting without looking at the slider's value, raises the
// audio events and sends the slider to the end for the new state. SetSlider is the one place that
// writes a slider; it also subscribes the listener, so Awake's first call is what makes the
// switches live. The number helper only serves the log lines.
std::string Number(float value) {
  std::string text = std::to_string(value);
  // "1.000000" reads as "1".
  while (!text.empty() && text.back() == '0') text.pop_back();
  // The loop stops at the point, so a whole number keeps its own zeros: 10.000000 is cut to "10."
  // and here to "10".
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// Takes a pointer to member, so the manager is looked up in one place and a missing one skips just
// the event.
void Raise(engine::Event<void()> AudioManagerScript::*event) {
  if (AudioManagerScript* audio = AudioManagerScript::Current()) (audio->*event).Raise();
}

}  // namespace

void SoundSectionScript::Awake() {
  SetMusicSlider(MyPrefs::IsGameMusicOn());
  SetSoundSlider(MyPrefs::IsGameSoundOn());
}

void SoundSectionScript::OnDestroy() {
  if (engine::UISlider* slider = musicSlider.Get()) slider->OnValueChanged().Remove(this, &SoundSectionScript::OnMusicSliderChanged);
  if (engine::UISlider* slider = soundSlider.Get()) slider->OnValueChanged().Remove(this, &SoundSectionScript::OnSoundSliderChanged);
}

void SoundSectionScript::OnMusicSliderChanged(float /*value*/) {
  engine::Log::Info("onValueChanged: MusicSectionPressed");
  MusicSectionPressed();
}

void SoundSectionScript::OnSoundSliderChanged(float /*value*/) { SoundSectionPressed(); }

void SoundSectionScript::MusicSectionPressed() {
  engine::Log::Info("MusicSectionPressed");
  // The stored flag, not the slider, decides the direction: a slider dragged halfway still turns
  // the music off if it was on.
  if (MyPrefs::IsGameMusicOn()) {
    Raise(&AudioManagerScript::OnToggleMusicOff);
    Raise(&AudioManagerScript::OnPauseAllGameMusic);
    MyPrefs::SetGameMusicOff();
    SetMusicSliderMinValue();
    if (engine::UISlider* slider = musicSlider.Get()) engine::Log::Info("musicSlider.minValue: " + Number(slider->MinValue()));
  } else {
    MyPrefs::SetGameMusicOn();
    Raise(&AudioManagerScript::OnToggleMusicOn);
    Raise(&AudioManagerScript::OnResumeAllGameMusic);
    SetMusicSliderMaxValue();
    if (engine::UISlider* slider = musicSlider.Get()) engine::Log::Info("musicSlider.maxValue: " + Number(slider->MaxValue()));
  }
}

void SoundSectionScript::SoundSectionPressed() {
  if (MyPrefs::IsGameSoundOn()) {
    Raise(&AudioManagerScript::OnToggleMusicOff);
    MyPrefs::SetGameSoundOff();
    SetSoundSliderMinValue();
    if (engine::UISlider* slider = soundSlider.Get()) engine::Log::Info("soundSlider.minValue: " + Number(slider->MinValue()));
  } else {
    MyPrefs::SetGameSoundOn();
    Raise(&AudioManagerScript::OnToggleMusicOn);
    SetSoundSliderMaxValue();
    if (engine::UISlider* slider = soundSlider.Get()) engine::Log::Info("soundSlider.maxValue: " + Number(slider->MaxValue()));
  }
}

void SoundSectionScript::SetMusicSliderMinValue() { SetMusicSlider(false); }
void SoundSectionScript::SetMusicSliderMaxValue() { SetMusicSlider(true); }
void SoundSectionScript::SetSoundSliderMinValue() { SetSoundSlider(false); }
void SoundSectionScript::SetSoundSliderMaxValue() { SetSoundSlider(true); }

void SoundSectionScript::SetMusicSlider(bool atMax) {
  SetSlider(musicSlider.Get(), &SoundSectionScript::OnMusicSliderChanged, atMax);
}

void SoundSectionScript::SetSoundSlider(bool atMax) {
  SetSlider(soundSlider.Get(), &SoundSectionScript::OnSoundSliderChanged, atMax);
}

void SoundSectionScript::SetSlider(engine::UISlider* slider, void (SoundSectionScript::*listener)(float), bool atMax) {
  if (!slider) return;
  // Must come before SetValue, or the write could call the toggle and flip the setting straight
  // back. It clears listeners added elsewhere too, and keeps repeated calls from stacking up this
  // one.
  slider->RemoveAllListeners();
  slider->SetValue(atMax ? slider->MaxValue() : slider->MinValue());
  slider->OnValueChanged().Add(this, listener);
}

}  // namespace game
