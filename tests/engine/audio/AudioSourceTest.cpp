// Tests that sources report the same states with and without sound: no audio system, muted, no device, a device.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace engine {
namespace {

using audiotest::Advance;
using audiotest::Tone;

enum class Output { NO_AUDIO_SYSTEM, MUTED, NO_DEVICE, DEVICE };

const char* OutputName(Output o) {
  switch (o) {
    case Output::NO_AUDIO_SYSTEM: return "NoAudioSystem";
    case Output::MUTED: return "Muted";
    case Output::NO_DEVICE: return "NoDevice";
    case Output::DEVICE: return "Device";
  }
  return "?";
}

class SourceStates : public ::testing::TestWithParam<Output> {
 protected:
  void SetUp() override {
    const Output output = GetParam();
    if (output == Output::NO_AUDIO_SYSTEM) return;
    audio_.emplace(runtime_);
    if (output == Output::NO_DEVICE) {
      audiotest::NoSoundDevice noDevice;
      EXPECT_FALSE(audio_->Open(false));
    } else {
      EXPECT_EQ(audio_->Open(output == Output::MUTED), output == Output::DEVICE);
    }
  }

  AudioSource* MakeSource(double seconds, bool loop, bool playOnAwake = false) {
    object_ = runtime_.CreateObject("speaker");
    return object_->AddComponent<AudioSource>(AudioSourceDef{Tone(seconds), 1.0f, loop, playOnAwake});
  }

  ScopedLogCapture log_;  // outlives the runtime, whose teardown may still log
  Runtime runtime_;
  std::optional<AudioSystem> audio_;
  GameObject* object_ = nullptr;
};

TEST_P(SourceStates, OneShotPlaysForItsLengthOnTheUnscaledClock) {
  AudioSource* source = MakeSource(0.5, false);
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  Advance(runtime_, 0.3);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->PlaybackSeconds(), 0.3, 1e-6);

  // Pausing the game stops scaled time, not sound.
  runtime_.GetTime().SetTimeScale(0.0f);
  Advance(runtime_, 0.15);
  EXPECT_TRUE(source->IsPlaying());
  Advance(runtime_, 0.05);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->PlaybackSeconds(), 0.0);
}

TEST_P(SourceStates, LoopPlaysUntilStoppedAndPlayRestarts) {
  AudioSource* source = MakeSource(0.5, true);
  source->Play();
  Advance(runtime_, 2.6);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->PlaybackSeconds(), 0.1, 1e-6);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());

  // Playing a one-shot again starts it over: the same diamond sound twice in a row.
  source->SetLoop(false);
  source->Play();
  Advance(runtime_, 0.4);
  source->Play();
  Advance(runtime_, 0.4);
  EXPECT_TRUE(source->IsPlaying());
  Advance(runtime_, 0.1);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_P(SourceStates, PauseHoldsThePositionUntilUnPause) {
  AudioSource* source = MakeSource(1.0, false);
  source->Pause();  // not playing: nothing to hold
  EXPECT_FALSE(source->IsPaused());

  source->Play();
  Advance(runtime_, 0.3);
  source->Pause();
  EXPECT_TRUE(source->IsPaused());
  EXPECT_FALSE(source->IsPlaying());
  Advance(runtime_, 2.0);
  EXPECT_NEAR(source->PlaybackSeconds(), 0.3, 1e-6);

  source->UnPause();
  EXPECT_TRUE(source->IsPlaying());
  Advance(runtime_, 0.65);
  EXPECT_TRUE(source->IsPlaying());
  Advance(runtime_, 0.05);
  EXPECT_FALSE(source->IsPlaying());

  // Play on a paused source starts from the beginning.
  source->Play();
  Advance(runtime_, 0.5);
  source->Pause();
  source->Play();
  EXPECT_NEAR(source->PlaybackSeconds(), 0.0, 1e-9);
}

TEST_P(SourceStates, DisablingStopsAndPlayOnAwakePlaysOnEachEnable) {
  AudioSource* source = MakeSource(0.5, true, true);
  EXPECT_TRUE(source->IsPlaying());
  object_->SetActive(false);
  EXPECT_FALSE(source->IsPlaying());

  // A stopped source on an inactive object refuses to play rather than play unheard of.
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(log_.Count("Cannot play the audio source of inactive object speaker"), 1);

  object_->SetActive(true);
  EXPECT_TRUE(source->IsPlaying());
  source->SetEnabled(false);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_P(SourceStates, NothingToPlayLeavesTheSourceStopped) {
  AudioSource* source = MakeSource(0.5, false);
  source->Play();
  source->SetClip(nullptr);  // a new clip stops the old one
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  EXPECT_FALSE(source->IsPlaying());

  source->SetClip(AudioClip::FromSamples("empty", {}, 44100));
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Audio, SourceStates,
                         ::testing::Values(Output::NO_AUDIO_SYSTEM, Output::MUTED, Output::NO_DEVICE, Output::DEVICE),
                         [](const auto& info) { return std::string(OutputName(info.param)); });

}  // namespace
}  // namespace engine
