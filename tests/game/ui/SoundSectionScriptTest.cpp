// Tests of the settings switches: opened from the stored states, and the order of click, store and music.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UISlider.h"
#include "game/audio/AudioManagerScript.h"
#include "game/core/MyPrefs.h"
#include "game/ui/SoundSectionScript.h"
#include "tests/game/ui/ScreensLogicFixture.h"

namespace game {
namespace {

using testing::ScreensLogicTest;

// The settings screen's section with an audio manager whose events are heard by a spy that
// notes what the store held at each one.
class SoundSection : public ScreensLogicTest {
 protected:
  void SetUp() override {
    ScreensLogicTest::SetUp();
    gameManager->audioManager = engine::Template("Audio", [](engine::GameObject& o) { o.AddComponent<AudioManagerScript>(); });
    gameManager->InitializeMusicAndSfx();
    audio = gameManager->CurrentAudioManagerScript();
    ASSERT_NE(audio, nullptr);
    Spy(audio->OnToggleMusicOff, "click off");
    Spy(audio->OnToggleMusicOn, "click on");
    Spy(audio->OnPauseAllGameMusic, "pause music");
    Spy(audio->OnResumeAllGameMusic, "resume music");
  }

  void Spy(engine::Event<void()>& event, std::string name) {
    event.Add(this, [this, name] { heard.push_back(name + Stored()); });
  }
  static std::string Stored() {
    return std::string(" (music ") + (MyPrefs::IsGameMusicOn() ? "on" : "off") + ", sound " +
           (MyPrefs::IsGameSoundOn() ? "on" : "off") + ")";
  }

  // The screen as built: sliders 0..1 in switch mode, the section woken by the first opening.
  void Open() {
    engine::GameObject* object = runtime->CreateObject("Settings");
    object->SetActive(false);
    section = object->AddComponent<SoundSectionScript>();
    music = object->AddComponent<engine::UISlider>();
    sound = runtime->CreateObject("Sound", object)->AddComponent<engine::UISlider>();
    for (engine::UISlider* s : {music, sound}) {
      s->SetSwitchMode(true);
      s->SetValueWithoutNotify(0.5f);
    }
    section->musicSlider = music;
    section->soundSlider = sound;
    object->SetActive(true);
  }

  AudioManagerScript* audio = nullptr;
  SoundSectionScript* section = nullptr;
  engine::UISlider* music = nullptr;
  engine::UISlider* sound = nullptr;
  std::vector<std::string> heard;
};

TEST_F(SoundSection, OpeningShowsTheStoredStatesAndTogglesNothing) {
  MyPrefs::SetGameMusicOff();
  MyPrefs::SetGameSoundOn();
  Open();
  EXPECT_EQ(music->Value(), music->MinValue());
  EXPECT_EQ(sound->Value(), sound->MaxValue());
  EXPECT_FALSE(MyPrefs::IsGameMusicOn());
  EXPECT_TRUE(MyPrefs::IsGameSoundOn());
  EXPECT_TRUE(heard.empty());
  // Each slider keeps exactly the one listener.
  EXPECT_EQ(music->OnValueChanged().HandlerCount(), 1u);
  EXPECT_EQ(sound->OnValueChanged().HandlerCount(), 1u);
}

TEST_F(SoundSection, TurningOffClicksBeforeStoringAndTurningOnStoresFirst) {
  const struct {
    const char* name;
    bool music;     // which switch the player moves
    bool startsOn;
    std::vector<std::string> heard;
  } cases[] = {
      {"music off", true, true, {"click off (music on, sound on)", "pause music (music on, sound on)"}},
      {"music on", true, false, {"click on (music on, sound on)", "resume music (music on, sound on)"}},
      {"sound off", false, true, {"click off (music on, sound on)"}},
      {"sound on", false, false, {"click on (music on, sound on)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MyPrefs::SetGameMusicOn();
    MyPrefs::SetGameSoundOn();
    if (!c.startsOn) (c.music ? MyPrefs::SetGameMusicOff : MyPrefs::SetGameSoundOff)();
    Open();
    heard.clear();
    engine::UISlider* slider = c.music ? music : sound;
    // Any change by the player toggles, whatever the value; the slider snaps to the new state.
    slider->SetValue(0.4f);
    EXPECT_EQ(heard, c.heard);
    const bool nowOn = c.music ? MyPrefs::IsGameMusicOn() : MyPrefs::IsGameSoundOn();
    EXPECT_EQ(nowOn, !c.startsOn);
    EXPECT_EQ(slider->Value(), nowOn ? slider->MaxValue() : slider->MinValue());
    EXPECT_EQ(slider->OnValueChanged().HandlerCount(), 1u);
  }
}

TEST_F(SoundSection, WithoutAnAudioManagerTheSettingIsStoredAllTheSame) {
  MyPrefs::SetGameMusicOn();
  MyPrefs::SetGameSoundOn();
  Open();
  runtime->Destroy(&audio->GetGameObject());
  Frames(1);
  section->MusicSectionPressed();
  section->SoundSectionPressed();
  EXPECT_FALSE(MyPrefs::IsGameMusicOn());
  EXPECT_FALSE(MyPrefs::IsGameSoundOn());
  EXPECT_EQ(music->Value(), music->MinValue());
  EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace game
